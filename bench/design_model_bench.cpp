#include "platform/ustation/design_file.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/session.h"
#include "tests/support/scoped_platform_root.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kElements = 100000;

std::unique_ptr<MSElementDescr> cellOfLines() {
  MSElement header;
  mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
  std::unique_ptr<MSElementDescr> cell;
  mdlElmdscr_new(&cell, nullptr, header);
  MSElement line;
  for (int i = 0; i < kElements; ++i) {
    const double y = -static_cast<double>(i % 1000);
    const DPoint3d points[2] = {{0, y, 0}, {10, y, 0}};
    mdlLine_create(&line, nullptr, points);
    mdlElement_setSymbology(&line, i % 256, i % 4, 0);
    mdlElmdscr_appendElement(cell.get(), line);
  }
  return cell;
}

void BM_AppendAndAdd(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  for (auto _ : state) {
    auto cell = cellOfLines();
    benchmark::DoNotOptimize(mdlElmdscr_add(cell.get()));
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_AppendAndAdd)->Unit(benchmark::kMillisecond);

void BM_SaveDesignFile(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  root.mapDrive('D');
  auto cell = cellOfLines();
  mdlElmdscr_add(cell.get());
  for (auto _ : state)
    benchmark::DoNotOptimize(ustation::saveDesignFile("D:\\bench.dgn.json"));
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_SaveDesignFile)->Unit(benchmark::kMillisecond);

void BM_OpenDesignFile(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  root.mapDrive('D');
  auto cell = cellOfLines();
  mdlElmdscr_add(cell.get());
  ustation::saveDesignFile("D:\\bench.dgn.json");
  for (auto _ : state)
    benchmark::DoNotOptimize(ustation::openDesignFile("D:\\bench.dgn.json"));
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_OpenDesignFile)->Unit(benchmark::kMillisecond);

} // namespace
