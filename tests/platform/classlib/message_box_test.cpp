#include "platform/classlib/message_box.h"

#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

class MessageBoxTest : public testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(MessageBoxTest, DefaultPressesTheFirstButton) {
  using namespace classlib;
  EXPECT_EQ(AfxMessageBox("Saved."), kIdOk);
  EXPECT_EQ(AfxMessageBox("Go on?", kMbOkCancel | kMbIconQuestion), kIdOk);
  EXPECT_EQ(AfxMessageBox("Replace it?", kMbYesNo), kIdYes);
  EXPECT_EQ(AfxMessageBox("Save changes?", kMbYesNoCancel | kMbIconWarning), kIdYes);
}

TEST_F(MessageBoxTest, RecordsTheTextAndTheAnswer) {
  classlib::setMessageBoxAnswerer([](std::string_view, unsigned) { return classlib::kIdNo; });
  EXPECT_EQ(classlib::AfxMessageBox("Replace it?", classlib::kMbYesNo), classlib::kIdNo);
  const auto &entries = win::ObservableLog::instance().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].kind, "afxMessageBox");
  EXPECT_EQ(entries[0].text, "Replace it?");
  EXPECT_EQ(entries[1].kind, "afxMessageBoxAnswer");
  EXPECT_EQ(entries[1].text, "No");
}

TEST_F(MessageBoxTest, AnswererSeesTextAndStyle) {
  std::string seenText;
  unsigned seenType = 0;
  classlib::setMessageBoxAnswerer([&](std::string_view text, unsigned type) {
    seenText = text;
    seenType = type;
    return classlib::kIdCancel;
  });
  const unsigned style = classlib::kMbOkCancel | classlib::kMbIconInformation;
  EXPECT_EQ(classlib::AfxMessageBox("Continue?", style), classlib::kIdCancel);
  EXPECT_EQ(seenText, "Continue?");
  EXPECT_EQ(seenType, style);
  EXPECT_TRUE(win::ObservableLog::instance().contains("afxMessageBoxAnswer", "Cancel"));

  classlib::setMessageBoxAnswerer(nullptr);
  EXPECT_EQ(classlib::AfxMessageBox("Continue?", style), classlib::kIdOk);
}

TEST_F(MessageBoxTest, ANewSessionStartsWithTheDefaultAnswer) {
  classlib::setMessageBoxAnswerer([](std::string_view, unsigned) { return classlib::kIdNo; });
  root_.restart();
  EXPECT_EQ(classlib::AfxMessageBox("Replace it?", classlib::kMbYesNo), classlib::kIdYes);
}

} // namespace
