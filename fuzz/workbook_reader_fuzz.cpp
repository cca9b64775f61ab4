// Any bytes as a workbook: the reader either reads them or raises an AutomationError, and what
// it reads can be measured and shown.

#include "platform/office/cell_text.h"
#include "platform/office/sheet_geometry.h"
#include "platform/office/workbook_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  office::WorkbookReadLimits limits;
  limits.zip.maxEntryBytes = 8u << 20;
  limits.zip.maxTotalBytes = 32u << 20;
  limits.maxCells = 200000;
  try {
    const office::WorkbookData workbook = office::readWorkbookBytes(
        std::string_view(reinterpret_cast<const char *>(data), size), "fuzz.xlsx", limits);
    for (const office::SheetData &sheet : workbook.sheets) {
      const office::SheetGeometry geometry(sheet, workbook.maxDigitWidth);
      const std::size_t shown = std::min<std::size_t>(sheet.cells.size(), 64);
      for (std::size_t i = 0; i < shown; ++i) {
        const office::Cell &cell = sheet.cells[i];
        office::displayedCellText(workbook, cell, geometry.columnPixels(cell.column));
        geometry.top(cell.row);
      }
    }
  } catch (const office::AutomationError &) {
  }
  return 0;
}
