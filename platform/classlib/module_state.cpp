/*
 * Holds one pointer to the current module state. Each guard saves and replaces it, then restores
 * it when destroyed, so nested guards must end in reverse order.
 */
#include "platform/classlib/module_state.h"

namespace classlib {

namespace {

AFX_MODULE_STATE *&currentState() {
  static AFX_MODULE_STATE process{"process"};
  static AFX_MODULE_STATE *current = &process;
  return current;
}

} // namespace

AFX_MODULE_STATE *AfxGetModuleState() { return currentState(); }

AfxManageState::AfxManageState(AFX_MODULE_STATE *state) : previous_(currentState()) {
  // With null the current state stays, and the destructor puts back the same one.
  if (state != nullptr)
    currentState() = state;
}

AfxManageState::~AfxManageState() { currentState() = previous_; }

} // namespace classlib
