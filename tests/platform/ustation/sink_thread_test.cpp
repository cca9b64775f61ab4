#include "platform/ustation/sink_thread.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pieces reach the sink in their order and whole, many more than may wait at once, each added
// from a buffer that is overwritten right after; all of them by the end of the thread.
TEST(SinkThreadTest, HandsEveryPieceOnInOrder) {
  std::string received;
  std::string expected;
  {
    ustation::SinkThread thread([&](std::string_view piece) { received += piece; });
    std::string buffer;
    for (int i = 0; i < 200; ++i) {
      buffer.assign(static_cast<std::size_t>(i % 7) * 1000 + 1, static_cast<char>('a' + i % 26));
      expected += buffer;
      thread.add(buffer);
      buffer.assign(buffer.size(), '#');
    }
  }
  EXPECT_EQ(received, expected);
}

} // namespace
