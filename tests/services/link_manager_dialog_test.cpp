#include "src/services/link_manager_dialog.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/classlib/message_box.h"
#include "platform/office/excel_registration.h"
#include "platform/ustation/design_file.h"
#include "platform/win/window.h"
#include "tests/services/linked_tables_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using classlib::DialogAction;
using testing::ElementsAre;

constexpr const char *kCaption = "Link Manager";

enum : int {
  kList = 211,
  kWorkbook = 201,
  kBrowseWorkbook = 202,
  kWorksheet = 219,
  kSelection = 220,
  kOpenWorkbook = 232,
  kUpdate = 248,
  kOldFolder = 233,
  kNewFolder = 234,
  kBrowseOld = 235,
  kBrowseNew = 236,
  kReplace = 237,
};

// What the dialog showed when the user closed it.
struct Closing {
  std::vector<std::string> rows; // the texts of a row joined by " | "
  std::string workbook, worksheet, selection, oldFolder, newFolder;
  win::DWORD extendedStyle = 0;
};

class ObservedLinkManDlg : public CXlsLinkManDlg {
public:
  ObservedLinkManDlg(const CXlsLinkMan &links, Closing &closing)
      : CXlsLinkManDlg(links, 0), closing_(closing) {}

  void OnOK() override {
    classlib::CListCtrl list;
    list.Attach(GetDlgItem(kList));
    closing_.rows.clear();
    for (int row = 0; row < list.GetItemCount(); ++row) {
      std::string shown;
      for (int column = 0; column < 4; ++column)
        shown += (column ? " | " : "") + list.GetItemText(row, column);
      closing_.rows.push_back(shown);
    }
    closing_.extendedStyle = list.GetExtendedStyle();
    const auto text = [this](int id) { return win::GetWindowTextA(GetDlgItem(id)); };
    closing_.workbook = text(kWorkbook);
    closing_.worksheet = text(kWorksheet);
    closing_.selection = text(kSelection);
    closing_.oldFolder = text(kOldFolder);
    closing_.newFolder = text(kNewFolder);
    CXlsLinkManDlg::OnOK();
  }

private:
  Closing &closing_;
};

class LinkManagerDialogTest : public LinkedTablesTest {
protected:
  LinkManagerDialogTest() {
    root_.mapDrive('D');
    std::filesystem::create_directories(root_.mapDrive('E') / "Archive");
  }

  // Adds the table and lists it.
  FilePos listed(const xlslinkinfo &tableLink) {
    const FilePos position = addTable(tableLink);
    links_.AddElement(linkAt(position), position);
    return position;
  }

  // Runs the dialog with the actions, then Close, answering its boxes in order; what it
  // showed at the end.
  Closing run(std::vector<DialogAction> actions,
              const std::vector<std::pair<std::string, int>> &boxes = {}) {
    actions.push_back(DialogAction::enter());
    auto &driver = classlib::DialogDriver::instance();
    driver.answerDialog(kCaption, std::move(actions));
    for (const auto &[text, button] : boxes)
      driver.answerBox(text, button);
    Closing closing;
    ObservedLinkManDlg dialog(links_, closing);
    EXPECT_EQ(dialog.DoModal(), classlib::kIdOk);
    EXPECT_THAT(classlib::DialogDriver::instance().takeFailures(), testing::IsEmpty());
    return closing;
  }

  static std::vector<DialogAction> repoint(int row, const std::string &workbook,
                                           const std::string &sheet, const std::string &range) {
    return {DialogAction::selectRows(kList, {row}), DialogAction::type(kWorkbook, workbook),
            DialogAction::type(kWorksheet, sheet), DialogAction::type(kSelection, range),
            DialogAction::press(kUpdate)};
  }

  static std::vector<DialogAction> replace(const std::string &oldFolder,
                                           const std::string &newFolder) {
    return {DialogAction::type(kOldFolder, oldFolder), DialogAction::type(kNewFolder, newFolder),
            DialogAction::press(kReplace)};
  }

