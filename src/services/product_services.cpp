/*
 * Opens the help file through the shell and builds the support mail's text, which the caller
 * passes to the shell itself.
 */
#include "src/services/product_services.h"

#include "platform/win/shell.h"
#include "src/exchange/install_folder.h"
#include "src/services/product_settings.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A printf format: each doubled percent sign comes out as one, so %%0a%%0d reaches the mail as
// %0a%0d, an encoded line break. The five %s are filled in the order of the snprintf arguments
// below.
constexpr const char *kSupportMailBody =
    "?body= Please provide the following info to help us troubleshooting. Thanks. %%0a%%0d "
    "Operation System: %s %%0a%%0d CAD Platform Version: %s %%0a%%0d Excel Version: %s "
    "%%0a%%0d Product Name: %s %%0a%%0d Product Version: %s %%0a%%0d Problem Description: (Step "
    "by Step) %%0a%%0d Screenshot(s): (Optional) %%0a%%0d Please attach sample files (.dwg "
    "and/or .xls) to help us troubleshooting if applicable. %%0a%%0d We will working on your "
    "problem and give you answers ASAP.";

} // namespace

void OpenHelpFile() {
  std::string folder = GetInstallFolder();
  if (folder.empty())
    return;
  if (folder.back() != '\\')
    folder += '\\';
  win::ShellExecuteA(nullptr, "open", folder + "Gridmarq.chm", "", "", win::SW_SHOWNORMAL);
}

std::string SupportMailText(const std::string &supportAddress, const std::string &osVersion,
                            const std::string &cadPlatform, const std::string &excelVersion) {
  // The format's own length bounds what it adds beside the texts filled in.
  std::vector<char> body(std::char_traits<char>::length(kSupportMailBody) + osVersion.size() +
                         cadPlatform.size() + excelVersion.size() +
                         std::char_traits<char>::length(kProductName) +
                         std::char_traits<char>::length(kProductVersion) + 1);
  const int length =
      std::snprintf(body.data(), body.size(), kSupportMailBody, osVersion.c_str(),
                    cadPlatform.c_str(), excelVersion.c_str(), kProductName, kProductVersion);
  // snprintf's count leaves out the closing zero, so the buffer's extra byte stays out of the
  // returned text.
  return "mailto:" + supportAddress + std::string(body.data(), static_cast<std::size_t>(length));
}
