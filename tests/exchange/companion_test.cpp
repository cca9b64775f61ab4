// The companion add-in as Excel loads it from the current user's add-in entry, sending corpus
// workbooks into the receiver window of a run.

#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/office/excel_user.h"
#include "platform/win/com_class_table.h"
#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"
#include "platform/win/registry_values.h"
#include "platform/win/text.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/table.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>

namespace exchangetest {
namespace {

namespace fs = std::filesystem;
using office::ExcelUser;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The last part of this path is the ProgID "Gridmarq.GridmarqXlV8", which the failed-load test
// registers under the same name. LoadBehavior under this key is the value that setLoadBehavior and
// loadBehavior write and read.
constexpr const char *kAddinEntry =
    "Software\\Microsoft\\Office\\Excel\\Addins\\Gridmarq.GridmarqXlV8";
// Compared as a whole entry of the "excel" log, not as a substring. If the wording drifts, the
// test for a failed load breaks, while the test that expects its absence would go on passing
// without checking anything.
constexpr const char *kNotLoaded =
    "Not loaded. A runtime error occurred during the loading of the COM Add-in.";
constexpr const char *kProductKey = "Software\\Quandrel\\QuandrelV8\\Gridmarq";
constexpr const char *kCurrentOptionsKey =
    "Software\\Quandrel\\QuandrelV8\\Gridmarq\\CurrentOptions";

// The conversion result is dereferenced without a check, so the corpus folder must have a Windows
// path under the platform root in use.
std::string corpusWorkbook(const std::string &name) {
  return *win::toWindowsPath(fs::path(GRIDMARQ_CORPUS_DIR) / name);
}

// Searches again on each call, so the same expression serves before a load, after it and after
// Excel has quit. A handle kept in a variable could not show that the window is gone.
win::HWND companionWindow() { return win::FindWindowA("", kCompanionWindowCaption); }

std::vector<std::string> shown(const char *kind) {
  return win::ObservableLog::instance().textsOf(kind);
}

// Excel is started by each test when its registry state is ready, not by the fixture. A test that
// quits Excel itself must also reset excel_, otherwise the destructor calls Quit on it a second
// time.
class CompanionTest : public ExchangeTest {
protected:
  // EXPECT and not ASSERT, because a fatal assertion returns from the function and a constructor
  // does not allow that form of return.
  CompanionTest() { EXPECT_TRUE(office::installExcel()); }
  ~CompanionTest() override {
    if (excel_)
      excel_->Quit();
  }

  // A create run set up (which registers the companion and writes its add-in entry), then Excel.
  win::HWND startCreateRun() {
    // The run comes first because the add-in entry has to exist when Excel starts; an Excel
    // started without it loads no companion.
    const win::HWND receiver = setUpCreateRun();
    startExcel();
    return receiver;
  }

  // The fatal assertions here leave this helper only. The calling test goes on after a failure,
  // and would then use a null excel_.
  void startExcel() {
    win::CLSID clsid;
    ASSERT_EQ(win::CLSIDFromProgID("Excel.Application", clsid), win::S_OK);
    // The status of the creation is not kept; the check on the object below is what notices a
    // failed start.
    excel_ = win::CoCreateInstance<office::_Application>(clsid).object;
    ASSERT_TRUE(excel_);
    // Visibility matters to the refusal tests: the message boxes they read appear while Excel is
    // visible, and the update test hides it again to show that none do.
    excel_->SetVisible(true);
  }

  // Opens the workbook, selects the reference and presses Send.
  void send(const std::string &workbook, const std::string &reference) {
    // The order is fixed: the selection applies to the workbook just opened, and Send acts on the
    // selection of that moment.
    ASSERT_TRUE(ExcelUser::openWorkbook(corpusWorkbook(workbook)));
    ASSERT_TRUE(ExcelUser::select(reference));
    ASSERT_TRUE(ExcelUser::press("Send"));
  }

  static void setLoadBehavior(win::DWORD value) {
    ASSERT_TRUE(win::writeDwordValue(win::HKEY_CURRENT_USER, kAddinEntry, "LoadBehavior", value));
  }
  // An empty optional compares unequal to every number, so an absent value fails the checks
  // instead of passing as zero.
  static std::optional<win::DWORD> loadBehavior() {
    return win::readDwordValue(win::HKEY_CURRENT_USER, kAddinEntry, "LoadBehavior");
  }

