/*
 * Stands in for message boxes: the text is recorded, the driver picks the button from text and
 * style, and the button is recorded by name. CWnd::MessageBox also records its caption, but the
 * driver does not get it, so an answer can match only on the text. One table serves both
 * directions between buttons and names.
 */
#include "platform/classlib/message_box.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/win/observable_log.h"
#include "platform/win/text.h"

#include <array>
#include <utility>

namespace classlib {
namespace {

constexpr std::array<std::pair<int, const char *>, 4> kButtonNames{
    {{kIdOk, "OK"}, {kIdCancel, "Cancel"}, {kIdYes, "Yes"}, {kIdNo, "No"}}};

int showBox(std::string_view kind, const std::string &text, unsigned type) {
  auto &log = win::ObservableLog::instance();
  // Recorded before the driver is asked, so a failure it logs follows the box concerned.
  log.record(kind, text);
  const int answer = DialogDriver::instance().pressBoxButton(text, type);
  log.record(std::string(kind) + "Answer", ButtonName(answer));
  return answer;
}

} // namespace

std::string ButtonName(int answer) {
  for (const auto &[button, name] : kButtonNames)
    if (button == answer)
      return name;
  // A button outside the table still leaves a readable log entry; ButtonFromName does not turn
  // such a number back.
  return std::to_string(answer);
}

std::optional<int> ButtonFromName(std::string_view name) {
  for (const auto &[button, known] : kButtonNames)
    if (win::equalsNoCase(known, name))
      return button;
  return std::nullopt;
}

int AfxMessageBox(const std::string &text, unsigned type) {
  return showBox("afxMessageBox", text, type);
}

int CWnd::MessageBox(const std::string &text, const std::string &caption, unsigned type) {
  win::ObservableLog::instance().record("wndMessageBoxCaption", caption);
  return showBox("wndMessageBox", text, type);
}

} // namespace classlib
