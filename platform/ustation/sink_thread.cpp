#include "platform/ustation/sink_thread.h"

namespace ustation {

SinkThread::SinkThread(TextSink sink) : sink_(std::move(sink)), thread_([this] { run(); }) {}

SinkThread::~SinkThread() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SinkThread::add(std::string_view piece) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return waiting_.size() < kPiecesAhead; });
  std::string buffer;
  if (!spare_.empty()) {
    buffer = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  buffer.assign(piece);
  lock.lock();
  waiting_.push_back(std::move(buffer));
  lock.unlock();
  changed_.notify_all();
}

void SinkThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !waiting_.empty() || ending_; });
    if (waiting_.empty())
      return;
    std::string piece = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    sink_(piece);
    lock.lock();
    spare_.push_back(std::move(piece));
    changed_.notify_all();
  }
}

} // namespace ustation
