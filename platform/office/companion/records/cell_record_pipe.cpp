#include "platform/office/companion/records/cell_record_pipe.h"

namespace office {

namespace {

// A record takes about a microsecond: a side that finds nothing to do looks again for a while
// before it sleeps.
constexpr int kLooksBeforeSleep = 1024;

void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

} // namespace

std::size_t CellRecordPipe::Count::changedFrom(std::size_t seen) const {
  for (int look = 0; look < kLooksBeforeSleep; ++look) {
    const std::size_t now = value.load(std::memory_order_acquire);
    if (now != seen)
      return now;
    relax();
  }
  // The flag before the value, as the writer writes the value before it reads the flag: one of
  // the two sees the other.
  sleeping.store(true);
  std::size_t now;
  while ((now = value.load()) == seen)
    value.wait(seen);
  sleeping.store(false, std::memory_order_relaxed);
  return now;
}

void CellRecordPipe::Count::set(std::size_t now, bool wake) {
  value.store(now, std::memory_order_release);
  if (wake)
    wakeWaiter();
}

void CellRecordPipe::Count::wakeWaiter() {
  // Read and written again in the single order of the waiter's flag and look: either this side
  // sees the flag or the waiter sees the count.
  value.fetch_add(0);
  if (sleeping.load())
    value.notify_one();
}

CellRecordPipe::CellRecordPipe(std::size_t count, Maker make)
    : count_(count), make_(std::move(make)),
      slots_(std::make_unique<std::array<Slot, kRecordsAhead>>()),
      thread_(&CellRecordPipe::make, this) {}

CellRecordPipe::~CellRecordPipe() {
  stopping_.store(true, std::memory_order_relaxed);
  free_.set(kEnd, true);
  thread_.join();
}

void CellRecordPipe::make() {
  std::size_t limit = kRecordsAhead;
  for (std::size_t index = 0; index < count_; ++index) {
    if (index >= limit) {
      made_.wakeWaiter();
      while (index >= limit)
        limit = free_.changedFrom(limit);
    }
    if (stopping_.load(std::memory_order_relaxed))
      return;
    Slot &slot = (*slots_)[index % kRecordsAhead];
    try {
      slot.record = &make_(index, slot.encoder);
    } catch (...) {
      failure_ = std::current_exception();
      failedAt_ = index;
      made_.set(kEnd, true);
      return;
    }
    made_.set(index + 1, (index + 1) % kWakeEvery == 0 || index + 1 == count_);
  }
}

const CellRecord *CellRecordPipe::next() {
  // The record handed out last is sent: its slot may take a new one.
  if (taken_ > 0)
    free_.set(taken_ + kRecordsAhead, taken_ % kWakeEvery == 0);
  if (taken_ == count_)
    return nullptr;
  if (madeSeen_ != kEnd && madeSeen_ == taken_) {
    free_.wakeWaiter();
    while (madeSeen_ != kEnd && madeSeen_ == taken_)
      madeSeen_ = made_.changedFrom(madeSeen_);
  }
  if (madeSeen_ == kEnd && taken_ == failedAt_)
    std::rethrow_exception(failure_);
  return (*slots_)[taken_++ % kRecordsAhead].record;
}

} // namespace office
