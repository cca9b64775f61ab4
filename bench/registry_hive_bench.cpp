#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/registry.h"
#include "tests/support/scoped_platform_root.h"

namespace {

// A hive file of n sibling keys and n values in one key, read by the first open of a session.
void BM_ReadHiveFile(benchmark::State &state) {
  const auto count = static_cast<int>(state.range(0));
  testsupport::ScopedPlatformRoot root;
  const auto file = root.folder() / "registry" / "HKEY_CURRENT_USER.reg";
  std::filesystem::create_directories(file.parent_path());
  std::string content = "Windows Registry Editor Version 5.00\n";
  for (int i = 0; i < count; ++i)
    content += "[HKEY_CURRENT_USER\\Software\\Key" + std::to_string(i) + "]\n";
  content += "[HKEY_CURRENT_USER\\Software\\Values]\n";
  for (int i = 0; i < count; ++i)
    content += "\"Value" + std::to_string(i) + "\"=dword:00000001\n";
  std::ofstream(file, std::ios::binary) << content;
  for (auto _ : state) {
    root.restart();
    win::HKEY key;
    if (win::RegOpenKeyExA(win::HKEY_CURRENT_USER, "Software\\Values", win::KEY_READ, key) !=
        win::ERROR_SUCCESS)
      state.SkipWithError("the hive was not read");
    win::RegCloseKey(key);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(content.size()) * state.iterations());
  state.counters["lines/s"] = benchmark::Counter(
      2.0 * count * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ReadHiveFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
