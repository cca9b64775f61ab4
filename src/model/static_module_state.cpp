/*
 * Hands out one state object, built on the first call and shared by all later ones.
 */
#include "src/model/static_module_state.h"

classlib::AFX_MODULE_STATE *AfxGetStaticModuleState() {
  static classlib::AFX_MODULE_STATE state{"libgridmarq.so"};
  return &state;
}
