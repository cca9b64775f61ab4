#pragma once

// The hidden receiver window of a table run: the companion add-in sends it a begin message, one
// WM_COPYDATA record per cell and per drawing object, and an end message; it fills its target
// table row by row and posts itself the finish or the cancel message.

#include "platform/classlib/dialog.h"
#include "platform/office/excel_interfaces.h"
#include "platform/ustation/element.h"
#include "platform/win/com_class_table.h"
#include "src/model/table.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct xlscellinfo;
struct xlslinkinfo;
struct xlsshapeinfo;
class CGmShape;

// Messages of the exchange with the companion.
inline constexpr win::UINT kMsgBeginTransfer = 0x465;
inline constexpr win::UINT kMsgEndTransfer = 0x466;
inline constexpr win::UINT kMsgUpdateRequest = 0x468;
inline constexpr win::UINT kMsgOutputToDgn = 0x46A;
inline constexpr win::UINT kMsgCancelTransfer = 0x46C;

// Bits of the end message's lParam.
inline constexpr std::uint8_t kTransferFinish = 1;
inline constexpr std::uint8_t kTransferCancel = 2;

// Cell records one transfer may hold, as many as the companion sends at most; later ones are
// left out.
inline constexpr std::int32_t kMaxCellRecords = 250000;

// Captions by which the two sides find each other's windows, and the receiver's template.
inline constexpr const char *kSignalWindowCaption = "2815DA81-AD05-4739-A2AA-3929B1E3CF56";
inline constexpr const char *kCompanionWindowCaption = "EE31D9CE-5075-4dd4-B3B9-431D727FADD0";
inline constexpr const char *kSignalDlgTemplate = "791C39EC-151E-4204-92CE-2D6982A88692";

// A new instance of the "Excel.Application" class, or the creation's status code.
win::ComResult<office::_Application> CreateExcelApplication();
// Before Excel 9.0, opens the install folder's start-up workbook when the file is there.
void OpenStartupWorkbook(office::_Application &excel);

class CSignalDlg : public classlib::CDialog {
public:
  CSignalDlg();
  // Frees the pending row and releases the Excel application object.
  ~CSignalDlg() override;

  bool OnInitDialog() override;

  // The table the records fill; not owned. Null: records are dropped.
  void SetTargetTable(CGridmarq *table) { targetTable_ = table; }
  CGridmarq *GetTargetTable() const { return targetTable_; }
  // Suppresses the finish message (runs without a target table of their own).
  void SetNoFinish() { noFinish_ = true; }
  bool IsCancelRequested() const { return (doneFlags_ & kTransferCancel) != 0; }

  // The Excel instance of the run, quit when the window is destroyed.
  void SetExcelApplication(std::shared_ptr<office::_Application> excel) {
    excel_ = std::move(excel);
  }
  const std::shared_ptr<office::_Application> &GetExcelApplication() const { return excel_; }

  // Starts this run's Excel, visible, with the link's workbook at its sheet and range, or a new
  // workbook without a link. 1 when Excel runs; 0 when it could not start or open (the
  // environment is then reset).
  int StartExcel(const xlslinkinfo *link);
  // The element ID of the table an edit replaces, as it was located.
  void SetEditedElementId(ElementId id) { editedElementId_ = id; }

  // One cell of the table model from one record; reads the current options.
  void FillCell(CGmCell &cell, const xlscellinfo &record) const;
  // At most one drawing object from one record (null for kinds not drawn); the texts of
  // rectangles, rounded rectangles, text boxes and ovals go to the target table's shape texts.
  void CreateShape(std::unique_ptr<CGmShape> &shape, const xlsshapeinfo &record);
  // 1 and the cell filled from the record's text in the given box; 0 without a text.
  int FillShapeTextCell(CGmCell &cell, const xlsshapeinfo &record, double left, double top,
                        double width, double height) const;

protected:
  const classlib::MessageMap &GetMessageMap() const override;

private:
  win::LRESULT OnBeginTransfer(win::WPARAM wParam, win::LPARAM lParam);
  bool OnCopyData(win::HWND sender, std::span<const std::byte> data);
  win::LRESULT OnEndTransfer(win::WPARAM wParam, win::LPARAM lParam);
  win::LRESULT OnCancelTransfer(win::WPARAM wParam, win::LPARAM lParam);
  // The finish: closes Excel and builds the table (an edit replaces the old one).
  win::LRESULT OnOutputToDgn(win::WPARAM wParam, win::LPARAM lParam);
  void BuildCreatedTable(MSElement &header);
  void ReplaceEditedTable(MSElement &header);
  void OnDestroy();

  void ReceiveCellRecord(const xlscellinfo &record);
  void ReceiveShapeRecord(const xlsshapeinfo &record);
  static void ReportOnce(bool &reported, const char *message);

  std::uint8_t doneFlags_ = 0;
  CGridmarq *targetTable_ = nullptr;
  std::shared_ptr<office::_Application> excel_;
  ElementId editedElementId_ = 0;
  CGridmarqRow pendingRow_;
  std::int32_t recordsPerRow_ = 0;
  std::int32_t received_ = 0;
  std::int32_t cellRecords_ = 0; // in this transfer
  bool receiving_ = false;
  bool noFinish_ = false;
  bool transferPosted_ = false;
  bool unusableRecordReported_ = false;
  bool unusableShapeReported_ = false;
  bool tooManyRecordsReported_ = false;
};
