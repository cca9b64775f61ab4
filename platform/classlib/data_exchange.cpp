#include "platform/classlib/data_exchange.h"

#include "platform/classlib/button.h"

namespace classlib {

void DDX_Control(CDataExchange &exchange, int controlId, CWnd &control) {
  if (control.GetSafeHwnd() == nullptr)
    control.Attach(exchange.m_pDlgWnd->GetDlgItem(controlId));
}

void DDX_Check(CDataExchange &exchange, int controlId, int &value) {
  CButton box;
  box.Attach(exchange.m_pDlgWnd->GetDlgItem(controlId));
  if (exchange.m_bSaveAndValidate)
    value = box.GetCheck();
  else
    box.SetCheck(value);
}

void DDX_Text(CDataExchange &exchange, int controlId, std::string &value) {
  const win::HWND control = exchange.m_pDlgWnd->GetDlgItem(controlId);
  if (exchange.m_bSaveAndValidate)
    value = win::GetWindowTextA(control);
  else
    win::SetWindowTextA(control, value);
}

} // namespace classlib
