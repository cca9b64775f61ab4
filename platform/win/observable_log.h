#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// What a user would see: fields, boxes, prompts, completion bars, dialogs and their answers.
// Every stand-in records here; tests assert on it and the host prints it.
struct LogEntry {
  std::string kind; // e.g. "messageBox", "prompt", "error", "advisory", "completionBar"
  std::string text;
};

class ObservableLog {
public:
  static ObservableLog &instance();

  void record(std::string_view kind, std::string_view text);
  const std::vector<LogEntry> &entries() const { return entries_; }
  std::vector<std::string> textsOf(std::string_view kind) const;
  bool contains(std::string_view kind, std::string_view text) const;
  void clear() { entries_.clear(); }

  // Called for every entry as it is recorded (the host echoes to its terminal).
  void setListener(std::function<void(const LogEntry &)> listener) {
    listener_ = std::move(listener);
  }

private:
  std::vector<LogEntry> entries_;
  std::function<void(const LogEntry &)> listener_;
};

} // namespace win
