// The update of linked tables through the real session, the stand-in Excel and the companion.

#include "src/exchange/update.h"

#include "platform/office/excel_objects.h"
#include "platform/office/excel_registration.h"
#include "platform/office/excel_user.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/selection_set.h"
#include "platform/win/observable_log.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/text.h"
#include "platform/win/window.h"
#include "src/drawing/table_linkages.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/commands.h"
#include "src/exchange/environment.h"
#include "src/exchange/signal_dialog.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options_registry.h"
#include "src/model/registry_store.h"
#include "tests/exchange/mock_excel.h"
#include "tests/exchange/table_command_fixture.h"
#include "tests/support/install_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace exchangetest {
namespace {

namespace fs = std::filesystem;
using office::ExcelUser;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::Throw;

constexpr const char *kEndedText = "Excel has ended; the remaining tables were not updated.";
constexpr const char *kDisconnectedText = "The object invoked has disconnected from its clients.";

// A window in place of the companion's: records each request, runs the action and answers,
// sending nothing.
class FakeCompanion {
public:
  // The window takes the companion's caption, so the update's requests arrive here. The answer is
  // fixed for the life of the object, and the callback lets a test act while the request is still
  // being handled.
  explicit FakeCompanion(
      win::LRESULT answer, std::function<void()> onRequest = [] {})
      : window_(
            win::CreateWindowA("", kCompanionWindowCaption, 0, nullptr,
                               [this, answer, onRequest](win::HWND, win::UINT message, win::WPARAM,
                                                         win::LPARAM lParam) -> win::LRESULT {
                                 // Other messages, such as those a window gets when it is created
                                 // or destroyed, are answered with 0 and not recorded.
                                 if (message != kMsgUpdateRequest)
                                   return 0;
                                 // Recorded before the callback runs, so the request counts even
                                 // if the callback ends Excel.
                                 requests_.push_back(lParam);
                                 onRequest();
                                 return answer;
                               })) {}
  // Takes the window away at the end of the scope, so a loop that makes one companion per case has
  // one such window at a time.
  ~FakeCompanion() { win::DestroyWindow(window_); }
  // The window procedure holds this object's address, so a copy would share the window while
  // requests still went to the first object.
  FakeCompanion(const FakeCompanion &) = delete;
  FakeCompanion &operator=(const FakeCompanion &) = delete;
  const std::vector<win::LPARAM> &requests() const { return requests_; }

private:
  // Declared before window_ so that it is constructed first: the procedure uses it and may be
  // called as soon as the window exists.
  std::vector<win::LPARAM> requests_;
  win::HWND window_;
};

class UpdateTest : public TableCommandTest {
protected:
  // Excel loads the companion no more: its ProgID is gone from the class registry.
  static void breakCompanionProgId() {
    // The subkey goes first, because RegDeleteKey does not delete a key that still has subkeys.
    ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, "Gridmarq.GridmarqXlV8\\CLSID"), 0);
    ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, "Gridmarq.GridmarqXlV8"), 0);
  }
  // Replaces one text of the table's link.
  static void setLinkText(FilePos table, std::uint16_t key, const std::string &text) {
    MSElement element;
    ASSERT_EQ(mdlElement_read(&element, mdlModelRef_getActive(), table), ustation::kSuccess);
    // Changes the copy in memory; the rewrite below stores it at the same file position, so the
    // table can still be found by the position the test holds.
    mdlLinkage_setStringLinkage(&element, key, win::mbstowcs(text, 512));
    ASSERT_EQ(mdlElement_rewrite(element, nullptr, table), ustation::kSuccess);
  }
  // How new links store the workbook: 0 full, 1 relative to the design file, 2 its name.
  static void setLinkPathType(int type) {
    // Selects the store first, since the write that follows names just a section and a value.
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, kCompanyPath);
    CRegistry::WriteProfileInt(kProductSection, "LinkPathType", type);
  }
  static bool isLive(FilePos table) { return std::ranges::count(liveTables(), table) == 1; }
  // A copy of the linked workbook under another name.
  void copyBook(const std::string &book) {
    root.writeFile(book, corpusBytes("excel-made/merge_range01.xlsx"));
  }
  // The crash's box once, the run's message, and nothing more asked of Excel.
  static void expectExcelEndedOnce() {
    // Exactly one box is allowed: a second would mean that Excel was called again after the crash.
    EXPECT_THAT(shown("afxMessageBox"), ElementsAre(kDisconnectedText));
    EXPECT_EQ(std::ranges::count(shown("message"), std::string(kEndedText)), 1);
    EXPECT_THAT(shown("excel"), Contains("Crashed"));
    // The log must show no Quit, because the application that would receive it has gone.
    EXPECT_THAT(shown("excel"), Not(Contains("Quit")));
    EXPECT_TRUE(runEnded());
    EXPECT_FALSE(mdlSelect_isActive());
  }
};

