#include "src/services/about_dlg.h"

#include "platform/ustation/native_window.h"
#include "platform/win/gdi.h"
#include "platform/win/resources.h"
#include "src/resources/product_resources.h"
#include "src/services/product_settings.h"

CAboutDlg::CAboutDlg(int parent)
    : CDialog((RegisterProductResources(), kAboutDlgTemplate),
              mdlNativeWindow_getMainHandle(parent)) {
  const ProductSettings settings = ProductSettings::Read();
  versionText =
      std::string(kProductName) + " version " + kProductVersion + "\n" + settings.copyrightLine;
  warningText = settings.aboutWarning;
}

bool CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const win::HICON icon = win::LoadIconA(nullptr, kProductIcon);
  SendMessage(win::WM_SETICON, win::ICON_SMALL, reinterpret_cast<win::LPARAM>(icon));
  SendMessage(win::WM_SETICON, win::ICON_BIG, reinterpret_cast<win::LPARAM>(icon));
  SetWindowText(std::string("About ") + kProductName);
  UpdateData(false);
  return true;
}

void CAboutDlg::DoDataExchange(classlib::CDataExchange &exchange) {
  CDialog::DoDataExchange(exchange);
  classlib::DDX_Text(exchange, kAboutVersionStatic, versionText);
  classlib::DDX_Text(exchange, kAboutWarningStatic, warningText);
}

void ShowAboutBox() {
  CAboutDlg dialog(0);
  dialog.DoModal();
}
