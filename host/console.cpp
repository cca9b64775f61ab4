#include "host/console.h"

#include <cctype>
#include <string_view>

namespace host {

namespace {

struct Label {
  std::string_view kind;
  std::string_view label;
};

// Where the plain words of the kind do not say it as the message centre does.
constexpr Label kLabels[] = {
    {"messageCenter", "Message centre"},
    {"advisory", "Advisory box"},
    {"advisoryCaption", "Advisory box caption"},
    {"afxMessageBox", "Message box"},
    {"afxMessageBoxAnswer", "Message box answer"},
    {"wndMessageBox", "Message box"},
    {"wndMessageBoxCaption", "Message box caption"},
    {"wndMessageBoxAnswer", "Message box answer"},
    {"autoLocate", "Auto-locate"},
    {"accuSnap", "AccuSnap"},
    {"shellExecute", "Shell"},
};

// Other kinds show as their words: "completionBar" as "Completion bar".
std::string labelOf(const std::string &kind) {
  for (const auto &label : kLabels)
    if (label.kind == kind)
      return std::string(label.label);
  std::string out;
  for (const char c : kind) {
    const auto letter = static_cast<unsigned char>(c);
    if (out.empty())
      out += static_cast<char>(std::toupper(letter));
    else if (std::isupper(letter))
      out += {' ', static_cast<char>(std::tolower(letter))};
    else
      out += c;
  }
  return out;
}

} // namespace

std::string displayLine(const win::LogEntry &entry) {
  std::string line = labelOf(entry.kind) + ": ";
  for (const char c : entry.text) {
    if (c == '\n')
      line += "\\n";
    else if (c != '\r')
      line += c;
  }
  return line;
}

} // namespace host
