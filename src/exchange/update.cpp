/*
 * Updates linked tables in the drawing by fetching their data again through one hidden Excel. The
 * entry points cover the selection, every element or one located cell; setUpRun readies the
 * environment and Excel, UpdateTableFromWorkbook reads the old cell's link, and exchangeAndReplace
 * opens the workbook, sends the add-in's window a request and builds the new cell. The caller
 * deletes the old cell, and only after an answer of 1, so a refused update leaves the table in
 * place. SignalWindow holds Excel and the target table while CurrentSetup points at that table's
 * options, so tables are handled one at a time.
 */
#include "src/exchange/update.h"

#include "platform/classlib/automation_error.h"
#include "platform/classlib/module_state.h"
#include "platform/ustation/command_state.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/locate.h"
#include "platform/ustation/native_window.h"
#include "platform/ustation/output.h"
#include "platform/ustation/selection_set.h"
#include "platform/ustation/session.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"
#include "src/drawing/table_linkages.h"
#include "src/drawing/table_placement.h"
#include "src/drawing/workbook_path.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/commands.h"
#include "src/exchange/environment.h"
#include "src/exchange/excel_utils.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/model/options_registry.h"
#include "src/model/static_module_state.h"
#include "src/model/table.h"

#include <cmath>
#include <memory>

