// The whole way of a Send: the companion, loaded by Excel from the user's add-in entry, reads
// 100,000 generated cells through the object model and sends them into the receiver of a run.

#include <benchmark/benchmark.h>

#include "platform/office/companion/install/companion_install.h"
#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/office/excel_user.h"
#include "platform/win/com_class_table.h"
#include "platform/win/platform_root.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/table.h"
#include "tests/support/scoped_platform_root.h"

#include <xlsxwriter.h>

#include <string>

namespace {

constexpr int kRows = 1000;
constexpr int kColumns = 100;

// Texts, whole numbers and decimals under a few formats, some bold and filled.
std::string writeWorkbook(const testsupport::ScopedPlatformRoot &root) {
  const std::string host = (root.folder() / "generated.xlsx").string();
  lxw_workbook *workbook = workbook_new(host.c_str());
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Data");
  lxw_format *bold = workbook_add_format(workbook);
  format_set_bold(bold);
  format_set_bg_color(bold, 0xFFFF00);
  format_set_border(bold, LXW_BORDER_THIN);
  lxw_format *money = workbook_add_format(workbook);
  format_set_num_format(money, "#,##0.00");
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int i = row * kColumns + column;
      if (i % 3 == 0)
        worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               ("Item " + std::to_string(i)).c_str(), i % 2 ? bold : nullptr);
      else
        worksheet_write_number(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               i * 1.25, i % 3 == 1 ? money : nullptr);
    }
  workbook_close(workbook);
  return *win::toWindowsPath(host);
}

void BM_SendSelectionThroughTheCompanion(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  office::installExcel();
  office::installCompanionAddin();
  const std::string path = writeWorkbook(root);
  const auto setUpRun = [] {
    ResetEnvironment();
    FuncState = kFuncCreate;
    CurrentSetup = &CurrentTable.options;
    InitEnvironment(&CurrentTable); // registers the companion and writes its add-in entry
  };
  setUpRun();
  win::CLSID clsid;
  win::CLSIDFromProgID("Excel.Application", clsid);
  const auto excel = win::CoCreateInstance<office::_Application>(clsid).object;
  if (!excel || !office::ExcelUser::openWorkbook(path) || !office::ExcelUser::select("A1:CV1000")) {
    state.SkipWithError("Excel, the companion or the workbook is missing");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    setUpRun(); // a run takes one exchange
    state.ResumeTiming();
    office::ExcelUser::press("Send");
    benchmark::DoNotOptimize(CurrentTable.rows.data());
  }
  if (CurrentTable.rows.size() != kRows)
    state.SkipWithError("the table did not receive every row");
  excel->Quit();
  ResetEnvironment();
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_SendSelectionThroughTheCompanion)->Unit(benchmark::kMillisecond);

} // namespace
