/*
 * Runs modal dialogs with no one at the screen: a driver plays queued answers against a sample
 * dialog, and the tests check what DoModal returns, what the members hold afterwards and what was
 * logged. The fixture registers the template under the name that SampleDialog hands to CDialog, so
 * registering has to come before DoModal, and so does queuing the answers. Actions work on the
 * controls, whose notifications pass through the message map to handlers that append to one list,
 * shared by the fixture and its dialogs. Answers the driver can't carry out end up as failure
 * texts, which the tests compare word for word.
 */
#include "platform/classlib/button.h"
#include "platform/classlib/combo_box.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/dialog_driver.h"
#include "platform/classlib/list_ctrl.h"
#include "platform/classlib/message_box.h"

#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace classlib;
using Action = DialogAction;

// Ties SampleDialog to its template: both use this name, and a dialog with a name that isn't
// registered gets -1 from DoModal.
constexpr char kTemplate[] = "5E0C3A51-0000-4000-8000-000000000001";
// Queued answers are matched against this caption, and the driver puts it before its log lines and
// failures, as in "Sample: enter".
constexpr char kCaption[] = "Sample";

// The expected texts spell these numbers out, such as "control 18 is hidden" for kHidden, so
// renumbering an entry means changing those strings too.
enum : int {
  kEdit = 10,
  kReadOnly = 11,
  kCheck = 12,
  kSortedCombo = 13,
  kEditableCombo = 14,
  kManyRows = 15,
  kOneRow = 16,
  kGo = 17,
  kHidden = 18,
  kDisabled = 19,
};

// The name is the same with or without Cancel, because one test registers the shorter form over
// the one the fixture registered.
DialogTemplate sampleTemplate(bool withCancel) {
  DialogTemplate sample;
  sample.name = kTemplate;
  sample.caption = kCaption;
  sample.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  // Visibility is a style bit of the control: kHidden gets style 0 below and is refused as hidden,
  // while kDisabled is visible but can't be pressed.
  const win::DWORD shown = win::WS_VISIBLE;
  // The styles decide which actions are refused: the CBS_DROPDOWNLIST combo takes no typing while
  // the CBS_DROPDOWN one does, and the LVS_SINGLESEL list takes one row at a time.
  sample.controls = {
      {kEdit, ControlKind::Edit, "", shown},
      {kReadOnly, ControlKind::Edit, "", shown | ES_READONLY},
      {kCheck, ControlKind::CheckBox, "Check", shown},
      {kSortedCombo, ControlKind::ComboBox, "", shown | CBS_DROPDOWNLIST | CBS_SORT},
      {kEditableCombo, ControlKind::ComboBox, "", shown | CBS_DROPDOWN},
      {kManyRows, ControlKind::ListView, "List1", shown | LVS_REPORT | LVS_SHOWSELALWAYS},
      {kOneRow, ControlKind::ListView, "List2", shown | LVS_REPORT | LVS_SINGLESEL},
      {kGo, ControlKind::PushButton, "&Go", shown},
      {kHidden, ControlKind::PushButton, "Hidden", 0},
      {kDisabled, ControlKind::PushButton, "Disabled", shown | win::WS_DISABLED},
      {IDC_STATIC, ControlKind::Static, "Label:", shown},
      {kIdOk, ControlKind::PushButton, "OK", shown | BS_DEFPUSHBUTTON},
  };
  if (withCancel)
    sample.controls.push_back({kIdCancel, ControlKind::PushButton, "Cancel", shown});
  return sample;
}

// A dialog in the manner of the library's: members exchanged with controls, handlers that
// record what they hear.
class SampleDialog : public CDialog {
public:
  // The list is kept by reference, so it must outlive the dialog. Nested dialogs given the same
  // list write into it in the order things happen.
  explicit SampleDialog(std::vector<std::string> &heard, win::HWND owner = nullptr)
      : CDialog(kTemplate, owner), heard_(heard) {}

