// Reading a workbook of 100,000 styled cells (made with libxlsxwriter at start-up).

#include "platform/office/xlsx/cell_text.h"
#include "platform/office/xlsx/sheet_geometry.h"
#include "platform/office/xlsx/text_metrics.h"
#include "platform/office/xlsx/workbook_reader.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 10;

// The generated workbook, in a temporary folder removed at exit.
struct BenchWorkbook {
  std::string folder;
  std::string file;
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  ~BenchWorkbook() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
};

BenchWorkbook makeBenchWorkbook() {
  std::string folder = (std::filesystem::temp_directory_path() / "gridmarq-bench-XXXXXX").string();
  // mkdtemp writes the final name over the six X characters in place, so the folder string holds
  // the real path only after this call.
  if (mkdtemp(folder.data()) == nullptr)
    std::abort();
  const std::string file = folder + "/styled.xlsx";
  lxw_workbook *workbook = workbook_new(file.c_str());
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Data");
  lxw_format *formats[4];
  // Four formats with different fills, 0x3366FF to 0x3396FF, and two number formats in turn.
  for (int i = 0; i < 4; ++i) {
    formats[i] = workbook_add_format(workbook);
    format_set_bold(formats[i]);
    format_set_border(formats[i], LXW_BORDER_THIN);
    format_set_bg_color(formats[i], 0x3366FF + i * 0x1000);
    format_set_num_format(formats[i], i % 2 == 0 ? "#,##0.00" : "0%");
  }
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      // Shifts by one format per row, so cells side by side or one above the other never share a
      // format.
      lxw_format *format = formats[(row + column) % 4];
      // Columns 0, 3, 6 and 9 hold text: 40,000 cells with only 500 different strings, each used
      // 80 times. The other six columns hold numbers.
      if (column % 3 == 0)
        worksheet_write_string(sheet, row, column, ("Item " + std::to_string(row % 500)).c_str(),
                               format);
      else
        worksheet_write_number(sheet, row, column, row * 1.25 + column, format);
    }
  // Closing writes the file and frees the workbook with its sheet and formats, so none of these
  // pointers may be used afterwards.
  if (workbook_close(workbook) != LXW_NO_ERROR)
    std::abort();
  // Returned as a temporary, the object is built directly in the caller's variable. A copy would
  // be harmful, since the destructor of either one deletes the folder.
  return BenchWorkbook{folder, file};
}

const std::string &benchWorkbook() {
  // Built on the first call and shared by both benchmarks. They call this before their loops, so
  // making the file is not timed.
  static const BenchWorkbook workbook = makeBenchWorkbook();
  return workbook.file;
}

void readStyledWorkbook(benchmark::State &state) {
  const std::string &path = benchWorkbook();
  for (auto _ : state) {
    office::WorkbookData data = office::readWorkbookFile(path, "styled.xlsx");
    benchmark::DoNotOptimize(data.sheets.front().cells.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
  state.SetLabel("items are cells");
}
BENCHMARK(readStyledWorkbook)->Unit(benchmark::kMillisecond);

// The displayed text of every cell, fitted to its column, as Range.Text gives it.
void displayedTexts(benchmark::State &state) {
  // Reading and measuring the columns happen once, ahead of the loop, so only the forming of the
  // texts is timed.
  const office::WorkbookData data = office::readWorkbookFile(benchWorkbook(), "styled.xlsx");
  const office::SheetData &sheet = data.sheets.front();
  const office::SheetGeometry geometry(sheet, office::TextMetrics::instance().maxDigitWidth(
                                                  data.defaultFont.name, data.defaultFont.size));
  for (auto _ : state)
    for (const office::Cell &cell : sheet.cells)
      benchmark::DoNotOptimize(
          office::displayedCellText(data, cell, geometry.columnPixels(cell.column)));
  // Counts the cells the reader actually returned, not kRows * kColumns.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sheet.cells.size()));
  state.SetLabel("items are cells");
}
BENCHMARK(displayedTexts)->Unit(benchmark::kMillisecond);

} // namespace
