/*
 * Starts Excel for a run and, when the records are in, closes it and turns the target table into a
 * cell of the model. StartExcel reuses or creates the instance and opens the linked workbook or a
 * new one. Later OnOutputToDgn collects the link data while the workbook is open, quits Excel,
 * writes the link into the cell header and either creates a table or replaces the edited one.
 * Automation errors are reported here and do not leave these two methods. ResetEnvironment
 * destroys the window, so members are off limits after it.
 */
#include "src/exchange/signal_dialog.h"

#include "platform/classlib/automation_error.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/win/com_class_table.h"
#include "platform/win/paths.h"
#include "src/drawing/table_linkages.h"
#include "src/drawing/table_placement.h"
#include "src/drawing/workbook_path.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/environment.h"
#include "src/exchange/install_folder.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/model/uti_func.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kAdvisoryIcon = 3;

void advise(const std::string &text) {
  mdlDialog_openAdvisoryBox(-97, kAdvisoryCaption, text, kAdvisoryIcon);
}

void reportDispatchException(const office::AutomationError &error) {
  classlib::COleDispatchException(error.description(), error.hresult()).ReportError();
}

// The completion bar of the start, closed on every way out.
class StartingBar {
public:
  StartingBar() : bar_(mdlDialog_openCompletionBar("Starting Excel...")) {}
  ~StartingBar() { mdlDialog_closeCompletionBar(bar_); }
  StartingBar(const StartingBar &) = delete;
  StartingBar &operator=(const StartingBar &) = delete;
  void update(int percent) { mdlDialog_updateCompletionBar(bar_, "Starting Excel...", percent); }

private:
  CompletionBarP bar_;
};

// The workbook's sheet and range, as far as they are there.
void showLinkedRange(office::_Workbook &workbook, office::_Application &excel,
                     const xlslinkinfo &link) {
  // A missing sheet or range is swallowed here, so StartExcel still answers 1 with the workbook
  // open. A workbook that fails to open ends in StartExcel's own handler and resets the run.
  try {
    if (!link.worksheet.empty())
      workbook.GetSheets()->Item(link.worksheet)->Activate();
    if (!link.range.empty())
      excel.GetActiveSheet()->GetRange(link.range)->Select();
  } catch (const office::AutomationError &) {
    // Excel stays on what it could open.
  }
}

} // namespace

win::ComResult<office::_Application> CreateExcelApplication() {
  win::CLSID clsid;
  const win::HRESULT hr = win::CLSIDFromProgID("Excel.Application", clsid);
  if (win::FAILED(hr))
    return {hr, nullptr};
  return win::CoCreateInstance<office::_Application>(clsid);
}

void OpenStartupWorkbook(office::_Application &excel) {
  // Compared as numbers, because as text "16.0" would sort before "9.0".
  if (!CUtiFunc::IsLess(std::atof(excel.GetVersion().c_str()), 9.0))
    return;
  const std::string startWorkbook = GetInstallFolder() + "gridmarq_start.xla";
  if (win::PathFileExistsA(startWorkbook))
    excel.GetWorkbooks()->Open(startWorkbook);
}

int CSignalDlg::StartExcel(const xlslinkinfo *link) {
  mdlOutput_prompt("Starting Excel...");
  StartingBar bar;
  bar.update(60);
  try {
    // An instance handed over through SetExcelApplication is used as it is.
    if (!excel_) {
      win::ComResult<office::_Application> created = CreateExcelApplication();
      if (!created) {
        classlib::COleException(created.hr).ReportError();
        advise(kExcelStartFailureText);
        ResetEnvironment();
        return 0;
      }
      excel_ = std::move(created.object);
    }
    // The reset below destroys this window: the run keeps its own reference.
    const std::shared_ptr<office::_Application> excel = excel_;
    bar.update(90);
    excel->SetVisible(true);
    OpenStartupWorkbook(*excel);
    const std::shared_ptr<office::Workbooks> workbooks = excel->GetWorkbooks();
    if (link != nullptr && !link->workbookPath.empty()) {
      const std::shared_ptr<office::_Workbook> workbook =
          workbooks->Open(ResolveWorkbookPath(link->workbookPath));
      showLinkedRange(*workbook, *excel, *link);
    } else {
      workbooks->Add();
    }
    return 1;
  } catch (const office::AutomationError &error) {
    // Reporting after the reset works because it needs only the error, nothing of this object.
    ResetEnvironment();
    reportDispatchException(error);
    return 0;
  }
}

