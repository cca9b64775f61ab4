/*
 * Receives a worksheet range as a series of window messages and gathers it in the target table.
 * The begin message resets the counters; each data block is then tried as a cell and, failing
 * that, as a drawing object. Cells collect in pendingRow_ and move to the table once a row's worth
 * of records has been counted, while drawing objects go there directly. The end message posts the
 * cancel or the finish message to this same window, and from then on transferPosted_ blocks a new
 * begin.
 */
#include "src/exchange/signal_dialog.h"

#include "platform/classlib/dialog_template.h"
#include "platform/ustation/native_window.h"
#include "platform/ustation/output.h"
#include "src/exchange/cell_record.h"
#include "src/exchange/environment.h"
#include "src/exchange/shape_record.h"
#include "src/model/command_state.h"
#include "src/model/options_registry.h"
#include "src/model/shape.h"

#include <algorithm>

namespace {

// A row never holds more cells than a sheet has columns.
constexpr std::int32_t kSheetColumns = 16384;

void registerSignalDlgTemplate() {
  // The initialiser of the static runs once, so further dialogs do not register the template
  // again.
  static const bool registered = [] {
    classlib::RegisterDialogTemplate({.name = kSignalDlgTemplate,
                                      .caption = kSignalWindowCaption,
                                      .style = classlib::WS_POPUP | classlib::WS_CAPTION |
                                               classlib::WS_SYSMENU | classlib::DS_MODALFRAME,
                                      .x = 0,
                                      .y = 0,
                                      .width = 126,
                                      .height = 103,
                                      .fontName = "MS Sans Serif",
                                      .fontSize = 8,
                                      .controls = {}});
    return true;
  }();
  (void)registered;
}

// Brings the host's main window back for the user, whatever the end message asks.
void restoreMainWindow() {
  const win::HWND main = mdlNativeWindow_getMainHandle(0);
  // Only a minimised window is restored, because SW_RESTORE would also take a maximised one back
  // to its normal size.
  if (win::IsIconic(main))
    win::ShowWindow(main, win::SW_RESTORE);
  win::SetForegroundWindow(main);
}

} // namespace

CSignalDlg::CSignalDlg() : CDialog(kSignalDlgTemplate) { registerSignalDlgTemplate(); }

// Drops this object's reference only; telling Excel to quit is the work of OnDestroy.
CSignalDlg::~CSignalDlg() {
  pendingRow_.cells.clear();
  excel_.reset();
}

bool CSignalDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return true;
}

const classlib::MessageMap &CSignalDlg::GetMessageMap() const {
  static const classlib::MessageMap map{
      &CDialog::GetMessageMap(),
      {classlib::onMessage(kMsgBeginTransfer, &CSignalDlg::OnBeginTransfer),
       classlib::onCopyData(&CSignalDlg::OnCopyData),
       classlib::onMessage(kMsgEndTransfer, &CSignalDlg::OnEndTransfer),
       classlib::onMessage(kMsgOutputToDgn, &CSignalDlg::OnOutputToDgn),
       classlib::onMessage(kMsgCancelTransfer, &CSignalDlg::OnCancelTransfer),
       classlib::onDestroy(&CSignalDlg::OnDestroy)}};
  return map;
}

win::LRESULT CSignalDlg::OnBeginTransfer(win::WPARAM, win::LPARAM lParam) {
  // Once finish or cancel is on its way, the table belongs to the drawing or the reset.
  if (transferPosted_)
    return 0;
  // With 3 here, every third cell record closes a row; with 0 or less, each record does.
  recordsPerRow_ = static_cast<std::int32_t>(lParam);
  receiving_ = true;
  doneFlags_ = 0;
  received_ = 0;
  cellRecords_ = 0;
  unusableRecordReported_ = false;
  unusableShapeReported_ = false;
  tooManyRecordsReported_ = false;
  pendingRow_.cells.clear();
  pendingRow_.cells.shrink_to_fit();
  ReadOptions();
  return 0;
}