  // The links of the model's tables now, by position.
  std::vector<std::vector<StringLinkage>> model(const std::vector<FilePos> &positions) {
    std::vector<std::vector<StringLinkage>> linkages;
    for (const FilePos position : positions)
      linkages.push_back(read(position).linkages);
    return linkages;
  }

  CXlsLinkMan links_;
};

TEST_F(LinkManagerDialogTest, ShowsOneRowPerGroupAndSelectingOneFillsTheEdits) {
  listed(makeLink("D:\\Data\\Book.xlsx"));
  listed(makeLink("d:\\data\\BOOK.XLSX", "sheet1", "$a$1:$c$3"));
  listed(makeLink("Alone.xls", "Totals", "Area"));

  const Closing closing = run({DialogAction::selectRows(kList, {1})});
  EXPECT_THAT(closing.rows, ElementsAre("Book.xlsx | Sheet1 | $A$1:$C$3 | D:\\Data\\",
                                        "Alone.xls | Totals | Area | "));
  EXPECT_EQ(closing.extendedStyle, 0x21U);
  EXPECT_EQ(closing.workbook, "Alone.xls");
  EXPECT_EQ(closing.worksheet, "Totals");
  EXPECT_EQ(closing.selection, "Area");
  EXPECT_THAT(logged("dialog"), ElementsAre(kCaption));

  const Closing first = run({DialogAction::selectRows(kList, {0})});
  EXPECT_EQ(first.workbook, "D:\\Data\\Book.xlsx");
}

struct Refusal {
  const char *name;
  bool selectRow;
  const char *workbook;
  const char *worksheet;
  const char *message;
};

class UpdateRefusalTest : public LinkManagerDialogTest,
                          public testing::WithParamInterface<Refusal> {};

TEST_P(UpdateRefusalTest, RefusesWithItsMessageAndChangesNothing) {
  const FilePos table = listed(makeLink("D:\\Data\\Book.xlsx"));
  const auto before = model({table});
  std::vector<DialogAction> actions;
  if (GetParam().selectRow)
    actions.push_back(DialogAction::selectRows(kList, {0}));
  actions.push_back(DialogAction::type(kWorkbook, GetParam().workbook));
  actions.push_back(DialogAction::type(kWorksheet, GetParam().worksheet));
  actions.push_back(DialogAction::press(kUpdate));

  const Closing closing = run(actions);
  EXPECT_THAT(logged("wndMessageBox"), ElementsAre(GetParam().message));
  EXPECT_THAT(logged("wndMessageBoxCaption"), ElementsAre("Quandrel Gridmarq"));
  EXPECT_EQ(model({table}), before);
  EXPECT_THAT(closing.rows, ElementsAre("Book.xlsx | Sheet1 | $A$1:$C$3 | D:\\Data\\"));
}

const std::string kTooLongPath = "D:\\" + std::string(252, 'b') + ".xlsx"; // 260 characters

INSTANTIATE_TEST_SUITE_P(Cases, UpdateRefusalTest,
                         testing::Values(Refusal{"NoRowSelected", false, "D:\\New.xlsx", "Sheet1",
                                                 "You must select a link first."},
                                         Refusal{"EmptyWorkbook", true, "", "Sheet1",
                                                 "You must enter a valid workbook path."},
                                         Refusal{"NoFileName", true, "D:\\Data\\.xlsx", "Sheet1",
                                                 "You must enter a valid workbook path."},
                                         Refusal{"FolderOnly", true, "D:\\Data\\", "Sheet1",
                                                 "You must enter a valid workbook path."},
                                         Refusal{"OtherExtension", true, "D:\\Data\\Book.xlsm",
                                                 "Sheet1", "You must enter a valid workbook path."},
                                         Refusal{"PathTooLongForTheLink", true,
                                                 kTooLongPath.c_str(), "Sheet1",
                                                 "You must enter a valid workbook path."},
                                         Refusal{"EmptyWorksheet", true, "D:\\Data\\New.XLS", "",
                                                 "You must enter a valid worksheet name."}),
                         [](const auto &info) { return info.param.name; });

