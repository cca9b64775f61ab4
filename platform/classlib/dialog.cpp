#include "platform/classlib/dialog.h"

namespace classlib {

CDialog::CDialog(std::string templateName) : templateName_(std::move(templateName)) {}

bool CDialog::Create(win::HWND parent) {
  const DialogTemplate *dialogTemplate = FindDialogTemplate(templateName_);
  if (dialogTemplate == nullptr)
    return false;
  if (!CreateRouted("#32770", dialogTemplate->caption, dialogTemplate->style & ~win::WS_VISIBLE,
                    parent))
    return false;
  SendMessage(WM_INITDIALOG);
  if ((dialogTemplate->style & win::WS_VISIBLE) != 0 && m_hWnd != nullptr)
    ShowWindow(win::SW_SHOWNORMAL);
  return true;
}

bool CDialog::OnInitDialog() { return true; }

win::LRESULT CDialog::OnInitDialogMessage(win::WPARAM, win::LPARAM) { return OnInitDialog(); }

const MessageMap &CDialog::GetMessageMap() const {
  static const MessageMap map{&CWnd::GetMessageMap(),
                              {onMessage(WM_INITDIALOG, &CDialog::OnInitDialogMessage)}};
  return map;
}

} // namespace classlib
