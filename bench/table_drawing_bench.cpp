/*
 * Times the drawing of a styled table into a cell's element descriptor. The table is filled once;
 * each pass then hands a new, empty cell to the contents, borders and shapes calls in turn, all
 * under one drawing cache. CurrentSetup is shared state that points into the local table, so it is
 * set before the cells are built and cleared before the table goes.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ustation/element.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/fonts.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/table_drawing.h"
#include "src/drawing/table_linkages.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "src/model/table.h"
#include "tests/support/scoped_platform_root.h"

namespace {

constexpr int kColumns = 10;

void setBorder(CGmBorder &border, bool doubled) {
  border.styleWord = doubled ? kDoubleStyleWord : "CONTINUOUS";
  border.msWeight = 0;
  border.colour = 0x202020;
}

// Styled cells 48 x 15 points: a short text in Arial, a fill and four thin borders; every fifth
// row double borders, every tenth cell wrapped, every twentieth a hatch and a diagonal.
void fillTable(CGridmarq &table, int rows) {
  // All rows exist from here on, so the loop below can index them directly.
  table.rows.assign(static_cast<std::size_t>(rows), CGridmarqRow{});
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < kColumns; ++k) {
      // Numbers the cells row by row. With ten columns, index % 10 == 9 is the last column of each
      // row, and index % 20 == 19 the last column of every second row: r = 1, k = 9 gives 19,
      // which is both wrapped and hatched.
      const int index = r * kColumns + k;
      CGmCell cell;
      // r = 4, k = 2 gives "$C$5". A single letter is enough only while kColumns is at most 26.
      const std::string address =
          "$" + std::string(1, static_cast<char>('A' + k)) + "$" + std::to_string(r + 1);
      cell.SetAddress(address);
      // The merge area is the cell's own address, and the merge size below equals the cell's size,
      // so no cell is merged.
      cell.SetMergeArea(address);
      cell.SetLeft(48.0 * k);
      cell.SetTop(15.0 * r);
      cell.SetWidth(48);
      cell.SetHeight(15);
      cell.SetMergeWidth(48);
      cell.SetMergeHeight(15);
      cell.SetText(index % 10 == 9 ? u"wrapped in two lines" : u"Cell 42");
      cell.SetWrapText(index % 10 == 9 ? 1 : 0);
      cell.GetFont()->name = "Arial";
      cell.GetFont()->size = 10;
      cell.GetFont()->colour = 0x000080;
      CGmInterior &interior = *cell.GetInterior();
      interior.colorIndex = 6;
      // The fill changes with the column, from 0x00FFFF at k = 0 to 0x00FFF6 at k = 9, so
      // neighbours in a row never share a colour.
      interior.fillColour = 0x00FFFF - static_cast<std::uint32_t>(k);
      if (index % 20 == 19) {
        interior.SetPattern(-4121, 0x0000FF); // xlPatternDown
        setBorder(cell.GetBorders()->diagonalDown, false);
      }
      CGmBorders &borders = *cell.GetBorders();
      // Row 4 is the first with double borders. Its top edge is also the bottom edge of row 3,
      // which is continuous, so the two cells describe their shared edge differently.
      for (CGmBorder *border : {&borders.left, &borders.top, &borders.right, &borders.bottom})
        setBorder(*border, r % 5 == 4);
      table.rows[static_cast<std::size_t>(r)].cells.push_back(cell);
    }
  }
}

// The three drawing calls of a table of rows x 10 cells, into a fresh table cell each time.
void BM_DrawTable(benchmark::State &state) {
  const int rows = static_cast<int>(state.range(0));
  testsupport::ScopedPlatformRoot root;
  // Checked before CurrentSetup is set, so this early return leaves nothing to undo.
  if (!ustation::findFont(std::string("Arial"))) {
    state.SkipWithError("no TrueType font for Arial");
    return;
  }
  CGridmarq table;
  CurrentSetup = &table.options;
  table.options.UseFontOpt = 1;
  fillTable(table, rows);
  std::size_t elements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MSElement header;
    mdlCell_create(&header, kTableCellName, nullptr, false);
    std::unique_ptr<MSElementDescr> descriptor;
    mdlElmdscr_new(&descriptor, nullptr, header);
    state.ResumeTiming();
    {
      // The inner block ends the cache's life while the clock still runs, so setting it up and
      // tearing it down count as part of a drawing.
      ScopedDrawingCache drawing;
      DrawTableContents(table, descriptor.get());
      DrawTableBorders(table, descriptor.get());
      DrawTableShapes(table, descriptor.get());
    }
    state.PauseTiming();
    // Read before the reset, which destroys the descriptor; both stay outside the measured time.
    elements = descriptor->components.size();
    descriptor.reset();
    state.ResumeTiming();
  }
  CurrentSetup = nullptr;
  const double cells = static_cast<double>(rows) * kColumns;
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["cells/s"] = benchmark::Counter(cells * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  // The inverted rate is the time per cell: 100,000 cells drawn in 0.5 s give 200,000 cells/s and
  // 5 microseconds per cell.
  state.counters["per cell"] =
      benchmark::Counter(cells * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_DrawTable)->ArgName("rows")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
