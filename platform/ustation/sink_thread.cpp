#include "platform/ustation/sink_thread.h"

#include <algorithm>

namespace ustation {

SinkThread::SinkThread(TextSink sink) : SinkThread({}, std::move(sink)) {}

SinkThread::SinkThread(std::function<void()> first, TextSink sink)
    : first_(std::move(first)), sink_(std::move(sink)), thread_([this] { run(); }) {
  block_.reserve(kBlockBytes);
}

SinkThread::~SinkThread() {
  std::unique_lock lock(mutex_);
  if (!block_.empty()) {
    waiting_.push_back(std::move(block_));
    block_ = {};
  }
  ending_ = true;
  lock.unlock();
  changed_.notify_all();
  thread_.join();
}

void SinkThread::add(std::string_view piece) {
  while (!piece.empty()) {
    const std::size_t taken = std::min(piece.size(), kBlockBytes - block_.size());
    block_.append(piece.substr(0, taken));
    piece.remove_prefix(taken);
    if (block_.size() == kBlockBytes)
      handOn();
  }
}

void SinkThread::handOn() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return waiting_.size() < kBlocksAhead; });
  waiting_.push_back(std::move(block_));
  block_ = {};
  if (!spare_.empty()) {
    block_ = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  changed_.notify_all();
  block_.clear();
  block_.reserve(kBlockBytes);
}

void SinkThread::run() {
  if (first_)
    first_();
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !waiting_.empty() || ending_; });
    if (waiting_.empty())
      return;
    std::string block = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    sink_(block);
    lock.lock();
    spare_.push_back(std::move(block));
    changed_.notify_all();
  }
}

} // namespace ustation
