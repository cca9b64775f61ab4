/*
 * Runs dialogs without a user: a test queues actions and answers in the driver, opens the dialog,
 * then reads what it left in the registry, the log or the mapped drive. The controls can be read
 * while the dialog is open, so Observed offers a hook at OK for the helpers that turn combo boxes
 * and lists into plain vectors. The fixture sets up the drive and the font list before each test
 * body runs.
 */
#pragma once

// What the tests of the font map dialogs share: a platform root with a D: drive, a fixed list
// of Windows fonts, the dialog driver, and reads of the registry and of the dialogs' controls.

#include "platform/classlib/combo_box.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/dialog_driver.h"
#include "platform/classlib/list_ctrl.h"
#include "platform/win/fonts.h"
#include "platform/win/observable_log.h"
#include "src/model/registry_store.h"
#include "tests/model/registry_values.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace drawingtest {

using Action = classlib::DialogAction;
using Rows = std::vector<std::vector<std::string>>;

// A dialog class that lets a test look at its controls when OK is pressed.
template <class Dialog> class Observed : public Dialog {
public:
  using Dialog::Dialog;
  // Runs before the dialog's own OK handling, so it sees the controls as the user left them, even
  // when that handling then refuses to close. Left empty, it is skipped.
  std::function<void(classlib::CDialog &)> onOk;
  void OnOK() override {
    if (onOk)
      onOk(*this);
    Dialog::OnOK();
  }
};

inline std::vector<std::string> comboItems(classlib::CDialog &dialog, int id) {
  classlib::CComboBox combo;
  combo.Attach(dialog.GetDlgItem(id));
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    std::string text;
    combo.GetLBText(i, text);
    items.push_back(text);
  }
  return items;
}

inline std::string textOf(classlib::CDialog &dialog, int id) {
  return win::GetWindowTextA(dialog.GetDlgItem(id));
}

inline bool enabled(classlib::CDialog &dialog, int id) {
  return win::IsWindowEnabled(dialog.GetDlgItem(id));
}

// Reads the first three columns, which in the font map manager hold the Windows font, its style
// and the display name.
inline Rows rowsOf(classlib::CDialog &dialog, int id) {
  classlib::CListCtrl list;
  list.Attach(dialog.GetDlgItem(id));
  Rows rows;
  for (int row = 0; row < list.GetItemCount(); ++row)
    rows.push_back({list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2)});
  return rows;
}

class FontMapFixture : public testing::Test {
protected:
  // The faces are deliberately out of order and repeat Arial under another character set and in
  // small letters, so a dialog has to sort and merge them.
  FontMapFixture() {
    std::filesystem::create_directories(root.mapDrive('D') / "maps");
    win::SetEnumeratedFonts({win::EnumeratedFace(win::ANSI_CHARSET, "Tahoma"),
                             win::EnumeratedFace(win::ANSI_CHARSET, "Arial"),
                             win::EnumeratedFace(win::GREEK_CHARSET, "Arial"),
                             win::EnumeratedFace(win::ANSI_CHARSET, "Arial Black"),
                             win::EnumeratedFace(win::ANSI_CHARSET, "arial"),
                             win::EnumeratedFace(win::ANSI_CHARSET, "Calibri")});
  }

  classlib::DialogDriver &driver() { return classlib::DialogDriver::instance(); }

  // A value of the FontMap key; none when missing.
  static std::optional<std::string> mapping(const std::string &name) {
    // Value names join font and style with a star, as in "Arial*Bold"; the text is the display
    // name.
    const auto value = modeltest::storedValue("Gridmarq\\FontMap", name);
    return value ? std::optional<std::string>(value->text) : std::nullopt;
  }
  static std::optional<modeltest::StoredValue> preference(const std::string &name) {
    return modeltest::storedValue("Gridmarq", name);
  }
  static void setPreference(const std::string &name, const std::string &text) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileString("Gridmarq", name, text);
  }
  // A literal 0 selects this overload, since an exact int match beats a conversion to string.
  static void setPreference(const std::string &name, int value) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileInt("Gridmarq", name, value);
  }

  // A file that can't be opened reads as an empty string. Binary mode keeps the bytes unaltered
  // for comparison with generated files.
  std::string contentOf(std::string_view windowsPath) const {
    std::ifstream file(root.hostPath(windowsPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  void writeBytes(std::string_view windowsPath, const std::vector<std::uint8_t> &bytes) const {
    root.writeFile(windowsPath, std::string(bytes.begin(), bytes.end()));
  }

  static std::vector<std::string> logged(std::string_view kind) {
    return win::ObservableLog::instance().textsOf(kind);
  }
  // Every box's text, in the order shown.
  static std::vector<std::string> boxes() {
    std::vector<std::string> texts;
    // Walks the whole log instead of asking for each kind separately, because two separate lists
    // would lose the order between the two kinds of box.
    for (const auto &entry : win::ObservableLog::instance().entries())
      if (entry.kind == "wndMessageBox" || entry.kind == "afxMessageBox")
        texts.push_back(entry.text);
    return texts;
  }

  // Comparing with an empty list, not testing for emptiness, makes a failing test print the
  // driver's messages.
  void expectNoFailures() { EXPECT_EQ(driver().takeFailures(), std::vector<std::string>{}); }

  testsupport::ScopedPlatformRoot root;
};

} // namespace drawingtest