TEST_F(LinkManagerDialogTest, RepointingRewritesTheGroupAndShowsTheNewLinkInItsRow) {
  const FilePos first = listed(makeLink("D:\\Data\\Book.xlsx"));
  const FilePos second = listed(makeLink("D:\\DATA\\book.xlsx"));
  const FilePos other = listed(makeLink("D:\\Data\\Other.xlsx"));
  const auto otherBefore = model({other});

  const Closing closing = run(repoint(0, "Moved.xlsx", "Totals", ""));
  EXPECT_THAT(closing.rows, ElementsAre("Moved.xlsx | Totals |  | ",
                                        "Other.xlsx | Sheet1 | $A$1:$C$3 | D:\\Data\\"));
  EXPECT_EQ(closing.workbook, "");
  EXPECT_EQ(closing.worksheet, "");
  for (const FilePos position : {first, second}) {
    EXPECT_EQ(linkAt(position).workbookPath, "Moved.xlsx");
    EXPECT_EQ(linkAt(position).worksheet, "Totals");
    EXPECT_EQ(linkAt(position).range, "");
  }
  EXPECT_EQ(model({other}), otherBefore);
  EXPECT_THAT(logged("wndMessageBox"), testing::IsEmpty());
}

TEST_F(LinkManagerDialogTest, RepointingToALinkAnotherRowShowsRemovesTheEditedRow) {
  const FilePos edited = listed(makeLink("D:\\Data\\Book.xlsx"));
  listed(makeLink("D:\\Data\\Other.xlsx"));

  const Closing closing = run(repoint(0, "d:\\data\\OTHER.xlsx", "SHEET1", "$A$1:$C$3"));
  EXPECT_THAT(closing.rows, ElementsAre("Other.xlsx | Sheet1 | $A$1:$C$3 | D:\\Data\\"));
  EXPECT_EQ(linkAt(edited).workbookPath, "d:\\data\\OTHER.xlsx");

  // Both groups are kept: a folder replacement rebuilds the list from them.
  std::vector<DialogAction> actions = repoint(0, "d:\\data\\OTHER.xlsx", "SHEET1", "$A$1:$C$3");
  for (DialogAction &action : replace("D:\\Data", "E:\\Archive"))
    actions.push_back(std::move(action));
  EXPECT_THAT(run(actions).rows, ElementsAre("OTHER.xlsx | SHEET1 | $A$1:$C$3 | E:\\Archive\\",
                                             "Other.xlsx | Sheet1 | $A$1:$C$3 | E:\\Archive\\"));
}

TEST_F(LinkManagerDialogTest, ALetterCaseOnlyChangeDoesNothing) {
  const FilePos table = listed(makeLink("D:\\Data\\Book.xlsx"));
  const auto before = model({table});
  const Closing closing = run(repoint(0, "d:\\DATA\\BOOK.xlsx", "sheet1", "$a$1:$c$3"));
  EXPECT_EQ(model({table}), before);
  EXPECT_EQ(closing.workbook, "d:\\DATA\\BOOK.xlsx"); // the edits stay as typed
  EXPECT_THAT(logged("wndMessageBox"), testing::IsEmpty());
}

class FolderReplaceTest
    : public LinkManagerDialogTest,
      public testing::WithParamInterface<std::pair<const char *, const char *>> {};

