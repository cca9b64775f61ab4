#pragma once

// The class library's dialog: made from a named template with its controls, modeless over a
// parent window or modal over an owner; its messages go through the message maps of its class
// chain.

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/dialog_template.h"
#include "platform/classlib/wnd.h"
#include "platform/win/gdi.h"

#include <string>

namespace classlib {

inline constexpr win::UINT WM_INITDIALOG = 0x0110;

class CDialog : public CWnd {
public:
  // owner: the window a modal run disables while it lasts (may be null).
  explicit CDialog(std::string templateName, win::HWND owner = nullptr);
  // Deletes the dialog font.
  ~CDialog() override;

  // Modeless: makes the window from the template over parent (may be null), then runs
  // OnInitDialog; shows it when the template's style says so. False when the template is
  // unknown, the parent is no window or the dialog already has its window.
  bool Create(win::HWND parent);

  // Modal: makes the window over the owner, runs OnInitDialog, shows it, disables the owner and
  // lets the dialog driver act on it (posted messages are dispatched meanwhile) until
  // EndDialog; then enables the owner again and destroys the window. Answers EndDialog's
  // result; -1 when the template is unknown or the dialog already has its window. Recorded in
  // the observable log as "dialog" (the caption) and "dialogResult".
  virtual int DoModal();
  // Ends the modal run with this result once the running handler returns.
  void EndDialog(int result);
  // True between the start of a modal run and its EndDialog.
  bool IsModalRunning() const { return modalRunning_; }

  // Puts the members into the controls.
  virtual bool OnInitDialog();
  // Reads the controls into the members and ends the run with kIdOk.
  virtual void OnOK();
  // Ends the run with kIdCancel.
  virtual void OnCancel();

  // Exchanges the members with the controls; saving reads the controls.
  bool UpdateData(bool saveAndValidate = true);

  const std::string &templateName() const { return templateName_; }

protected:
  virtual void DoDataExchange(CDataExchange &exchange);
  const MessageMap &GetMessageMap() const override;

private:
  bool makeWindow(const DialogTemplate &dialogTemplate, win::HWND parent);
  win::LRESULT OnInitDialogMessage(win::WPARAM, win::LPARAM);
  void OnOKCommand() { OnOK(); }
  void OnCancelCommand() { OnCancel(); }

  std::string templateName_;
  win::HWND owner_;
  win::HFONT font_ = nullptr; // the template's font, given to the dialog and its controls
  bool modalRunning_ = false;
  int modalResult_ = -1;
};

} // namespace classlib
