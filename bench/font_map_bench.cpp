#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "src/model/font_map.h"

namespace {

// The table's font list as cells arrive: every cell adds its font and style, most of them new.
void BM_AddDistinctFonts(benchmark::State &state) {
  const int fonts = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(fonts));
  for (int i = 0; i < fonts; ++i)
    names.push_back("Font " + std::to_string(i));
  for (auto _ : state) {
    ExcelFontMapArray map;
    for (const std::string &name : names)
      map.AddIfMissing(name, false, false);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * fonts);
}
BENCHMARK(BM_AddDistinctFonts)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
