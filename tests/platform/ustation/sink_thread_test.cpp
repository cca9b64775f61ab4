#include "platform/ustation/sink_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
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

// The first step is taken on the sink's thread, before any piece reaches the sink, while the
// writer goes on adding.
TEST(SinkThreadTest, TakesItsFirstStepBeforeAnyPieceWhileTheWriterGoesOn) {
  constexpr std::size_t kBlock = ustation::SinkThread::kBlockBytes;
  std::promise<void> added;
  std::future<void> addedLater = added.get_future();
  bool writerWentOn = false;
  std::string receivedAtFirst = "-";
  std::string received;
  {
    ustation::SinkThread thread(
        [&] {
          writerWentOn = addedLater.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
          receivedAtFirst = received;
        },
        [&](std::string_view piece) { received += piece; });
    thread.add(std::string(kBlock + 1, 'x'));
    added.set_value();
  }
  EXPECT_TRUE(writerWentOn);
  EXPECT_EQ(receivedAtFirst, "");
  EXPECT_EQ(received, std::string(kBlock + 1, 'x'));
}

} // namespace
