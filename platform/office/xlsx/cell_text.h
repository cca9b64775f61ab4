#pragma once

#include "platform/office/xlsx/workbook_data.h"

#include <string>

namespace office {

// A cell's value as its format shows it, before any fitting to the column.
std::string formattedCellText(const WorkbookData &workbook, const Cell &cell);

// Range.Text: the formatted text fitted to the cell's width in pixels as Excel fits it. A
// General number that is too wide loses decimals or turns scientific; any other number or date
// that does not fit shows as "#" repeated across the width. Texts are never cut.
std::string displayedCellText(const WorkbookData &workbook, const Cell &cell, int widthPixels);

} // namespace office
