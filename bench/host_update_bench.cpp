// Update of every linked table as a user runs it: the host's update --all, a process of its own,
// on a design file of 100 tables of 1,000 cells, each from its own workbook, all of them changed
// since the tables were made. Wall time (load and save of the design file included), tables and
// cells per second and the peak resident size of the child.

#include "tests/host/host_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kTables = 100;
constexpr int kRows = 100; // of ten columns

fs::path bookOf(const fs::path &folder, int table) {
  return folder / ("table" + std::to_string(table) + ".xlsx");
}

bool writeBooks(const fs::path &folder, const std::string &header) {
  for (int table = 0; table < kTables; ++table)
    if (testsupport::runProgram({GRIDMARQ_STYLED_WORKBOOK, bookOf(folder, table).string(),
                                 std::to_string(kRows), header + " " + std::to_string(table)},
                                folder)
            .exitStatus != 0)
      return false;
  return true;
}

// The tables made in one run of the host, side by side; the workbooks then written anew.
bool setUp(const fs::path &folder) {
  if (!writeBooks(folder, "Schedule"))
    return false;
  std::ofstream script(folder / "create.txt", std::ios::binary);
  for (int table = 0; table < kTables; ++table)
    script << "keyin Gridmarq_Create\nexcel open " << bookOf(folder, table).string()
           << "\nexcel used\nexcel send\npoint " << table * 1000 << " 0\n";
  script.close();
  if (testsupport::runGridmarq({"--design", "made.dgn", "run", "create.txt"}, folder).exitStatus !=
      0)
    return false;
  // A new modification time whatever the clock's resolution.
  const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
  if (!writeBooks(folder, "Revised schedule"))
    return false;
  for (int table = 0; table < kTables; ++table)
    fs::last_write_time(bookOf(folder, table), later);
  return true;
}

void HostUpdateAll(benchmark::State &state) {
  const fs::path folder = fs::temp_directory_path() / "gridmarq_bench_update";
  fs::remove_all(folder);
  fs::create_directories(folder);
  setenv("GRIDMARQ_ROOT", (folder / "root").c_str(), 1);
  if (!setUp(folder)) {
    state.SkipWithError("the workbooks or their tables could not be made");
    return;
  }
  long peakKiB = 0;
  for (auto _ : state) {
    fs::copy_file(folder / "made.dgn", folder / "plan.dgn", fs::copy_options::overwrite_existing);
    const auto run = testsupport::runGridmarq({"--design", "plan.dgn", "update", "--all"}, folder);
    if (run.exitStatus != 0 ||
        std::count(run.out.begin(), run.out.end(), "Message: Done!") != kTables) {
      state.SkipWithError("the host's update did not replace every table");
      return;
    }
    state.SetIterationTime(run.seconds);
    peakKiB = std::max(peakKiB, run.peakKiB);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["tables_per_second"] =
      benchmark::Counter(kTables * runs, benchmark::Counter::kIsRate);
  state.counters["cells_per_second"] =
      benchmark::Counter(kTables * kRows * 10.0 * runs, benchmark::Counter::kIsRate);
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
  fs::remove_all(folder);
}

BENCHMARK(HostUpdateAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
