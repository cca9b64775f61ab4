/*
 * Drives the combo box, list and button wrappers against real control state under one parent
 * window. The fixture creates that parent, attaches controls to it by id and records the list
 * notifications the parent receives. Tests then change a control through its wrapper and compare
 * return values, contents and the recorded notifications, whose order matters.
 */
#include "platform/classlib/button.h"
#include "platform/classlib/combo_box.h"
#include "platform/classlib/control_state.h"
#include "platform/classlib/list_ctrl.h"

#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace classlib;

// Controls made over a plain parent window that records the notifications it hears.
class ControlsTest : public testing::Test {
protected:
  ControlsTest() {
    // The window procedure captures the fixture, so a notification sent to the parent ends up in
    // heard. An entry reads id:row=new state, so "7:3=2" means that row 3 of control 7 became
    // selected.
    parent =
        win::CreateWindowA("#32770", "parent", 0, nullptr,
                           [this](win::HWND, win::UINT message, win::WPARAM, win::LPARAM lParam) {
                             if (message == win::WM_NOTIFY) {
                               const auto *change =
                                   reinterpret_cast<const win::NMLISTVIEW *>(lParam);
                               heard.push_back(std::to_string(change->hdr.idFrom) + ":" +
                                               std::to_string(change->iItem) + "=" +
                                               std::to_string(change->uNewState));
                             }
                             return win::LRESULT{0};
                           });
  }

  // The wrapper starts without a window; CreateControl makes one under the parent and Attach binds
  // the wrapper to it. Tests choose different ids where they need to tell the senders apart.
  template <class Control> void make(Control &control, int id, ControlKind kind, win::DWORD style) {
    control.Attach(CreateControl(parent, {id, kind, "", style}, 8, nullptr));
  }

  std::vector<std::string> itemsOf(const CComboBox &combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
      std::string text;
      combo.GetLBText(i, text);
      items.push_back(text);
    }
    return items;
  }

  testsupport::ScopedPlatformRoot root;
  win::HWND parent = nullptr;
  std::vector<std::string> heard;
};

