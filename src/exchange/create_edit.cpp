/*
 * Prepares CurrentTable, sets up the environment and starts Excel, in that order, for a new table
 * or for a located one. CurrentSetup points into CurrentTable during the run, and ResetEnvironment
 * clears both. Placing a created table is a separate, later step: it runs on a data point and
 * needs the pendingDescriptor that must exist by then.
 */
#include "src/exchange/create_edit.h"

#include "platform/ustation/command_state.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/locate.h"
#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/win/paths.h"
#include "src/drawing/table_linkages.h"
#include "src/drawing/table_placement.h"
#include "src/drawing/workbook_path.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/model/options_registry.h"
#include "src/model/table.h"

#include <cstdio>

namespace {

void advise(const std::string &text) { mdlDialog_openAdvisoryBox(-97, kAdvisoryCaption, text, 3); }

// Set-up failed: nothing of the run stays.
void abandonRun(const std::string &text) {
  // The default command may trigger CleanupCallback and so a second reset, which finds the
  // pointers and handles already cleared.
  advise(text);
  ResetEnvironment();
  mdlState_startDefaultCommand();
}

bool environmentReady() { return InitEnvironment(&CurrentTable) != 0 && SignalWindow != nullptr; }

} // namespace

void CreateGridmarq_CallBack() {
  try {
    // Must precede environmentReady, because InitEnvironment writes FuncState to the registry and
    // PublishLevelsAndColors decides by it.
    FuncState = kFuncCreate;
    CurrentSetup = &CurrentTable.options;
    if (!environmentReady()) {
      abandonRun("Failed to initialize environment.");
      return;
    }
    CurrentSetup->Scale = {1, 1, 1};
    if (SignalWindow->StartExcel(nullptr) == 0)
      mdlState_startDefaultCommand();
  } catch (...) {
    mdlDialog_openMessageBox(-97, "Error raise in CreateGridmarq_CallBack", 1);
  }
}

void Gridmarq_Edit_CallBack() {
  try {
    CurrentSetup = &CurrentTable.options;
    const FilePos filePos = mdlElement_getFilePos(1, nullptr);
    std::unique_ptr<MSElementDescr> cell;
    if (mdlElmdscr_read(&cell, mdlModelRef_getActive(), filePos) != ustation::kSuccess) {
      abandonRun("The table being edited is no longer in the model; nothing was replaced.");
      return;
    }
    // The cell's rotation and scale are extracted under a temporary master-unit transform, and the
    // matching end call restores the one that was current before.
    mdlCurrTrans_begin();
    mdlCurrTrans_masterUnitsIdentity(0);
    mdlCell_extract(nullptr, nullptr, &CurrentSetup->Rotation, &CurrentSetup->Scale, nullptr,
                    *cell);
    mdlCurrTrans_end();
    xlslinkinfo link;
    ReadLinkInfo(cell->el, &link);
    // The resolved path serves only this test; the message and StartExcel use the link as it was
    // read. Testing before environmentReady means a missing workbook opens no window and no
    // mapping.
    if (!win::PathFileExistsA(ResolveWorkbookPath(link.workbookPath))) {
      abandonRun("Unable to update. Cannot find " + link.workbookPath + ".\n");
      return;
    }
    FuncState = kFuncEdit;
    if (!environmentReady()) {
      abandonRun("Failed to initialize environment.");
      return;
    }
    const double factor = CurrentSetup->ScaleFactor();
    // The extracted scale contains the table's own scale factor, so dividing leaves the extra
    // stretch of the cell: 50 with a factor of 25 leaves 2. Without this the factor would count
    // twice when it is applied again.
    CurrentSetup->Scale.x /= factor;
    CurrentSetup->Scale.y /= factor;
    CurrentSetup->EditedFilePos = static_cast<std::int32_t>(filePos);
    SignalWindow->SetEditedElementId(mdlElement_getID(cell->el));
    WriteCurrentOptions(&link);
    if (SignalWindow->StartExcel(&link) == 0)
      mdlState_startDefaultCommand();
  } catch (...) {
    mdlDialog_openMessageBox(-97, "Error raise in Gridmarq_Edit_CallBack", 1);
  }
}

int PlaceCreatedTable(const DPoint3d *point, int) {
  // A data point can arrive before there is a table to drag; the command then simply stays active.
  if (pendingDescriptor == nullptr || CurrentSetup == nullptr)
    return 1;
  const double factor = CurrentSetup->ScaleFactor();
  // Pictures are attached only when the cell was added, since they need its element ID. Both calls
  // use the run's data, so they must come before ResetEnvironment empties CurrentTable and frees
  // what is pending.
  if (const std::optional<ElementId> cellId =
          AddPendingTableCell(PlacementTransform(*point, factor, factor, 1)))
    AttachTablePictures(CurrentTable, *cellId, *point, RasterTurn::Always);
  ResetEnvironment();
  mdlState_startDefaultCommand();
  return 1;
}
