// Excel automation utilities against the stand-in Excel, on workbooks made with libxlsxwriter.

#include "src/exchange/excel_utils.h"

#include "platform/office/excel_objects.h"
#include "platform/office/excel_registration.h"
#include "platform/win/com_class_table.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>

namespace exchangetest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> logged(const std::string &kind) {
  std::vector<std::string> texts;
  for (const auto &entry : win::ObservableLog::instance().entries())
    if (entry.kind == kind)
      texts.push_back(entry.text);
  return texts;
}

std::vector<std::string> messageBoxes() { return logged("afxMessageBox"); }

// The box of a status code without a system text.
bool isFallbackLine(const std::string &text, const std::string &hexCode) {
  return text.starts_with("\nsrc/exchange/excel_utils.cpp(") &&
         text.ends_with("): OLE Execption caught: SCODE = " + hexCode);
}

// One box for each failed Excel call, all of E_UNEXPECTED.
void expectUnexpectedBoxes(std::size_t count) {
  const auto boxes = messageBoxes();
  ASSERT_EQ(boxes.size(), count);
  for (const std::string &box : boxes)
    EXPECT_TRUE(isFallbackLine(box, "8000ffff")) << box;
}

const std::string kAlreadyOpen =
    "A document with the name 'book.xlsx' is already open. You cannot open two documents with "
    "the same name, even if the documents are in different folders.\nTo open the second "
    "document, either close the document that's currently open, or rename one of the "
    "documents.";

class ExcelUtilsTest : public testing::Test {
protected:
  void SetUp() override {
    drive_ = root_.mapDrive('D');
    ASSERT_TRUE(office::installExcel());
  }
  void TearDown() override { ExcelUtils::ReleaseExcel(); }

  // D:\<folder>\<name> with the sheets "Data" (A1 "Title", B2 42) and "Hidden" (hidden).
  std::string writeBook(const std::string &folder, const std::string &name) {
    fs::create_directories(drive_ / folder);
    const std::string host = (drive_ / folder / name).string();
    lxw_workbook *workbook = workbook_new(host.c_str());
    lxw_worksheet *data = workbook_add_worksheet(workbook, "Data");
    lxw_worksheet *hidden = workbook_add_worksheet(workbook, "Hidden");
    worksheet_write_string(data, 0, 0, "Title", nullptr);
    worksheet_write_number(data, 1, 1, 42, nullptr);
    worksheet_write_number(hidden, 0, 0, 7, nullptr);
    worksheet_activate(data);
    worksheet_hide(hidden);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return "D:\\" + folder + "\\" + name;
  }

  // A started Excel with the book open and its Data sheet current.
  void openData() {
    ASSERT_TRUE(ExcelUtils::StartExcel(0));
    ASSERT_TRUE(ExcelUtils::OpenAndShowRange(writeBook("plans", "book.xlsx"), "Data", "", 1, 0));
  }

  std::shared_ptr<office::Range> rangeOf(const std::string &address) {
    return ExcelUtils::Worksheet()->GetRange(address);
  }

  testsupport::ScopedPlatformRoot root_;
  fs::path drive_;
};

