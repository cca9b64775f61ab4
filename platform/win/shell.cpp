/*
 * Logs each request to open something, decides whether the target is an address or a file, and
 * passes it to a replaceable callback. The checks run in a fixed order: a missing file is reported
 * before an unsupported verb, and the callback is reached when both checks pass.
 */
#include "platform/win/shell.h"

#include "platform/win/observable_log.h"
#include "platform/win/paths.h"
#include "platform/win/platform_root.h"

#include <cctype>

namespace win {

namespace {

ShellOpener &opener() {
  static ShellOpener instance;
  return instance;
}

bool isAddress(std::string_view target) {
  const std::size_t colon = target.find(':');
  // A colon at index 1 follows a drive letter, so C:\a.txt is a file, while mailto:x has its colon
  // at index 6 and is an address.
  if (colon == std::string_view::npos || colon < 2 ||
      !std::isalpha(static_cast<unsigned char>(target[0])))
    return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(target[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
      return false;
  }
  return true;
}

} // namespace

void SetShellOpener(ShellOpener newOpener) { opener() = std::move(newOpener); }

std::intptr_t ShellExecuteA(HWND, std::string_view verb, std::string_view file,
                            std::string_view parameters, std::string_view directory,
                            int showCommand) {
  std::string entry = std::string(verb) + " " + std::string(file);
  if (!parameters.empty())
    entry += " " + std::string(parameters);
  if (!directory.empty())
    entry += " in " + std::string(directory);
  entry += " (show " + std::to_string(showCommand) + ")";
  // Recorded before the checks, so refused calls appear in the log as well.
  ObservableLog::instance().record("shellExecute", entry);

  std::string target(file);
  if (!isAddress(file)) {
    const auto hostPath = toHostPath(file);
    if (!hostPath || !PathFileExistsA(file)) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return SE_ERR_FNF;
    }
    target = hostPath->string();
  }
  if (verb != "open" && !verb.empty())
    return SE_ERR_NOASSOC;
  // With no opener set the call still reports success.
  if (opener())
    opener()(target);
  return kShellExecuteSuccess;
}

} // namespace win
