#pragma once

// Data exchange between a dialog's members and its controls, in the direction the exchange
// gives: into the members when saving, into the controls otherwise.

#include <string>

namespace classlib {

class CWnd;

class CDataExchange {
public:
  CDataExchange(CWnd &dialog, bool saveAndValidate)
      : m_pDlgWnd(&dialog), m_bSaveAndValidate(saveAndValidate) {}

  CWnd *m_pDlgWnd;
  bool m_bSaveAndValidate;
};

// Gives the member object the control's window, once.
void DDX_Control(CDataExchange &exchange, int controlId, CWnd &control);
// A check box's state.
void DDX_Check(CDataExchange &exchange, int controlId, int &value);
// A control's text.
void DDX_Text(CDataExchange &exchange, int controlId, std::string &value);

} // namespace classlib