TEST_F(ControlsTest, SortedComboOrdersWithoutRegardToCaseKeepingEqualTextsAsAdded) {
  CComboBox combo;
  make(combo, 5, ControlKind::ComboBox, CBS_DROPDOWNLIST | CBS_SORT);
  EXPECT_EQ(combo.AddString("beta"), 0);
  EXPECT_EQ(combo.AddString("Alpha"), 0);
  // Ignoring case, this equals "beta" at index 1, so it goes after it, at 2.
  EXPECT_EQ(combo.AddString("BETA"), 2);
  // The list is Alpha, beta, BETA at this point. The new text ties with "Alpha" and lands right
  // behind it at 1, which pushes the other two down.
  EXPECT_EQ(combo.AddString("alpha"), 1);
  EXPECT_EQ(combo.AddString("gamma"), 4);
  EXPECT_EQ(itemsOf(combo), (std::vector<std::string>{"Alpha", "alpha", "beta", "BETA", "gamma"}));

  CComboBox unsorted;
  make(unsorted, 6, ControlKind::ComboBox, CBS_DROPDOWNLIST);
  unsorted.AddString("b");
  unsorted.AddString("a");
  EXPECT_EQ(itemsOf(unsorted), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ControlsTest, ComboSelectionAndFinds) {
  CComboBox combo;
  make(combo, 5, ControlKind::ComboBox, CBS_DROPDOWNLIST);
  for (const char *item : {"Arial", "Arial Black", "Courier", "arial"})
    combo.AddString(item);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.FindStringExact(-1, "ARIAL"), 0);
  // Row 0 itself is skipped, "Arial Black" is not an exact match, and row 3 is the next hit.
  EXPECT_EQ(combo.FindStringExact(0, "arial"), 3) << "the search starts after start";
  EXPECT_EQ(combo.FindStringExact(3, "arial"), 0) << "and wraps around";
  EXPECT_EQ(combo.FindStringExact(-1, "Aria"), CB_ERR);
  // Selecting by text ignores case, but the window text then shows the item as it was added.
  EXPECT_EQ(combo.SelectString(-1, "courier"), 2);
  EXPECT_EQ(combo.GetWindowText(), "Courier");
  // Unlike FindStringExact, a prefix is enough here, so "Arial Black" at row 1 matches before the
  // full "arial" at row 3.
  EXPECT_EQ(combo.SelectString(0, "Arial"), 1) << "a prefix, after start";
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(combo.SelectString(-1, "Times"), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), 1) << "a failed search keeps the selection";
  // An index past the four items is an error that also clears the selection, whereas a failed text
  // search leaves it as it was.
  EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.GetWindowText(), "");
  std::string text = "kept";
  EXPECT_EQ(combo.GetLBText(4, text), CB_ERR);
  EXPECT_EQ(text, "kept");

  combo.SetCurSel(0);
  // The four items hold indexes 0 to 3, so the new one is appended at 4 and the selected row stays
  // put.
  EXPECT_EQ(combo.AddString("Zero"), 4);
  EXPECT_EQ(combo.GetCurSel(), 0);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(ControlsTest, ListRowsKeepTheirSubItems) {
  CListCtrl list;
  make(list, 7, ControlKind::ListView, LVS_REPORT);
  EXPECT_EQ(list.InsertColumn(0, "Font used in Excel", 100), 0);
  EXPECT_EQ(list.InsertColumn(1, "Font Style", 60), 1);
  EXPECT_EQ(list.InsertColumn(2, "Font in MicroStation", 200), 2);
  // The return value is the previous set of styles, which is empty on a new list.
  EXPECT_EQ(list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), 0u);
  EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  // The message changes only the styles of its mask (0: all) and answers the previous ones.
  EXPECT_EQ(list.SendMessage(win::LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0),
            LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  // The mask named only the grid lines and the value was 0, so that style went and full-row select
  // stayed.
  EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.SendMessage(win::LVM_SETEXTENDEDLISTVIEWSTYLE, 0, 0x21), LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.GetExtendedStyle(), 0x21u);

  EXPECT_EQ(list.InsertItem(0, "Arial"), 0);
  EXPECT_EQ(list.InsertItem(9, "Tahoma"), 1) << "past the end appends";
  EXPECT_EQ(list.InsertItem(0, "Calibri"), 0);
  // The insertion at 0 pushed the earlier rows down: Calibri is row 0, Arial 1 and Tahoma 2.
  EXPECT_TRUE(list.SetItemText(1, 1, "Bold"));
  EXPECT_TRUE(list.SetItemText(1, 2, "(TrueType) Arial"));
  // Columns 0 to 2 and rows 0 to 2 exist, so index 3 is refused in either direction.
  EXPECT_FALSE(list.SetItemText(1, 3, "no column"));
  EXPECT_FALSE(list.SetItemText(3, 0, "no row"));
  EXPECT_EQ(list.GetItemText(1, 0), "Arial");
  EXPECT_EQ(list.GetItemText(1, 2), "(TrueType) Arial");
  // A cell that was not set and a row that does not exist both read as empty text, so the result
  // alone cannot tell them apart.
  EXPECT_EQ(list.GetItemText(2, 1), "");
  EXPECT_EQ(list.GetItemText(7, 0), "");
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_TRUE(list.DeleteItem(0));
  // Two rows are left after the deletion, so index 2 is already past the end.
  EXPECT_FALSE(list.DeleteItem(2));
  // Arial moved up to row 0 and brought its sub-item texts along.
  EXPECT_EQ(list.GetItemText(0, 1), "Bold");
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlsTest, ListSelectionWalksAndNotifiesTheParent) {
  CListCtrl many;
  make(many, 7, ControlKind::ListView, LVS_REPORT);
  CListCtrl one;
  make(one, 8, ControlKind::ListView, LVS_REPORT | LVS_SINGLESEL);
  for (CListCtrl *list : {&many, &one})
    for (int row = 0; row < 4; ++row)
      list->InsertItem(row, "row");

  // Position 0 means that no row is selected, which is also what ends the walk below.
  EXPECT_EQ(many.GetFirstSelectedItemPosition(), 0);
  many.SetItemState(3, win::LVIS_SELECTED, win::LVIS_SELECTED);
  many.SetItemState(1, win::LVIS_SELECTED, win::LVIS_SELECTED);
  // Repeats the previous call on purpose: the state does not change, so the parent must not hear
  // of it again.
  many.SetItemState(1, win::LVIS_SELECTED, win::LVIS_SELECTED);
  std::vector<int> walked;
  for (POSITION pos = many.GetFirstSelectedItemPosition(); pos != 0;)
    walked.push_back(many.GetNextSelectedItem(pos));
  EXPECT_EQ(walked, (std::vector<int>{1, 3}));
  EXPECT_EQ(many.GetSelectedCount(), 2u);
  EXPECT_EQ(many.GetItemState(3, win::LVIS_SELECTED), win::LVIS_SELECTED);

  one.SetItemState(0, win::LVIS_SELECTED, win::LVIS_SELECTED);
  // In a single-selection list this first deselects row 0, heard as "8:0=0", and then selects row
  // 2, heard as "8:2=2".
  one.SetItemState(2, win::LVIS_SELECTED, win::LVIS_SELECTED);
  EXPECT_EQ(one.GetSelectedCount(), 1u);
  EXPECT_EQ(heard, (std::vector<std::string>{"7:3=2", "7:1=2", "8:0=2", "8:0=0", "8:2=2"}))
      << "one notification per change, none for a row already selected";
}

TEST_F(ControlsTest, CheckStateBelongsToCheckBoxesOnly) {
  CButton box;
  make(box, 9, ControlKind::CheckBox, 0);
  // A value other than the named states still reads back as checked.
  box.SetCheck(5);
  EXPECT_EQ(box.GetCheck(), BST_CHECKED);
  box.SetCheck(BST_UNCHECKED);
  EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
  CButton push;
  make(push, 10, ControlKind::PushButton, 0);
  push.SetCheck(BST_CHECKED);
  EXPECT_EQ(push.GetCheck(), BST_UNCHECKED);
}

TEST_F(ControlsTest, ControlsAnswerAsEmptyOnceTheirWindowIsGone) {
  CComboBox combo;
  make(combo, 5, ControlKind::ComboBox, CBS_DROPDOWNLIST);
  combo.AddString("a");
  // The combo's window goes with its parent while the wrapper object lives on, so later calls must
  // cope with a handle that has no control state.
  win::DestroyWindow(parent);
  EXPECT_EQ(ControlStateOf(combo.GetSafeHwnd()), nullptr);
  EXPECT_EQ(combo.AddString("b"), CB_ERR);
  EXPECT_EQ(combo.GetCount(), CB_ERR);
}

} // namespace