  std::shared_ptr<office::_Application> excel_;
};

TEST_F(CompanionTest, ExcelLoadsTheCompanionFromTheUsersAddinEntry) {
  startCreateRun();
  EXPECT_NE(companionWindow(), nullptr);
  EXPECT_THAT(ExcelUser::buttons(), ElementsAre("Send", "Cancel"));
  EXPECT_EQ(loadBehavior(), 3u);
  // Quit and reset go together, as the window and both buttons have to disappear with the
  // application. Resetting also keeps the destructor from quitting it again.
  excel_->Quit();
  excel_.reset();
  EXPECT_EQ(companionWindow(), nullptr);
  EXPECT_THAT(ExcelUser::buttons(), IsEmpty());
}

// No run is set up here, so no entry is written. The press returns false only because the button
// does not exist; a press that the companion refuses still returns true.
TEST_F(CompanionTest, WithoutTheEntryNothingLoadsAndSendIsReported) {
  startExcel();
  EXPECT_EQ(companionWindow(), nullptr);
  EXPECT_FALSE(ExcelUser::press("Send"));
  EXPECT_THAT(shown("excel"), testing::Contains("No button \"Send\" in Excel."));
}

TEST_F(CompanionTest, AnEntryNotLoadedAtStartIsLeftAlone) {
  setUpCreateRun();
  // Has to stand between the two calls around it: the set up writes the entry, and Excel reads it
  // while starting.
  setLoadBehavior(2);
  startExcel();
  EXPECT_EQ(companionWindow(), nullptr);
  // A missing window alone would also fit a failed load. The absence of the report is what shows
  // that the load was not attempted.
  EXPECT_THAT(shown("excel"), testing::Not(testing::Contains(kNotLoaded)));
}

// Each way the load fails, on a machine of its own: reported as Excel does, the entry set to 2,
// no window.
TEST_F(CompanionTest, AFailedLoadIsReportedAndTurnsTheEntryOff) {
  struct Case {
    const char *progId;
    std::string server; // empty: the ProgID names no class
  };
  const Case cases[] = {
      {"Unknown.Addin", ""},
      {"Gridmarq.GridmarqXlV8", "Z:\\no\\such\\GridmarqXlV8.dll"},
      {"Gridmarq.GridmarqXlV8", *win::toWindowsPath(NO_REGISTER_MODULE)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.server);
    // A new root for each pass keeps the registrations of one case from reaching the next. It is
    // declared inside the loop, so Excel must be quit before the end of the body, while this root
    // still exists.
    testsupport::ScopedPlatformRoot machine;
    // The fixture's constructor installed Excel before this root was made, so the new machine
    // needs its own installation.
    ASSERT_TRUE(office::installExcel());
    const std::string entry =
        std::string("Software\\Microsoft\\Office\\Excel\\Addins\\") + c.progId;
    // Starting from 3 gives the later check its meaning: reading 2 afterwards proves that the
    // failed load changed the value.
    ASSERT_TRUE(win::writeDwordValue(win::HKEY_CURRENT_USER, entry, "LoadBehavior", 3));
    // The three cases fail at different steps: the ProgID has no class, the class names a file
    // that does not exist, or the module is there but is the one named by NO_REGISTER_MODULE.
    if (!c.server.empty()) {
      ASSERT_TRUE(
          win::registerClassKeys(*win::CLSIDFromString(kCompanionClassId), c.progId, c.server));
    }
    startExcel();
    EXPECT_EQ(companionWindow(), nullptr);
    EXPECT_THAT(shown("excel"), testing::Contains(kNotLoaded));
    EXPECT_EQ(win::readDwordValue(win::HKEY_CURRENT_USER, entry, "LoadBehavior"), 2u);
    excel_->Quit();
    excel_.reset();
  }
}

// What the table must hold for the selected block: one row per shown row, one cell per shown
// column, each as Excel's object model gives it.
void expectObjectModelCells(office::_Application &excel, const CGridmarq &table,
                            const std::string &address) {
  const auto sheet = excel.GetActiveSheet();
  const auto block = sheet->GetRange(address);
  // Item counts from 1 relative to its range, so starting from A1 lets sheet row and column
  // numbers be used directly, wherever the block begins.
  const auto origin = sheet->GetRange(std::string("A1"));
  // Counts shown rows, while r counts all rows of the block. With the second of three rows hidden,
  // r = 2 is compared with table row 1.
  std::size_t row = 0;
  for (std::int32_t r = 0; r < block->GetRows()->GetCount(); ++r) {
    const std::int32_t sheetRow = block->GetRow() + r;
    // A hidden row reports height 0. It is skipped without advancing row, since the table holds
    // nothing for it.
    if (origin->Item(sheetRow, 1)->GetHeight() == 0)
      continue;
    // Guards the indexing below and catches a table with too few rows; the count after the loop
    // catches one with too many. The cells of a row are checked in the same two steps.
    ASSERT_LT(row, table.rows.size());
    std::size_t cell = 0;
    for (std::int32_t c = 0; c < block->GetColumns()->GetCount(); ++c) {
      const auto expected = origin->Item(sheetRow, block->GetColumn() + c);
      if (expected->GetWidth() == 0)
        continue;
      ASSERT_LT(cell, table.rows[row].cells.size());
      const CGmCell &got = table.rows[row].cells[cell++];
      SCOPED_TRACE(expected->GetAddress());
      EXPECT_EQ(got.GetAddress(), expected->GetAddress());
      // For a cell outside any merge, Excel gives the cell itself as its merge area, so the
      // comparison also holds for plain cells.
      EXPECT_EQ(got.GetMergeArea(), expected->GetMergeArea()->GetAddress());
      const std::u16string text = win::ansiToWide(expected->GetText());
      // The stored text has one leading character before the content, which is stepped over here.
      // A null text counts as empty, equal to the text of an empty cell.
      EXPECT_EQ(got.GetText() ? std::u16string(got.GetText() + 1) : std::u16string(), text);
      EXPECT_EQ(got.GetAuxText2(), expected->GetNumberFormat());
      EXPECT_DOUBLE_EQ(got.GetLeft(), expected->GetLeft());
      EXPECT_DOUBLE_EQ(got.GetTop(), expected->GetTop());
      EXPECT_DOUBLE_EQ(got.GetWidth(), expected->GetWidth());
      EXPECT_DOUBLE_EQ(got.GetMergeHeight(), expected->GetMergeArea()->GetHeight());
      EXPECT_EQ(got.GetFont()->name, expected->GetFont()->GetName());
      EXPECT_EQ(got.GetFont()->bold != 0, expected->GetFont()->GetBold());
      EXPECT_EQ(got.GetHorizontalAlignment(), expected->GetHorizontalAlignment());
    }
    EXPECT_EQ(cell, table.rows[row].cells.size());
    ++row;
  }
  EXPECT_EQ(row, table.rows.size());
}

TEST_F(CompanionTest, SendFillsTheReceiversTableWithTheObjectModelsCells) {
  struct Case {
    const char *workbook;
    const char *reference;
  };
  const Case cases[] = {
      {"excel-made/format01.xlsx", "A1:C4"},      {"excel-made/format11.xlsx", "A1:D6"},
      {"excel-made/format15.xlsx", "A1:B3"},      {"excel-made/format20.xlsx", "A1:C3"},
      {"excel-made/merge_range01.xlsx", "A1:F6"}, {"excel-made/merge_range05.xlsx", "A1:G12"},
      {"excel-made/outline02.xlsx", "A1:B12"},    {"excel-made/set_column06.xlsx", "A1:H13"},
      {"excel-made/set_row03.xlsx", "A1:A22"},    {"real-world/WidthsAndHeights.xlsx", "A1:E8"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.workbook);
    // Each case gets its own run and its own Excel, so CurrentTable cannot hold rows from the
    // workbook before.
    const win::HWND receiver = startCreateRun();
    send(c.workbook, c.reference);
    // Excel turns the reference into the absolute form that the table stores: "A1:C4" becomes
    // "$A$1:$C$4".
    const auto address = excel_->GetActiveSheet()->GetRange(std::string(c.reference))->GetAddress();
    expectObjectModelCells(*excel_, CurrentTable, address);
    EXPECT_EQ(CurrentTable.rangeAddress, address);
    EXPECT_EQ(CurrentTable.worksheetName, excel_->GetActiveSheet()->GetName());
    // One message is left in the queue after a completed send. The cells themselves are already in
    // the table by then, as the checks above read them without pumping messages.
    EXPECT_THAT(queuedFor(receiver), ElementsAre(0x46A));
    excel_->Quit();
    excel_.reset();
    ResetEnvironment();
  }
}

// A few thousand cells of texts, numbers under several formats, merged areas and wrapped texts:
// every cell arrives in order as the object model gives it, however far the reading runs ahead
// of the receiver.
TEST_F(CompanionTest, ALargeSendArrivesCellByCellInOrder) {
  // 80 by 40 gives 3200 cells, and column 40 is AN, so the selection and the expected address
  // below must change together with these numbers.
  constexpr int kRows = 80, kColumns = 40;
  const fs::path host = root.folder() / "large.xlsx";
  lxw_workbook *workbook = workbook_new(host.string().c_str());
  lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Data");
  lxw_format *money = workbook_add_format(workbook);
  format_set_num_format(money, "#,##0.00;[Red]-#,##0.00");
  lxw_format *percent = workbook_add_format(workbook);
  format_set_num_format(percent, "0.0%");
  lxw_format *date = workbook_add_format(workbook);
  format_set_num_format(date, "yyyy-mm-dd");
  lxw_format *wrapped = workbook_add_format(workbook);
  format_set_text_wrap(wrapped);
  format_set_bold(wrapped);
  lxw_format *formats[] = {nullptr, money, percent, date};
  for (int row = 0; row < kRows; ++row) {
    const auto r = static_cast<lxw_row_t>(row);
    for (int column = 0; column < kColumns; ++column) {
      const auto c = static_cast<lxw_col_t>(column);
      const int i = row * kColumns + column;
      if (column % 5 == 0)
        worksheet_write_string(sheet, r, c, ("Item " + std::to_string(i) + " of the list").c_str(),
                               wrapped);
      else
        worksheet_write_number(sheet, r, c, i * 37.25 - 900, formats[i % 4]);
    }
    // Rows 3, 10 and so on up to 73 get B:D merged. This comes after the column loop because a
    // later write would replace the merged text in column B with a number.
    if (row % 7 == 3)
      worksheet_merge_range(sheet, r, 1, r, 3, "Merged", nullptr);
  }
  // Closing writes the file and frees the workbook with its sheets and formats, so none of those
  // pointers may be used from here on.
  ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

  startCreateRun();
  ASSERT_TRUE(ExcelUser::openWorkbook(*win::toWindowsPath(host)));
  ASSERT_TRUE(ExcelUser::select("A1:AN80"));
  ASSERT_TRUE(ExcelUser::press("Send"));
  ASSERT_EQ(CurrentTable.rows.size(), static_cast<std::size_t>(kRows));
  expectObjectModelCells(*excel_, CurrentTable, "$A$1:$AN$80");
}

TEST_F(CompanionTest, ADefinedNameIsSelectedAsTheNameBoxDoesAndNamedInAnEdit) {
  setUpCreateRun();
  startExcel();
  ASSERT_TRUE(ExcelUser::openWorkbook(corpusWorkbook("excel-made/defined_name02.xlsx")));
  ASSERT_TRUE(ExcelUser::select("Sales"));
  ASSERT_TRUE(ExcelUser::press("Send"));
  // Without UseRangeName the name is only a way to select: the table receives the address behind
  // it, ten rows on the sheet the name refers to.
  EXPECT_EQ(CurrentTable.rangeAddress, "$G$1:$H$10");
  EXPECT_EQ(CurrentTable.worksheetName, "sheet One");
  EXPECT_EQ(CurrentTable.rows.size(), 10u);

  // In an edit that asks for it, the range field is the name.
  ResetEnvironment();
  // Excel stays open with the same selection; only the run changes. The option is written while no
  // run is active, so that the edit started below finds it.
  ASSERT_TRUE(win::writeDwordValue(win::HKEY_CURRENT_USER, kCurrentOptionsKey, "UseRangeName", 1));
  FuncState = kFuncEdit;
  CurrentSetup = &CurrentTable.options;
  ASSERT_EQ(InitEnvironment(&CurrentTable), 1);
  ASSERT_TRUE(ExcelUser::press("Send"));
  EXPECT_EQ(CurrentTable.rangeAddress, "Sales");
  // A create takes the address whatever CurrentOptions holds.
  ResetEnvironment();
  setUpCreateRun();
  ASSERT_TRUE(ExcelUser::press("Send"));
  EXPECT_EQ(CurrentTable.rangeAddress, "$G$1:$H$10");
}

TEST_F(CompanionTest, OnlyThePrintAreaIsSentWhenTheOptionsSaySo) {
  // Written before the run is set up, so the option is already in force when the companion loads.
  ASSERT_TRUE(win::writeDwordValue(win::HKEY_CURRENT_USER, kProductKey, "OnlyPrintArea", 1));
  startCreateRun();
  send("excel-made/print_area02.xlsx", "A1:H2");
  // Row 2 lies outside $A$1:$G$1; column H goes as an empty address.
  ASSERT_EQ(CurrentTable.rows.size(), 1u);
  ASSERT_EQ(CurrentTable.rows[0].cells.size(), 7u);
  EXPECT_EQ(CurrentTable.rows[0].cells[6].GetAddress(), "$G$1");
  // The range field keeps the whole selection, although only the seven cells inside the print area
  // arrived.
  EXPECT_EQ(CurrentTable.rangeAddress, "$A$1:$H$2");
}

TEST_F(CompanionTest, WholeColumnsAreCutToTheUsedRange) {
  startCreateRun();
  send("excel-made/outline02.xlsx", "A:B");
  // The selection names no rows; the last row, 12, comes from the used range of the sheet.
  EXPECT_EQ(CurrentTable.rangeAddress, "$A$1:$B$12");
}

TEST_F(CompanionTest, CancelEndsTheExchangeWithTheCancelBitAlone) {
  const win::HWND receiver = startCreateRun();
  ASSERT_TRUE(ExcelUser::press("Cancel"));
  EXPECT_THAT(queuedFor(receiver), ElementsAre(0x46C));
  EXPECT_TRUE(CurrentTable.rows.empty());
}

TEST_F(CompanionTest, RefusalsAreToldAndSendNothing) {
  // 26 columns by 10000 rows make 260000 cells. The number in the text shows that the selection is
  // counted as given here, not first cut to the used range as whole columns are.
  const std::string tooLarge = "The selection has 260000 cells; Gridmarq sends at most 250000.";
  startCreateRun();
  // No workbook is open yet, which is what produces the first of the four messages.
  ASSERT_TRUE(ExcelUser::press("Send"));
  ASSERT_TRUE(ExcelUser::openWorkbook(corpusWorkbook("excel-made/set_row03.xlsx")));
  ASSERT_TRUE(ExcelUser::select("A1:Z10000"));
  ASSERT_TRUE(ExcelUser::press("Send"));
  ASSERT_TRUE(ExcelUser::select("A21:C21")); // a hidden row
  ASSERT_TRUE(ExcelUser::press("Send"));
  // Ends the run while Excel and its buttons stay, so the last press finds no receiver.
  ResetEnvironment();
  ASSERT_TRUE(ExcelUser::press("Send"));
  // The match is exact in order and number: one box for each press, in the sequence above.
  EXPECT_THAT(shown("excelMessageBox"),
              ElementsAre("Select a range on a worksheet first.", tooLarge,
                          "Nothing in the selection can be sent to Gridmarq.",
                          "Gridmarq is not waiting for a range: start a table command first."));
  EXPECT_TRUE(CurrentTable.rows.empty());
}

// The update's request: the table is filled when SendMessageA returns; each failure its code.
TEST_F(CompanionTest, TheUpdateRequestAnswersWhenTheTableIsFilled) {
  setUpUpdateRun();
  startExcel();
  excel_->SetVisible(false);
  CGridmarq table;
  CurrentSetup = &table.options;
  // Sends the cells into the local table instead of CurrentTable. The target must be set before
  // the first request.
  SignalWindow->SetTargetTable(&table);
  // The return value is the answer: 0 filled, 1 no sheet, 2 too many cells, 3 no run, 4 nothing to
  // send. The last argument chooses the selection (1) or the used range (0).
  EXPECT_EQ(win::SendMessageA(companionWindow(), 0x468, 0, 1), 1); // no sheet
  ASSERT_TRUE(ExcelUser::openWorkbook(corpusWorkbook("excel-made/set_row03.xlsx")));
  ASSERT_TRUE(ExcelUser::select("A1:Z10000"));
  EXPECT_EQ(win::SendMessageA(companionWindow(), 0x468, 0, 1), 2);
  ASSERT_TRUE(ExcelUser::select("A21"));
  EXPECT_EQ(win::SendMessageA(companionWindow(), 0x468, 0, 1), 4);
  ASSERT_TRUE(ExcelUser::select("A3:A4"));
  EXPECT_EQ(win::SendMessageA(companionWindow(), 0x468, 0, 1), 0);
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rangeAddress, "$A$3:$A$4");
  EXPECT_EQ(win::SendMessageA(companionWindow(), 0x468, 0, 0), 0); // the used range
  EXPECT_EQ(table.rangeAddress, excel_->GetActiveSheet()->GetUsedRange()->GetAddress());
  // Unlike Send, which leaves a message for the receiver, the request is answered wholly by its
  // return value.
  EXPECT_TRUE(win::QueuedMessages().empty());
  ResetEnvironment();
  EXPECT_EQ(win::SendMessageA(companionWindow(), 0x468, 0, 1), 3);
  // A hidden Excel shows no box.
  EXPECT_THAT(shown("excelMessageBox"), IsEmpty());
}

} // namespace
} // namespace exchangetest