TEST_P(FolderReplaceTest, ChangesEveryLinkedTableOfTheModelBeginningWithTheOldFolder) {
  const FilePos listedTable = listed(makeLink("D:\\Data\\Book.xlsx"));
  const FilePos notListed = addTable(makeLink("d:\\DATA\\Plans\\Other.xlsx"));
  const FilePos otherFolder = addTable(makeLink("D:\\Database\\Other.xlsx"));
  const FilePos relative = addTable(makeLink(".\\Data\\Book.xlsx"));
  const FilePos alone = addTable(makeLink("Book.xlsx"));
  addLine();

  const Closing closing = run(replace(GetParam().first, GetParam().second));
  EXPECT_THAT(logged("wndMessageBox"),
              ElementsAre("Succeed to replace D:\\Data\\ with E:\\Archive\\."));
  EXPECT_EQ(linkAt(listedTable).workbookPath, "E:\\Archive\\Book.xlsx");
  EXPECT_EQ(linkAt(notListed).workbookPath, "E:\\Archive\\Plans\\Other.xlsx");
  EXPECT_EQ(linkAt(otherFolder).workbookPath, "D:\\Database\\Other.xlsx");
  EXPECT_EQ(linkAt(relative).workbookPath, ".\\Data\\Book.xlsx");
  EXPECT_EQ(linkAt(alone).workbookPath, "Book.xlsx");
  EXPECT_THAT(closing.rows, ElementsAre("Book.xlsx | Sheet1 | $A$1:$C$3 | E:\\Archive\\"));
  EXPECT_EQ(closing.oldFolder, "D:\\Data\\");
  EXPECT_EQ(closing.newFolder, "E:\\Archive\\");

  // The design file saved and loaded back holds the new links.
  ASSERT_TRUE(ustation::saveDesignFile("D:\\plan.dgn.json"));
  ASSERT_TRUE(ustation::openDesignFile("D:\\plan.dgn.json"));
  EXPECT_EQ(linkAt(notListed).workbookPath, "E:\\Archive\\Plans\\Other.xlsx");
  EXPECT_EQ(linkAt(listedTable).worksheet, "Sheet1");
}

INSTANTIATE_TEST_SUITE_P(Typings, FolderReplaceTest,
                         testing::Values(std::pair{"D:\\Data", "E:\\Archive"},
                                         std::pair{"D:\\Data\\", "E:\\Archive\\"},
                                         std::pair{"D:\\Data\\", "E:\\Archive"}));

TEST_F(LinkManagerDialogTest, AFolderWithoutDriveOrEmptyIsRefused) {
  const FilePos table = listed(makeLink("D:\\Data\\Book.xlsx"));
  const auto before = model({table});
  // Selecting a row afterwards shows the folders with the backslash appended before the
  // refusal.
  std::vector<DialogAction> actions = replace("\\\\server\\share\\Data", "E:\\Archive");
  actions.push_back(DialogAction::selectRows(kList, {0}));
  const Closing share = run(actions);
  const Closing empty = run(replace("", "E:\\Archive"));
  EXPECT_THAT(logged("wndMessageBox"),
              ElementsAre("You must enter a valid folder.", "You must enter a valid folder."));
  EXPECT_EQ(model({table}), before);
  EXPECT_EQ(share.oldFolder, "\\\\server\\share\\Data\\");
  EXPECT_EQ(share.newFolder, "E:\\Archive\\");
}

TEST_F(LinkManagerDialogTest, AMissingNewFolderAsksAndStopsUnlessYes) {
  const FilePos table = listed(makeLink("D:\\Data\\Book.xlsx"));
  const auto before = model({table});
  const std::string question = "The new folder does not exist. Are you sure you want to replace "
                               "the old folder with this new folder?";

  const Closing refused = run(replace("D:\\Data", "E:\\Missing"), {{question, classlib::kIdNo}});
  EXPECT_EQ(model({table}), before);
  EXPECT_EQ(refused.newFolder, "E:\\Missing");
  EXPECT_THAT(logged("wndMessageBox"), ElementsAre(question));

  win::ObservableLog::instance().clear();
  run(replace("D:\\Data", "E:\\Missing"), {{question, classlib::kIdYes}});
  EXPECT_EQ(linkAt(table).workbookPath, "E:\\Missing\\Book.xlsx");
  EXPECT_THAT(logged("wndMessageBox"),
              ElementsAre(question, "Succeed to replace D:\\Data\\ with E:\\Missing\\."));
}

