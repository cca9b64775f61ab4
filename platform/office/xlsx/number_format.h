#pragma once

#include <string>
#include <string_view>

namespace office {

// Excel's number format codes applied as its TEXT function and Range.Text apply them (en-US
// separators, C locale digits).

// The code of a built-in format id; empty when the id is not built in.
std::string builtinNumberFormat(int id);

// The text of a number under a format code. date1904 picks the workbook's date system.
std::string formatNumber(double value, std::string_view code, bool date1904);
// The text of a text value (or of TRUE/FALSE) under a format code.
std::string formatText(std::string_view text, std::string_view code);
// General: at most maxDigits characters besides the sign, as Excel shortens a number.
std::string formatGeneral(double value, int maxDigits = 11);
// True when the code's first section shows a date or time.
bool isDateFormat(std::string_view code);

} // namespace office
