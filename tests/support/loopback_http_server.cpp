/*
 * Serves canned HTTP answers to tests over a real loopback socket. The constructor binds, listens
 * and starts a thread that takes one client at a time: it reads the request header, asks the
 * handler for an answer, waits if told to, sends and closes. The handler runs on that thread, so
 * data it shares with the test needs its own synchronisation. The stop flag and the request count
 * are atomic because both threads use them.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

namespace {

// Binds a loopback socket at a free port; answers the socket and its port.
int bindLoopback(unsigned short &port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) {
    throw std::runtime_error("socket failed");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname then reports.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("bind failed");
  }
  port = ntohs(address.sin_port);
  return fd;
}

std::string reasonPhrase(int status) {
  switch (status) {
  case 200:
    return "OK";
  case 302:
    return "Found";
  case 404:
    return "Not Found";
  default:
    return "Status";
  }
}

void sendAll(int fd, const std::string &bytes) {
  std::size_t sent = 0;
  // send may take only part of the bytes, so the loop continues from the count already sent.
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the test process.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      return;
    }
    sent += static_cast<std::size_t>(n);
  }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = bindLoopback(port_);
  if (listen(listener_, 8) != 0) {
    close(listener_);
    throw std::runtime_error("listen failed");
  }
  // Started last, when the listener is ready, since serve uses it at once.
  thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The flag must be set before the join, or serve would never leave its loop; the listener is
  // closed only after the thread has stopped using it.
  stopping_ = true;
  thread_.join();
  close(listener_);
}

unsigned short LoopbackHttpServer::closedPort() {
  unsigned short port = 0;
  close(bindLoopback(port));
  return port;
}

void LoopbackHttpServer::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms limit brings the loop back to the stop flag even when no client connects.
    if (poll(&waiting, 1, 20) <= 0) {
      continue;
    }
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) {
      continue;
    }
    std::string request;
    char buffer[4096];
    // A header can arrive in several pieces; the blank line marks its end. A body is not waited
    // for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) {
        break;
      }
      request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    // The path lies between the first two spaces: in "GET /a HTTP/1.0" they are at 3 and 6, which
    // gives two characters from 4, "/a". A request line without both spaces gives an empty path.
    const std::size_t pathStart = request.find(' ');
    const std::size_t pathEnd = request.find(' ', pathStart + 1);
    const std::string path = pathStart == std::string::npos || pathEnd == std::string::npos
                                 ? std::string()
                                 : request.substr(pathStart + 1, pathEnd - pathStart - 1);
    const HttpAnswer answer = handler_(path);
    const auto stallEnd =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.stallMs);
    // Sleeps in short steps so that destruction need not wait for a long stall to run out.
    while (!stopping_ && std::chrono::steady_clock::now() < stallEnd) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string head =
        "HTTP/1.0 " + std::to_string(answer.status) + " " + reasonPhrase(answer.status) +
        "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n";
    if (!answer.location.empty()) {
      head += "Location: " + answer.location + "\r\n";
    }
    sendAll(client, head + "\r\n" + answer.body);
    close(client);
  }
}

} // namespace testsupport
