#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// What the server answers to one request.
struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string location; // sent as a Location header when not empty
  int stallMs = 0;      // waits this long before answering
};

// A one-thread HTTP/1.0 server on 127.0.0.1 at a free port, answering each request by the
// handler given the requested path. Stopped and joined on destruction.
class LoopbackHttpServer {
public:
  using Handler = std::function<HttpAnswer(const std::string &path)>;
  explicit LoopbackHttpServer(Handler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer &) = delete;
  LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

  unsigned short port() const { return port_; }
  int requestCount() const { return requests_; }

  // A port on which nothing listens (bound and closed again).
  static unsigned short closedPort();

private:
  void serve();

  Handler handler_;
  int listener_ = -1;
  unsigned short port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

} // namespace testsupport
