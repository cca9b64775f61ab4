// The main job as a user runs it: the host's create, a process of its own, on styled tables of
// 10,000 and 100,000 cells that tools/ writes. Wall time, cells per second and the peak resident
// size of the child.

#include "tests/host/host_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void HostCreate(benchmark::State &state) {
  const int rows = static_cast<int>(state.range(0));
  const fs::path folder =
      fs::temp_directory_path() / ("gridmarq_bench_create_" + std::to_string(rows));
  fs::remove_all(folder);
  fs::create_directories(folder);
  setenv("GRIDMARQ_ROOT", (folder / "root").c_str(), 1);
  const fs::path book = folder / "table.xlsx";
  if (testsupport::runProgram({GRIDMARQ_STYLED_WORKBOOK, book.string(), std::to_string(rows)},
                              folder)
          .exitStatus != 0) {
    state.SkipWithError("the workbook could not be written");
    return;
  }
  long peakKiB = 0;
  for (auto _ : state) {
    fs::remove(folder / "table.dgn");
    const auto run = testsupport::runGridmarq({"create", book.string()}, folder);
    if (run.exitStatus != 0) {
      state.SkipWithError("the host's create failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peakKiB = std::max(peakKiB, run.peakKiB);
  }
  const double cells = rows * 10.0;
  state.counters["cells"] = cells;
  state.counters["cells_per_second"] = benchmark::Counter(
      cells * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
  fs::remove_all(folder);
}

BENCHMARK(HostCreate)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