win::LRESULT CSignalDlg::OnOutputToDgn(win::WPARAM, win::LPARAM) {
  if (CurrentSetup == nullptr || targetTable_ == nullptr || !excel_)
    return 0;
  try {
    xlslinkinfo link;
    excel_->SetVisible(false);
    const std::shared_ptr<office::_Workbook> workbook = excel_->GetActiveWorkbook();
    if (workbook) {
      // Path and name must be read before the workbook is closed. "C:\Data" and "a.xls" give
      // "C:\Data\a.xls", while "C:\" gets no second backslash. A workbook that was never saved has
      // no path, and the link's path then stays empty.
      link.workbookPath = workbook->GetPath();
      if (!link.workbookPath.empty()) {
        if (link.workbookPath.back() != '\\')
          link.workbookPath += '\\';
        link.workbookPath += workbook->GetName();
      }
    }
    link.range = targetTable_->rangeAddress;
    link.worksheet = targetTable_->worksheetName;
    // The first 0 is Excel's SaveChanges, so edits that were not saved are dropped without a
    // question.
    if (workbook)
      workbook->Close(0, office::Missing{}, 0);
    excel_->SetDisplayAlerts(false);
    excel_->Quit();
    // Taken after the quit, when Excel no longer writes to the file; if the file is not found,
    // link.time keeps its initial value.
    if (const std::optional<win::FileStatus> status = win::_stat(link.workbookPath))
      link.time = classlib::OleDateTime::fromTime(status->modificationTime);

    MSElement header;
    mdlCell_create(&header, kTableCellName, nullptr, false);
    // The link has to be in the header before either branch, since both build the cell's
    // descriptor from it.
    WriteLinkInfo(&header, &link);
    // A position of -1 means that no existing table is being edited.
    if (CurrentSetup->EditedFilePos != -1)
      ReplaceEditedTable(header);
    else
      BuildCreatedTable(header);
  } catch (const office::AutomationError &error) {
    reportDispatchException(error);
  } catch (...) {
    mdlDialog_openMessageBox(-97, "Error raise in OnOutputToDgn function.", 1);
  }
  return 0;
}

namespace {

// The new cell as the pending descriptor of the command state.
MSElementDescr *pendNewCell(const MSElement &header) {
  // The command state's pendingDescriptor owns the cell; callers get a borrowed pointer.
  mdlElmdscr_new(&pendingDescriptor, nullptr, header);
  return pendingDescriptor.get();
}

void endRun() {
  ResetEnvironment();
  mdlState_startDefaultCommand();
}

} // namespace

// Passes no origin, unlike a replacement. The run is ended here only when nothing was drawn;
// otherwise the environment is left standing.
void CSignalDlg::BuildCreatedTable(MSElement &header) {
  if (BuildTableElements(*targetTable_, pendNewCell(header), nullptr) == 0) {
    advise("The range holds nothing to draw; no table was made.");
    endRun();
  }
}

void CSignalDlg::ReplaceEditedTable(MSElement &header) {
  const auto oldPosition = static_cast<FilePos>(CurrentSetup->EditedFilePos);
  MSElementDescr *old = nullptr;
  std::unique_ptr<MSElementDescr> oldCell;
  // The model may have changed while Excel was open, and the old file position may now hold
  // something else. The element is accepted only if it can be read, is still a linked table cell
  // and has the ID remembered at the start; otherwise old stays null.
  if (mdlElmdscr_read(&oldCell, mdlModelRef_getActive(), oldPosition) == ustation::kSuccess &&
      IsLinkedTableCell(oldCell->el, LinkMessage::Silent) &&
      mdlElement_getID(oldCell->el) == editedElementId_)
    old = oldCell.get();
  if (old == nullptr) {
    advise("The table being edited is no longer in the model; nothing was replaced.");
    endRun();
    return;
  }
  DPoint3d origin;
  // The old origin is read in master units under a transform of its own, and the end call brings
  // back the one that was current before.
  mdlCurrTrans_begin();
  mdlCurrTrans_masterUnitsIdentity(0);
  mdlCell_extract(&origin, nullptr, nullptr, nullptr, nullptr, *old);
  mdlCurrTrans_end();
  ElementId newId = 0;
  // The new table is built before the old one is touched, so a result of 0 leaves the old one in
  // place.
  if (BuildTableElements(*targetTable_, pendNewCell(header), &origin, &newId) == 0) {
    advise("The new table could not be drawn; the old one was kept.");
  } else {
    // Needs the new cell's ID, which the build has just filled in, along with the old one.
    CloseTableRasters(CurrentSetup->RasterPrefix, editedElementId_, newId);
    // Comes last and can be undone.
    mdlElement_undoableDelete(&old->el, oldPosition, true);
  }
  endRun();
}
