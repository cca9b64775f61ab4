#pragma once

// What the reader takes from a workbook, resolved to the values Excel's object model reports.

#include "platform/office/excel_interfaces.h"
#include "platform/office/xlsx/drawing_data.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace office {

inline constexpr std::int32_t kMaxRows = 1048576;
inline constexpr std::int32_t kMaxColumns = 16384;

struct FontStyle {
  std::string name = "Calibri";
  double size = 11;
  bool bold = false;
  bool italic = false;
  std::int32_t underline = kXlNone;
  std::int32_t color = 0; // 0x00BBGGRR
  std::int32_t colorIndex = kXlAutomatic;
};

struct FillStyle {
  std::int32_t pattern = kXlNone;
  std::int32_t color = 0xFFFFFF;
  std::int32_t colorIndex = kXlNone;
  std::int32_t patternColor = 0;
  std::int32_t patternColorIndex = kXlAutomatic;
};

struct BorderStyle {
  std::int32_t lineStyle = kXlNone;
  std::int32_t weight = 2; // thin
  std::int32_t color = 0;
  std::int32_t colorIndex = kXlNone;
  bool present() const { return lineStyle != kXlNone; }
};

// Border slots in the order of Excel's border indexes, kXlDiagonalDown (5) to kXlEdgeRight (10).
inline constexpr std::size_t borderSlot(std::int32_t xlIndex) {
  return static_cast<std::size_t>(xlIndex - kXlDiagonalDown);
}

struct CellFormat {
  std::string numberFormat = "General";
  FontStyle font;
  FillStyle fill;
  std::array<BorderStyle, 6> borders;
  std::int32_t horizontalAlignment = 1;   // xlGeneral
  std::int32_t verticalAlignment = -4107; // xlBottom
  bool wrapText = false;
  std::int32_t indentLevel = 0;
  std::int32_t orientation = -4128; // xlHorizontal
};

enum class CellType : std::uint8_t { Empty, Number, Text, Boolean, Error };

struct Cell {
  std::int32_t row = 0;    // from 1
  std::int32_t column = 0; // from 1
  CellType type = CellType::Empty;
  std::uint32_t formatIndex = 0;
  double number = 0;           // Number; Boolean as 0 or 1
  std::uint32_t textIndex = 0; // Text and Error: into WorkbookData::texts
};

struct CellBlock {
  std::int32_t firstRow = 1;
  std::int32_t firstColumn = 1;
  std::int32_t lastRow = 1;
  std::int32_t lastColumn = 1;
  bool contains(std::int32_t row, std::int32_t column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  bool operator==(const CellBlock &) const = default;
};

struct ColumnSpan {
  std::int32_t first = 1;
  std::int32_t last = 1;
  std::optional<double> width; // in the file's character units, padding included
  bool hidden = false;
  std::optional<std::uint32_t> formatIndex;
};

struct RowInfo {
  std::int32_t row = 1;
  std::optional<double> height; // points
  bool hidden = false;
  std::optional<std::uint32_t> formatIndex;
};

struct SheetData {
  std::string name;
  std::int32_t visibility = kXlSheetVisible;
  std::vector<Cell> cells;         // sorted by row, then column; one per position
  std::vector<ColumnSpan> columns; // sorted, not overlapping
  std::vector<RowInfo> rows;       // sorted by row
  double defaultRowHeight = 15;
  bool rowsHiddenByDefault = false;
  std::optional<double> defaultColumnWidth; // file units, padding included
  double baseColumnWidth = 8;
  std::vector<CellBlock> merges;
  std::optional<CellBlock> selection;
  std::vector<DrawingObject> drawings; // in the drawing part's order

  const Cell *findCell(std::int32_t row, std::int32_t column) const;
};

struct DefinedName {
  std::string name;
  std::optional<std::size_t> localSheet; // position in WorkbookData::sheets
  std::string reference;                 // as the file gives it, such as 'My Sheet'!$A$1:$B$2
};

// Built-in document properties by Excel's names ("Last Save Time", "Author", ...).
using DocumentPropertyValues = std::map<std::string, Variant>;

struct WorkbookData {
  std::vector<SheetData> sheets;
  std::vector<CellFormat> formats; // the cell formats of the styles part; never empty
  std::vector<std::string> texts;  // shared and inline strings, error texts
  bool date1904 = false;
  std::size_t activeSheet = 0;
  std::vector<DefinedName> names;
  DocumentPropertyValues properties;
  FontStyle defaultFont;
  int maxDigitWidth = 7; // pixels, of the default font
  // What Excel repaired on opening: drawing parts or objects it left out, each with why.
  std::vector<std::string> repairs;
};

} // namespace office
