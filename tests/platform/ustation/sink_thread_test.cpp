#include "platform/ustation/sink_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Whatever the pieces' sizes, the sink takes whole blocks, the last one only shorter.
TEST(SinkThreadTest, HandsOnWholeBlocks) {
  constexpr std::size_t kBlock = ustation::SinkThread::kBlockBytes;
  std::vector<std::size_t> sizes;
  {
    ustation::SinkThread thread([&](std::string_view piece) { sizes.push_back(piece.size()); });
    for (const std::size_t size : {std::size_t{1}, kBlock - 2, std::size_t{3}, 2 * kBlock + 5})
      thread.add(std::string(size, 'x'));
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{kBlock, kBlock, kBlock, 7}));
}

} // namespace
