/*
 * Times two operations on a model of 100,000 lines: a data point given to a running modify
 * command, and selecting all elements and freeing the selection again. Both build the model once,
 * before the loop, and report elements per second, not calls per second.
 */
#include "platform/ustation/command_state.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/locate.h"
#include "platform/ustation/selection_set.h"
#include "platform/ustation/session.h"
#include "tests/support/scoped_platform_root.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kElements = 100000;

// A model of short lines on a 1,000 by 100 grid, one per element.
void addGridOfLines() {
  for (int i = 0; i < kElements; ++i) {
    // Element 12,345 starts at x 6,900 and y 240. Each line is 10 long in a step of 20, so
    // neighbours in a row do not touch.
    const double x = (i % 1000) * 20.0;
    const double y = (i / 1000) * 20.0;
    MSElementDescr descr;
    const DPoint3d points[2] = {{x, y, 0}, {x + 10, y, 0}};
    mdlLine_create(&descr.el, nullptr, points);
    mdlElmdscr_add(&descr);
  }
}

void BM_LocateInALargeModel(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  addGridOfLines();
  int accepted = 0;
  mdlState_startModifyCommand(
      nullptr, [&](const DPoint3d *, int) { return ++accepted; }, 0, 0, 0, 0, 0, 0, 0);
  mdlLocate_setFunction(LOCATE_FILTER,
                        [](int, const MSElement *, DgnModelRef *, FilePos) { return 1; });
  auto &loop = ustation::Session::instance().commands();
  // The point is the middle of element 50,500, which runs from x 10,000 to 10,010 at y 1,000,
  // about halfway through the model.
  for (auto _ : state)
    loop.dataPoint({10005, 1000, 0}, 0);
  benchmark::DoNotOptimize(accepted);
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_LocateInALargeModel)->Unit(benchmark::kMillisecond);

void BM_SelectAllOfALargeModel(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  addGridOfLines();
  for (auto _ : state) {
    benchmark::DoNotOptimize(mdlSelect_allElements());
    // Freeing is part of the timed work, and it lets the next iteration start with nothing
    // selected.
    mdlSelect_freeAll();
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_SelectAllOfALargeModel)->Unit(benchmark::kMillisecond);

} // namespace