TEST_F(LinkManagerDialogTest, APathThatWouldGrowTooLongIsLeftAndReported) {
  const std::string longPath = "D:\\Data\\" + std::string(245, 'l') + ".xlsx";
  const FilePos tooLong = addTable(makeLink(longPath));
  const FilePos table = listed(makeLink("D:\\Data\\Book.xlsx"));
  const auto before = model({tooLong});

  run(replace("D:\\Data", "E:\\Archive"));
  EXPECT_EQ(model({tooLong}), before);
  EXPECT_EQ(linkAt(table).workbookPath, "E:\\Archive\\Book.xlsx");
  EXPECT_THAT(logged("wndMessageBox"),
              ElementsAre("The link of table " + std::to_string(read(tooLong).id) +
                              " was left unchanged: its new path would be too long.",
                          "Succeed to replace D:\\Data\\ with E:\\Archive\\."));
}

TEST_F(LinkManagerDialogTest, BrowsingFillsTheWorkbookAndFolders) {
  listed(makeLink("D:\\Data\\Book.xlsx"));
  auto &driver = classlib::DialogDriver::instance();
  driver.answerDialog(kCaption,
                      {DialogAction::press(kBrowseWorkbook), DialogAction::press(kBrowseOld),
                       DialogAction::press(kBrowseNew), DialogAction::enter()});
  driver.answerFile("D:\\Moved\\Book.xls");
  driver.answerFolder("D:\\");
  driver.answerFolder("E:\\Archive");
  Closing closing;
  ObservedLinkManDlg dialog(links_, closing);
  dialog.DoModal();
  EXPECT_THAT(driver.takeFailures(), testing::IsEmpty());
  EXPECT_EQ(closing.workbook, "D:\\Moved\\Book.xls");
  EXPECT_EQ(closing.oldFolder, "D:\\");
  EXPECT_EQ(closing.newFolder, "E:\\Archive");
  EXPECT_THAT(logged("fileDialog"),
              ElementsAre("Open: Microsoft Excel Files(*.xls;*.xlsx)|*.xls;*.xlsx|All "
                          "Files(*.*)|*.*||"));
  EXPECT_THAT(logged("folderBrowser"), ElementsAre("Pick a Directory", "Pick a Directory"));
}

TEST_F(LinkManagerDialogTest, OpenShowsTheResolvedWorkbookInAVisibleExcelThatStaysOpen) {
  ASSERT_TRUE(office::installExcel());
  std::filesystem::create_directories(root_.hostPath("D:\\Data"));
  std::filesystem::copy_file(std::string(GRIDMARQ_CORPUS_DIR) + "/excel-made/defined_name02.xlsx",
                             root_.hostPath("D:\\Data\\Book.xlsx"));
  listed(makeLink("D:\\Data\\Book.xlsx", "sheet One", "$B$2:$C$3"));
  listed(makeLink("D:\\Data\\Missing.xlsx"));

  run({DialogAction::selectRows(kList, {1}), DialogAction::press(kOpenWorkbook)});
  EXPECT_THAT(logged("excel"), testing::IsEmpty());
  run({DialogAction::selectRows(kList, {0}), DialogAction::press(kOpenWorkbook)});
  // No Quit: Excel stays open for the user after the dialog.
  EXPECT_THAT(logged("excel"),
              ElementsAre("Visible", "Open D:\\Data\\Book.xlsx", "Activate Book.xlsx",
                          "Activate Book.xlsx sheet One", "Select sheet One!$B$2:$C$3"));
  EXPECT_THAT(logged("wndMessageBox"), testing::IsEmpty());
  EXPECT_THAT(logged("afxMessageBox"), testing::IsEmpty());
}

} // namespace