namespace {

using ModuleState = classlib::AfxManageState;

void advise(const std::string &text, int icon) {
  mdlDialog_openAdvisoryBox(-97, kAdvisoryCaption, text, icon);
}

std::string cannotFind(const std::string &path) {
  return "Unable to update. Cannot find " + path + ".\n";
}

// Whether the error says that Excel itself has ended.
bool endsExcel(const office::AutomationError &error) {
  // These two codes mean that the connection to the server is gone; any other error, such as a
  // worksheet that does not exist, leaves Excel usable for the next table.
  return error.hresult() == win::RPC_E_DISCONNECTED ||
         error.hresult() == win::RPC_S_SERVER_UNAVAILABLE;
}

// The run's Excel has ended when the receiver window holds it no more.
bool excelEnded() { return SignalWindow == nullptr || !SignalWindow->GetExcelApplication(); }

// The error's box; once Excel has ended, the run lets go of it, so that nothing asks it again
// (the reset included), and says so.
void reportExcelError(const office::AutomationError &error) {
  classlib::COleDispatchException(error.description(), error.hresult()).ReportError();
  if (!endsExcel(error))
    return;
  // From here excelEnded() is true, which stops the loop over the selection and keeps the cleanup
  // from calling into a dead process.
  if (SignalWindow)
    SignalWindow->SetExcelApplication(nullptr);
  mdlOutput_printf(MSG_MESSAGE, "Excel has ended; the remaining tables were not updated.");
}

// Steps shared by both entry points: the environment and the run's hidden Excel. Null after
// the failure's box and the reset.
std::shared_ptr<office::_Application> setUpRun() {
  FuncState = kFuncUpdate;
  if (InitEnvironment(nullptr) == 0 || SignalWindow == nullptr) {
    advise("Failed to initialize environment.", 3);
    ResetEnvironment();
    return nullptr;
  }
  mdlOutput_message("Preparing for table update...");
  if (!SignalWindow->GetExcelApplication()) {
    win::ComResult<office::_Application> created = CreateExcelApplication();
    if (!created) {
      classlib::COleException(created.hr).ReportError();
      advise(kExcelStartFailureText, 1);
      ResetEnvironment();
      return nullptr;
    }
    SignalWindow->SetExcelApplication(std::move(created.object));
  }
  // This reference keeps the interface object alive even after reportExcelError takes it from the
  // window, so a non-null result does not mean that Excel still runs; callers test excelEnded()
  // before using it.
  std::shared_ptr<office::_Application> excel = SignalWindow->GetExcelApplication();
  try {
    OpenStartupWorkbook(*excel);
  } catch (const office::AutomationError &error) {
    if (!endsExcel(error))
      throw;
    reportExcelError(error);
  }
  return excel;
}

// Whether the file's modification time is the link's time, to the whole second.
bool unchangedSince(const std::string &path, const classlib::OleDateTime &linkTime) {
  const std::optional<win::FileStatus> status = win::_stat(path);
  // With no readable file or no valid stored time the answer is false, so a doubtful table is
  // updated rather than skipped.
  if (!status || linkTime.status() != classlib::OleDateTime::Status::Valid)
    return false;
  const classlib::OleDateTime fileTime = classlib::OleDateTime::fromTime(status->modificationTime);
  constexpr double kSecondsPerDay = 86400;
  // OLE dates count days as a double, so equal times can differ in the last bits; both are scaled
  // to seconds and rounded first. Noon of day 45000 is 45000.5, which gives 3888043200 on both
  // sides.
  return fileTime.status() == classlib::OleDateTime::Status::Valid &&
         std::llround(fileTime.date() * kSecondsPerDay) ==
             std::llround(linkTime.date() * kSecondsPerDay);
}

// The workbook's new link time: its file's modification time, else its "Last Save Time".
classlib::OleDateTime workbookTime(const std::string &path,
                                   const std::shared_ptr<office::_Workbook> &workbook) {
  if (const std::optional<win::FileStatus> status = win::_stat(path))
    return classlib::OleDateTime::fromTime(status->modificationTime);
  classlib::OleDateTime time;
  ExcelUtils::GetLastSaveTime(ExcelUtils::WorkbookObject(workbook), time);
  return time;
}

// The zeros decline saving and routing, so the hidden Excel has no reason to ask about changes and
// the user's file stays as it was.
void closeUnsaved(office::_Workbook &workbook) { workbook.Close(0, office::Missing{}, 0); }

// The target table is cleared on every way out.
class TargetTable {
public:
  // Needs a live SignalWindow, which callers ensure by testing excelEnded() first. The destructor
  // leaves CurrentSetup pointing into the table, so callers set it to null after the update.
  explicit TargetTable(CGridmarq &table) {
    SignalWindow->SetTargetTable(&table);
    CurrentSetup = &table.options;
  }
  ~TargetTable() {
    if (SignalWindow)
      SignalWindow->SetTargetTable(nullptr);
  }
  TargetTable(const TargetTable &) = delete;
  TargetTable &operator=(const TargetTable &) = delete;
};

// The Excel steps and the new table: 1 when it stands, rasters of the old one closed.
int exchangeAndReplace(office::_Application &excel, CGridmarq &table, xlslinkinfo &link,
                       const std::string &resolved, ElementId oldId, const DPoint3d &origin) {
  const std::string place = "[" + link.worksheet + "]";
  std::shared_ptr<office::_Workbook> workbook;
  try {
    workbook = excel.GetWorkbooks()->Open(resolved);
    if (!link.worksheet.empty()) {
      try {
        workbook->GetSheets()->Item(link.worksheet)->Activate();
      } catch (const office::AutomationError &error) {
        if (endsExcel(error))
          throw;
        closeUnsaved(*workbook);
        mdlOutput_error("Unable to update. Cannot find " + resolved + place + ".\n");
        return 0;
      }
      mdlOutput_message("Updating " + resolved + place + ".");
    }
    if (!link.range.empty()) {
      try {
        // The range is looked up on the active sheet, so the worksheet must have been activated
        // before; with no worksheet in the link it is the sheet that is active on opening.
        excel.GetActiveSheet()->GetRange(link.range)->Select();
      } catch (const office::AutomationError &error) {
        if (endsExcel(error))
          throw;
        closeUnsaved(*workbook);
        mdlOutput_error("Unable to update " + resolved + place + ": " + link.range + ".");
        return 0;
      }
    }
    const win::HWND companion = win::FindWindowA({}, kCompanionWindowCaption);
    if (companion == nullptr) {
      closeUnsaved(*workbook);
      mdlOutput_printf(MSG_MESSAGE, "Unable to update " + link.workbookPath + place +
                                        ": the Gridmarq add-in is not running in Excel.");
      return 0;
    }
    // SendMessage returns only after the window has handled the request, so the workbook stays
    // open with its range selected until then. The last argument is 1 when a range was selected
    // and 0 when the link names none; any answer but 0 is a failure.
    const win::LRESULT answer =
        win::SendMessageA(companion, kMsgUpdateRequest, 0, link.range.empty() ? 0 : 1);
    if (answer != 0) {
      closeUnsaved(*workbook);
      mdlOutput_printf(MSG_MESSAGE, "Unable to update " + link.workbookPath + place + ": " +
                                        std::to_string(answer) + ".");
      return 0;
    }
    // Taken while the workbook is still open, since workbookTime may have to ask it for its last
    // save time, and before WriteLinkInfo stores the link in the new cell, where a later run with
    // skipUnchanged compares it.
    link.time = workbookTime(resolved, workbook);
    closeUnsaved(*workbook);
    workbook.reset();
  } catch (const office::AutomationError &error) {
    reportExcelError(error);
    if (workbook && !excelEnded()) {
      try {
        closeUnsaved(*workbook);
      } catch (const office::AutomationError &) {
        // The reset quits Excel with it.
      }
    }
    return 0;
  }
  MSElement header;
  mdlCell_create(&header, kTableCellName, nullptr, false);
  WriteLinkInfo(&header, &link);
  mdlElmdscr_new(&pendingDescriptor, nullptr, header);
  ElementId newId = 0;
  if (BuildTableElements(table, pendingDescriptor.get(), &origin, &newId) == 0) {
    pendingDescriptor.reset();
    mdlOutput_printf(MSG_MESSAGE, "Unable to update " + link.workbookPath + place +
                                      ": the range holds nothing to draw.");
    return 0;
  }
  CloseTableRasters(CurrentSetup->RasterPrefix, oldId, newId);
  return 1;
}

} // namespace

