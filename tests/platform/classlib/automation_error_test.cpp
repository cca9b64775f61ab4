/*
 * Checks how failure codes turn into the text a user sees. The first test asks the system message
 * lookup directly; the other two report exceptions and read the shown texts back from the log. The
 * fixture gives each test a platform root of its own.
 */
#include "platform/classlib/automation_error.h"

#include "platform/win/format_message.h"
#include "platform/win/last_error.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

using classlib::COleDispatchException;
using classlib::COleException;

class AutomationErrorTest : public testing::Test {
protected:
  static std::vector<std::string> boxes() {
    return win::ObservableLog::instance().textsOf("afxMessageBox");
  }
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(AutomationErrorTest, SystemTextsOfTheCodesTheMachineRaises) {
  const struct {
    win::DWORD code;
    const char *text; // null: none
  } cases[] = {
      {0x80040154, "Class not registered\r\n"},
      {0x800401F3, "Invalid class string\r\n"},
      {0x80020009, "Exception occurred.\r\n"},
      {126, "The specified module could not be found.\r\n"},
      {0x800A03EC, nullptr}, // Excel's own code has no system text
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    // The preset value makes it visible that a failed lookup leaves the caller's string alone.
    std::string text = "unchanged";
    const win::DWORD written = win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM, c.code, text);
    if (c.text == nullptr) {
      EXPECT_EQ(written, 0u);
      EXPECT_EQ(text, "unchanged");
      EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_MR_MID_NOT_FOUND));
    } else {
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(written, text.size());
    }
  }
  std::string text;
  // The code has a system text, as the table above shows, yet without the system flag the lookup
  // finds nothing and returns 0.
  EXPECT_EQ(win::FormatMessageA(0, 0x80040154, text), 0u);
}

TEST_F(AutomationErrorTest, FailedCreationShowsTheSystemTextOfItsCode) {
  COleException(static_cast<win::HRESULT>(0x80040154)).ReportError();
  // This code has no system text, so the box falls back to a fixed sentence. The first box shows
  // its text without the line break that the lookup returns.
  COleException(static_cast<win::HRESULT>(0x800A03EC)).ReportError();
  EXPECT_EQ(boxes(),
            (std::vector<std::string>{"Class not registered", "No error message is available."}));
}

TEST_F(AutomationErrorTest, DispatchExceptionShowsItsDescriptionOrElseTheCodesText) {
  COleDispatchException("'plans.xlsx' could not be found.", static_cast<win::HRESULT>(0x800A03EC))
      .ReportError();
  // With an empty description the text is looked up from the code instead.
  COleDispatchException("", static_cast<win::HRESULT>(0x8002000B)).ReportError();
  EXPECT_EQ(boxes(),
            (std::vector<std::string>{"'plans.xlsx' could not be found.", "Invalid index."}));
}

} // namespace
