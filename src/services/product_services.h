#pragma once

#include <string>

// Opens the install folder's help file through the shell; nothing without an install folder.
void OpenHelpFile();

// The support mail's mailto text, its body filled with the versions in this order.
std::string SupportMailText(const std::string &supportAddress, const std::string &osVersion,
                            const std::string &cadPlatform, const std::string &excelVersion);
