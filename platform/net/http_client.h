#pragma once

// The HTTP client in the shape of the class library's internet classes: a session, a
// connection to one server, and a request whose answer is read line by line. One GET runs
// when the request is sent, bounded by the session's timeouts and body cap; redirects are
// followed as the Windows client does, at most five. A failure to resolve, connect or
// transfer throws an InternetException with a readable report.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace net {

inline constexpr unsigned short kDefaultHttpPort = 80;
inline constexpr unsigned long INTERNET_FLAG_EXISTING_CONNECT = 0x20000000;

class InternetException : public std::runtime_error {
public:
  InternetException(int errorCode, const std::string &report)
      : std::runtime_error(report), errorCode_(errorCode) {}
  // The transfer library's code of what failed (0 for the client's own limits).
  int errorCode() const { return errorCode_; }
  // The text the class library's ReportError shows.
  std::string report() const { return what(); }

private:
  int errorCode_;
};

struct SessionLimits {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  std::size_t maxBodyBytes = 64 * 1024;
  long maxRedirects = 5;
};

// The answer of one request. Lines end at a line feed; a carriage return before it is
// dropped, as the class library's ReadString does.
class HttpFile {
public:
  HttpFile(std::string url, const SessionLimits &limits);

  // Runs the request. Throws InternetException on any transfer failure.
  void SendRequest();
  // The final answer's status code; 0 before SendRequest.
  long QueryInfoStatusCode() const { return statusCode_; }
  // False at the end of the body.
  bool ReadString(std::string &line);
  void Close();

private:
  std::string url_;
  SessionLimits limits_;
  long statusCode_ = 0;
  std::string body_;
  std::size_t readOffset_ = 0;
};

class HttpConnection {
public:
  HttpConnection(std::string server, unsigned short port, const SessionLimits &limits);

  // A request for an object of the server (a path, with or without its leading slash). Only
  // "GET" is known; another verb answers null.
  std::unique_ptr<HttpFile> OpenRequest(std::string_view verb, std::string_view object,
                                        unsigned long flags = 0);
  void Close() {}

private:
  std::string server_;
  unsigned short port_;
  SessionLimits limits_;
};

class InternetSession {
public:
  explicit InternetSession(SessionLimits limits = {});

  // Port 0 is the default port. Null when the server name cannot name a host (empty, or holding
  // blanks, slashes or control characters); no network is touched until a request is sent.
  std::unique_ptr<HttpConnection> GetHttpConnection(std::string_view server,
                                                    unsigned short port = kDefaultHttpPort);
  void Close() {}

private:
  SessionLimits limits_;
};

} // namespace net
