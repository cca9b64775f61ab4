#pragma once

#include <cstddef>
#include <functional>

namespace ustation {

// One step of work cut into runs: the run's number and the part it is made in.
using RunStep = std::function<void(std::size_t run, std::size_t part)>;

// Work cut into runs, made on a few worker threads at once and taken in their order on the
// calling thread. A run is made in one of kRunParts parts, each used again once its run is
// taken, so that no more than kRunParts runs stand made at once. make(run, part) runs on a
// worker, take(run, part) on the caller, for runs 0 to runs - 1. A run that fails (throws) ends
// the work after the runs before it are taken, and its exception is thrown here once the
// workers have stopped; so does a take that fails.
inline constexpr std::size_t kRunWorkers = 6;
inline constexpr std::size_t kRunParts = kRunWorkers + 2;

void makeRunsInOrder(std::size_t runs, const RunStep &make, const RunStep &take);

} // namespace ustation
