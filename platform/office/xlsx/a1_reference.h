#pragma once

#include "platform/office/xlsx/workbook_data.h"

#include <optional>
#include <string>
#include <string_view>

namespace office {

// "B2", "$B$2": row and column from 1, within the sheet's limits.
std::optional<std::pair<std::int32_t, std::int32_t>> parseCellReference(std::string_view text);
// "A1:C4", "$A$1:$C$4", "B2" (one cell), "A:C" (whole columns), "2:4" (whole rows); the corners
// come out ordered.
std::optional<CellBlock> parseBlockReference(std::string_view text);

std::string columnLetters(std::int32_t column);
// Absolute A1 form as Range.Address gives it: "$B$2" or "$A$1:$C$4".
std::string absoluteAddress(const CellBlock &block);

// Splits "'My Sheet'!$A$1" or "Sheet1!A1" into the sheet name (unquoted) and the address; the
// sheet is empty when the text names none.
std::pair<std::string, std::string> splitSheetReference(const std::string &text);

} // namespace office