// The answer is false whether a record was taken or dropped, so it tells the sender nothing.
bool CSignalDlg::OnCopyData(win::HWND, std::span<const std::byte> data) {
  if (!receiving_ || targetTable_ == nullptr)
    return false;
  if (const std::optional<xlscellinfo> record = DecodeCellRecord(data)) {
    // Counts every decoded cell record, even one that yields no cell. Record 250,000 is still
    // taken; the next one is dropped before it can count towards a row.
    if (cellRecords_ == kMaxCellRecords) {
      ReportOnce(tooManyRecordsReported_,
                 "The range holds more than 250,000 cells; the cells past them were left out.");
      return false;
    }
    ++cellRecords_;
    ReceiveCellRecord(*record);
  } else if (const std::optional<xlsshapeinfo> shapeRecord = DecodeShapeRecord(data)) {
    ReceiveShapeRecord(*shapeRecord);
  }
  return false;
}

void CSignalDlg::ReceiveCellRecord(const xlscellinfo &record) {
  // A record without an address adds no cell but still counts below, as does an unusable one;
  // otherwise the cells after it would slip into the wrong row. Five records with two such give a
  // row of three cells.
  if (!record.address.empty()) {
    if (!record.hasFiniteNumbers() || CurrentSetup == nullptr) {
      ReportOnce(unusableRecordReported_,
                 "A cell record from Excel could not be used and was left out.");
    } else {
      // Reserves once per row. The count comes from a message, so the clamp keeps a wild value
      // from asking for huge memory.
      if (pendingRow_.cells.empty())
        pendingRow_.cells.reserve(
            static_cast<std::size_t>(std::clamp(recordsPerRow_, 1, kSheetColumns)));
      FillCell(pendingRow_.cells.emplace_back(), record);
    }
  }
  ++received_;
  if (received_ < recordsPerRow_)
    return;
  // A row without a single cell is not added. The range and sheet name come from the record that
  // completes the row.
  if (!pendingRow_.cells.empty()) {
    targetTable_->rows.push_back(std::move(pendingRow_));
    // A moved-from row has no defined content, so the next one starts from a fresh object.
    pendingRow_ = CGridmarqRow();
    targetTable_->rangeAddress = record.rangeAddress;
    targetTable_->worksheetName = record.worksheetName;
  }
  received_ = 0;
}

// The caller passes the flag, so each kind of message is shown once per transfer; the begin
// message clears them.
void CSignalDlg::ReportOnce(bool &reported, const char *message) {
  if (reported)
    return;
  reported = true;
  mdlOutput_message(message);
}

// Drawing objects never count towards the rows.
void CSignalDlg::ReceiveShapeRecord(const xlsshapeinfo &record) {
  if (!record.isUsable()) {
    ReportOnce(unusableShapeReported_,
               "A drawing object from Excel could not be used and was left out.");
    return;
  }
  std::unique_ptr<CGmShape> shape;
  CreateShape(shape, record);
  if (shape)
    targetTable_->shapes.push_back(std::move(shape));
}

win::LRESULT CSignalDlg::OnEndTransfer(win::WPARAM wParam, win::LPARAM lParam) {
  receiving_ = false;
  // A row still incomplete now is not added to the table.
  received_ = 0;
  restoreMainWindow();
  if (doneFlags_ != 0 || targetTable_ == nullptr)
    return 0;
  // Only the low byte counts: 0x103 gives 3, both bits, and cancel wins because it is tested
  // first. Posting lets this handler return before Excel is closed or the environment reset.
  doneFlags_ = static_cast<std::uint8_t>(lParam & 0xFF);
  if ((doneFlags_ & kTransferCancel) != 0)
    transferPosted_ = PostMessage(kMsgCancelTransfer, wParam, lParam);
  else if (!noFinish_ && (doneFlags_ & kTransferFinish) != 0)
    transferPosted_ = PostMessage(kMsgOutputToDgn, wParam, lParam);
  return 0;
}

win::LRESULT CSignalDlg::OnCancelTransfer(win::WPARAM, win::LPARAM) {
  // The reset destroys this window, so no member may be touched after it.
  ResetEnvironment();
  return 0;
}

void CSignalDlg::OnDestroy() {
  CDialog::OnDestroy();
  if (!excel_)
    return;
  try {
    // Without this, Excel could hold up the quit with a question about unsaved workbooks. After a
    // finish it has been told to quit before, and a failure here is ignored.
    excel_->SetDisplayAlerts(false);
    excel_->Quit();
  } catch (const office::AutomationError &) {
    // Excel is gone already: nothing is left to quit.
  }
}
