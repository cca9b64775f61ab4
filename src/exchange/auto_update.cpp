/*
 * Keeps a single on/off integer in the current user's registry, where an entry that was never
 * written reads as off.
 */
#include "src/exchange/auto_update.h"

#include "platform/classlib/module_state.h"
#include "platform/ustation/output.h"
#include "platform/win/registry.h"
#include "src/exchange/exports.h"
#include "src/model/options_registry.h"
#include "src/model/registry_store.h"
#include "src/model/static_module_state.h"

namespace {

constexpr const char *kAutoUpdateEntry = "AutoUpdateAll";

int readSwitch() {
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, kCompanyPath);
  return CRegistry::GetProfileInt(kProductSection, kAutoUpdateEntry, 0);
}

} // namespace

void ToggleAutoUpdate() {
  // A nonzero value, not only 1, turns to 0, and a missing entry reads as 0, so the first toggle
  // stores 1. The write below relies on the registry key that readSwitch has just selected.
  const int value = readSwitch() == 0 ? 1 : 0;
  CRegistry::WriteProfileInt(kProductSection, kAutoUpdateEntry, value);
  mdlDialog_openMessageBox(-97, value == 1 ? "Auto-Update is enabled." : "Auto-Update is disabled.",
                           1);
}

int Gridmarq_TurnAutoUpdate() {
  classlib::AfxManageState state(AfxGetStaticModuleState());
  ToggleAutoUpdate();
  return 1;
}

int IsAutoUpdate() {
  classlib::AfxManageState state(AfxGetStaticModuleState());
  return readSwitch();
}
