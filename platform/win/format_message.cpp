/*
 * Looks a code up in a fixed table of system texts and hands the text out with a line end, or
 * reports through the last error that there is none.
 */
#include "platform/win/format_message.h"

#include "platform/win/last_error.h"

#include <algorithm>
#include <array>
#include <utility>

namespace win {

namespace {

// Win32 error codes and the HRESULTs of the COM class table and of automation.
constexpr std::array<std::pair<DWORD, const char *>, 28> kSystemTexts{{
    {2, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {5, "Access is denied."},
    {8, "Not enough memory resources are available to process this command."},
    {87, "The parameter is incorrect."},
    {123, "The filename, directory name, or volume label syntax is incorrect."},
    {126, "The specified module could not be found."},
    {127, "The specified procedure could not be found."},
    {183, "Cannot create a file when that file already exists."},
    {193, "%1 is not a valid Win32 application."},
    {0x80004002, "No such interface supported"},
    {0x80004005, "Unspecified error"},
    {0x80010108, "The object invoked has disconnected from its clients."},
    {0x80020004, "Parameter not found."},
    {0x80020005, "Type mismatch."},
    {0x80020009, "Exception occurred."},
    {0x8002000A, "Out of present range."},
    {0x8002000B, "Invalid index."},
    {0x80040111, "ClassFactory cannot supply requested class"},
    {0x80040154, "Class not registered"},
    {0x80040201, "An error occurred writing the registration information"},
    {0x800401E3, "Operation unavailable"},
    {0x800401F3, "Invalid class string"},
    {0x800401F9, "Error in the DLL"},
    {0x80070057, "The parameter is incorrect."},
    {0x8007007E, "The specified module could not be found."},
    {0x800706BA, "The RPC server is unavailable."},
    {0x80080005, "Server execution failed"},
}};

} // namespace

DWORD FormatMessageA(DWORD flags, DWORD messageId, std::string &buffer) {
  // Codes are compared whole, so 87 and its HRESULT form 0x80070057 each need an entry. The
  // array's size is written out: removing an entry without lowering it would leave a zeroed one
  // with a null text for code 0 to match.
  const auto *entry = std::find_if(kSystemTexts.begin(), kSystemTexts.end(),
                                   [&](const auto &known) { return known.first == messageId; });
  // Other flags are not looked at, and a failure leaves buffer as it was.
  if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || entry == kSystemTexts.end()) {
    SetLastError(static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
    return 0;
  }
  // Inserts are not filled in, so code 193 keeps its %1. For code 5, 17 characters and the line
  // end give 19 as the answer.
  buffer = std::string(entry->second) + "\r\n";
  return static_cast<DWORD>(buffer.size());
}

} // namespace win