// Runs the update with nothing selected, so the command waits for a table to be identified. The
// replacement must keep link and origin, take the file's new time, and be undone in one step.
TEST_F(UpdateTest, LocatedUpdateReplacesTheTableWithTheNewTimeAndUndoBringsTheOldBack) {
  const FilePos old = createTable({100, 200, 0}, 2);
  const ElementId oldId = idAt(old);
  const std::vector<std::string> oldRasters = rasterNames();
  const xlslinkinfo oldLink = linkAt(old);
  const DPoint3d oldOrigin = originAt(old);
  touchWorkbook();
  // Drops what creating the table logged, so the checks below see the update's messages alone.
  win::ObservableLog::instance().clear();

  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_FALSE(session().commands().defaultActive());
  EXPECT_TRUE(session().commands().identify(old));
  EXPECT_TRUE(runEnded());
  EXPECT_THAT(shown("message"), Contains("Done!"));
  // The update started its own Excel and must have closed it by the time the run ends.
  EXPECT_FALSE(ExcelUser::application());

  const std::vector<FilePos> tables = liveTables();
  ASSERT_EQ(tables.size(), 1u);
  // The update adds a new element and deletes the old one, so a changed file position is the sign
  // of a replacement.
  EXPECT_NE(tables[0], old);
  const xlslinkinfo link = linkAt(tables[0]);
  EXPECT_EQ(link.workbookPath, oldLink.workbookPath);
  EXPECT_EQ(link.worksheet, oldLink.worksheet);
  EXPECT_EQ(link.range, oldLink.range);
  EXPECT_NE(link.time, oldLink.time);
  EXPECT_EQ(link.time.format(), workbookFileTime().format());
  const DPoint3d newOrigin = originAt(tables[0]);
  EXPECT_NEAR(newOrigin.x, oldOrigin.x, 1e-9);
  EXPECT_NEAR(newOrigin.y, oldOrigin.y, 1e-9);
  // The workbook holds no pictures: the old table's are closed with it.
  EXPECT_TRUE(rasterNames().empty());

  expectUndoRestores(old, oldId, oldRasters);
}

// The missing file is noticed before Excel is started, so no application exists afterwards. The
// command stays active and another table can be identified.
TEST_F(UpdateTest, LocatedUpdateOfAMissingWorkbookKeepsTheCommandActive) {
  const FilePos old = createTable({0, 0, 0});
  fs::remove(root.hostPath(kBook));
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_TRUE(session().commands().identify(old));
  EXPECT_THAT(shown("advisory"), Contains("Unable to update. Cannot find D:\\books\\plan.xlsx.\n"));
  EXPECT_FALSE(ExcelUser::application());
  EXPECT_FALSE(session().commands().defaultActive());
  EXPECT_THAT(liveTables(), ElementsAre(old));
}

TEST_F(UpdateTest, SelectedUpdateReportsAMissingWorkbookAndKeepsTheTable) {
  const FilePos old = createTable({0, 0, 0}, 1);
  fs::remove(root.hostPath(kBook));
  select(old);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  // With a selection the same text goes to the message list, not to the advisory, and the run ends
  // by itself. The whole list is compared, so an extra line would fail too.
  EXPECT_THAT(shown("message"),
              ElementsAre("Preparing for table update...",
                          "Unable to update. Cannot find D:\\books\\plan.xlsx.\n", "Done!"));
  EXPECT_THAT(liveTables(), ElementsAre(old));
  EXPECT_EQ(rasterNames().size(), 1u);
  EXPECT_TRUE(runEnded());
  EXPECT_FALSE(mdlSelect_isActive());
}

