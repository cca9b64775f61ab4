#include "host/console.h"

#include <cctype>
#include <string_view>

namespace host {

namespace {

struct Label {
  std::string_view kind;
  std::string_view label;
};

constexpr Label kLabels[] = {
    {"prompt", "Prompt"},
    {"message", "Message"},
    {"error", "Error"},
    {"command", "Command"},
    {"messageCenter", "Message centre"},
    {"alertBox", "Alert box"},
    {"messageBox", "Message box"},
    {"advisoryCaption", "Advisory box caption"},
    {"advisory", "Advisory box"},
    {"completionBar", "Completion bar"},
    {"state", "State"},
    {"autoLocate", "Auto-locate"},
    {"accuSnap", "AccuSnap"},
};

// Kinds without a label of their own show capitalised ("dialog" as "Dialog").
std::string labelOf(const std::string &kind) {
  for (const auto &label : kLabels)
    if (label.kind == kind)
      return std::string(label.label);
  std::string out = kind;
  if (!out.empty())
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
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
