#pragma once

#include <string>

namespace office {

// The automation error for a workbook that cannot be read: names the file and what is wrong.
[[noreturn]] void throwWorkbookError(const std::string &file, const std::string &what);

} // namespace office
