#pragma once

// The class library's dialog: made from a named template, modeless over a parent window; its
// messages go through the message maps of its class chain.

#include "platform/classlib/dialog_template.h"
#include "platform/classlib/wnd.h"

#include <string>

namespace classlib {

inline constexpr win::UINT WM_INITDIALOG = 0x0110;

class CDialog : public CWnd {
public:
  explicit CDialog(std::string templateName);

  // Modeless: makes the window from the template over parent (may be null), then runs
  // OnInitDialog; shows it when the template's style says so. False when the template is
  // unknown, the parent is no window or the dialog already has its window.
  bool Create(win::HWND parent);
  virtual bool OnInitDialog();

  const std::string &templateName() const { return templateName_; }

protected:
  const MessageMap &GetMessageMap() const override;

private:
  win::LRESULT OnInitDialogMessage(win::WPARAM, win::LPARAM);

  std::string templateName_;
};

} // namespace classlib