int UpdateTableFromWorkbook(office::_Application &excel, FilePos filePos, int skipUnchanged) {
  CGridmarq table;
  // Declared after the table so that it is destroyed first: the window lets go of the table before
  // the table itself is gone.
  const TargetTable target(table);
  std::unique_ptr<MSElementDescr> cell;
  if (mdlElmdscr_read(&cell, mdlModelRef_getActive(), filePos) != ustation::kSuccess)
    return 0;
  xlslinkinfo link;
  ReadLinkInfo(cell->el, &link);
  const std::string resolved = ResolveWorkbookPath(link.workbookPath);
  if (!win::PathFileExistsA(resolved)) {
    mdlOutput_printf(MSG_MESSAGE, cannotFind(link.workbookPath));
    return 0;
  }
  if (skipUnchanged != 0 && unchangedSince(resolved, link.time)) {
    mdlOutput_printf(MSG_MESSAGE,
                     "This Gridmarq object is up to date. Bypass file " + resolved + ".");
    return 0;
  }
  DPoint3d origin;
  mdlCurrTrans_begin();
  mdlCurrTrans_masterUnitsIdentity(0);
  mdlCell_extract(&origin, nullptr, &CurrentSetup->Rotation, &CurrentSetup->Scale, nullptr, *cell);
  mdlCurrTrans_end();
  // The extracted scale is divided by the options' own factor, read once so that both axes use the
  // same divisor: an extracted 2 with a factor of 4 leaves 0.5.
  const double factor = CurrentSetup->ScaleFactor();
  CurrentSetup->Scale.x /= factor;
  CurrentSetup->Scale.y /= factor;
  WriteCurrentOptions(&link);
  return exchangeAndReplace(excel, table, link, resolved, mdlElement_getID(cell->el), origin);
}

void UpdateGridmarq_Selected(int skipUnchanged) {
  try {
    CurrentSetup = nullptr;
    measuringView = tcbP->currentView;
    const std::shared_ptr<office::_Application> excel = setUpRun();
    if (!excel)
      return;
    int replaced = 0;
    // Counting down keeps the indexes still to come valid if a replaced cell drops out of the set.
    // The loop ends early once Excel is gone, leaving the remaining tables as they are.
    for (int i = mdlSelect_numSelected() - 1; i >= 0 && !excelEnded(); --i) {
      ElementRef elementRef;
      DgnModelRef *model = nullptr;
      if (const int status = mdlSelect_getElement(i, &elementRef, &model); status != 0) {
        mdlOutput_printf(MSG_MESSAGE,
                         "Failed to mdlSelect_getElement in UpdateGridmarq_Selected: " +
                             std::to_string(status));
        continue;
      }
      const FilePos filePos = elementRef_getFilePos(elementRef);
      if (IsLinkedTableCell(filePos) == 0)
        continue;
      if (UpdateTableFromWorkbook(*excel, filePos, skipUnchanged) == 1) {
        ++replaced;
        mdlElement_undoableDelete(nullptr, filePos, true);
        mdlOutput_printf(MSG_MESSAGE, "Done!");
      }
    }
    // CurrentSetup may still point into the last table, which no longer exists, so it is cleared
    // before the redraw and the reset can read it.
    CurrentSetup = nullptr;
    mdlView_updateSingle(measuringView);
    if (replaced == 0)
      mdlOutput_printf(MSG_MESSAGE, "Done!");
    mdlSelect_freeAll();
    win::SetActiveWindow(mdlNativeWindow_getMainHandle(0));
    ResetEnvironment();
    mdlState_startDefaultCommand();
  } catch (...) {
    CurrentSetup = nullptr;
    ResetEnvironment();
    mdlState_startDefaultCommand();
    mdlDialog_openMessageBox(-97, "Error raise in Gridmarq_Update_Accept", 1);
  }
}

