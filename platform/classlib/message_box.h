#pragma once

#include "platform/classlib/wnd.h"

#include <optional>
#include <string>
#include <string_view>

namespace classlib {

// Message box styles: one button set, optionally or'ed with one icon.
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbOkCancel = 0x1;
constexpr unsigned kMbYesNoCancel = 0x3;
constexpr unsigned kMbYesNo = 0x4;
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconWarning = 0x30;
constexpr unsigned kMbIconInformation = 0x40;

// "OK", "Cancel", "Yes", "No"; other answers as their number.
std::string ButtonName(int answer);
// The answer of a button name (compared without regard to case).
std::optional<int> ButtonFromName(std::string_view name);

// The class library's application message box, answered by the dialog driver: recorded in the
// observable log as "afxMessageBox" with the text, then "afxMessageBoxAnswer" with the button.
int AfxMessageBox(const std::string &text, unsigned type = kMbOk);

} // namespace classlib