TEST_F(ExcelUtilsTest, OpenWorkbookReusesByFullNameAndRefusesTheSameFileNameElsewhere) {
  const std::string book = writeBook("plans", "book.xlsx");
  writeBook("other", "book.xlsx");
  const std::string second = writeBook("plans", "second.xlsx");
  ASSERT_TRUE(ExcelUtils::StartExcel(0));
  ASSERT_TRUE(ExcelUtils::OpenWorkbook(book, 1, 0));
  const auto first = ExcelUtils::Workbook();
  ASSERT_TRUE(ExcelUtils::OpenWorkbook(second, 1, 0));
  const auto workbooks = ExcelUtils::Application()->GetWorkbooks();

  struct Case {
    std::string path;
    bool opened;
    std::shared_ptr<office::_Workbook> workbook; // the Workbook object afterwards
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      // Another letter case reuses the workbook, which is not activated.
      {"d:\\PLANS\\Book.XLSX", true, first, {}},
      // The same file elsewhere, or spelled with a dot step, is refused by its name.
      {"D:\\other\\book.xlsx", false, first, {kAlreadyOpen}},
      {"D:\\plans\\..\\plans\\book.xlsx", false, first, {kAlreadyOpen}},
      // An empty path asks Excel nothing.
      {"", false, first, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    win::ObservableLog::instance().clear();
    EXPECT_EQ(ExcelUtils::OpenWorkbook(c.path, 1, 0), c.opened ? 1 : 0);
    EXPECT_EQ(ExcelUtils::Workbook(), c.workbook);
    EXPECT_EQ(messageBoxes(), c.boxes);
    EXPECT_EQ(workbooks->GetCount(), 2);
    EXPECT_EQ(ExcelUtils::Application()->GetActiveWorkbook()->GetName(), "second.xlsx");
  }
}

TEST_F(ExcelUtilsTest, OpenWorkbookWithoutExcelShowsTheAutomationError) {
  EXPECT_FALSE(ExcelUtils::OpenWorkbook(writeBook("plans", "book.xlsx"), 1, 0));
  const auto boxes = messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(isFallbackLine(boxes[0], "80004003")) << boxes[0];
}

TEST_F(ExcelUtilsTest, OpenAndShowRangeLooksForTheSheetInTheWorkbookItOpened) {
  const std::string book = writeBook("plans", "book.xlsx");
  const std::string other = writeBook("plans", "other.xlsx");
  ASSERT_TRUE(ExcelUtils::StartExcel(0));
  struct Case {
    std::string sheet, range;
    bool shown;
    std::string activeBook, selection;
  };
  const Case cases[] = {
      // An empty sheet selects nothing, even with a range.
      {"", "$B$2", true, "other.xlsx", "$A$1"},
      // An unknown sheet fails without a message.
      {"Missing", "$B$2", false, "book.xlsx", "$A$1"},
      {"data", "", true, "book.xlsx", "$A$1"},
      {"DATA", "$B$2:$C$3", true, "book.xlsx", "$B$2:$C$3"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sheet + " " + c.range);
    ASSERT_TRUE(ExcelUtils::OpenWorkbook(book, 1, 0));
    ASSERT_TRUE(ExcelUtils::OpenWorkbook(other, 1, 0));
    win::ObservableLog::instance().clear();
    EXPECT_EQ(ExcelUtils::OpenAndShowRange(book, c.sheet, c.range, 1, 0), c.shown ? 1 : 0);
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{});
    const auto active = ExcelUtils::Application()->GetActiveWorkbook();
    EXPECT_EQ(active->GetName(), c.activeBook);
    EXPECT_EQ(std::dynamic_pointer_cast<office::Range>(ExcelUtils::Application()->GetSelection())
                  ->GetAddress(),
              c.selection);
    ExcelUtils::Application()->GetWorkbooks()->Item("other.xlsx")->Activate();
  }
  EXPECT_FALSE(ExcelUtils::OpenAndShowRange("", "Data", "$A$1", 1, 0));
}

TEST_F(ExcelUtilsTest, ActivateSheetShowsAHiddenSheetAndIgnoresLetterCase) {
  openData();
  EXPECT_FALSE(ExcelUtils::ActivateSheet(""));
  EXPECT_FALSE(ExcelUtils::ActivateSheet("Nowhere"));
  EXPECT_EQ(ExcelUtils::Worksheet()->GetName(), "Data");
  ASSERT_TRUE(ExcelUtils::ActivateSheet("hidden"));
  EXPECT_EQ(ExcelUtils::Worksheet()->GetName(), "Hidden");
  EXPECT_EQ(ExcelUtils::Worksheet()->GetVisible(), office::kXlSheetVisible);
  EXPECT_EQ(ExcelUtils::Application()->GetActiveSheet()->GetName(), "Hidden");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{});
  EXPECT_FALSE(ExcelUtils::ActivateSheetByIndex(0));
  EXPECT_FALSE(ExcelUtils::ActivateSheetByIndex(3));
  ASSERT_TRUE(ExcelUtils::ActivateSheetByIndex(1));
  EXPECT_EQ(ExcelUtils::Application()->GetActiveSheet()->GetName(), "Data");
}

