#pragma once

#include "platform/office/xlsx/number_format_code.h"

#include <string>

// Serial dates and times under date sections: years, months, days, hours, minutes, seconds,
// elapsed times and AM/PM.
namespace office {

std::string formatDateTime(double value, const Section &section, bool date1904);

} // namespace office
