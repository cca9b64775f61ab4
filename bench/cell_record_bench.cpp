/*
 * Times the receiving side of an exchange: 100,000 encoded cell records go as WM_COPYDATA messages
 * to the window behind SignalWindow, and the rows end up in CurrentTable. A second benchmark
 * copies the same bytes with memcpy, as a lower bound to compare against. Both draw on a pool
 * built in advance, so encoding is not timed. The receiver depends on global state, which is set
 * up again with the clock stopped before each run.
 */
#include <benchmark/benchmark.h>

#include "platform/office/companion/records/records.h"
#include "platform/win/com_class_table.h"
#include "platform/win/window.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/table.h"
#include "tests/support/scoped_platform_root.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kColumns = 100;
// Distinct records, cycled, so the bytes read do not all sit in one cache line set.
constexpr int kPool = 500;

std::vector<office::CellRecord> recordPool() {
  std::vector<office::CellRecord> pool;
  pool.reserve(kPool);
  for (int i = 0; i < kPool; ++i) {
    office::CellRecordFields cell;
    cell.address = '$';
    // The letter runs from A to Z and the number goes up after each 26 records: record 0 is $A$1,
    // record 27 is $B$2 and record 499 is $F$20.
    cell.address += static_cast<char>('A' + i % 26);
    cell.address += '$';
    cell.address += std::to_string(i / 26 + 1);
    cell.mergeArea = cell.address;
    cell.left = 48.0 * (i % kColumns);
    // Positions follow a grid of 100 columns: record 250 lies at left 2400 and top 30.
    cell.top = 15.0 * (i / kColumns);
    cell.width = 48;
    cell.height = 15;
    cell.mergeWidth = 48;
    cell.mergeHeight = 15;
    cell.fontSize = 10;
    cell.fontName = i % 2 ? "Arial" : "Calibri";
    cell.bold = i % 3 == 0;
    cell.text = u"Cell text " + std::u16string(static_cast<std::size_t>(i % 40), u'x');
    cell.fillColorIndex = 6;
    cell.fillColor = 0x00FFFF;
    cell.leftBorder = {1, 2, 0};
    cell.topBorder = {-4119, 4, 0};
    cell.rangeAddress = "$A$1:$CV$1000";
    cell.worksheetName = "Sheet1";
    pool.push_back(office::EncodeCellRecord(cell));
  }
  return pool;
}

void BM_ReceiveCellRecords(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  win::registerClassKeys(*win::CLSIDFromString(kCompanionClassId), "Gridmarq.GridmarqXlV8");
  const auto pool = recordPool();
  for (auto _ : state) {
    state.PauseTiming();
    // The check after the loop expects exactly 1,000 rows, so no rows may carry over from one
    // iteration to the next.
    ResetEnvironment();
    FuncState = kFuncCreate;
    CurrentSetup = &CurrentTable.options;
    InitEnvironment(&CurrentTable);
    const win::HWND receiver = SignalWindow->GetSafeHwnd();
    win::SendMessageA(receiver, 0x465, 0, kColumns);
    state.ResumeTiming();
    for (int i = 0; i < kRecords; ++i) {
      const office::CellRecord &record = pool[static_cast<std::size_t>(i % kPool)];
      win::COPYDATASTRUCT data;
      data.cbData = static_cast<win::DWORD>(record.size());
      data.lpData = record.data();
      // SendMessageA returns only once the window has handled the message, so the structure and
      // the bytes it points to need not outlive the call.
      win::SendMessageA(receiver, win::WM_COPYDATA, 0, win::CopyDataParam(data));
    }
    benchmark::DoNotOptimize(CurrentTable.rows.data());
  }
  // This looks at the table of the last iteration: 100,000 records over 100 columns must give
  // 1,000 rows.
  if (CurrentTable.rows.size() != kRecords / kColumns)
    state.SkipWithError("the table did not receive every row");
  ResetEnvironment();
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * kRecords *
                          static_cast<int64_t>(office::kCellRecordSize));
}
BENCHMARK(BM_ReceiveCellRecords)->Unit(benchmark::kMillisecond);

// The floor: copying the same bytes out of the same blocks, once each.
void BM_CopyCellRecordBytes(benchmark::State &state) {
  const auto pool = recordPool();
  // The targets are allocated before the loop, so only the copying is timed.
  std::vector<office::CellRecord> copies(kPool);
  for (auto _ : state) {
    for (int i = 0; i < kRecords; ++i) {
      const office::CellRecord &record = pool[static_cast<std::size_t>(i % kPool)];
      office::CellRecord &copy = copies[static_cast<std::size_t>(i % kPool)];
      std::memcpy(copy.data(), record.data(), record.size());
      benchmark::DoNotOptimize(copy.data());
      // Makes the compiler assume the copied bytes are read, so it cannot drop the memcpy as a
      // dead store.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * kRecords *
                          static_cast<int64_t>(office::kCellRecordSize));
}
BENCHMARK(BM_CopyCellRecordBytes)->Unit(benchmark::kMillisecond);

} // namespace