// Follows one table through three runs: skipped while the link's time matches the file's, replaced
// once the file is an hour newer, then skipped again because the replacement stored the new time.
TEST_F(UpdateTest, UpdateSelectedSkipsAnUnchangedWorkbookAndUpdatesAChangedOne) {
  const FilePos old = createTable({0, 0, 0});
  select(old);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update_Selected(), 1);
  EXPECT_THAT(shown("message"),
              Contains("This Gridmarq object is up to date. Bypass file D:\\books\\plan.xlsx."));
  EXPECT_THAT(liveTables(), ElementsAre(old));
  EXPECT_TRUE(runEnded());

  touchWorkbook();
  select(old);
  EXPECT_EQ(Gridmarq_Update_Selected(), 1);
  const std::vector<FilePos> tables = liveTables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_NE(tables[0], old);
  // Stored with the file's time, the new table is skipped next time.
  select(tables[0]);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update_Selected(), 1);
  EXPECT_THAT(liveTables(), ElementsAre(tables[0]));
  EXPECT_THAT(shown("message"),
              Contains("This Gridmarq object is up to date. Bypass file D:\\books\\plan.xlsx."));
}

TEST_F(UpdateTest, UpdateAllReplacesEveryTableAndSaysWhenNothingCanBeSelected) {
  // The model holds no elements yet, so there is nothing to select and the user gets a message
  // box.
  EXPECT_EQ(Gridmarq_Update_All(), 0);
  EXPECT_THAT(shown("messageBox"), Contains("Fialed to select all elements."));
  const FilePos first = createTable({0, 0, 0});
  const FilePos second = createTable({500, 0, 0});
  touchWorkbook();
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update_All(), 0);
  const std::vector<FilePos> tables = liveTables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_NE(tables[0], first);
  EXPECT_NE(tables[1], second);
  const std::string updating = "Updating D:\\books\\plan.xlsx[Sheet1].";
  // One preparation line for the run, then an updating and a done line for each table. Both tables
  // link the same sheet, so the two pairs are identical.
  EXPECT_THAT(shown("message"),
              ElementsAre("Preparing for table update...", updating, "Done!", updating, "Done!"));
  EXPECT_TRUE(runEnded());
  EXPECT_FALSE(mdlSelect_isActive());
}

