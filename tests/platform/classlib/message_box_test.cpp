/*
 * Checks how message boxes are answered without a user. A box takes the next answer queued in the
 * driver, or its default button if none is queued, and logs its text and the button given. An
 * answer that does not fit the box is recorded as a failure and the box is closed as Esc would
 * close it. The parameterised cases cover the misfits; the last tests cover button names and
 * session restarts.
 */
#include "platform/classlib/message_box.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

using namespace classlib;

class MessageBoxTest : public testing::Test {
protected:
  DialogDriver &driver() { return DialogDriver::instance(); }
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(MessageBoxTest, UnansweredBoxesGetTheirDefaultButton) {
  // With nothing queued each box here gets its first button, and this does not count as a failure.
  EXPECT_EQ(AfxMessageBox("Saved."), kIdOk);
  EXPECT_EQ(AfxMessageBox("Go on?", kMbOkCancel | kMbIconQuestion), kIdOk);
  EXPECT_EQ(AfxMessageBox("Replace it?", kMbYesNo), kIdYes);
  EXPECT_EQ(AfxMessageBox("Save changes?", kMbYesNoCancel | kMbIconWarning), kIdYes);
  EXPECT_TRUE(driver().failures().empty());
}

TEST_F(MessageBoxTest, RecordsTheTextAndTheAnswer) {
  // The answer names the text it expects, so it is tied to this box and not merely to the next
  // one.
  driver().answerBox("Replace it?", kIdNo);
  EXPECT_EQ(AfxMessageBox("Replace it?", kMbYesNo), kIdNo);
  const auto &entries = win::ObservableLog::instance().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].kind, "afxMessageBox");
  EXPECT_EQ(entries[0].text, "Replace it?");
  EXPECT_EQ(entries[1].kind, "afxMessageBoxAnswer");
  EXPECT_EQ(entries[1].text, "No");
  // An answer serves one box and then leaves the queue.
  EXPECT_EQ(driver().pendingAnswers(), 0u);
}

TEST_F(MessageBoxTest, WindowBoxesCarryTheirCaption) {
  driver().answerBox("Are you sure?", kIdYes);
  // This owner has no window behind it, and the box still works.
  CWnd owner;
  EXPECT_EQ(owner.MessageBox("Are you sure?", "Quandrel Gridmarq", kMbYesNo), kIdYes);
  EXPECT_EQ(win::ObservableLog::instance().textsOf("wndMessageBoxCaption"),
            std::vector<std::string>{"Quandrel Gridmarq"});
  EXPECT_TRUE(win::ObservableLog::instance().contains("wndMessageBoxAnswer", "Yes"));
}

// A queued answer that the box must refuse, and the button the box should give instead.
struct RefusedBoxAnswer {
  const char *name;
  std::string queuedText;
  int queuedButton;
  unsigned type;
  int expected; // what Esc gives the box
};

class RefusedBoxAnswerTest : public MessageBoxTest,
                             public testing::WithParamInterface<RefusedBoxAnswer> {};

TEST_P(RefusedBoxAnswerTest, FailsAndAnswersAsEscWould) {
  const auto &param = GetParam();
  driver().answerBox(param.queuedText, param.queuedButton);
  EXPECT_EQ(AfxMessageBox("Replace it?", param.type), param.expected);
  ASSERT_EQ(driver().failures().size(), 1u);
  EXPECT_TRUE(win::ObservableLog::instance().contains("dialogFailure", driver().failures()[0]));
  EXPECT_EQ(driver().pendingAnswers(), 0u) << "a failed answer is used";
}

// In the first case the text differs; in the others the queued button is not on the box. Yes/No
// has no Cancel, so the result is No; OK/Cancel gives Cancel, and a lone OK can only give OK.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RefusedBoxAnswerTest,
    testing::Values(RefusedBoxAnswer{"OtherText", "Delete it?", kIdYes, kMbYesNo, kIdNo},
                    RefusedBoxAnswer{"MissingButton", "Replace it?", kIdCancel, kMbYesNo, kIdNo},
                    RefusedBoxAnswer{"MissingOnOkCancel", "Replace it?", kIdYes, kMbOkCancel,
                                     kIdCancel},
                    RefusedBoxAnswer{"MissingOnOk", "Replace it?", kIdNo, kMbOk, kIdOk}),
    [](const auto &info) { return info.param.name; });

TEST_F(MessageBoxTest, AnAnswerForAnotherKindOfRunFails) {
  // The queue is shared by all kinds of dialog, so a dialog answer can be next in line when a box
  // opens.
  driver().answerDialog("Font Map", {});
  EXPECT_EQ(AfxMessageBox("Replace it?", kMbYesNoCancel), kIdCancel);
  ASSERT_EQ(driver().failures().size(), 1u);
  EXPECT_EQ(driver().failures()[0],
            "box \"Replace it?\" opened where the answer is for dialog \"Font Map\"");
}

TEST_F(MessageBoxTest, ButtonNamesReadBothWays) {
  for (const int button : {kIdOk, kIdCancel, kIdYes, kIdNo})
    EXPECT_EQ(ButtonFromName(ButtonName(button)), button);
  // Names are read without regard to case, although ButtonName writes "Yes".
  EXPECT_EQ(ButtonFromName("yes"), kIdYes);
  EXPECT_EQ(ButtonFromName("Maybe"), std::nullopt);
  // A number without a name is written as its digits, so a log entry still shows what was given.
  EXPECT_EQ(ButtonName(42), "42");
}

TEST_F(MessageBoxTest, ANewSessionForgetsQueuedAnswers) {
  driver().answerBox("Replace it?", kIdNo);
  // The restart empties the queue, so the box below gets its default Yes and not the queued No.
  root_.restart();
  EXPECT_EQ(driver().pendingAnswers(), 0u);
  EXPECT_EQ(AfxMessageBox("Replace it?", kMbYesNo), kIdYes);
}

} // namespace
