#pragma once

// Items made on a thread of their own, one after another in order, while the caller uses the ones
// made before them.

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace office {

template <class Item> class MadeAhead {
public:
  // Makes item `index`; called on the pipe's thread for 0, 1, ..., count - 1 in turn, never again
  // once it raised.
  using Maker = std::function<Item(std::size_t index)>;

  // At most kItemsAhead items wait for the caller; the maker waits for room beyond them.
  static constexpr std::size_t kItemsAhead = 32;

  MadeAhead(std::size_t count, Maker make)
      : count_(count), make_(std::move(make)),
        slots_(std::make_unique<std::array<Item, kItemsAhead>>()),
        thread_(&MadeAhead::makeAll, this) {}
  // Stops the maker after the item it is making and waits for it.
  ~MadeAhead() {
    stopping_.store(true, std::memory_order_relaxed);
    free_.set(kEnd, true);
    thread_.join();
  }
  MadeAhead(const MadeAhead &) = delete;
  MadeAhead &operator=(const MadeAhead &) = delete;

  // The next item in order, the caller's until the next call; null after the last. Where the
  // maker raised, the items before it come first, then the exception is raised here.
  Item *next() {
    // The item handed out last is used: its slot may take a new one.
    if (taken_ > 0)
      free_.set(taken_ + kItemsAhead, taken_ % kWakeEvery == 0);
    if (taken_ == count_)
      return nullptr;
    if (madeSeen_ != kEnd && madeSeen_ == taken_) {
      free_.wakeWaiter();
      while (madeSeen_ != kEnd && madeSeen_ == taken_)
        madeSeen_ = made_.changedFrom(madeSeen_);
    }
    if (madeSeen_ == kEnd && taken_ == failedAt_)
      std::rethrow_exception(failure_);
    return &(*slots_)[taken_++ % kItemsAhead];
  }

private:
  static constexpr std::size_t kWakeEvery = 8;
  // Ends the other side's waiting: made_ once the maker raised, free_ once the caller stopped.
  static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
  // An item takes about a microsecond: a side that finds nothing to do looks again a few times
  // before it sleeps (longer spinning only takes cores from the rest of a busy machine).
  static constexpr int kLooksBeforeSleep = 64;

  // A count one side raises and the other waits on. A raise wakes a sleeping waiter only when
  // asked to, or at the next wakeWaiter: the raising side asks every kWakeEvery raises and before
  // it waits itself, so a sleeper is never left.
  struct Count {
    explicit Count(std::size_t start) : value(start) {}

    // The value once it is no longer `seen`.
    std::size_t changedFrom(std::size_t seen) const {
      for (int look = 0; look < kLooksBeforeSleep; ++look) {
        const std::size_t now = value.load(std::memory_order_acquire);
        if (now != seen)
          return now;
        relax();
      }
      // The flag before the value, as the writer writes the value before it reads the flag: one
      // of the two sees the other.
      sleeping.store(true);
      std::size_t now;
      while ((now = value.load()) == seen)
        value.wait(seen);
      sleeping.store(false, std::memory_order_relaxed);
      return now;
    }
    void set(std::size_t now, bool wake) {
      value.store(now, std::memory_order_release);
      if (wake)
        wakeWaiter();
    }
    void wakeWaiter() {
      // Read and written again in the single order of the waiter's flag and look: either this
      // side sees the flag or the waiter sees the count.
      value.fetch_add(0);
      if (sleeping.load())
        value.notify_one();
    }

    alignas(64) std::atomic<std::size_t> value;
    mutable std::atomic<bool> sleeping{false};
  };

  static void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
  }

  void makeAll() {
    std::size_t limit = kItemsAhead;
    for (std::size_t index = 0; index < count_; ++index) {
      if (index >= limit) {
        made_.wakeWaiter();
        while (index >= limit)
          limit = free_.changedFrom(limit);
      }
      if (stopping_.load(std::memory_order_relaxed))
        return;
      try {
        (*slots_)[index % kItemsAhead] = make_(index);
      } catch (...) {
        failure_ = std::current_exception();
        failedAt_ = index;
        made_.set(kEnd, true);
        return;
      }
      made_.set(index + 1, (index + 1) % kWakeEvery == 0 || index + 1 == count_);
    }
  }

  const std::size_t count_;
  Maker make_;
  std::unique_ptr<std::array<Item, kItemsAhead>> slots_;
  std::exception_ptr failure_;
  std::size_t failedAt_ = 0; // the index the maker raised at, once made_ is kEnd
  std::size_t taken_ = 0;    // items handed to the caller; the caller's own count
  std::size_t madeSeen_ = 0; // made_ as the caller saw it last
  Count made_{0};
  Count free_{kItemsAhead}; // items the maker may reach
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

} // namespace office