TEST_F(UpdateTest, TheNewTableKeepsPlacementAndTheStoredWorkbookText) {
  // The design file is D:\d\t.dgn. Type 1 therefore stores D:\books\plan.xlsx as
  // ..\books\plan.xlsx. Type 2 stores the bare name, and its workbook lies in D:\d, beside the
  // design file, where that name can be resolved.
  const struct {
    int linkPathType;
    const char *book, *stored;
  } cases[] = {
      {1, kBook, "..\\books\\plan.xlsx"},
      {2, "D:\\d\\plan.xlsx", "plan.xlsx"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    setLinkPathType(c.linkPathType);
    root.writeFile(c.book, corpusBytes("excel-made/merge_range01.xlsx"));
    ASSERT_EQ(Gridmarq_Create(), 1);
    sendFromExcel("A1:C4", true, c.book);
    // Rotation and scale are set between the send and the finish, because the finish draws the
    // table with them. The x and y scales differ, so an update that swapped them would be noticed.
    mdlRMatrix_fromAngle(&CurrentTable.options.Rotation, 0.5);
    CurrentTable.options.Scale = {2, 3, 1};
    finish();
    session().commands().dataPoint({100, 200, 0}, 0);
    // The second case runs with the first case's table still in the model, so the newest element
    // is taken instead of the sole table.
    const FilePos old = lastTopLevel();
    ASSERT_EQ(linkAt(old).workbookPath, c.stored);
    const auto placement = [](FilePos filePos) {
      std::unique_ptr<MSElementDescr> cell;
      EXPECT_EQ(mdlElmdscr_read(&cell, mdlModelRef_getActive(), filePos), ustation::kSuccess);
      DPoint3d origin{}, scale{};
      RotMatrix rotation{};
      mdlCell_extract(&origin, nullptr, &rotation, &scale, nullptr, *cell);
      return std::tuple(origin.x, origin.y, rotation, scale.x, scale.y, scale.z);
    };
    const auto before = placement(old);
    touchWorkbook(c.book);
    select(old);
    win::ObservableLog::instance().clear();
    EXPECT_EQ(Gridmarq_Update(), 0);
    const FilePos table = lastTopLevel();
    ASSERT_NE(table, old);
    EXPECT_FALSE(isLive(old));
    EXPECT_EQ(linkAt(table).workbookPath, c.stored);
    // Compared without tolerance: origin, rotation matrix and scale must come back exactly as they
    // were read before the update.
    EXPECT_EQ(placement(table), before);
    // The whole replacement must redraw the view once, not once for the deletion and again for the
    // new table.
    EXPECT_THAT(shown("view"), ElementsAre("update 0"));
  }
}

// Excel cannot hold two open workbooks of the same name, whatever their folders. The run therefore
// has to close the first plan.xlsx before it opens the second, and no error box may appear.
TEST_F(UpdateTest, WorkbooksOfOneNameFromTwoFoldersAreBothUpdated) {
  constexpr const char *kNamesake = "D:\\other\\plan.xlsx";
  root.writeFile(kNamesake, corpusBytes("excel-made/merge_range01.xlsx"));
  const FilePos first = createTable({0, 0, 0});
  const FilePos second = createTable({500, 0, 0}, 0, kNamesake);
  select(first);
  select(second);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_TRUE(shown("afxMessageBox").empty());
  EXPECT_EQ(std::ranges::count(shown("message"), std::string("Done!")), 2);
  EXPECT_FALSE(isLive(first));
  EXPECT_FALSE(isLive(second));
  EXPECT_EQ(liveTables().size(), 2u);
}

TEST_F(UpdateTest, WithoutTheCompanionTheTableAndItsPicturesStay) {
  const FilePos old = createTable({0, 0, 0}, 1);
  const std::vector<std::string> oldRasters = rasterNames();
  // Comes after the table is created, because creating it needs the companion. From here on Excel
  // starts without the add-in and nothing answers the update.
  breakCompanionProgId();
  touchWorkbook();
  select(old);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_THAT(shown("message"), Contains("Unable to update D:\\books\\plan.xlsx[Sheet1]: the "
                                         "Gridmarq add-in is not running in Excel."));
  // The failure is met with the workbook already open, so it must still be closed.
  EXPECT_THAT(shown("excel"), Contains("Close plan.xlsx"));
  EXPECT_THAT(liveTables(), ElementsAre(old));
  EXPECT_EQ(rasterNames(), oldRasters);
  EXPECT_TRUE(runEnded());
}

TEST_F(UpdateTest, AFailedOrEmptyExchangeKeepsTheTableAndItsPictures) {
  // A nonzero answer is an error and appears as a number in the message, here 7. An answer of 0
  // means that the exchange brought nothing to draw. Neither may cost the user the old table.
  const struct {
    win::LRESULT answer;
    const char *message;
  } cases[] = {
      {7, "Unable to update ..\\books\\plan.xlsx[Sheet1]: 7."},
      {0, "Unable to update ..\\books\\plan.xlsx[Sheet1]: the range holds nothing to draw."},
  };
  // The messages name the workbook as the link stores it.
  setLinkPathType(1);
  const FilePos old = createTable({0, 0, 0}, 1);
  const std::vector<std::string> oldRasters = rasterNames();
  // With the real companion unable to load, the fake window below is the one that receives the
  // request.
  breakCompanionProgId();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    const FakeCompanion companion(c.answer);
    select(old);
    win::ObservableLog::instance().clear();
    EXPECT_EQ(Gridmarq_Update(), 0);
    // One request is sent, with 1 as its parameter, because the link names a range.
    EXPECT_THAT(companion.requests(), ElementsAre(1));
    EXPECT_THAT(shown("message"), Contains(c.message));
    EXPECT_THAT(shown("excel"), Contains("Close plan.xlsx"));
    EXPECT_THAT(liveTables(), ElementsAre(old));
    EXPECT_EQ(rasterNames(), oldRasters);
    // A descriptor left over here could be placed by a later command.
    EXPECT_EQ(pendingDescriptor, nullptr);
    EXPECT_TRUE(runEnded());
  }
}