  // The base call has to come first: the fills below go through members that DoDataExchange ties
  // to their controls.
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    // Added out of order on purpose of the sort style: CBS_SORT puts "Alpha" at 0 and "beta" at 1,
    // and a test expects index 1 for "beta".
    sorted.AddString("beta");
    sorted.AddString("Alpha");
    editable.AddString("One");
    editable.AddString("Two");
    for (CListCtrl *list : {&many, &one}) {
      list->InsertColumn(0, "Name", 100);
      list->InsertColumn(1, "Kind", 60);
      // Inserting at the current count appends, and the index that comes back is the row whose
      // second column is set. Three rows make 0 to 2 the valid numbers, so 3 is the first one
      // refused.
      for (const char *row : {"r0", "r1", "r2"})
        list->SetItemText(list->InsertItem(list->GetItemCount(), row), 1, "k");
    }
    // The hook runs last so that it finds the rows and items in place; one test selects row 1 from
    // here.
    if (onInit)
      onInit(*this);
    return true;
  }

  // The call is recorded before the refusal, so "ok" means that OnOK was reached, not that the
  // dialog closed. Returning without the base call is what keeps the dialog open.
  void OnOK() override {
    heard_.push_back("ok");
    if (refuseOk) {
      MessageBox("Not yet.", "Sample", kMbOk);
      return;
    }
    CDialog::OnOK();
  }

  // Hooks let a test act while the dialog is open; an empty one is skipped. What they capture must
  // live until DoModal returns.
  std::function<void(SampleDialog &)> onInit;
  std::function<void()> onGo;
  bool refuseOk = false;

  // The starting text goes into the edit when the dialog opens and is replaced on OK by what the
  // edit then holds. Cancel leaves it as it was.
  std::string text = "start";
  int checked = 0;
  CComboBox sorted;
  CComboBox editable;
  CListCtrl many;
  CListCtrl one;

protected:
  // One function serves both directions, filling the controls and reading them back; the exchange
  // object carries which one is meant. A member without a line here would keep its old value.
  void DoDataExchange(CDataExchange &exchange) override {
    DDX_Control(exchange, kSortedCombo, sorted);
    DDX_Control(exchange, kEditableCombo, editable);
    DDX_Control(exchange, kManyRows, many);
    DDX_Control(exchange, kOneRow, one);
    DDX_Check(exchange, kCheck, checked);
    DDX_Text(exchange, kEdit, text);
  }

  // The map is built once and shared by all instances, so it can hold nothing that belongs to one
  // dialog. Its link to the base map lets CDialog handle what has no entry here. kOneRow has no
  // entry, so selecting its rows is not heard.
  const MessageMap &GetMessageMap() const override {
    static const MessageMap map{&CDialog::GetMessageMap(),
                                {onBnClicked(kGo, &SampleDialog::OnGo),
                                 onBnClicked(kCheck, &SampleDialog::OnCheck),
                                 onNotify(win::LVN_ITEMCHANGED, kManyRows, &SampleDialog::OnRows)}};
    return map;
  }

private:
  // "go" is recorded before the hook runs, so whatever the hook causes, such as a nested dialog,
  // comes after it in the list.
  void OnGo() {
    heard_.push_back("go");
    if (onGo)
      onGo();
  }
  void OnCheck() { heard_.push_back("check"); }
  // The cast works because NMLISTVIEW starts with the NMHDR that the handler is given. The new
  // state decides the word: selecting row 2 gives "row 2 on", and a change that leaves the
  // selected bit unset gives "off".
  void OnRows(win::NMHDR *header, win::LRESULT *) {
    const auto *change = reinterpret_cast<const win::NMLISTVIEW *>(header);
    heard_.push_back("row " + std::to_string(change->iItem) +
                     ((change->uNewState & win::LVIS_SELECTED) != 0 ? " on" : " off"));
  }

  std::vector<std::string> &heard_;
};

class ModalDialogTest : public testing::Test {
protected:
  // Members are built before this body runs, so the template and the owner window are made with
  // the platform root already in place.
  ModalDialogTest() {
    RegisterDialogTemplate(sampleTemplate(true));
    owner = win::CreateWindowA("", "MicroStation", win::WS_VISIBLE, nullptr, nullptr);
  }

  DialogDriver &driver() { return DialogDriver::instance(); }
  // Picks the entries of one kind, so a test can compare them without the other kinds logged in
  // between.
  std::vector<std::string> logged(std::string_view kind) {
    return win::ObservableLog::instance().textsOf(kind);
  }

  testsupport::ScopedPlatformRoot root;
  win::HWND owner = nullptr;
  std::vector<std::string> heard;
};

// With no answer queued the driver presses Enter by itself, which reaches OnOK through the default
// button. The window is gone after DoModal, but the members keep what was read from it.
TEST_F(ModalDialogTest, UnansweredDialogGetsEnterAndReadsItsControls) {
  SampleDialog dialog(heard, owner);
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(heard, std::vector<std::string>{"ok"});
  EXPECT_EQ(dialog.text, "start") << "the member went into the edit and came back";
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  EXPECT_EQ(logged("dialog"), std::vector<std::string>{"Sample"});
  EXPECT_EQ(logged("dialogAction"), std::vector<std::string>{"Sample: enter"});
  EXPECT_EQ(logged("dialogResult"), std::vector<std::string>{"Sample: OK"});
}

