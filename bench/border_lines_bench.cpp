/*
 * Times BuildBorderLines on fully bordered tables of 1,000 to 200,000 cells. The table is filled
 * once, outside the timed loop, and each iteration collects its lines into a fresh vector.
 * CurrentSetup points at the local table's options while the loop runs and is cleared before that
 * table goes out of scope.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "src/model/border_line.h"
#include "src/model/command_state.h"
#include "src/model/table.h"

namespace {

// A table of rows × columns cells with every edge bordered; every fifth row has double
// borders, so both kinds of corner are worked through.
void fillBorderedTable(CGridmarq &table, int rows, int columns) {
  for (int r = 0; r < rows; ++r) {
    CGridmarqRow &row = table.rows.emplace_back();
    for (int k = 0; k < columns; ++k) {
      CGmCell &cell = row.cells.emplace_back();
      cell.SetLeft(48.0 * k);
      cell.SetTop(15.0 * r);
      cell.SetWidth(48);
      cell.SetHeight(15);
      for (int edge : {7, 8, 9, 10}) {
        // Rows 0, 5, 10 and so on are double, so a table of 100 rows has 20 double and 80
        // continuous ones.
        cell.GetBorders()->GetBorder(edge)->styleWord = (r % 5 == 0) ? "Double" : "CONTINUOUS";
      }
    }
  }
}

void BM_BuildBorderLines(benchmark::State &state) {
  const int rows = static_cast<int>(state.range(0));
  const int columns = static_cast<int>(state.range(1));
  CGridmarq table;
  fillBorderedTable(table, rows, columns);
  CurrentSetup = &table.options;
  for (auto _ : state) {
    std::vector<CGmLine> lines;
    table.BuildBorderLines(lines, nullptr);
    benchmark::DoNotOptimize(lines.data());
  }
  CurrentSetup = nullptr;
  // The rate flag divides by the measured time, so the count has to cover all iterations.
  state.counters["cells/s"] = benchmark::Counter(static_cast<double>(rows) * columns *
                                                     static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BuildBorderLines)
    ->Args({100, 10})
    ->Args({1000, 50})
    ->Args({2000, 100})
    ->Args({10000, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace
