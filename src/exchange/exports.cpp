/*
 * Runs the font map dialog under the library's own module state and ignores how it was closed.
 */
#include "src/exchange/exports.h"

#include "platform/ustation/command_state.h"
#include "src/drawing/font_map_option_dlg.h"
#include "src/model/static_module_state.h"

int Gridmarq_ManageFontMap() {
  classlib::AfxManageState guard(AfxGetStaticModuleState());
  CFontMapOptionDlg dialog(0);
  dialog.DoModal();
  mdlState_startDefaultCommand();
  return 1;
}
