#include "platform/ustation/ordered_runs.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ustation {

namespace {

class Runs {
public:
  Runs(std::size_t runs, const RunStep &make) : make_(make), failedRun_(runs) {
    madeIn_.fill(kNone);
    const std::size_t workers = std::min(kRunWorkers, runs);
    threads_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
      threads_.emplace_back([this] { work(); });
  }
  ~Runs() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    made_.notify_all();
    freed_.notify_all();
    for (auto &thread : threads_)
      thread.join();
  }
  Runs(const Runs &) = delete;
  Runs &operator=(const Runs &) = delete;

  // Waits until the run is made; false when it or a run before it failed.
  bool waitFor(std::size_t run) {
    std::unique_lock lock(mutex_);
    awaited_ = run;
    made_.wait(lock, [&] { return madeIn_[run % kRunParts] == run || run >= failedRun_; });
    return madeIn_[run % kRunParts] == run;
  }
  // The run's part is free for a later run.
  void taken(std::size_t run) {
    {
      std::lock_guard lock(mutex_);
      taken_ = run + 1;
    }
    freed_.notify_one();
  }
  // The exception of the first run that failed.
  std::exception_ptr failure() {
    std::lock_guard lock(mutex_);
    return failure_;
  }

private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      freed_.wait(lock,
                  [&] { return stopped_ || next_ >= failedRun_ || next_ < taken_ + kRunParts; });
      if (stopped_ || next_ >= failedRun_)
        return;
      const std::size_t run = next_++;
      lock.unlock();
      std::exception_ptr failure;
      try {
        make_(run, run % kRunParts);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      if (failure) {
        if (run < failedRun_) {
          failedRun_ = run;
          failure_ = failure;
        }
        made_.notify_all();
        freed_.notify_all();
      } else {
        madeIn_[run % kRunParts] = run;
        if (run == awaited_)
          made_.notify_one();
      }
    }
  }

  const RunStep &make_;
  std::mutex mutex_;
  std::condition_variable made_;              // the awaited run is made, or a run failed
  std::condition_variable freed_;             // a part is free, or the work stopped
  std::size_t next_ = 0;                      // the next run to make
  std::size_t taken_ = 0;                     // runs taken so far
  std::size_t awaited_ = 0;                   // the run the caller waits for or takes next
  std::array<std::size_t, kRunParts> madeIn_; // by part, the run last made in it
  std::size_t failedRun_;                     // the first run that failed, or the count
  std::exception_ptr failure_;
  bool stopped_ = false;
  std::vector<std::thread> threads_;
};

} // namespace

void makeRunsInOrder(std::size_t runs, const RunStep &make, const RunStep &take) {
  std::exception_ptr failure;
  {
    Runs work(runs, make);
    for (std::size_t run = 0; run < runs; ++run) {
      if (!work.waitFor(run))
        break;
      take(run, run % kRunParts);
      work.taken(run);
    }
    failure = work.failure();
  }
  if (failure)
    std::rethrow_exception(failure);
}

} // namespace ustation