TEST_F(ExcelUtilsTest, GetExcelVersionAttachesARunningExcelOrStartsAndQuitsAHiddenOne) {
  // None running: a hidden instance is started and told to quit.
  EXPECT_EQ(ExcelUtils::GetExcelVersion(), "11.0");
  EXPECT_EQ(logged("excel"), std::vector<std::string>{"Quit"});
  EXPECT_EQ(office::ExcelApplication::latestRunning(), nullptr);

  // Running (listed once visible): attached, neither shown again nor quit.
  win::ObservableLog::instance().clear();
  auto running = office::ExcelApplication::start("12.0");
  running->SetVisible(true);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(ExcelUtils::GetExcelVersion(), "12.0");
  EXPECT_EQ(ExcelUtils::Application(), running);
  EXPECT_EQ(logged("excel"), std::vector<std::string>{});
  running->Quit();
}

TEST_F(ExcelUtilsTest, GetExcelVersionWithoutExcelShowsTheFailedStart) {
  testsupport::ScopedPlatformRoot bare;
  EXPECT_EQ(ExcelUtils::GetExcelVersion(), "");
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"Invalid class string\r\n"});
  EXPECT_EQ(ExcelUtils::Application(), nullptr);
}

TEST_F(ExcelUtilsTest, StartingTwiceReleasesTheFirstInstanceWithoutQuittingIt) {
  ASSERT_TRUE(ExcelUtils::StartExcel(1));
  const auto first = ExcelUtils::Application();
  EXPECT_TRUE(first->GetVisible());
  ASSERT_TRUE(ExcelUtils::StartExcel(0));
  EXPECT_NE(ExcelUtils::Application(), first);
  EXPECT_FALSE(ExcelUtils::Application()->GetVisible());
  EXPECT_EQ(first->GetVersion(), "11.0"); // still running
  // Attaching finds the visible one.
  EXPECT_TRUE(ExcelUtils::AttachRunningExcel(0, nullptr, 1, 0));
  EXPECT_EQ(ExcelUtils::Application(), first);
  EXPECT_EQ(logged("excel"), std::vector<std::string>{"Visible"});
  first->Quit();
  EXPECT_FALSE(ExcelUtils::AttachRunningExcel(0, nullptr, 1, 0));
  EXPECT_EQ(ExcelUtils::Application(), nullptr);
}

TEST_F(ExcelUtilsTest, ReleaseEmptiesTheObjectsAndLeavesExcelRunning) {
  openData();
  const auto excel = ExcelUtils::Application();
  ExcelUtils::ReleaseExcel();
  EXPECT_EQ(ExcelUtils::Application(), nullptr);
  EXPECT_EQ(ExcelUtils::Workbook(), nullptr);
  EXPECT_EQ(ExcelUtils::Worksheet(), nullptr);
  EXPECT_EQ(excel->GetWorkbooks()->GetCount(), 1);
  EXPECT_EQ(excel.use_count(), 1); // the module objects let go
}

TEST_F(ExcelUtilsTest, BuiltinDocPropertyFailsSilentlyWhereExcelHasNoValue) {
  openData();
  office::Variant value;
  EXPECT_TRUE(ExcelUtils::GetDocProperty("Last Save Time", value));
  EXPECT_TRUE(std::holds_alternative<office::VariantDate>(value));
  EXPECT_TRUE(ExcelUtils::GetDocProperty("Author", value));
  EXPECT_FALSE(ExcelUtils::GetDocProperty("No Such Property", value));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(value));

  ASSERT_TRUE(ExcelUtils::AddWorkbook());
  EXPECT_FALSE(ExcelUtils::GetDocProperty("Last Save Time", value));
  const auto before = classlib::OleDateTime::currentTime();
  classlib::OleDateTime saved;
  ExcelUtils::GetLastSaveTime(ExcelUtils::WorkbookObject(ExcelUtils::Workbook()), saved);
  EXPECT_GE(saved.date(), before.date());
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{});
}

TEST_F(ExcelUtilsTest, ShowOleErrorShowsTheSystemTextOrTheFallbackLine) {
  ExcelUtils::ShowOleError(win::REGDB_E_CLASSNOTREG);
  ExcelUtils::ShowOleError(static_cast<win::HRESULT>(0x80041234));
  ExcelUtils::ShowComError(win::E_FAIL);
  const auto boxes = messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Class not registered\r\n");
  EXPECT_TRUE(isFallbackLine(boxes[1], "80041234")) << boxes[1];
}

