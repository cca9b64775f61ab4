/*
 * Measures how the registry calls cope with large keys: reading a hive file first, then walking a
 * key that is already loaded. Both benchmarks build the hive's text, write it under the folder of
 * a ScopedPlatformRoot and reach it through the registry calls alone, so the file has to be in
 * place before the first open. The range argument sets how many keys the file holds, and the
 * reported rates are worked out from it.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/registry.h"
#include "tests/support/scoped_platform_root.h"

namespace {

// The text of a current-user hive: the header, then the given key and value lines.
std::string hiveWith(const std::string &lines) {
  return "Windows Registry Editor Version 5.00\n" + lines;
}

void writeUserHive(const testsupport::ScopedPlatformRoot &root, const std::string &content) {
  const auto file = root.folder() / "registry" / "HKEY_CURRENT_USER.reg";
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // any key is opened. Binary mode keeps each line end as one byte, so the file is as long as the
  // content.
  std::ofstream(file, std::ios::binary) << content;
}

// A hive file of n sibling keys and n values in one key, read by the first open of a session.
void BM_ReadHiveFile(benchmark::State &state) {
  const auto count = static_cast<int>(state.range(0));
  testsupport::ScopedPlatformRoot root;
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "[HKEY_CURRENT_USER\\Software\\Key" + std::to_string(i) + "]\n";
  // Value lines belong to the key line above them, so this one must stand between the sibling keys
  // and the values.
  lines += "[HKEY_CURRENT_USER\\Software\\Values]\n";
  for (int i = 0; i < count; ++i)
    lines += "\"Value" + std::to_string(i) + "\"=dword:00000001\n";
  const std::string content = hiveWith(lines);
  writeUserHive(root, content);
  for (auto _ : state) {
    // A new session makes the open below read the file again; without it, later passes would time
    // a hive already in memory.
    root.restart();
    win::HKEY key;
    if (win::RegOpenKeyExA(win::HKEY_CURRENT_USER, "Software\\Values", win::KEY_READ, key) !=
        win::ERROR_SUCCESS)
      state.SkipWithError("the hive was not read");
    win::RegCloseKey(key);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(content.size()) * state.iterations());
  // Counts n key lines and n value lines; the header and the Values key line are left out, so n =
  // 1000 counts 2000 of 2002 lines.
  state.counters["lines/s"] = benchmark::Counter(
      2.0 * count * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ReadHiveFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Lists the n subkeys of one key and opens each by name, as a caller walking a key does.
void BM_ListAndOpenSubkeys(benchmark::State &state) {
  const auto count = static_cast<int>(state.range(0));
  testsupport::ScopedPlatformRoot root;
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "[HKEY_CURRENT_USER\\Software\\List\\Key" + std::to_string(i) + "]\n";
  writeUserHive(root, hiveWith(lines));
  win::HKEY list;
  // This open comes before the loop, so reading the file stays out of the measured time.
  if (win::RegOpenKeyExA(win::HKEY_CURRENT_USER, "Software\\List", win::KEY_READ, list) !=
      win::ERROR_SUCCESS)
    state.SkipWithError("the hive was not read");
  for (auto _ : state) {
    win::DWORD subkeys = 0;
    win::RegQueryInfoKeyA(list, &subkeys, nullptr, nullptr, nullptr, nullptr);
    std::string name;
    for (win::DWORD index = 0; index < subkeys; ++index) {
      // The Windows call uses the length both as input and as output, so it is set afresh for each
      // subkey.
      win::DWORD length = 256;
      win::HKEY subkey;
      if (win::RegEnumKeyExA(list, index, name, &length) != win::ERROR_SUCCESS ||
          win::RegOpenKeyExA(list, name, win::KEY_READ, subkey) != win::ERROR_SUCCESS)
        state.SkipWithError("a subkey was not opened");
      win::RegCloseKey(subkey);
    }
  }
  win::RegCloseKey(list);
  // One key here means one listing, one open and one close together.
  state.counters["keys/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ListAndOpenSubkeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
