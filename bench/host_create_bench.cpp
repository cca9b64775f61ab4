// The main job as a user runs it: the host's create, a process of its own, on styled tables of
// 10,000 and 100,000 cells that tools/ writes. Wall time, cells per second and the peak resident
// size of the child.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

struct ChildRun {
  int status = -1;
  double seconds = 0;
  long peakKiB = 0;
};

ChildRun runChild(std::vector<std::string> argv, const fs::path &folder) {
  std::vector<char *> pointers;
  for (auto &argument : argv)
    pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ) == 0) {
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void HostCreate(benchmark::State &state) {
  const int rows = static_cast<int>(state.range(0));
  const fs::path folder =
      fs::temp_directory_path() / ("gridmarq_bench_create_" + std::to_string(rows));
  fs::remove_all(folder);
  fs::create_directories(folder);
  setenv("GRIDMARQ_ROOT", (folder / "root").c_str(), 1);
  const fs::path book = folder / "table.xlsx";
  if (runChild({GRIDMARQ_STYLED_WORKBOOK, book.string(), std::to_string(rows)}, folder).status) {
    state.SkipWithError("the workbook could not be written");
    return;
  }
  long peakKiB = 0;
  for (auto _ : state) {
    fs::remove(folder / "table.dgn");
    const ChildRun run = runChild({GRIDMARQ_HOST, "create", book.string()}, folder);
    if (run.status != 0) {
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
