#pragma once

#include "platform/win/com_class_table.h"

#include <string>

namespace office {

// Excel's class id, {00024500-0000-0000-C000-000000000046}.
inline constexpr win::CLSID kExcelApplicationClsid{
    0x00024500, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Installs the stand-in Excel on the current platform root: "Excel.Application" and its class
// in HKEY_CLASSES_ROOT with CurVer "Excel.Application.<major>", from which Version is read
// ("11.0" gives major 11). Without it, creating "Excel.Application" fails as on a machine
// without Excel. False when a key cannot be written.
bool installExcel(const std::string &version = "11.0");

// Registers the class factory of the stand-in Excel (once per process; installExcel does it).
void registerExcelFactory();

// The version the installed Excel reports: from CurVer, "11.0" when it says nothing.
std::string installedExcelVersion();

} // namespace office