TEST_F(UpdateTest, ALinkWithoutSheetOrRangeAsksForNeither) {
  // The sheet decides whether an updating line is shown, and the range decides the request's
  // parameter. Without a sheet the line is missing but the request is 1; without a range the line
  // appears and the request is 0.
  const struct {
    const char *worksheet, *range;
    win::LPARAM request;
    bool progress;
  } cases[] = {
      {"", "$A$1:$C$4", 1, false},
      {"Sheet1", "", 0, true},
  };
  std::vector<FilePos> tables;
  for (const auto &c : cases) {
    // Both tables are made before the loop that updates them, since creation needs the companion
    // that is disabled in between.
    tables.push_back(createTable({0, 0, 0}));
    setLinkText(tables.back(), kLinkWorksheetKey, c.worksheet);
    setLinkText(tables.back(), kLinkRangeKey, c.range);
  }
  breakCompanionProgId();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto &c = cases[i];
    const FilePos table = tables[i];
    SCOPED_TRACE(c.request);
    // The answer 7 makes the exchange fail, so the table stays and the test can look at the
    // request alone.
    const FakeCompanion companion(7);
    select(table);
    win::ObservableLog::instance().clear();
    EXPECT_EQ(Gridmarq_Update(), 0);
    EXPECT_THAT(companion.requests(), ElementsAre(c.request));
    EXPECT_EQ(std::ranges::count_if(shown("message"),
                                    [](const std::string &m) { return m.starts_with("Updating"); }),
              c.progress ? 1 : 0);
    EXPECT_TRUE(isLive(table));
  }
}

TEST_F(UpdateTest, AFailingTableIsReportedAndTheOthersAreUpdated) {
  constexpr const char *kOther = "D:\\books\\other.xlsx";
  // Each case damages the second table's link or workbook in its own way. An empty report asks for
  // just one entry of that kind, whatever its text. The opened flag tells whether other.xlsx got
  // as far as being opened, and so whether it must be closed.
  const struct {
    const char *name;
    std::function<void(testsupport::ScopedPlatformRoot &, FilePos)> spoil;
    const char *kind, *report;
    bool opened;
  } cases[] = {
      {"missing workbook",
       [](testsupport::ScopedPlatformRoot &r, FilePos) { fs::remove(r.hostPath(kOther)); },
       "message", "Unable to update. Cannot find ..\\books\\other.xlsx.\n", false},
      {"sheet gone",
       [](testsupport::ScopedPlatformRoot &, FilePos t) {
         // The workbook opens, but it has no sheet of this name.
         setLinkText(t, kLinkWorksheetKey, "Gone");
       },
       "error", "Unable to update. Cannot find D:\\books\\other.xlsx[Gone].\n", true},
      {"bad range",
       [](testsupport::ScopedPlatformRoot &, FilePos t) {
         // The end of the range lacks its row number, so the sheet is found but the range cannot
         // be resolved.
         setLinkText(t, kLinkRangeKey, "$A$1:$C");
       },
       "error", "Unable to update D:\\books\\other.xlsx[Sheet1]: $A$1:$C.", true},
      {"damaged workbook",
       [](testsupport::ScopedPlatformRoot &r, FilePos) {
         // Overwrites the copy with bytes that start like a zip archive and then break off, so
         // opening it fails.
         r.writeFile(kOther, "PK\x03\x04 not a workbook");
       },
       "afxMessageBox", "", false},
  };
  // Stored relative: the messages before Excel name the stored text, Excel's the resolved path.
  setLinkPathType(1);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Writes a fresh copy in each pass, because an earlier case deletes the file and the last one
    // overwrites it.
    copyBook(kOther);
    const FilePos good = createTable({0, 0, 0});
    const FilePos spoilt = createTable({500, 0, 0}, 1, kOther);
    // Counted anew in each pass, since the spoilt tables of earlier cases stay in the model with
    // their pictures. The good table has no picture, so replacing it must leave the number as it
    // is.
    const std::size_t rasters = rasterNames().size();
    c.spoil(root, spoilt);
    select(good);
    // Selected last and therefore handled first, so the good table is updated after the failure
    // and shows that the run went on.
    select(spoilt);
    win::ObservableLog::instance().clear();
    EXPECT_EQ(Gridmarq_Update(), 0);
    if (*c.report != '\0') {
      EXPECT_THAT(shown(c.kind), Contains(c.report));
    } else {
      EXPECT_EQ(shown(c.kind).size(), 1u);
    }
    EXPECT_EQ(std::ranges::count(shown("excel"), std::string("Close other.xlsx")),
              c.opened ? 1 : 0);
    EXPECT_TRUE(isLive(spoilt));
    EXPECT_FALSE(isLive(good));
    EXPECT_EQ(rasterNames().size(), rasters);
    // Two tables were selected, but just the good one may be reported as done.
    EXPECT_EQ(std::ranges::count(shown("message"), std::string("Done!")), 1);
    EXPECT_TRUE(runEnded());
  }
}