int Gridmarq_Update_Accept(const DPoint3d *, int view) {
  // The host calls in directly, so the library's own module state must be current before its
  // resources and windows are used.
  ModuleState state(AfxGetStaticModuleState());
  try {
    CurrentSetup = nullptr;
    measuringView = view;
    const FilePos filePos = mdlElement_getFilePos(1, nullptr);
    MSElement element;
    if (mdlElement_read(&element, mdlModelRef_getActive(), filePos) != ustation::kSuccess)
      return 1;
    xlslinkinfo link;
    ReadLinkInfo(element, &link);
    // Checked before setUpRun so that a missing workbook does not cost an Excel start;
    // UpdateTableFromWorkbook repeats the check for tables that come from a selection.
    if (!win::PathFileExistsA(ResolveWorkbookPath(link.workbookPath))) {
      advise(cannotFind(link.workbookPath), 3);
      ResetEnvironment();
      return 1;
    }
    const std::shared_ptr<office::_Application> excel = setUpRun();
    if (!excel)
      return 1;
    if (!excelEnded() && UpdateTableFromWorkbook(*excel, filePos, 0) == 1) {
      mdlElement_undoableDelete(nullptr, filePos, true);
      mdlOutput_message("Done!");
    }
    CurrentSetup = nullptr;
    mdlView_updateSingle(measuringView);
    ResetEnvironment();
    mdlState_startDefaultCommand();
    return 1;
  } catch (...) {
    CurrentSetup = nullptr;
    mdlDialog_openMessageBox(-97, "Error raise in Gridmarq_Update_Accept", 1);
    return 0;
  }
}

int UpdateGridmarq_CallBack() {
  if (mdlSelect_isActive()) {
    mdlOutput_prompt("Updating the selected Gridmarqs...");
    UpdateGridmarq_Selected(0);
  } else {
    StartTableLocate(Gridmarq_Update_Accept);
  }
  return 1;
}

int UpdateGridmarq_AllCallBack() {
  if (mdlSelect_allElements() != 0) {
    mdlDialog_openMessageBox(-97, "Fialed to select all elements.", 1);
    return 1;
  }
  mdlOutput_prompt("Updating the selected Gridmarqs...");
  UpdateGridmarq_Selected(0);
  // UpdateGridmarq_Selected frees the selection only when it runs to its end; this covers its
  // early return and its catch.
  mdlSelect_freeAll();
  return 1;
}

int UpdateGridmarq_Start() {
  try {
    UpdateGridmarq_CallBack();
    return 1;
  } catch (...) {
    mdlDialog_openMessageBox(-97, "Error raise in UpdateGridmarq_Start", 1);
    return 0;
  }
}

int UpdateGridmarq_All() {
  try {
    UpdateGridmarq_AllCallBack();
    return 1;
  } catch (...) {
    mdlDialog_openMessageBox(-97, "Error raise in UpdateGridmarq_All", 1);
    return 0;
  }
}

namespace {

// 0 when the start answered non-zero; else the default command and 1.
int finishStart(int started) {
  // A start that answered 1 may have left the locate command waiting for a click, and the default
  // command would replace it; only a failed start goes back to the default.
  if (started != 0)
    return 0;
  mdlState_startDefaultCommand();
  return 1;
}

} // namespace

int Gridmarq_Update() {
  ModuleState state(AfxGetStaticModuleState());
  return finishStart(UpdateGridmarq_Start());
}

int Gridmarq_Update_All() {
  ModuleState state(AfxGetStaticModuleState());
  return finishStart(UpdateGridmarq_All());
}

int Gridmarq_Update_Selected() {
  ModuleState state(AfxGetStaticModuleState());
  // Unlike the two commands above, this one passes 1, so tables whose workbook file is unchanged
  // are bypassed.
  UpdateGridmarq_Selected(1);
  return 1;
}