TEST_F(ExcelUtilsTest, AnExcelThatEndedFailsEachCallWithItsBox) {
  openData();
  std::dynamic_pointer_cast<office::ExcelApplication>(ExcelUtils::Application())->crash();
  win::ObservableLog::instance().clear();
  EXPECT_FALSE(ExcelUtils::ActivateSheet("Data"));
  EXPECT_FALSE(ExcelUtils::SetCellValue(1, 1, 1.0));
  expectUnexpectedBoxes(2);
}

TEST_F(ExcelUtilsTest, ColumnLettersAndNumbersAgreeOnExcelsNames) {
  const struct {
    std::int32_t number;
    std::string letters;
  } names[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {52, "AZ"},
               {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto &name : names) {
    EXPECT_EQ(ExcelUtils::ColumnLetters(name.number), name.letters);
    EXPECT_EQ(ExcelUtils::ColumnNumber(name.letters.c_str()), name.number);
  }
  for (std::int32_t outside : {0, -1, 16385})
    EXPECT_EQ(ExcelUtils::ColumnLetters(outside), "");
  const struct {
    const char *text;
    std::int32_t number;
  } texts[] = {{nullptr, 0}, {"", 0},    {"xfd", 16384}, {"b7", 2}, {"12", 12},
               {"12AB", 12}, {"XFE", 0}, {"AAAA", 0},    {"-3", 0}, {"$A", 0}};
  for (const auto &text : texts)
    EXPECT_EQ(ExcelUtils::ColumnNumber(text.text), text.number) << (text.text ? text.text : "null");
}

TEST_F(ExcelUtilsTest, AddressesAreParsedAndSplitAtTheColon) {
  const struct {
    std::string address;
    bool cell;
    std::int32_t row, column;
    bool valid;
  } cases[] = {
      {"$A$1", true, 1, 1, true},
      {"$ab$12", true, 12, 28, true},
      {"$XFD$1048576", true, 1048576, 16384, true},
      {"A1", false, 0, 0, false},
      {"$1$1", false, 0, 0, false},
      {"$A$0", false, 0, 0, false},
      {"$A$", false, 0, 0, false},
      {"$A$1x", false, 0, 0, false},
      {"$A$1:$C$4", false, 0, 0, true},
      {"$A$1:C4", false, 0, 0, false},
      {"", false, 0, 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.address);
    std::int32_t row = 0, column = 0;
    EXPECT_EQ(ExcelUtils::ParseCellAddress(c.address, row, column), c.cell ? 1 : 0);
    if (c.cell) {
      EXPECT_EQ(row, c.row);
      EXPECT_EQ(column, c.column);
    }
    EXPECT_EQ(ExcelUtils::IsValidReference(c.address), c.valid ? 1 : 0);
  }
  const struct {
    std::string range, first, last;
  } splits[] = {{"$A$1:$C$4", "$A$1", "$C$4"}, {"$A$1", "", ""}, {":$C$4", "", ""}, {"", "", ""}};
  for (const auto &split : splits) {
    EXPECT_EQ(ExcelUtils::RangeFirstCell(split.range), split.first);
    EXPECT_EQ(ExcelUtils::RangeLastCell(split.range), split.last);
  }
}

TEST_F(ExcelUtilsTest, QueuedFormatsAreSetTwentyAddressesAtATime) {
  openData();
  for (std::int32_t row = 1; row <= 45; ++row)
    ASSERT_TRUE(ExcelUtils::QueueFillColor({row, 1, row, 1}, 3));
  ASSERT_TRUE(ExcelUtils::QueueFillColor({1, 2, 2, 3}, 5));
  EXPECT_FALSE(ExcelUtils::QueueFillColor({0, 1, 1, 1}, 5));
  win::ObservableLog::instance().clear();
  ASSERT_TRUE(ExcelUtils::ApplyQueuedFillColors());
  const auto formats = logged("excel");
  ASSERT_EQ(formats.size(), 4u);
  EXPECT_EQ(std::count(formats[0].begin(), formats[0].end(), ','), 19);
  EXPECT_EQ(std::count(formats[1].begin(), formats[1].end(), ','), 19);
  EXPECT_EQ(formats[2], "Format Data!$A$41,$A$42,$A$43,$A$44,$A$45");
  EXPECT_EQ(formats[3], "Format Data!$B$1:$C$2");
  EXPECT_EQ(formats[0].substr(0, 17), "Format Data!$A$1,");
  for (const char *cell : {"$A$1", "$A$20", "$A$21", "$A$45"})
    EXPECT_EQ(rangeOf(cell)->GetInterior()->GetColorIndex(), 3) << cell;
  EXPECT_EQ(rangeOf("$C$2")->GetInterior()->GetColorIndex(), 5);
  EXPECT_EQ(rangeOf("$A$46")->GetInterior()->GetColorIndex(), office::kXlNone);
  // The queue was emptied.
  win::ObservableLog::instance().clear();
  ASSERT_TRUE(ExcelUtils::ApplyQueuedFillColors());
  EXPECT_EQ(logged("excel"), std::vector<std::string>{});

  ASSERT_TRUE(ExcelUtils::QueueFontStyle({1, 1, 1, 1}, 1, 0));
  ASSERT_TRUE(ExcelUtils::QueueFontStyle({2, 1, 2, 1}, 1, 1));
  ASSERT_TRUE(ExcelUtils::QueueFontStyle({3, 1, 3, 1}, 0, 0));
  ASSERT_TRUE(ExcelUtils::QueueHorizontalAlignment({1, 1, 1, 2}, -4108));
  ASSERT_TRUE(ExcelUtils::QueueVerticalAlignment({1, 1, 1, 1}, -4160));
  ASSERT_TRUE(ExcelUtils::QueueWrapText({4, 1, 5, 1}));
  ASSERT_TRUE(ExcelUtils::ApplyQueuedFontStyles());
  ASSERT_TRUE(ExcelUtils::ApplyQueuedHorizontalAlignments());
  ASSERT_TRUE(ExcelUtils::ApplyQueuedVerticalAlignments());
  ASSERT_TRUE(ExcelUtils::ApplyQueuedWrapText());
  EXPECT_TRUE(rangeOf("A1")->GetFont()->GetBold());
  EXPECT_FALSE(rangeOf("A1")->GetFont()->GetItalic());
  EXPECT_TRUE(rangeOf("A2")->GetFont()->GetItalic());
  EXPECT_FALSE(rangeOf("A3")->GetFont()->GetBold());
  EXPECT_EQ(rangeOf("B1")->GetHorizontalAlignment(), -4108);
  EXPECT_EQ(rangeOf("A1")->GetVerticalAlignment(), -4160);
  EXPECT_TRUE(rangeOf("A5")->GetWrapText());
  EXPECT_FALSE(rangeOf("A6")->GetWrapText());
  EXPECT_EQ(rangeOf("A1")->GetValue(), office::Variant(std::string("Title")));
}

TEST_F(ExcelUtilsTest, RangeOperationsChangeTheOpenWorkbook) {
  openData();
  const ExcelUtils::RangeObject b2(rangeOf("B2"));
  ASSERT_TRUE(ExcelUtils::SetRangeFontStyle(b2, 0, 1));
  ASSERT_TRUE(ExcelUtils::SetRangeFillColor(b2, 6));
  ASSERT_TRUE(ExcelUtils::SetRangeHorizontalAlignment(b2, -4152));
  ASSERT_TRUE(ExcelUtils::SetRangeVerticalAlignment(b2, -4108));
  ASSERT_TRUE(ExcelUtils::SetRangeWrapText(b2));
  ASSERT_TRUE(ExcelUtils::SetRangeBorder(b2, office::kXlEdgeTop, -4138, 1, office::kXlAutomatic));
  ASSERT_TRUE(ExcelUtils::SetRangeBorder(b2, office::kXlEdgeLeft, 4, -4115, 3));
  const auto cell = rangeOf("B2");
  EXPECT_TRUE(cell->GetFont()->GetItalic());
  EXPECT_FALSE(cell->GetFont()->GetBold());
  EXPECT_EQ(cell->GetInterior()->GetColorIndex(), 6);
  EXPECT_EQ(cell->GetHorizontalAlignment(), -4152);
  EXPECT_EQ(cell->GetVerticalAlignment(), -4108);
  EXPECT_TRUE(cell->GetWrapText());
  const auto top = cell->GetBorders()->Item(office::kXlEdgeTop);
  EXPECT_EQ(top->GetWeight(), -4138);
  EXPECT_EQ(top->GetLineStyle(), 1);
  EXPECT_EQ(top->GetColorIndex(), office::kXlNone); // automatic leaves the colour alone
  const auto left = cell->GetBorders()->Item(office::kXlEdgeLeft);
  EXPECT_EQ(left->GetLineStyle(), -4115);
  EXPECT_EQ(left->GetColorIndex(), 3);
  EXPECT_EQ(cell->GetValue(), office::Variant(42.0));

  // A bad colour index is Excel's error, shown once.
  EXPECT_FALSE(ExcelUtils::SetRangeFillColor(b2, 99));
  expectUnexpectedBoxes(1);

  EXPECT_DOUBLE_EQ(ExcelUtils::GetRangeLeft(b2), cell->GetLeft());
  EXPECT_DOUBLE_EQ(ExcelUtils::GetRangeTop(b2), 15);
  EXPECT_DOUBLE_EQ(ExcelUtils::GetRangeWidth(b2), cell->GetWidth());
  EXPECT_DOUBLE_EQ(ExcelUtils::GetRangeHeight(b2), 15);
}

TEST_F(ExcelUtilsTest, CommentsAreReplacedAndBelongToTheirCell) {
  openData();
  const ExcelUtils::RangeObject a1(rangeOf("A1"));
  ASSERT_TRUE(ExcelUtils::SetRangeComment(a1, "first"));
  ASSERT_TRUE(ExcelUtils::SetRangeComment(a1, "second"));
  const classlib::AutomationObject<office::Comment> comment(rangeOf("A1")->GetComment());
  ASSERT_FALSE(comment.IsEmpty());
  EXPECT_EQ(comment->GetText(), "second");
  EXPECT_TRUE(ExcelUtils::IsCommentOfRange(comment));
  EXPECT_EQ(rangeOf("A2")->GetComment(), nullptr);
}

TEST_F(ExcelUtilsTest, CellsAreInsertedMergedAndFilled) {
  openData();
  ASSERT_TRUE(ExcelUtils::InsertCell(1, 1, office::kXlShiftDown));
  EXPECT_EQ(rangeOf("A2")->GetValue(), office::Variant(std::string("Title")));
  EXPECT_EQ(rangeOf("B2")->GetValue(), office::Variant(42.0)); // another column stays
  ASSERT_TRUE(ExcelUtils::InsertCell(2, 1, office::kXlShiftToRight));
  EXPECT_EQ(rangeOf("B2")->GetValue(), office::Variant(std::string("Title")));
  EXPECT_EQ(rangeOf("C2")->GetValue(), office::Variant(42.0));
  EXPECT_FALSE(ExcelUtils::InsertCell(0, 1, office::kXlShiftDown));

  ASSERT_TRUE(ExcelUtils::SetCellValue(5, 2, std::string("five")));
  ASSERT_TRUE(ExcelUtils::SetCellValue(5, 3, 2.5));
  const bool alerts = ExcelUtils::Application()->GetDisplayAlerts();
  ASSERT_TRUE(ExcelUtils::MergeCells({5, 2, 6, 3}));
  EXPECT_EQ(ExcelUtils::Application()->GetDisplayAlerts(), alerts);
  EXPECT_EQ(rangeOf("C6")->GetMergeArea()->GetAddress(), "$B$5:$C$6");
  EXPECT_EQ(rangeOf("C5")->GetValue(), office::Variant());
  // Merging across a merged area fails, and the alerts come back all the same.
  EXPECT_FALSE(ExcelUtils::MergeCells({6, 3, 7, 3}));
  EXPECT_EQ(ExcelUtils::Application()->GetDisplayAlerts(), alerts);
  // A cell below every merged area, looked at before and after it is merged itself.
  EXPECT_EQ(rangeOf("C9")->GetMergeArea()->GetAddress(), "$C$9");
  ASSERT_TRUE(ExcelUtils::MergeCells({8, 3, 9, 4}));
  EXPECT_EQ(rangeOf("C9")->GetMergeArea()->GetAddress(), "$C$8:$D$9");

  ASSERT_TRUE(ExcelUtils::FillTestBlock("$E$1", 3, 2));
  EXPECT_EQ(rangeOf("E1")->GetValue(), office::Variant(std::string("r0c0")));
  EXPECT_EQ(rangeOf("G2")->GetValue(), office::Variant(std::string("r1c2")));

  EXPECT_FALSE(ExcelUtils::WriteValueArray("$A$10"));
  ASSERT_TRUE(ExcelUtils::CreateValueArray(2, 2));
  EXPECT_FALSE(ExcelUtils::CreateValueArray(0, 2));
  EXPECT_TRUE(ExcelUtils::PutArrayValue("x", 1, 1));
  EXPECT_FALSE(ExcelUtils::PutArrayValue("y", 2, 0));
  ASSERT_TRUE(ExcelUtils::WriteValueArray("$A$10"));
  EXPECT_FALSE(ExcelUtils::WriteValueArray("$A$10")); // freed
  EXPECT_EQ(rangeOf("B11")->GetValue(), office::Variant(std::string("x")));
  EXPECT_EQ(rangeOf("A10")->GetValue(), office::Variant(std::string()));

  std::vector<std::vector<std::string>> rows;
  ASSERT_TRUE(ExcelUtils::ReadRangeValues(rows, ExcelUtils::RangeObject(rangeOf("A2:C3"))));
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"", "Title", "42"}, {"", "", ""}}));
  ASSERT_TRUE(ExcelUtils::ReadRangeValues(rows, ExcelUtils::RangeObject(rangeOf("B5:C5"))));
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"five", ""}));
}