TEST_F(UpdateTest, ElementsThatAreNoLinkedTablesArePassedOver) {
  const FilePos table = createTable({0, 0, 0});
  const FilePos linePos = addLine();
  // This cell has the name of a table but no link, so the name alone must not be enough for an
  // update.
  const FilePos barePos = addUnlinkedTableCell();
  select(table);
  select(linePos);
  select(barePos);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  // Three elements were selected, yet there is one report and one update: one of the two unlinked
  // elements is passed over without a word.
  EXPECT_THAT(shown("message"),
              ElementsAre("Preparing for table update...",
                          "Unable to update. You did not save the Excel file originally.\n",
                          "Updating D:\\books\\plan.xlsx[Sheet1].", "Done!"));
  EXPECT_FALSE(isLive(table));
  EXPECT_EQ(liveTables().size(), 1u);
}

TEST_F(UpdateTest, PicturesOfTheWorkbookAreNamedAfterTheNewTable) {
  constexpr const char *kPictures = "D:\\books\\pictures.xlsx";
  root.writeFile(kPictures, corpusBytes("excel-made/image01.xlsx"));
  // No pictures are added by hand here; the one raster comes from the workbook itself, so the
  // update will bring it again.
  const FilePos old = createTable({0, 0, 0}, 0, kPictures, "A1:F10");
  const ElementId oldId = idAt(old);
  const std::vector<std::string> oldRasters = rasterNames();
  ASSERT_EQ(oldRasters.size(), 1u);
  // Read before the update, because the new picture is named with this value and the counter then
  // moves on by one.
  const int counter = rasterCounter;
  touchWorkbook(kPictures);
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_TRUE(session().commands().identify(old));
  const std::vector<FilePos> tables = liveTables();
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_NE(tables[0], old);
  // Room for the eight hexadecimal digits of a 32-bit value and the closing null.
  char counterText[9];
  std::snprintf(counterText, sizeof counterText, "%X", counter);
  // The name is the new table's ID, an underscore and the counter, both in hexadecimal: ID 255
  // with counter 10 would give "FF_A".
  EXPECT_THAT(rasterNames(), ElementsAre(hex(idAt(tables[0])) + "_" + counterText));
  EXPECT_EQ(rasterCounter, counter + 1);
  expectUndoRestores(old, oldId, oldRasters);
}

// Three tables from three workbooks, with Excel ending at the second one handled. What was
// replaced before that stays replaced, and the rest must be left as it was.
TEST_F(UpdateTest, ExcelEndingMidRunStopsTheRunAndKeepsWhatWasDone) {
  constexpr const char *kSecond = "D:\\books\\second.xlsx";
  constexpr const char *kThird = "D:\\books\\third.xlsx";
  copyBook(kSecond);
  copyBook(kThird);
  const FilePos first = createTable({0, 0, 0}, 1);
  const FilePos second = createTable({500, 0, 0}, 1, kSecond);
  const FilePos third = createTable({1000, 0, 0}, 1, kThird);
  const std::vector<std::string> oldRasters = rasterNames();
  select(first);
  select(second);
  select(third);
  // Armed after the tables are created, because creating the second one opens this workbook as
  // well.
  office::ExcelApplication::crashWhenOpening("second.xlsx");
  win::ObservableLog::instance().clear();

  EXPECT_EQ(Gridmarq_Update(), 0);
  expectExcelEndedOnce();
  // The last selected first: the third is replaced, Excel ends opening the second.
  EXPECT_THAT(shown("message"),
              ElementsAre("Preparing for table update...",
                          "Updating D:\\books\\third.xlsx[Sheet1].", "Done!", kEndedText));
  EXPECT_TRUE(isLive(first));
  EXPECT_TRUE(isLive(second));
  EXPECT_FALSE(isLive(third));
  // Still three: the two old tables that were kept and the replacement of the third.
  EXPECT_EQ(liveTables().size(), 3u);
  // The third workbook holds no pictures: its table's went with it.
  EXPECT_EQ(rasterNames(), std::vector(oldRasters.begin(), oldRasters.begin() + 2));
}

