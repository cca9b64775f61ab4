// Replacing a folder in every linked table of a model: 10,000 linked tables among 100,000 other
// elements, every table rewritten once per run; reported as tables per second.

#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "src/drawing/table_linkages.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/services/link_manager_dialog.h"
#include "tests/support/scoped_platform_root.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void addElement(const MSElement &element) {
  std::unique_ptr<MSElementDescr> descr;
  mdlElmdscr_new(&descr, nullptr, element);
  mdlElmdscr_add(descr.get());
}

// One linked table every ten elements; the other elements are lines and unlinked cells.
void buildModel(int tables, int others) {
  const DPoint3d points[2] = {{0, 0, 0}, {1, 1, 0}};
  MSElement line;
  mdlLine_create(&line, nullptr, points);
  MSElement otherCell;
  mdlCell_create(&otherCell, u"Cell_Other", nullptr, false);
  xlslinkinfo link;
  link.worksheet = "Sheet1";
  link.range = "$A$1:$H$40";
  for (int i = 0, other = 0; i < tables; ++i) {
    link.workbookPath = "D:\\Data\\Plans\\Book" + std::to_string(i) + ".xlsx";
    MSElement table;
    mdlCell_create(&table, kTableCellName, nullptr, false);
    WriteLinkInfo(&table, &link);
    addElement(table);
    for (int k = 0; k < others / tables; ++k, ++other)
      addElement(other % 5 == 0 ? otherCell : line);
  }
}

void BM_ReplaceFolder(benchmark::State &state) {
  const int tables = static_cast<int>(state.range(0));
  testsupport::ScopedPlatformRoot root;
  // Tables carry their options' snapshot, as tables the library draws do.
  GridmarqSetup options;
  CurrentSetup = &options;
  buildModel(tables, tables * 10);
  CXlsLinkManDlg dialog(CXlsLinkMan{}, 0);
  bool archived = false;
  for (auto _ : state) {
    // Back and forth, so that every run changes every table.
    const int done = archived ? dialog.ReplaceLink("E:\\Archive\\", "D:\\Data\\")
                              : dialog.ReplaceLink("D:\\Data\\", "E:\\Archive\\");
    benchmark::DoNotOptimize(done);
    archived = !archived;
  }
  state.counters["tables/s"] =
      benchmark::Counter(static_cast<double>(tables) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  CurrentSetup = nullptr;
}

} // namespace

// Models of 1,000 and 10,000 tables with ten times as many other elements: the cost per
// element stays.
BENCHMARK(BM_ReplaceFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
