/*
 * Runs the HTTP client against a small server on the loopback address, whose handler answers each
 * path with a status, a body, a redirect target and a delay. Most tests go through fetch, which
 * takes one request from session to closed file. Failures of the transport or of a limit arrive as
 * InternetException, while an HTTP error status is an ordinary answer.
 */
#include "platform/net/http_client.h"

#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::HttpAnswer;
using testsupport::LoopbackHttpServer;

// The short total time keeps the stalled server test quick.
net::SessionLimits quickLimits() {
  net::SessionLimits limits;
  limits.connectTimeoutMs = 2'000;
  limits.totalTimeoutMs = 500;
  return limits;
}

// Sends a GET for the object and answers its status and lines; throws what the client throws.
struct Fetched {
  long status = 0;
  std::vector<std::string> lines;
};

Fetched fetch(unsigned short port, std::string_view object,
              net::SessionLimits limits = quickLimits()) {
  net::InternetSession session(limits);
  auto connection = session.GetHttpConnection("127.0.0.1", port);
  EXPECT_NE(connection, nullptr);
  auto file = connection->OpenRequest("GET", object, net::INTERNET_FLAG_EXISTING_CONNECT);
  EXPECT_NE(file, nullptr);
  // The request has to be sent before there is a status or a line to read.
  file->SendRequest();
  Fetched fetched;
  fetched.status = file->QueryInfoStatusCode();
  std::string line;
  // The return value ends the loop, not an empty line, so blank lines in the body are kept.
  while (file->ReadString(line)) {
    fetched.lines.push_back(line);
  }
  file->Close();
  return fetched;
}

TEST(HttpClient, ReadsTheBodyLineByLineWithoutLineEnds) {
  std::string seenPath;
  // Both kinds of line end are mixed here, with a blank line and a last line that has no end. The
  // object is asked for without a leading slash, which the client adds.
  LoopbackHttpServer server([&](const std::string &path) {
    seenPath = path;
    return HttpAnswer{200, "first\r\nsecond\n\nlast without end", "", 0};
  });
  const Fetched fetched = fetch(server.port(), "updatelist/checkforupdate.txt");
  EXPECT_EQ(seenPath, "/updatelist/checkforupdate.txt");
  EXPECT_EQ(fetched.status, 200);
  EXPECT_EQ(fetched.lines, (std::vector<std::string>{"first", "second", "", "last without end"}));
}

TEST(HttpClient, AnswersTheStatusOfAFailedRequest) {
  LoopbackHttpServer server([](const std::string &) { return HttpAnswer{404, "gone", "", 0}; });
  EXPECT_EQ(fetch(server.port(), "x.txt").status, 404);
}

// The path counts the steps: from "/0" five redirects lead to "/5", which answers 200. Starting at
// "/-1" takes a sixth, and the client throws.
TEST(HttpClient, FollowsRedirectsUpToFive) {
  LoopbackHttpServer server([](const std::string &path) {
    const int step = std::stoi(path.substr(1));
    if (step < 5) {
      return HttpAnswer{302, "", "/" + std::to_string(step + 1), 0};
    }
    return HttpAnswer{200, "arrived", "", 0};
  });
  EXPECT_EQ(fetch(server.port(), "0").lines, std::vector<std::string>{"arrived"});
  EXPECT_THROW(fetch(server.port(), "-1"), net::InternetException);
}

TEST(HttpClient, ABodyPastTheCapIsAFailure) {
  LoopbackHttpServer server([](const std::string &) {
    // 65537 bytes, one more than the cap, whose number must appear in the report.
    return HttpAnswer{200, std::string(64 * 1024 + 1, 'x'), "", 0};
  });
  try {
    fetch(server.port(), "big");
    FAIL() << "no exception";
  } catch (const net::InternetException &error) {
    EXPECT_NE(error.report().find("65536"), std::string::npos) << error.report();
  }
}

// Exactly 65536 bytes still pass, and without a line end they come back as a single line.
TEST(HttpClient, ABodyAtTheCapIsRead) {
  LoopbackHttpServer server([](const std::string &) {
    return HttpAnswer{200, std::string(64 * 1024, 'x'), "", 0};
  });
  EXPECT_EQ(fetch(server.port(), "big").lines.at(0).size(), 64u * 1024u);
}

TEST(HttpClient, ConnectionRefusedAndStalledServersThrowWithAReport) {
  EXPECT_THROW(fetch(LoopbackHttpServer::closedPort(), "x"), net::InternetException);

  LoopbackHttpServer stalling([](const std::string &) {
    // The answer is held back for 5000 ms against the 500 ms that quickLimits allows.
    return HttpAnswer{200, "late", "", 5'000};
  });
  try {
    fetch(stalling.port(), "x");
    FAIL() << "no exception";
  } catch (const net::InternetException &error) {
    EXPECT_FALSE(error.report().empty());
    EXPECT_NE(error.errorCode(), 0);
  }
}

TEST(HttpClient, ServerNamesThatAreNoHostGiveNoConnection) {
  net::InternetSession session;
  for (const char *server : {"", "host/path", "a b", "user@host", "host?x"}) {
    EXPECT_EQ(session.GetHttpConnection(server), nullptr) << server;
  }
  // Names under "example" are reserved and don't resolve, so a connection object must come without
  // reaching the server.
  EXPECT_NE(session.GetHttpConnection("updates.example"), nullptr);
}

// Nothing is sent here, so no server needs to listen on port 1. A space or a line break in the
// object would split the request line, so OpenRequest gives null for it.
TEST(HttpClient, OnlyGetRequestsForPlainObjects) {
  net::InternetSession session;
  auto connection = session.GetHttpConnection("127.0.0.1", 1);
  EXPECT_EQ(connection->OpenRequest("POST", "x"), nullptr);
  EXPECT_EQ(connection->OpenRequest("GET", "a b"), nullptr);
  EXPECT_EQ(connection->OpenRequest("GET", "a\nHost: other"), nullptr);
}

} // namespace
