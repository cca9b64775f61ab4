/*
 * Ties the host's command states to the create and edit bodies. Creating starts a primitive
 * command, then sets up the run, and a later data point places the table. Editing starts a locate
 * command, and the accepted element leads through Gridmarq_Edit_Accept to the edit body. Both
 * install CleanupCallback, so leaving either command ends in ResetEnvironment.
 */
#include "src/exchange/commands.h"

#include "platform/ustation/command_state.h"
#include "platform/ustation/locate.h"
#include "platform/ustation/output.h"
#include "platform/ustation/selection_set.h"
#include "platform/win/registry.h"
#include "src/drawing/table_linkages.h"
#include "src/exchange/create_edit.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/options_registry.h"
#include "src/model/static_module_state.h"

#include <array>
#include <cstring>

namespace {

using ModuleState = classlib::AfxManageState;

} // namespace

// The 1 says only that no exception came out: a failed set-up also gives 1, because
// CreateGridmarq_CallBack reports it and starts the default command itself.
int CreateGridmarq_Start() {
  try {
    CreateGridmarq_CallBack();
    return 1;
  } catch (...) {
    mdlDialog_openMessageBox(-97, "Error raise in CreateGridmarq_Start", 1);
    return 0;
  }
}

void Gridmarq_Edit_Accept(const DPoint3d *, int view) {
  try {
    // Set before the edit body runs, as the body may start Excel; ResetEnvironment puts it back to
    // -1.
    measuringView = view;
    Gridmarq_Edit_CallBack();
  } catch (...) {
    mdlDialog_openMessageBox(-97, "Error raise in Gridmarq_Edit_Accept", 1);
  }
}

int CreateDataPointCallback(const DPoint3d *point, int view) {
  ModuleState state(AfxGetStaticModuleState());
  return PlaceCreatedTable(point, view);
}

int EditAcceptCallback(const DPoint3d *point, int view) {
  ModuleState state(AfxGetStaticModuleState());
  Gridmarq_Edit_Accept(point, view);
  return 1;
}

int ResetCallback() {
  ModuleState state(AfxGetStaticModuleState());
  mdlState_startDefaultCommand();
  return 1;
}

int CleanupCallback() {
  ModuleState state(AfxGetStaticModuleState());
  mdlSelect_freeAll();
  ResetEnvironment();
  return 1;
}

int LocateFilterCallback(int, const MSElement *, DgnModelRef *, FilePos filePos) {
  ModuleState state(AfxGetStaticModuleState());
  // InitEnvironment clears idleFlag and ResetEnvironment sets it again, so no second table can be
  // picked while a run is under way.
  if (idleFlag == 0)
    return 0;
  return IsLinkedTableCell(filePos, LinkMessage::Silent);
}

void NothingFoundCallback() { mdlOutput_printf(MSG_MESSAGE, "No Gridmarqs Found."); }

void StartTableLocate(const std::function<int(const DPoint3d *, int)> &accept) {
  mdlState_startModifyCommand(ResetCallback, accept, 0, 0, 0, 0, 0, 0, 0);
  // State functions belong to the current command, so they are installed after it has been
  // started.
  mdlState_setFunction(STATE_COMMAND_CLEANUP, CleanupCallback);
  mdlAutoLocate_enable(1, 1, 1);
  mdlLocate_normal();
  mdlLocate_setFunction(LOCATE_FILTER, LocateFunc_Filter(LocateFilterCallback));
  mdlState_setFunction(STATE_RESET, ResetCallback);
  mdlLocate_setFunction(LOCATE_NOTHING_FOUND, LocateFunc_NothingFound(NothingFoundCallback));
  mdlLocate_init();
  mdlOutput_printf(MSG_PROMPT, "Identify an Gridmarq:");
}

extern "C" {

int Gridmarq_Create() {
  ModuleState state(AfxGetStaticModuleState());
  // The command starts before the run is set up: starting it ends the previous command, whose
  // clean-up may be CleanupCallback and would wipe a run prepared earlier.
  mdlState_startPrimitive(CreateDataPointCallback, ResetCallback, 0, 0);
  mdlState_setFunction(STATE_COMMAND_CLEANUP, CleanupCallback);
  mdlOutput_prompt("Waiting for editing gridmarq and press Enter or Esc to end:");
  if (CreateGridmarq_Start() == 0)
    mdlState_startDefaultCommand();
  return 1;
}

int Gridmarq_Edit() {
  ModuleState state(AfxGetStaticModuleState());
  StartTableLocate(EditAcceptCallback);
  return 1;
}

// Only a REG_DWORD value counts.
int IsAttachAppMenu() {
  ModuleState state(AfxGetStaticModuleState());
  win::HKEY key;
  // Query access is enough here and does not need the administrator rights that writing under the
  // machine key would.
  if (win::RegOpenKeyExA(win::HKEY_LOCAL_MACHINE, CompanyKeyPath(kProductSection),
                         win::KEY_QUERY_VALUE, key) != win::ERROR_SUCCESS)
    return 0;
  std::array<win::BYTE, 4> data{};
  win::DWORD type = 0;
  win::DWORD size = data.size();
  const win::LONG status = win::RegQueryValueExA(key, "AttachAppMenu", &type, data, &size);
  // Closed before the result is judged, so neither return below leaves the key open.
  win::RegCloseKey(key);
  if (status != win::ERROR_SUCCESS || type != win::REG_DWORD || size != data.size())
    return 0;
  std::int32_t value = 0;
  // Copies the four bytes as they are: 01 00 00 00 gives 1. Other nonzero values are passed on
  // unchanged, not reduced to 1.
  std::memcpy(&value, data.data(), sizeof value);
  return value;
}

int InitApplicationDll() {
  ModuleState state(AfxGetStaticModuleState());
  return 0;
}

int UnloadApplicationDll() {
  ModuleState state(AfxGetStaticModuleState());
  // Releases the window, the mapping and a pending descriptor if the library is unloaded in the
  // middle of a run.
  ResetEnvironment();
  return 0;
}
}
