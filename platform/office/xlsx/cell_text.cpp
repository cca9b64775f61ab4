/*
 * Turns a stored cell into the text it shows, first by its number format alone and then fitted to
 * a pixel width. displayedCellText starts from formattedCellText and alters only numbers,
 * measuring candidates in the cell's own font.
 */
#include "platform/office/xlsx/cell_text.h"

#include "platform/office/xlsx/number_format.h"
#include "platform/office/xlsx/text_metrics.h"

#include <algorithm>
#include <cctype>

namespace office {

namespace {

// Pixels a cell keeps free beside its text: the gridline and the margins.
constexpr int kCellPaddingPixels = 3;

bool isGeneral(const std::string &code) {
  // The length is checked first, as std::equal would otherwise read past the end of the literal
  // for a longer code.
  return code.size() == 7 && std::equal(code.begin(), code.end(), "general", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

} // namespace

std::string formattedCellText(const WorkbookData &workbook, const Cell &cell) {
  const CellFormat &format = workbook.formats[cell.formatIndex];
  switch (cell.type) {
  case CellType::Empty:
    return {};
  case CellType::Number:
    return formatNumber(cell.number, format.numberFormat, workbook.date1904);
  // A Boolean is kept in the number field. It goes through the format as text, while an error
  // below is shown without any format.
  case CellType::Boolean:
    return formatText(cell.number != 0 ? "TRUE" : "FALSE", format.numberFormat);
  case CellType::Text:
    return formatText(workbook.texts[cell.textIndex], format.numberFormat);
  case CellType::Error:
    return workbook.texts[cell.textIndex];
  }
  return {};
}

std::string displayedCellText(const WorkbookData &workbook, const Cell &cell, int widthPixels) {
  std::string text = formattedCellText(workbook, cell);
  if (cell.type != CellType::Number)
    return text;
  const CellFormat &format = workbook.formats[cell.formatIndex];
  const FontStyle &font = format.font;
  TextMetrics &metrics = TextMetrics::instance();
  const int available = std::max(0, widthPixels - kCellPaddingPixels);
  auto fits = [&](const std::string &candidate) {
    return metrics.textWidth(candidate, font.name, font.size, font.bold, font.italic) <= available;
  };
  if (fits(text))
    return text;
  if (isGeneral(format.numberFormat)) {
    // Tries the most digits first, so the first candidate that fits is the most exact one.
    for (int digits = 10; digits >= 1; --digits) {
      std::string shorter = formatGeneral(cell.number, digits);
      if (fits(shorter))
        return shorter;
    }
  }
  // At least 1, to avoid dividing by zero. A 64 pixel cell has 61 free, so a "#" of 7 pixels
  // appears 8 times; a cell with no room still shows one.
  const int hashWidth =
      std::max(1, metrics.textWidth("#", font.name, font.size, font.bold, font.italic));
  return std::string(static_cast<std::size_t>(std::max(1, available / hashWidth)), '#');
}

} // namespace office
