#include "platform/classlib/message_box.h"

#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"

#include <cstdint>
#include <utility>

namespace classlib {
namespace {

constexpr unsigned kButtonSetMask = 0xF;

int firstButton(unsigned type) {
  switch (type & kButtonSetMask) {
  case kMbYesNo:
  case kMbYesNoCancel:
    return kIdYes;
  default:
    return kIdOk;
  }
}

std::string answerText(int answer) {
  switch (answer) {
  case kIdOk:
    return "OK";
  case kIdCancel:
    return "Cancel";
  case kIdYes:
    return "Yes";
  case kIdNo:
    return "No";
  default:
    return std::to_string(answer);
  }
}

// The answerer belongs to the machine: a new one starts with the default.
MessageBoxAnswerer &answererSlot() {
  static win::PerMachine<MessageBoxAnswerer> answerer;
  return answerer.get();
}

} // namespace

void setMessageBoxAnswerer(MessageBoxAnswerer answerer) { answererSlot() = std::move(answerer); }

int AfxMessageBox(const std::string &text, unsigned type) {
  auto &log = win::ObservableLog::instance();
  log.record("afxMessageBox", text);
  const auto &answerer = answererSlot();
  const int answer = answerer ? answerer(text, type) : firstButton(type);
  log.record("afxMessageBoxAnswer", answerText(answer));
  return answer;
}

} // namespace classlib