TEST_F(UpdateTest, ExcelEndingAtTheStartUpWorkbookUpdatesNothing) {
  testsupport::registerInstallPath("D:\\gridmarq");
  // The start-up workbook is looked for in the registered install path, so both have to be in
  // place before the update.
  root.writeFile("D:\\gridmarq\\gridmarq_start.xla", corpusBytes("excel-made/merge_range01.xlsx"));
  const FilePos table = createTable({0, 0, 0});
  // Changes the installed version after the table was created, because the start-up workbook is
  // opened for versions before 9.
  ASSERT_TRUE(office::installExcel("8.0"));
  office::ExcelApplication::crashWhenOpening("gridmarq_start.xla");
  select(table);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  expectExcelEndedOnce();
  // Excel ends before the first table is reached, so no updating line appears between the
  // preparation and the end.
  EXPECT_THAT(shown("message"), ElementsAre("Preparing for table update...", kEndedText, "Done!"));
  EXPECT_THAT(liveTables(), ElementsAre(table));
}

// The same crash by way of the identified table: Excel ends while opening its workbook, and the
// run must close down as it does for a selection.
TEST_F(UpdateTest, ALocatedTableWhoseExcelEndsStays) {
  const FilePos table = createTable({0, 0, 0}, 1);
  const std::vector<std::string> rasters = rasterNames();
  office::ExcelApplication::crashWhenOpening("plan.xlsx");
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_TRUE(session().commands().identify(table));
  expectExcelEndedOnce();
  EXPECT_THAT(liveTables(), ElementsAre(table));
  EXPECT_EQ(rasterNames(), rasters);
}

TEST_F(UpdateTest, ExcelEndingDuringTheExchangeKeepsTheTable) {
  const FilePos table = createTable({0, 0, 0}, 1);
  const std::vector<std::string> rasters = rasterNames();
  breakCompanionProgId();
  // Excel ends while it answers; a window that is gone answers 0.
  const FakeCompanion companion(0, [] {
    std::dynamic_pointer_cast<office::ExcelApplication>(ExcelUser::application())->crash();
  });
  select(table);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  // An answer of 0 would otherwise be reported as an empty range. With Excel gone, the run must
  // report the ended Excel instead.
  expectExcelEndedOnce();
  EXPECT_THAT(liveTables(), ElementsAre(table));
  EXPECT_EQ(rasterNames(), rasters);
  EXPECT_EQ(pendingDescriptor, nullptr);
}

TEST_F(UpdateTest, EitherCodeOfAnEndedExcelStopsAskingIt) {
  // Two errors tell that Excel has gone: the object has disconnected, or its server cannot be
  // reached. The casts are needed because both values lie above the positive range of a 32-bit
  // signed integer.
  const struct {
    std::int32_t code;
    const char *text;
  } cases[] = {
      {static_cast<std::int32_t>(0x80010108), kDisconnectedText},
      {static_cast<std::int32_t>(0x800706BA), "The RPC server is unavailable."},
  };
  const FilePos table = createTable({0, 0, 0});
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    setUpUpdateRun();
    auto excel = std::make_shared<MockExcel>();
    // The first call of the update already fails, so what follows shows how the code treats an
    // Excel that has ended.
    EXPECT_CALL(*excel, GetWorkbooks()).WillOnce(Throw(office::AutomationError(c.code, "")));
    // Neither call may reach the mock, not even from the reset at the end of the pass, which would
    // otherwise quit the window's Excel.
    EXPECT_CALL(*excel, SetDisplayAlerts).Times(0);
    EXPECT_CALL(*excel, Quit).Times(0);
    SignalWindow->SetExcelApplication(excel);
    win::ObservableLog::instance().clear();
    EXPECT_EQ(UpdateTableFromWorkbook(*excel, table, 0), 0);
    EXPECT_THAT(shown("afxMessageBox"), ElementsAre(c.text));
    EXPECT_THAT(shown("message"), ElementsAre(kEndedText));
    // The window must have let go of Excel by now; that is why the reset below has nothing to shut
    // down.
    EXPECT_FALSE(SignalWindow->GetExcelApplication());
    ResetEnvironment();
    EXPECT_TRUE(isLive(table));
  }
}

