/*
 * Times 10,000 drawing objects in two halves: receiving their encoded records as WM_COPYDATA
 * messages into CurrentTable.shapes, and drawing those shapes into a cell descriptor. A third
 * benchmark copies the same bytes with memcpy as a lower bound. All three use the same generated
 * records. beginReceiving has to run before sendAll, since it sets up the global state and returns
 * the window to send to.
 */
#include <benchmark/benchmark.h>

#include "platform/office/companion/records/records.h"
#include "platform/ustation/element.h"
#include "platform/win/com_class_table.h"
#include "platform/win/window.h"
#include "src/drawing/table_drawing.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/table.h"
#include "tests/support/scoped_platform_root.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kObjects = 10000;

// Every kind in turn, a third of them turned, lines and connectors with both arrowheads.
std::vector<office::ShapeRecord> mixedObjects() {
  const std::pair<int, int> kinds[] = {{9, -2}, {1, -2}, {1, 1},  {1, 5}, {1, 33},
                                       {1, 36}, {1, 9},  {1, 25}, {17, 1}};
  std::vector<office::ShapeRecord> records;
  records.reserve(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    // The nine pairs are taken in turn, so object 10 gets the second one, {1, -2}.
    const auto [type, autoShape] = kinds[i % std::size(kinds)];
    office::ShapeRecordFields f;
    f.left = 20.0 * (i % 50);
    // Objects stand 20 apart across and 15 down but measure 60 by 30, so neighbours overlap.
    f.top = 15.0 * (i / 50);
    f.width = 60;
    f.height = 30;
    // As 3 divides the nine kinds, it is the first, fourth and seventh kind that are turned.
    f.rotation = i % 3 == 0 ? 30 : 0;
    f.lineWeight = 1.5;
    f.lineShown = 1;
    f.lineColor = 0x10000 * (i % 7) + 0x80;
    f.fillColor = 0x00FFFF - i % 5;
    f.fillShown = 1;
    f.shapeType = type;
    f.autoShapeType = autoShape;
    // Of the nine pairs only {1, -2} is marked as a connector; {9, -2} has the same second value
    // but another type.
    f.connector = type == 1 && autoShape == -2;
    f.connectorType = i % 2 ? 2 : 1;
    f.adjustment1 = autoShape == 25 ? 0 : 0.5;
    f.adjustment2 = autoShape == 25 ? 120 : 0.5;
    // Styles run from 2 to 6, with the end two steps ahead of the beginning, so the two differ on
    // each object: object 4 begins with 6 and ends with 3.
    f.beginArrowStyle = 2 + i % 5;
    f.endArrowStyle = 2 + (i + 2) % 5;
    // One size from 1 to 3 serves as the length at the beginning and the width at the end, while
    // the other two stay at 2. The two arrowheads thus have different proportions unless that size
    // is 2 as well.
    f.beginArrowLength = f.endArrowWidth = 1 + i % 3;
    f.beginArrowWidth = f.endArrowLength = 2;
    // Of each four objects the second is flipped horizontally and the third vertically, and none
    // both ways.
    f.horizontalFlip = i % 4 == 1;
    f.verticalFlip = i % 4 == 2;
    records.push_back(office::EncodeShapeRecord(f));
  }
  return records;
}

void sendAll(win::HWND receiver, const std::vector<office::ShapeRecord> &records) {
  for (const office::ShapeRecord &record : records) {
    win::COPYDATASTRUCT data;
    data.cbData = static_cast<win::DWORD>(record.size());
    data.lpData = record.data();
    win::SendMessageA(receiver, win::WM_COPYDATA, 0, win::CopyDataParam(data));
  }
}

// A create run's receiver, begun, with every companion step of the set-up done.
win::HWND beginReceiving() {
  ResetEnvironment();
  FuncState = kFuncCreate;
  CurrentSetup = &CurrentTable.options;
  InitEnvironment(&CurrentTable);
  const win::HWND receiver = SignalWindow->GetSafeHwnd();
  win::SendMessageA(receiver, 0x465, 0, 1);
  return receiver;
}

void BM_DrawMixedObjects(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  win::registerClassKeys(*win::CLSIDFromString(kCompanionClassId), "Gridmarq.GridmarqXlV8");
  sendAll(beginReceiving(), mixedObjects());
  // Checked before the loop, because missing objects would make the reported rate cover work that
  // was not done. After the error the loop runs no iterations.
  if (CurrentTable.shapes.size() != kObjects)
    state.SkipWithError("not every object was made");
  std::size_t elements = 0;
  for (auto _ : state) {
    // A new cell for each iteration keeps components from piling up, so the count is that of a
    // single drawing.
    MSElementDescr cell;
    cell.el.type = CELL_HEADER_ELM;
    DrawTableShapes(CurrentTable, &cell);
    elements = cell.components.size();
    benchmark::DoNotOptimize(cell.components.data());
  }
  state.counters["elements"] = static_cast<double>(elements);
  ResetEnvironment();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_DrawMixedObjects)->Unit(benchmark::kMillisecond);

void BM_ReceiveShapeRecords(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  win::registerClassKeys(*win::CLSIDFromString(kCompanionClassId), "Gridmarq.GridmarqXlV8");
  const auto records = mixedObjects();
  for (auto _ : state) {
    state.PauseTiming();
    // The set-up runs with the clock stopped, so the time covers only the sending and handling of
    // the messages.
    const win::HWND receiver = beginReceiving();
    state.ResumeTiming();
    sendAll(receiver, records);
    benchmark::DoNotOptimize(CurrentTable.shapes.data());
  }
  ResetEnvironment();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_ReceiveShapeRecords)->Unit(benchmark::kMillisecond);

// The floor: copying the same bytes, once each.
void BM_CopyShapeRecordBytes(benchmark::State &state) {
  const auto records = mixedObjects();
  std::vector<office::ShapeRecord> copies(records.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      std::memcpy(copies[i].data(), records[i].data(), records[i].size());
      benchmark::DoNotOptimize(copies[i].data());
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CopyShapeRecordBytes)->Unit(benchmark::kMillisecond);

} // namespace
