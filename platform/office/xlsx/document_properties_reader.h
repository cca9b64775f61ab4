#pragma once

#include "platform/office/xlsx/workbook_data.h"

#include <string>

namespace office {

// Excel's built-in document property names, in Excel's order.
const std::vector<std::string> &builtinDocumentPropertyNames();

// Reads the core and extended properties parts (either may be empty) into Excel's built-in
// properties; dates become local automation dates.
DocumentPropertyValues readDocumentProperties(const std::string &coreBytes,
                                              const std::string &appBytes, const std::string &file);

// A W3C date-time text ("2013-01-02T03:04:05Z") as seconds since 1970 in UTC.
std::optional<std::int64_t> parseW3cDateTime(std::string_view text);

} // namespace office
