#pragma once

#include "platform/ustation/pieced_text.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ustation {

// A sink on a thread of its own: the pieces are copied into blocks of kBlockBytes, each handed on
// whole to the sink there, in order, while the writer goes on making the next pieces; a file
// then takes them in writes of the same size at the same boundaries, which costs it far less
// than pieces of any size. At most kBlocksAhead blocks wait; a writer that gets that far ahead
// waits for the sink.
class SinkThread {
public:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 18;
  static constexpr std::size_t kBlocksAhead = 4;

  explicit SinkThread(TextSink sink);
  // The same, with a first step taken on the thread before any piece is handed on.
  SinkThread(std::function<void()> first, TextSink sink);
  // Hands on what is still waiting, then ends the thread.
  ~SinkThread();
  SinkThread(const SinkThread &) = delete;
  SinkThread &operator=(const SinkThread &) = delete;

  void add(std::string_view piece);

private:
  void handOn();
  void run();

  std::function<void()> first_;
  TextSink sink_;
  std::string block_; // filled by the writer
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;
  std::vector<std::string> spare_; // blocks handed on, kept for the next ones
  bool ending_ = false;
  std::thread thread_;
};

} // namespace ustation
