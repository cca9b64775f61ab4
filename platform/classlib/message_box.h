#pragma once

#include <functional>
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

// Answers, as the button pressed.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Answers a shown box in place of a user; gets the text and the style.
using MessageBoxAnswerer = std::function<int(std::string_view text, unsigned type)>;

// Replaces the answerer for this platform session; an empty one restores the default, which
// presses the first button.
void setMessageBoxAnswerer(MessageBoxAnswerer answerer);

// The class library's application message box: recorded in the observable log as
// "afxMessageBox" with the text, then "afxMessageBoxAnswer" with the button pressed.
int AfxMessageBox(const std::string &text, unsigned type = kMbOk);

} // namespace classlib
