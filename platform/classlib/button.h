#pragma once

#include "platform/classlib/wnd.h"

namespace classlib {

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// A push button or check box of a dialog.
class CButton : public CWnd {
public:
  // BST_UNCHECKED for anything but a check box.
  int GetCheck() const;
  void SetCheck(int check);
};

} // namespace classlib
