#include "platform/win/observable_log.h"

namespace win {

ObservableLog &ObservableLog::instance() {
  static ObservableLog log;
  return log;
}

void ObservableLog::record(std::string_view kind, std::string_view text) {
  entries_.push_back({std::string(kind), std::string(text)});
  // A copy: a listener that records an entry of its own may move the vector.
  if (listener_)
    listener_(LogEntry(entries_.back()));
}

std::vector<std::string> ObservableLog::textsOf(std::string_view kind) const {
  std::vector<std::string> texts;
  for (const auto &entry : entries_)
    if (entry.kind == kind)
      texts.push_back(entry.text);
  return texts;
}

bool ObservableLog::contains(std::string_view kind, std::string_view text) const {
  for (const auto &entry : entries_)
    if (entry.kind == kind && entry.text == text)
      return true;
  return false;
}

} // namespace win
