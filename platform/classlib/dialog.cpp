#include "platform/classlib/dialog.h"

#include "platform/classlib/control_state.h"
#include "platform/classlib/dialog_driver.h"
#include "platform/classlib/message_box.h"
#include "platform/win/observable_log.h"

namespace classlib {

CDialog::CDialog(std::string templateName, win::HWND owner)
    : templateName_(std::move(templateName)), owner_(owner) {}

CDialog::~CDialog() {
  if (font_ != nullptr)
    win::DeleteObject(font_);
}

bool CDialog::Create(win::HWND parent) {
  const DialogTemplate *dialogTemplate = FindDialogTemplate(templateName_);
  if (dialogTemplate == nullptr || !makeWindow(*dialogTemplate, parent))
    return false;
  SendMessage(WM_INITDIALOG);
  if ((dialogTemplate->style & win::WS_VISIBLE) != 0 && m_hWnd != nullptr)
    ShowWindow(win::SW_SHOWNORMAL);
  return true;
}

int CDialog::DoModal() {
  const DialogTemplate *dialogTemplate = FindDialogTemplate(templateName_);
  auto &log = win::ObservableLog::instance();
  if (dialogTemplate == nullptr) {
    log.record("dialogMissing", templateName_);
    return -1;
  }
  const win::HWND owner = win::IsWindow(owner_) ? owner_ : nullptr;
  if (!makeWindow(*dialogTemplate, owner))
    return -1;
  const std::string caption = dialogTemplate->caption;
  log.record("dialog", caption);
  const bool ownerWasEnabled = owner != nullptr && !win::EnableWindow(owner, false);
  modalRunning_ = true;
  modalResult_ = -1;
  SendMessage(WM_INITDIALOG);
  if (modalRunning_ && m_hWnd != nullptr) {
    ShowWindow(win::SW_SHOWNORMAL);
    DialogDriver::instance().runModal(*this, caption);
  }
  modalRunning_ = false;
  if (ownerWasEnabled)
    win::EnableWindow(owner, true);
  DestroyWindow();
  log.record("dialogResult", caption + ": " + ButtonName(modalResult_));
  return modalResult_;
}

void CDialog::EndDialog(int result) {
  modalResult_ = result;
  modalRunning_ = false;
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true))
    EndDialog(kIdOk);
}

void CDialog::OnCancel() { EndDialog(kIdCancel); }

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange exchange(*this, saveAndValidate);
  DoDataExchange(exchange);
  return true;
}

void CDialog::DoDataExchange(CDataExchange &) {}

bool CDialog::makeWindow(const DialogTemplate &dialogTemplate, win::HWND parent) {
  if (!CreateRouted("#32770", dialogTemplate.caption, dialogTemplate.style & ~win::WS_VISIBLE,
                    parent))
    return false;
  const win::RECT rect = win::DialogUnitsToPixels({dialogTemplate.x, dialogTemplate.y,
                                                   dialogTemplate.x + dialogTemplate.width,
                                                   dialogTemplate.y + dialogTemplate.height},
                                                  dialogTemplate.fontSize);
  win::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  if (font_ == nullptr) {
    win::LOGFONTA description;
    // Points at 96 pixels an inch.
    description.lfHeight = -(dialogTemplate.fontSize > 0 ? dialogTemplate.fontSize : 8) * 96 / 72;
    description.lfFaceName = dialogTemplate.fontName.substr(0, 31);
    font_ = win::CreateFontIndirectA(description);
  }
  SendMessage(win::WM_SETFONT, reinterpret_cast<win::WPARAM>(font_));
  for (const DialogControl &control : dialogTemplate.controls)
    CreateControl(m_hWnd, control, dialogTemplate.fontSize, font_);
  return true;
}

win::LRESULT CDialog::OnInitDialogMessage(win::WPARAM, win::LPARAM) { return OnInitDialog(); }

const MessageMap &CDialog::GetMessageMap() const {
  static const MessageMap map{&CWnd::GetMessageMap(),
                              {onMessage(WM_INITDIALOG, &CDialog::OnInitDialogMessage),
                               onBnClicked(kIdOk, &CDialog::OnOKCommand),
                               onBnClicked(kIdCancel, &CDialog::OnCancelCommand)}};
  return map;
}

} // namespace classlib