TEST_F(ExcelUtilsTest, SheetsWorkbooksAndTheApplicationsSettings) {
  EXPECT_FALSE(ExcelUtils::UseActiveSheet());
  EXPECT_FALSE(ExcelUtils::FillTestBlock("$A$1", 1, 1));
  EXPECT_EQ(messageBoxes(), (std::vector<std::string>{"Failed to get an instance of Excel!",
                                                      "Please specific a worksheet."}));
  ASSERT_TRUE(ExcelUtils::StartExcel(0));
  ASSERT_TRUE(ExcelUtils::UseActiveSheet()); // adds a workbook
  EXPECT_EQ(ExcelUtils::Workbook()->GetName(), "Book1");
  EXPECT_EQ(ExcelUtils::Worksheet()->GetName(), "Sheet1");
  ASSERT_TRUE(ExcelUtils::AddWorksheet("Totals"));
  EXPECT_EQ(ExcelUtils::Worksheet()->GetName(), "Totals");
  EXPECT_EQ(ExcelUtils::Application()->GetActiveSheet()->GetName(), "Totals");
  EXPECT_FALSE(ExcelUtils::AddWorksheet("Sheet1")); // taken
  EXPECT_EQ(ExcelUtils::Workbook()->GetWorksheets()->GetCount(), 5);

  ASSERT_TRUE(ExcelUtils::SetCellValue(1, 1, std::string("a long text here")));
  ASSERT_TRUE(ExcelUtils::SetCellValue(2, 1, std::string("two\nlines")));
  const double before = rangeOf("A1")->GetWidth();
  ASSERT_TRUE(ExcelUtils::AutoFitColumns());
  ASSERT_TRUE(ExcelUtils::AutoFitRows());
  EXPECT_GT(rangeOf("A1")->GetWidth(), before);
  EXPECT_DOUBLE_EQ(rangeOf("A2")->GetHeight(), 30);
  EXPECT_DOUBLE_EQ(rangeOf("A1")->GetHeight(), 15);

  ASSERT_TRUE(ExcelUtils::SetEditDirectlyInCell(0));
  EXPECT_FALSE(ExcelUtils::Application()->GetEditDirectlyInCell());

  rangeOf("$A$1:$B$2")->Select();
  EXPECT_EQ(ExcelUtils::GetSelectionAddress(), "$A$1:$B$2");

  const std::string caption = ExcelUtils::Application()->GetCaption();
  const win::HWND window = ExcelUtils::FindExcelWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(win::GetWindowTextA(window), caption);
  EXPECT_EQ(ExcelUtils::Application()->GetCaption(), caption);
  ExcelUtils::Application()->Quit();
  EXPECT_FALSE(win::IsWindow(window));
}

} // namespace
} // namespace exchangetest