TEST_F(UpdateTest, BeforeExcel9TheStartUpWorkbookIsOpened) {
  testsupport::registerInstallPath("D:\\gridmarq");
  root.writeFile("D:\\gridmarq\\gridmarq_start.xla", corpusBytes("excel-made/merge_range01.xlsx"));
  createTable({0, 0, 0});
  const struct {
    const char *version;
    bool opened;
  } cases[] = {{"8.0", true}, {"9.0", false}, {"11.0", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.version);
    ASSERT_TRUE(office::installExcel(c.version));
    // Looked up in each pass, because the previous update replaced the table and its file position
    // changed.
    select(liveTables().at(0));
    win::ObservableLog::instance().clear();
    EXPECT_EQ(Gridmarq_Update(), 0);
    EXPECT_EQ(
        std::ranges::count(shown("excel"), std::string("Open D:\\gridmarq\\gridmarq_start.xla")),
        c.opened ? 1 : 0);
    EXPECT_THAT(shown("message"), Contains("Done!"));
    EXPECT_EQ(liveTables().size(), 1u);
  }
}

// The damaged file raises an error that does not mean Excel has ended, so it reaches the outermost
// handler and its message box. The table must survive both ways of starting the command, by
// selection and by identifying.
TEST_F(UpdateTest, ADamagedStartUpWorkbookEndsTheRunWithTheCatchAllBox) {
  testsupport::registerInstallPath("D:\\gridmarq");
  root.writeFile("D:\\gridmarq\\gridmarq_start.xla", "PK\x03\x04 not a workbook");
  const FilePos table = createTable({0, 0, 0});
  // Version 8.0 makes the run open the start-up workbook, which it would not do from version 9 on.
  ASSERT_TRUE(office::installExcel("8.0"));
  select(table);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_THAT(shown("messageBox"), ElementsAre("Error raise in Gridmarq_Update_Accept"));
  EXPECT_THAT(liveTables(), ElementsAre(table));
  EXPECT_TRUE(runEnded());

  // Located, the command's clean-up resets the run.
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_TRUE(session().commands().identify(table));
  // The log was cleared before this second run, so the one box belongs to the identified table.
  EXPECT_THAT(shown("messageBox"), ElementsAre("Error raise in Gridmarq_Update_Accept"));
  EXPECT_THAT(liveTables(), ElementsAre(table));
}

TEST_F(UpdateTest, AFailedSetUpUpdatesNothing) {
  const FilePos table = createTable({0, 0, 0});
  // The cases build on each other: Excel's keys are still deleted when the second one runs. Its
  // different advisory shows that the companion's registration is dealt with before Excel is
  // started.
  const struct {
    const char *name;
    std::function<void(testsupport::ScopedPlatformRoot &)> spoil;
    const char *advisory;
  } cases[] = {
      {"Excel not installed",
       [](testsupport::ScopedPlatformRoot &) {
         // Subkeys are listed before their parent, because a key that still has subkeys is not
         // deleted. A failed ASSERT leaves just the lambda.
         for (const char *key :
              {"Excel.Application\\CurVer", "Excel.Application\\CLSID", "Excel.Application"})
           ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, key), 0);
       },
       kExcelStartFailureText},
      {"no companion to register",
       [](testsupport::ScopedPlatformRoot &r) {
         const std::string key = std::string("CLSID\\") + kCompanionClassId;
         for (const std::string &sub : {key + "\\InprocServer32", key + "\\ProgID", key})
           ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, sub), 0);
         // With the registration deleted and the library gone as well, the set-up has nothing from
         // which to register the companion again.
         fs::remove(r.hostPath(GetAddinDllPath()));
       },
       "Failed to initialize environment."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil(root);
    select(table);
    win::ObservableLog::instance().clear();
    EXPECT_EQ(Gridmarq_Update(), 0);
    EXPECT_THAT(shown("advisory"), ElementsAre(c.advisory));
    EXPECT_THAT(liveTables(), ElementsAre(table));
    // A set-up that fails halfway must leave neither the window nor a busy flag behind, or the
    // next command would find a run in progress.
    EXPECT_EQ(SignalWindow, nullptr);
    EXPECT_EQ(idleFlag, 1);
    // Clears the selection by hand, so that the next case starts with the table selected once.
    mdlSelect_freeAll();
  }
}

} // namespace
} // namespace exchangetest
