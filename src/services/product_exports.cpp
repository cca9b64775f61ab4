// The product's entry points: each makes the library's module state current, does its work and
// answers 1.

#include "platform/classlib/module_state.h"
#include "platform/office/excel_interfaces.h"
#include "platform/win/shell.h"
#include "src/exchange/excel_utils.h"
#include "src/model/static_module_state.h"
#include "src/model/uti_func.h"
#include "src/services/about_dlg.h"
#include "src/services/live_update_dlg.h"
#include "src/services/product_services.h"
#include "src/services/product_settings.h"

extern "C" int Product_About() {
  classlib::AfxManageState guard(AfxGetStaticModuleState());
  ShowAboutBox();
  return 1;
}

extern "C" int Product_Help() {
  classlib::AfxManageState guard(AfxGetStaticModuleState());
  OpenHelpFile();
  return 1;
}

extern "C" int Product_CheckUpdate() {
  classlib::AfxManageState guard(AfxGetStaticModuleState());
  CLiveUpdateDlg dialog(0);
  dialog.DoModal();
  return 1;
}

extern "C" int Product_Support() {
  classlib::AfxManageState guard(AfxGetStaticModuleState());
  // An Excel that cannot be reached leaves the version empty; the mail is made all the same.
  std::string excelVersion;
  try {
    excelVersion = ExcelUtils::GetExcelVersion();
  } catch (const office::AutomationError &) {
  }
  const std::string cadPlatform = CUtiFunc::GetCadPlatformString();
  const std::string osVersion = CUtiFunc::GetOSVersionString();
  win::ShellExecuteA(
      nullptr, "open",
      SupportMailText(ProductSettings::Read().supportAddress, osVersion, cadPlatform, excelVersion),
      "", "", win::SW_SHOWNORMAL);
  return 1;
}
