#pragma once

#include "platform/office/xlsx/excel_colors.h"
#include "platform/office/xlsx/workbook_data.h"

#include <string>
#include <vector>

namespace office {

struct StylesResult {
  std::vector<CellFormat> formats; // one per cell format of the part; never empty
  FontStyle defaultFont;
};

// Reads the theme part's colours into the context (nothing when bytes are empty).
void readTheme(const std::string &bytes, const std::string &file, ColorContext &context);

// Reads the styles part (an empty one gives Excel's defaults). The workbook's own palette,
// when it has one, replaces the context's indexed colours.
StylesResult readStyles(const std::string &bytes, const std::string &file, ColorContext &context);

} // namespace office
