// The product's entry points: each makes the library's module state current, does its work and
// answers 1.

#include "platform/classlib/module_state.h"
#include "src/model/static_module_state.h"
#include "src/services/about_dlg.h"
#include "src/services/live_update_dlg.h"
#include "src/services/product_services.h"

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
