#pragma once

#include "platform/ustation/pieced_text.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ustation {

// A sink on a thread of its own: each piece is copied and handed on to the sink there, in order,
// while the writer goes on making the next ones. At most kPiecesAhead pieces wait; a writer that
// gets that far ahead waits for the sink.
class SinkThread {
public:
  static constexpr std::size_t kPiecesAhead = 4;

  explicit SinkThread(TextSink sink);
  // Hands on what is still waiting, then ends the thread.
  ~SinkThread();
  SinkThread(const SinkThread &) = delete;
  SinkThread &operator=(const SinkThread &) = delete;

  void add(std::string_view piece);

private:
  void run();

  TextSink sink_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;
  std::vector<std::string> spare_; // buffers handed on, kept for the next pieces
  bool ending_ = false;
  std::thread thread_;
};

} // namespace ustation
