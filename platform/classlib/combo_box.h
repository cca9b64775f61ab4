#pragma once

#include "platform/classlib/wnd.h"

#include <string>
#include <string_view>

namespace classlib {

inline constexpr int CB_ERR = -1;

// A combo box of a dialog: a list of texts (sorted without regard to case when its style says
// so) with one selected, and the text field that shows the selection or, with an editable
// field, what was typed. The window text is that field.
class CComboBox : public CWnd {
public:
  // Answers the item's index, CB_ERR when the window is no combo box.
  int AddString(std::string_view text);
  int GetCount() const;
  int GetCurSel() const;
  // CB_ERR clears the selection, as an index outside the list does (answering CB_ERR).
  int SetCurSel(int index);
  // CB_ERR for an index outside the list; text stays as it was then.
  int GetLBText(int index, std::string &text) const;
  // The first item after start (from the top for -1, wrapping around) equal to the text or,
  // for SelectString, beginning with it; both without regard to case. SelectString selects it.
  int FindStringExact(int start, std::string_view text) const;
  int SelectString(int start, std::string_view text);
  void ResetContent();

private:
  int findFrom(int start, std::string_view text, bool prefix) const;
};

} // namespace classlib