// Still without an answer: Enter is refused, the dialog stays open, and the driver falls back to
// Esc. Neither the dialog nor the message box counts as a failure for having had no answer.
TEST_F(ModalDialogTest, EnterThenEscWhenTheDialogStaysOpen) {
  SampleDialog dialog(heard, owner);
  dialog.refuseOk = true;
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(logged("dialogAction"), (std::vector<std::string>{"Sample: enter", "Sample: esc"}));
  EXPECT_EQ(logged("wndMessageBox"), std::vector<std::string>{"Not yet."});
  EXPECT_TRUE(driver().failures().empty());
}

// Registers the template again without the Cancel button; Esc must still end the run with
// kIdCancel. The typed text reaches the edit but not the member.
TEST_F(ModalDialogTest, EscCancelsAlsoWithoutACancelButton) {
  RegisterDialogTemplate(sampleTemplate(false));
  SampleDialog dialog(heard, owner);
  driver().answerDialog(kCaption, {Action::type(kEdit, "typed"), Action::esc()});
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(dialog.text, "start") << "Cancel reads nothing";
}

TEST_F(ModalDialogTest, ActionsReachTheControlsAndHandlers) {
  SampleDialog dialog(heard, owner);
  std::string sortedText, editableText;
  // Starts at -2 because -1 is what a combo box gives for no selection, so a hook that never ran
  // can be told from an empty choice.
  int sortedSelection = -2;
  std::vector<int> selected;
  // The combos and lists have to be read while the dialog is open, hence from the Go handler; only
  // text and checked are copied into plain members.
  dialog.onGo = [&] {
    sortedText = dialog.sorted.GetWindowText();
    sortedSelection = dialog.sorted.GetCurSel();
    editableText = dialog.editable.GetWindowText();
    // GetNextSelectedItem moves the position on and a zero position ends the walk. Rows come in
    // list order, so choosing {2, 0} is heard as 2 then 0 but read here as 0, 2.
    for (POSITION pos = dialog.many.GetFirstSelectedItemPosition(); pos != 0;)
      selected.push_back(dialog.many.GetNextSelectedItem(pos));
  };
  // "SAMPLE" and "BETA" differ in case from the caption and the item, and both must still match.
  driver().answerDialog(
      "SAMPLE",
      {Action::type(kEdit, "typed"), Action::check(kCheck, true), Action::check(kCheck, true),
       Action::choose(kSortedCombo, "BETA"), Action::type(kEditableCombo, "Three"),
       Action::selectRows(kManyRows, {2, 0}), Action::press(kGo), Action::enter()});
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.text, "typed");
  EXPECT_EQ(dialog.checked, 1);
  EXPECT_EQ(sortedText, "beta");
  EXPECT_EQ(sortedSelection, 1);
  EXPECT_EQ(editableText, "Three");
  EXPECT_EQ(selected, (std::vector<int>{0, 2}));
  EXPECT_EQ(heard, (std::vector<std::string>{"check", "row 2 on", "row 0 on", "go", "ok"}))
      << "a check box already in the state asked for is not clicked";
  EXPECT_TRUE(driver().failures().empty());
  // Entry 3 is the fourth action. The log keeps the text as asked for, "BETA", and not the item it
  // found.
  EXPECT_EQ(logged("dialogAction")[3], "Sample: choose 13 \"BETA\"");
}

