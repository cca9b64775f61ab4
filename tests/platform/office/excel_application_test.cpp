// The stand-in Excel's object model through the COM class table, on workbooks made with
// libxlsxwriter.

#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_objects.h"
#include "platform/office/excel_registration.h"
#include "platform/win/com_class_table.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace office {
namespace {

namespace fs = std::filesystem;

// Uses the Excel object model as a COM client would, from class lookup to quitting, on small
// workbooks with known content. Before each test the fixture maps drive D and installs Excel;
// writeBook then puts a file on that drive and returns its Windows path, and createExcel starts an
// instance to open it. The tests check returned objects, the codes of raised AutomationErrors and
// entries in the observable log. Objects that outlive their workbook or application must raise
// errors when used, and file contents are read whole to show that closing leaves them unchanged.
std::string readBytes(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ExcelApplicationTest : public testing::Test {
protected:
  void SetUp() override {
    drive_ = root_.mapDrive('D');
    ASSERT_TRUE(installExcel());
  }

  // Goes from ProgID to CLSID to instance, the route of a client that knows only the name. It uses
  // EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
  std::shared_ptr<_Application> createExcel() {
    win::CLSID clsid;
    EXPECT_EQ(win::CLSIDFromProgID("Excel.Application", clsid), win::S_OK);
    auto created = win::CoCreateInstance<_Application>(clsid);
    EXPECT_TRUE(created);
    return created.object;
  }

  // D:\<folder>\<name>: two sheets, a defined name on the second, a selection on the first.
  std::string writeBook(const std::string &folder, const std::string &name) {
    // Does nothing when the folder exists, so a test can write several books to the same one.
    fs::create_directories(drive_ / folder);
    const std::string host = (drive_ / folder / name).string();
    lxw_workbook *workbook = workbook_new(host.c_str());
    lxw_worksheet *first = workbook_add_worksheet(workbook, "Data");
    lxw_worksheet *second = workbook_add_worksheet(workbook, "Other Sheet");
    // libxlsxwriter counts rows and columns from 0: (1, 1) is B2, the selection from (1, 1) to (2,
    // 2) is B2:C3, and (3, 2) on the second sheet is C4, the cell that Total refers to.
    worksheet_write_string(first, 0, 0, "Title", nullptr);
    worksheet_write_number(first, 1, 1, 42, nullptr);
    worksheet_set_selection(first, 1, 1, 2, 2);
    worksheet_write_number(second, 3, 2, 7, nullptr);
    // The sheet prefix makes Total local to Other Sheet, while Everything belongs to the whole
    // workbook. The range test relies on this difference.
    workbook_define_name(workbook, "'Other Sheet'!Total", "='Other Sheet'!$C$4");
    workbook_define_name(workbook, "Everything", "=Data!$A$1:$B$2");
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return "D:\\" + folder + "\\" + name;
  }

  testsupport::ScopedPlatformRoot root_;
  // Host directory behind drive D, for checking files without going through Excel.
  fs::path drive_;
};

TEST_F(ExcelApplicationTest, StartsHiddenWithTheInstalledVersion) {
  auto excel = createExcel();
  EXPECT_FALSE(excel->GetVisible());
  EXPECT_EQ(excel->GetVersion(), "11.0");
  // With no workbook open, the active workbook and the selection are null and raise no error.
  EXPECT_EQ(excel->GetActiveWorkbook(), nullptr);
  EXPECT_EQ(excel->GetSelection(), nullptr);
  // Installing again replaces the version, which the next instance created then reports.
  ASSERT_TRUE(installExcel("8.0"));
  EXPECT_EQ(createExcel()->GetVersion(), "8.0");
}

TEST_F(ExcelApplicationTest, CreationFailsWithoutExcelInstalled) {
  // Takes the place of the fixture's root, in which SetUp installed Excel, so both the name lookup
  // and the creation find nothing registered.
  testsupport::ScopedPlatformRoot bare;
  win::CLSID clsid;
  EXPECT_EQ(win::CLSIDFromProgID("Excel.Application", clsid), win::CO_E_CLASSSTRING);
  EXPECT_EQ(win::CoCreateInstance<_Application>(kExcelApplicationClsid).hr,
            win::REGDB_E_CLASSNOTREG);
}

TEST_F(ExcelApplicationTest, OpenGivesTheActiveWorkbookWithItsNames) {
  const std::string path = writeBook("plans", "book.xlsx");
  auto excel = createExcel();
  auto workbook = excel->GetWorkbooks()->Open(path);
  EXPECT_EQ(workbook->GetFullName(), "D:\\plans\\book.xlsx");
  EXPECT_EQ(workbook->GetName(), "book.xlsx");
  EXPECT_EQ(workbook->GetPath(), "D:\\plans");
  EXPECT_EQ(excel->GetActiveWorkbook(), workbook);
  EXPECT_EQ(excel->GetActiveSheet()->GetName(), "Data");
  // The selection comes back as a general object and must be cast to Range. The address is the one
  // saved in the file by writeBook.
  auto selection = std::dynamic_pointer_cast<Range>(excel->GetSelection());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->GetAddress(), "$B$2:$C$3");
  EXPECT_TRUE(win::ObservableLog::instance().contains("excel", "Open D:\\plans\\book.xlsx"));

  // The same file in other letter case is the open workbook; another file of the same name
  // is refused.
  EXPECT_EQ(excel->GetWorkbooks()->Open("d:\\PLANS\\Book.xlsx"), workbook);
  // Same file name in another folder. The refused open must leave the list unchanged, so the count
  // stays at 1 and the first workbook keeps position 1.
  const std::string other = writeBook("old", "book.xlsx");
  EXPECT_THROW(excel->GetWorkbooks()->Open(other), AutomationError);
  EXPECT_EQ(excel->GetWorkbooks()->GetCount(), 1);
  EXPECT_EQ(excel->GetWorkbooks()->Item(1), workbook);
  EXPECT_THROW(excel->GetWorkbooks()->Item(2), AutomationError);
}

TEST_F(ExcelApplicationTest, OpenOfAMissingFileRaisesNamingIt) {
  auto excel = createExcel();
  try {
    excel->GetWorkbooks()->Open("D:\\nowhere\\missing.xlsx");
    FAIL() << "no error";
  } catch (const AutomationError &error) {
    EXPECT_EQ(error.hresult(), kXlErrorMethodFailed);
    // The message has to name the full path, so that a caller can tell which file was missing.
    EXPECT_NE(error.description().find("D:\\nowhere\\missing.xlsx"), std::string::npos);
  }
  // A drive that is not mapped leads to the same kind of error as a missing file.
  EXPECT_THROW(excel->GetWorkbooks()->Open("Q:\\unmapped.xlsx"), AutomationError);
}

TEST_F(ExcelApplicationTest, AddGivesAnUnsavedWorkbook) {
  auto excel = createExcel();
  auto workbook = excel->GetWorkbooks()->Add();
  // Until it is saved, a new workbook has no folder, so its full name is just its name. The number
  // goes up with each workbook added.
  EXPECT_EQ(workbook->GetName(), "Book1");
  EXPECT_EQ(workbook->GetFullName(), "Book1");
  EXPECT_EQ(workbook->GetPath(), "");
  EXPECT_EQ(workbook->GetWorksheets()->GetCount(), 3);
  EXPECT_EQ(excel->GetActiveWorkbook(), workbook);
  EXPECT_EQ(excel->GetWorkbooks()->Add()->GetName(), "Book2");
  auto properties = workbook->GetBuiltinDocumentProperties();
  // The property itself exists, but reading its value fails because the workbook was never saved.
  // A missing title is an empty string instead, and an unknown property name already fails in
  // Item.
  try {
    properties->Item(std::string("Last Save Time"))->GetValue();
    FAIL() << "no error";
  } catch (const AutomationError &error) {
    EXPECT_EQ(error.hresult(), kEFail);
  }
  EXPECT_EQ(properties->Item(std::string("Title"))->GetValue(), Variant(std::string()));
  EXPECT_THROW(properties->Item(std::string("No Such Property")), AutomationError);
}

TEST_F(ExcelApplicationTest, SheetsByNameAndPosition) {
  auto excel = createExcel();
  auto workbook = excel->GetWorkbooks()->Open(writeBook("plans", "book.xlsx"));
  auto sheets = workbook->GetSheets();
  EXPECT_EQ(sheets->GetCount(), 2);
  // Sheet names are matched without regard to letter case, and positions count from 1, which is
  // why 0 is refused below.
  EXPECT_EQ(sheets->Item("other sheet")->GetIndex(), 2);
  EXPECT_EQ(workbook->GetWorksheets()->Item(1)->GetName(), "Data");
  try {
    sheets->Item("Missing");
    FAIL() << "no error";
  } catch (const AutomationError &error) {
    EXPECT_EQ(error.hresult(), kDispEBadIndex);
  }
  EXPECT_THROW(sheets->Item(0), AutomationError);
  auto other = sheets->Item("Other Sheet");
  other->SetVisible(1);
  other->Activate();
  EXPECT_EQ(excel->GetActiveSheet()->GetName(), "Other Sheet");
}

TEST_F(ExcelApplicationTest, RangeByAddressOrDefinedNameAndSelect) {
  auto excel = createExcel();
  auto workbook = excel->GetWorkbooks()->Open(writeBook("plans", "book.xlsx"));
  auto data = workbook->GetSheets()->Item("Data");
  auto other = workbook->GetSheets()->Item("Other Sheet");
  // Addresses are reported in absolute upper-case form, however they were written. Two arguments
  // give the opposite corners of a block, and a comma joins separate areas.
  EXPECT_EQ(data->GetRange(std::string("a1:b3"))->GetAddress(), "$A$1:$B$3");
  EXPECT_EQ(data->GetRange(std::string("Everything"))->GetAddress(), "$A$1:$B$2");
  EXPECT_EQ(other->GetRange(std::string("Total"))->GetAddress(), "$C$4");
  EXPECT_EQ(data->GetRange(std::string("B2"), std::string("D5"))->GetAddress(), "$B$2:$D$5");
  EXPECT_EQ(data->GetRange(std::string("A1,b2:C3"))->GetAddress(), "$A$1,$B$2:$C$3");
  // XFE is one column past the last, XFD, and 1048577 one row past the last. Total fails here
  // because the name is local to the other sheet, and the final comma leaves an area empty.
  for (const char *bad : {"", "A0", "XFE1", "A1048577", "1A", "Total", "Other!A1", "A1,"}) {
    try {
      data->GetRange(std::string(bad));
      // Records the failure without leaving the loop, so the remaining addresses are still tried.
      ADD_FAILURE() << bad;
    } catch (const AutomationError &error) {
      EXPECT_EQ(error.hresult(), kXlErrorMethodFailed) << bad;
    }
  }

  data->GetRange(std::string("$A$1:$F$20"))->Select();
  EXPECT_EQ(std::dynamic_pointer_cast<Range>(excel->GetSelection())->GetAddress(), "$A$1:$F$20");
  EXPECT_TRUE(win::ObservableLog::instance().contains("excel", "Select Data!$A$1:$F$20"));
  // Only the active sheet's ranges can be selected.
  EXPECT_THROW(other->GetRange(std::string("A1"))->Select(), AutomationError);
}

TEST_F(ExcelApplicationTest, CloseNeverWritesTheWorkbook) {
  const std::string path = writeBook("plans", "book.xlsx");
  const fs::path host = drive_ / "plans" / "book.xlsx";
  // Content and modification time are both taken before opening, since a rewrite with identical
  // bytes would show only in the time.
  const std::string before = readBytes(host);
  const auto time = fs::last_write_time(host);
  auto excel = createExcel();
  auto workbook = excel->GetWorkbooks()->Open(path);
  // Asks for the changes to be saved under another name. Neither the original nor the copy may be
  // written.
  workbook->Close(true, std::string("D:\\plans\\copy.xlsx"), false);
  EXPECT_EQ(readBytes(host), before);
  EXPECT_EQ(fs::last_write_time(host), time);
  EXPECT_FALSE(fs::exists(drive_ / "plans" / "copy.xlsx"));
  EXPECT_EQ(excel->GetActiveWorkbook(), nullptr);
  EXPECT_EQ(excel->GetWorkbooks()->GetCount(), 0);
  // The test still holds the object, but once closed it refuses further calls.
  EXPECT_THROW(workbook->GetName(), AutomationError);
}

TEST_F(ExcelApplicationTest, QuitEndsTheInstance) {
  auto excel = createExcel();
  auto workbook = excel->GetWorkbooks()->Add();
  excel->SetDisplayAlerts(false);
  EXPECT_FALSE(excel->GetDisplayAlerts());
  excel->Quit();
  EXPECT_TRUE(win::ObservableLog::instance().contains("excel", "Quit"));
  EXPECT_THROW(excel->GetVersion(), AutomationError);
  EXPECT_THROW(excel->Quit(), AutomationError);
  // Quitting also ends the workbooks of the instance, even those that a client still holds.
  EXPECT_THROW(workbook->GetName(), AutomationError);
}

TEST_F(ExcelApplicationTest, AnInstanceSetToCrashEndsWhenItOpensThatWorkbook) {
  const std::string other = writeBook("plans", "other.xlsx");
  const std::string crashing = writeBook("plans", "Crash.xlsx");
  // Must be set before the open that is meant to fail. The name is given without a folder and in
  // other letter case than the file, and still has to match.
  ExcelApplication::crashWhenOpening("crash.XLSX");
  auto excel = createExcel();
  // Other workbooks open normally. This one is kept to show below that the crash takes it down as
  // well.
  auto workbook = excel->GetWorkbooks()->Open(other);
  try {
    excel->GetWorkbooks()->Open(crashing);
    ADD_FAILURE() << "opened";
  } catch (const AutomationError &error) {
    // The literal is too large for a signed 32-bit integer and has an unsigned type, so it is cast
    // to compare with the signed hresult.
    EXPECT_EQ(error.hresult(), static_cast<std::int32_t>(0x80010108));
  }
  EXPECT_TRUE(win::ObservableLog::instance().contains("excel", "Crashed"));
  EXPECT_THROW(excel->GetVersion(), AutomationError);
  EXPECT_THROW(workbook->GetName(), AutomationError);
}

TEST_F(ExcelApplicationTest, AVisibleInstanceIsFoundRunning) {
  EXPECT_EQ(win::GetActiveObject<_Application>(kExcelApplicationClsid).hr, win::MK_E_UNAVAILABLE);
  auto excel = createExcel();
  // Creating an instance is not enough to be found: while hidden it is not offered as the running
  // object, and SetVisible(true) changes that.
  EXPECT_EQ(win::GetActiveObject<_Application>(kExcelApplicationClsid).hr, win::MK_E_UNAVAILABLE);
  excel->SetVisible(true);
  auto running = win::GetActiveObject<_Application>(kExcelApplicationClsid);
  ASSERT_TRUE(running);
  EXPECT_EQ(running.object, excel);
  // Gives up the second reference, leaving excel as the test's only one when the instance quits.
  // After that the lookup must fail again.
  running.object.reset();
  excel->Quit();
  EXPECT_EQ(win::GetActiveObject<_Application>(kExcelApplicationClsid).hr, win::MK_E_UNAVAILABLE);
}

} // namespace
} // namespace office
