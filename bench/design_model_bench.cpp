/*
 * Times a cell of 100,000 lines as it is built and added to the model, saved in a design file and
 * opened from that file. For the opening it also measures memory: the plain global operator new
 * and delete are replaced for the whole program and keep two atomic counters. The open benchmark
 * sets the peak to the current level before each load and reports the largest rise per byte of the
 * file.
 */
#include "platform/ustation/design_file.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/session.h"
#include "tests/support/scoped_platform_root.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

// Bytes held through operator new, and the most held since the last reset, for the peak memory
// of a load.
std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> peakBytes{0};

void *allocate(std::size_t size) {
  // operator new must return a non-null block even for size 0, while malloc(0) may return null,
  // which would be taken for a failure here.
  void *block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  // Counts the usable size of the block, not the size asked for, because release can learn only
  // the usable size from the pointer. Both sides must use the same measure or heldBytes would
  // drift.
  const std::size_t held = heldBytes += malloc_usable_size(block);
  std::size_t peak = peakBytes.load();
  // A failed exchange loads the current value into peak, so the loop ends once this thread has
  // stored its total or another has stored one at least as high.
  while (held > peak && !peakBytes.compare_exchange_weak(peak, held)) {
  }
  return block;
}

void release(void *block) {
  if (block == nullptr)
    return;
  // The size has to be read before the block is freed.
  heldBytes -= malloc_usable_size(block);
  std::free(block);
}

} // namespace

void *operator new(std::size_t size) { return allocate(size); }
void *operator new[](std::size_t size) { return allocate(size); }
void operator delete(void *block) noexcept { release(block); }
void operator delete[](void *block) noexcept { release(block); }
void operator delete(void *block, std::size_t) noexcept { release(block); }
void operator delete[](void *block, std::size_t) noexcept { release(block); }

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
    // The cell is destroyed at the end of each turn, so its release is timed along with the
    // building and adding.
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
  const auto fileBytes = std::filesystem::file_size(root.hostPath("D:\\bench.dgn.json"));
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = heldBytes;
    // Starting from the current level leaves out what was held already: from 40 MB to a peak of
    // 100 MB counts as 60. It also keeps the unsigned subtraction below from wrapping round, as
    // the peak can then only be equal or higher.
    peakBytes = before;
    benchmark::DoNotOptimize(ustation::openDesignFile("D:\\bench.dgn.json"));
    peak = std::max(peak, peakBytes - before);
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  // The most the load held at once, per byte of the file.
  state.counters["peak_per_file_byte"] =
      static_cast<double>(peak) / static_cast<double>(fileBytes);
}
BENCHMARK(BM_OpenDesignFile)->Unit(benchmark::kMillisecond);

} // namespace