// Row 1 is selected beforehand. Selecting {0} first clears it and then sets row 0, so "row 1 off"
// comes before "row 0 on".
TEST_F(ModalDialogTest, SelectingRowsDropsTheOthersAndNotifies) {
  SampleDialog dialog(heard, owner);
  dialog.onInit = [](SampleDialog &d) {
    d.many.SetItemState(1, win::LVIS_SELECTED, win::LVIS_SELECTED);
  };
  driver().answerDialog(kCaption, {Action::selectRows(kManyRows, {0}),
                                   Action::selectRows(kOneRow, {2}), Action::enter()});
  dialog.DoModal();
  EXPECT_EQ(heard, (std::vector<std::string>{"row 1 on", "row 1 off", "row 0 on", "ok"}));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The failure text leaves out the "Sample: " that the test puts before it.
struct RefusedAction {
  const char *name;
  Action action;
  std::string failure;
};

class RefusedActionTest : public ModalDialogTest,
                          public testing::WithParamInterface<RefusedAction> {};

// The refused action comes first, with a valid press and Enter behind it. An empty list shows that
// neither ran, and kIdCancel shows that the driver closed the dialog with Esc.
TEST_P(RefusedActionTest, FailsNamingTheControlAndClosesWithEsc) {
  SampleDialog dialog(heard, owner);
  driver().answerDialog(kCaption, {GetParam().action, Action::press(kGo), Action::enter()});
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(driver().failures(), std::vector<std::string>{"Sample: " + GetParam().failure});
  EXPECT_TRUE(heard.empty()) << "the actions after a refused one do not run";
}

// Each case meets one reason for refusal: an id not in the template, a control's state, its kind,
// or an item or row it doesn't have.
INSTANTIATE_TEST_SUITE_P(
    Actions, RefusedActionTest,
    testing::Values(
        RefusedAction{"Unknown", Action::press(99), "no control 99"},
        RefusedAction{"Hidden", Action::press(kHidden), "control 18 is hidden"},
        RefusedAction{"Disabled", Action::press(kDisabled), "control 19 is disabled"},
        RefusedAction{"ReadOnly", Action::type(kReadOnly, "x"), "edit 11 is read-only"},
        RefusedAction{"TypeIntoList", Action::type(kSortedCombo, "x"),
                      "control 13 takes no typing"},
        RefusedAction{"TypeIntoButton", Action::type(kGo, "x"), "control 17 takes no typing"},
        RefusedAction{"MissingItem", Action::choose(kSortedCombo, "Gamma"),
                      "combo box 13 has no item \"Gamma\""},
        RefusedAction{"ChooseInEdit", Action::choose(kEdit, "x"), "control 10 is no combo box"},
        RefusedAction{"MissingRow", Action::selectRows(kManyRows, {3}), "list 15 has no row 3"},
        RefusedAction{"TwoRowsInOneRowList", Action::selectRows(kOneRow, {0, 1}),
                      "list 16 takes one row"},
        RefusedAction{"RowsOfACombo", Action::selectRows(kSortedCombo, {0}),
                      "control 13 is no list"},
        RefusedAction{"CheckAButton", Action::check(kGo, true), "control 17 is no check box"},
        RefusedAction{"PressAnEdit", Action::press(kEdit), "control 10 is no button"}),
    [](const auto &info) { return info.param.name; });

// An answer for another caption is used up although it doesn't fit: nothing stays pending, and Esc
// closes the dialog.
TEST_F(ModalDialogTest, MismatchedAnswerFailsAndEscClosesTheDialog) {
  SampleDialog dialog(heard, owner);
  driver().answerDialog("Font Map", {Action::enter()});
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(driver().failures(),
            std::vector<std::string>{
                "dialog \"Sample\" opened where the answer is for dialog \"Font Map\""});
  EXPECT_EQ(driver().pendingAnswers(), 0u);
}

// Answers for boxes and dialogs wait in one queue, so one of the wrong kind is reported, not
// passed over.
TEST_F(ModalDialogTest, AnAnswerForABoxFailsADialog) {
  SampleDialog dialog(heard, owner);
  driver().answerBox("Not yet.", kIdOk);
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(driver().failures(),
            std::vector<std::string>{
                "dialog \"Sample\" opened where the answer is for box \"Not yet.\""});
}

// Typing closes nothing, so the answer runs out with the dialog open, which is a failure even
// though Esc then closes it. takeFailures also empties the list, as the last check shows.
TEST_F(ModalDialogTest, UsedUpAnswerWithTheDialogOpenFails) {
  SampleDialog dialog(heard, owner);
  driver().answerDialog(kCaption, {Action::type(kEdit, "typed")});
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(driver().takeFailures(),
            std::vector<std::string>{"Sample: still open after its answer"});
  EXPECT_TRUE(driver().failures().empty());
}

// Enter closes the dialog with the press still to come. The failure names that action, and the
// result stays kIdOk.
TEST_F(ModalDialogTest, ActionsAfterTheDialogClosedFail) {
  SampleDialog dialog(heard, owner);
  driver().answerDialog(kCaption, {Action::enter(), Action::press(kGo)});
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(driver().failures(), std::vector<std::string>{"Sample: closed before press 17"});
}

TEST_F(ModalDialogTest, TheOwnerIsDisabledWhileTheRunLasts) {
  SampleDialog dialog(heard, owner);
  // Starts as true so that the test fails if the hook never runs.
  bool ownerEnabledDuringRun = true;
  dialog.onGo = [&] { ownerEnabledDuringRun = win::IsWindowEnabled(owner); };
  driver().answerDialog(kCaption, {Action::press(kGo), Action::enter()});
  dialog.DoModal();
  EXPECT_FALSE(ownerEnabledDuringRun);
  EXPECT_TRUE(win::IsWindowEnabled(owner));

  // DoModal has to put back the state it found and not simply enable the owner at the end.
  win::EnableWindow(owner, false);
  SampleDialog again(heard, owner);
  again.DoModal();
  EXPECT_FALSE(win::IsWindowEnabled(owner)) << "an owner disabled before stays disabled";
}

// The message posted while the dialog opens arrives before the first action, with nothing heard
// yet. The one posted by Go arrives before Enter is played, since the last entry is still "go" and
// not "ok".
TEST_F(ModalDialogTest, PostedMessagesAreDispatchedDuringTheRun) {
  std::vector<std::string> received;
  const win::HWND receiver = win::CreateWindowA(
      "", "receiver", 0, nullptr, [&](win::HWND, win::UINT message, win::WPARAM, win::LPARAM) {
        // The window may get other messages too, so only the posted one is counted.
        if (message == win::WM_USER)
          received.push_back(heard.empty() ? "before go" : "after " + heard.back());
        return win::LRESULT{0};
      });
  SampleDialog dialog(heard, owner);
  dialog.onInit = [&](SampleDialog &) { win::PostMessageA(receiver, win::WM_USER, 0, 0); };
  dialog.onGo = [&] { win::PostMessageA(receiver, win::WM_USER, 0, 0); };
  driver().answerDialog(kCaption, {Action::press(kGo), Action::enter()});
  dialog.DoModal();
  EXPECT_EQ(received, (std::vector<std::string>{"before go", "after go"}));
}

// Answers are taken in opening order: the outer dialog has the first, the inner one, opened by its
// Go, the second, and the box the third. Results are logged in closing order, so the inner "OK"
// precedes the outer "Cancel".
TEST_F(ModalDialogTest, RunsNestAndTakeAnswersInTheOrderTheyOpen) {
  SampleDialog outer(heard, owner);
  int innerResult = 0;
  bool outerEnabledDuringInner = true;
  outer.onGo = [&] {
    // The outer dialog is the owner here, so it is the window disabled while the inner run lasts.
    SampleDialog inner(heard, outer.GetSafeHwnd());
    inner.onGo = [&] { outerEnabledDuringInner = outer.IsWindowEnabled(); };
    innerResult = inner.DoModal();
    outer.MessageBox("Not yet.", "Sample", kMbOk);
  };
  driver().answerDialog(kCaption, {Action::press(kGo), Action::esc()});
  driver().answerDialog(kCaption, {Action::press(kGo), Action::enter()});
  driver().answerBox("Not yet.", kIdOk);
  EXPECT_EQ(outer.DoModal(), kIdCancel);
  EXPECT_EQ(innerResult, kIdOk);
  EXPECT_FALSE(outerEnabledDuringInner);
  EXPECT_TRUE(driver().failures().empty());
  EXPECT_EQ(driver().pendingAnswers(), 0u);
  EXPECT_EQ(logged("dialogResult"), (std::vector<std::string>{"Sample: OK", "Sample: Cancel"}));
}

// The run fails before a window opens, so the queued answer stays pending and the owner is left
// enabled.
TEST_F(ModalDialogTest, MissingTemplateAnswersMinusOne) {
  CDialog unknown("00000000-0000-0000-0000-000000000000", owner);
  driver().answerDialog(kCaption, {Action::enter()});
  EXPECT_EQ(unknown.DoModal(), -1);
  EXPECT_EQ(driver().pendingAnswers(), 1u) << "no run took the answer";
  EXPECT_TRUE(win::IsWindowEnabled(owner));
}

// A dialog ended while it is being set up returns the given 5 without any action played, not even
// the usual Enter.
TEST_F(ModalDialogTest, EndingInOnInitDialogSkipsTheDriver) {
  SampleDialog dialog(heard, owner);
  dialog.onInit = [](SampleDialog &d) { d.EndDialog(5); };
  EXPECT_EQ(dialog.DoModal(), 5);
  EXPECT_TRUE(logged("dialogAction").empty());
}

// Destroying the owner takes the dialog's window with it. No result was set by EndDialog, so
// DoModal gives -1, and the Enter left over is reported.
TEST_F(ModalDialogTest, ADialogWhoseWindowGoesAwayEndsItsRun) {
  SampleDialog dialog(heard, owner);
  dialog.onGo = [&] { win::DestroyWindow(owner); };
  driver().answerDialog(kCaption, {Action::press(kGo), Action::enter()});
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(driver().failures(), std::vector<std::string>{"Sample: closed before enter"});
}

} // namespace
