// Draws a range of a workbook as the system would and writes the SVG view of the design model:
// the range is read through the stand-in Excel as the companion reads it, each cell passes
// through the companion's cell record and the receiver's FillCell, and the table is drawn into
// one table cell.
//
//   draw_range_svg <workbook.xlsx> <sheet> <range> <output.svg>
//
// Paths are host paths; the platform root is the one GRIDMARQ_ROOT names.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/office/companion/cell_fields.h"
#include "platform/office/companion/records/records.h"
#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/session.h"
#include "platform/ustation/svg_view.h"
#include "platform/win/com_class_table.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/table_drawing.h"
#include "src/drawing/table_linkages.h"
#include "src/exchange/cell_record.h"
#include "src/exchange/signal_dialog.h"
#include "src/model/command_state.h"
#include "src/model/table.h"

namespace {

// Converts a host path for the platform calls, which take Windows paths. A relative path is first
// made absolute against the current directory; a path outside the mapped drives throws.
std::string windowsPath(const std::filesystem::path &host) {
  const auto path = win::PlatformRoot::instance().toWindowsPath(std::filesystem::absolute(host));
  if (!path)
    throw std::runtime_error("no Windows path for " + host.string());
  return *path;
}

// Fills the table row by row from the workbook. Any failure throws, and main reports it.
void readRange(CGridmarq &table, const std::string &workbook, const std::string &sheetName,
               const std::string &rangeAddress) {
  // Must come before the lookup of the ProgID, which finds Excel only once it is registered.
  if (!office::installExcel())
    throw std::runtime_error("the stand-in Excel cannot be installed");
  win::CLSID clsid;
  if (win::CLSIDFromProgID("Excel.Application", clsid) != win::S_OK)
    throw std::runtime_error("Excel.Application is not registered");
  const auto excel = win::CoCreateInstance<office::_Application>(clsid).object;
  const auto book = excel->GetWorkbooks()->Open(workbook);
  const auto sheet = book->GetWorksheets()->Item(sheetName);
  const auto range = sheet->GetRange(office::Variant(rangeAddress));
  const std::int32_t rows = range->GetRows()->GetCount();
  const std::int32_t columns = range->GetColumns()->GetCount();

  CSignalDlg receiver;
  // The receiver gets a pointer to the caller's table, so the table must outlive it.
  receiver.SetTargetTable(&table);
  table.rangeAddress = range->GetAddress();
  table.worksheetName = sheetName;
  // Excel's Item counts from 1 relative to the range: for B2:C3, Item(1, 1) is B2.
  for (std::int32_t r = 1; r <= rows; ++r) {
    CGridmarqRow row;
    for (std::int32_t c = 1; c <= columns; ++c) {
      office::CellRecordFields fields = office::cellFieldsOf(*range->Item(r, c));
      fields.rangeAddress = rangeAddress;
      fields.worksheetName = sheetName;
      // The record is encoded and decoded again within this process, so a value that the record
      // format loses or changes is also lost or changed in the drawing.
      const office::CellRecord block = office::EncodeCellRecord(fields);
      const std::optional<xlscellinfo> record = DecodeCellRecord(block);
      if (!record)
        throw std::runtime_error("a cell record does not decode");
      // The empty cell is added first because FillCell writes into a cell that already stands in
      // the row.
      row.cells.emplace_back();
      receiver.FillCell(row.cells.back(), *record);
    }
    table.rows.push_back(std::move(row));
  }
  book->Close();
  excel->Quit();
}

// Turns the filled table into one cell element of the design model: a header, a descriptor built
// on it, the drawn parts added to that descriptor, and last the descriptor added to the model.
void drawTable(CGridmarq &table) {
  // These two steps change the table itself and take it as a whole, so they run after the last row
  // is read and before anything is drawn.
  table.ResolveCenterAcrossSelection();
  table.NormaliseMergedCells();
  MSElement header;
  std::unique_ptr<MSElementDescr> descriptor;
  if (mdlCell_create(&header, kTableCellName, nullptr, false) != ustation::kSuccess ||
      mdlElmdscr_new(&descriptor, nullptr, header) != ustation::kSuccess)
    throw std::runtime_error("no table cell");
  mdlCurrTrans_begin();
  mdlCurrTrans_masterUnitsIdentity(0);
  {
    // The inner block ends the drawing cache's life after the last drawing call and before the
    // current transformation is ended.
    ScopedDrawingCache drawing;
    DrawTableContents(table, descriptor.get());
    DrawTableBorders(table, descriptor.get());
    DrawTableShapes(table, descriptor.get());
  }
  mdlCurrTrans_end();
  // Here 0 means failure, unlike the calls above, whose result is compared with kSuccess.
  if (mdlElmdscr_add(descriptor.get()) == 0)
    throw std::runtime_error("the design model refuses the table cell");
}

} // namespace

// Exits with 2 for a wrong number of arguments, 1 when reading, drawing or saving fails, and 0
// otherwise.
int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: draw_range_svg <workbook.xlsx> <sheet> <range> <output.svg>\n");
    return 2;
  }
  try {
    CGridmarq table;
    // A global pointer to the options inside the local table. It is set before reading and
    // drawing, and reset after drawing while the table still exists.
    CurrentSetup = &table.options;
    readRange(table, windowsPath(argv[1]), argv[2], argv[3]);
    drawTable(table);
    CurrentSetup = nullptr;
    if (!ustation::saveSvgView(ustation::Session::instance().activeModel(), windowsPath(argv[4])))
      return 1;
  } catch (const std::exception &error) {
    std::fprintf(stderr, "draw_range_svg: %s\n", error.what());
    return 1;
  }
  return 0;
}
