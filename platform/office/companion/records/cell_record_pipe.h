#pragma once

// Cell records made on a thread of their own, one after another, while the caller sends the ones
// made before them.

#include "platform/office/companion/records/records.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace office {

class CellRecordPipe {
public:
  // Encodes record `index` with the encoder given; called on the pipe's thread for 0, 1, ...,
  // count - 1 in turn, never again once it raised.
  using Maker = std::function<const CellRecord &(std::size_t index, CellRecordEncoder &encoder)>;

  // At most kRecordsAhead records wait for the caller; the maker waits for room beyond them.
  static constexpr std::size_t kRecordsAhead = 32;

  CellRecordPipe(std::size_t count, Maker make);
  // Stops the maker after the record it is making and waits for it.
  ~CellRecordPipe();
  CellRecordPipe(const CellRecordPipe &) = delete;
  CellRecordPipe &operator=(const CellRecordPipe &) = delete;

  // The next record in order, valid until the next call; null after the last. Where the maker
  // raised, the records before it come first, then the exception is raised here.
  const CellRecord *next();

private:
  struct Slot {
    CellRecordEncoder encoder;
    const CellRecord *record = nullptr;
  };
  static constexpr std::size_t kWakeEvery = 8;
  // Ends the other side's waiting: made_ once the maker raised, free_ once the caller stopped.
  static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

  // A count one side raises and the other waits on; the waiter looks a while before it sleeps.
  // A raise wakes a sleeping waiter only when asked to, or at the next wakeWaiter: the raising
  // side asks every kWakeEvery raises and before it waits itself, so a sleeper is never left.
  struct Count {
    explicit Count(std::size_t start) : value(start) {}
    // The value once it is no longer `seen`.
    std::size_t changedFrom(std::size_t seen) const;
    void set(std::size_t now, bool wake);
    void wakeWaiter();

    alignas(64) std::atomic<std::size_t> value;
    mutable std::atomic<bool> sleeping{false};
  };

  void make();

  const std::size_t count_;
  Maker make_;
  std::unique_ptr<std::array<Slot, kRecordsAhead>> slots_;
  std::exception_ptr failure_;
  std::size_t failedAt_ = 0; // the index the maker raised at, once made_ is kEnd
  std::size_t taken_ = 0;    // records handed to the caller; the caller's own count
  std::size_t madeSeen_ = 0; // made_ as the caller saw it last
  Count made_{0};
  Count free_{kRecordsAhead}; // records the maker may reach
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

} // namespace office
