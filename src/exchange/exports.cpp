#include "src/exchange/exports.h"

#include "platform/classlib/module_state.h"
#include "platform/ustation/command_state.h"
#include "src/drawing/font_map_option_dlg.h"

classlib::AFX_MODULE_STATE *AfxGetStaticModuleState() {
  static classlib::AFX_MODULE_STATE state{"Gridmarq"};
  return &state;
}

int Gridmarq_ManageFontMap() {
  classlib::AfxManageState guard(AfxGetStaticModuleState());
  CFontMapOptionDlg dialog(0);
  dialog.DoModal();
  mdlState_startDefaultCommand();
  return 1;
}
