#pragma once

#include "platform/office/xlsx/cell_text.h"
#include "platform/office/xlsx/sheet_geometry.h"
#include "platform/office/xlsx/workbook_reader.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

// Reads the bytes as a workbook under small caps and measures and shows some of what it holds;
// a workbook the reader refuses is an AutomationError, which ends the run quietly.
inline void readAndShowWorkbook(std::string_view bytes) {
  office::WorkbookReadLimits limits;
  limits.zip.maxEntryBytes = 8u << 20;
  limits.zip.maxTotalBytes = 32u << 20;
  limits.maxCells = 200000;
  try {
    const office::WorkbookData workbook = office::readWorkbookBytes(bytes, "fuzz.xlsx", limits);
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
}
