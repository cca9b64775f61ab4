// The create, edit and update commands through the real session, the stand-in Excel and the
// companion.

#include "platform/office/excel_registration.h"
#include "platform/office/excel_user.h"
#include "platform/ustation/command_state.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/raster.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/window.h"
#include "src/drawing/picture_shape.h"
#include "src/drawing/table_linkages.h"
#include "src/exchange/addin_registration.h"
#include "src/exchange/commands.h"
#include "src/exchange/environment.h"
#include "src/exchange/update.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/table.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/image_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace exchangetest {
namespace {

namespace fs = std::filesystem;
using office::ExcelUser;
using ::testing::Contains;
using ::testing::ElementsAre;

constexpr const char *kBook = "D:\\books\\plan.xlsx";
constexpr double kUors = 10000;

std::string corpusBytes(const std::string &name) {
  std::ifstream in(fs::path(GRIDMARQ_CORPUS_DIR) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> shown(const char *kind) {
  return win::ObservableLog::instance().textsOf(kind);
}

ustation::Session &session() { return ustation::Session::instance(); }

class CreateEditTest : public ExchangeTest {
protected:
  CreateEditTest() {
    EXPECT_TRUE(office::installExcel());
    root.mapDrive('D');
    root.writeFile(kBook, corpusBytes("excel-made/merge_range01.xlsx"));
    root.writeFile("D:\\d\\a.bmp", testsupport::onePixelBitmap());
    tcbP->dgnfilenm = "D:\\d\\t.dgn";
    mdlModelRef_getActive()->setUorPerMaster(kUors);
  }
  ~CreateEditTest() override {
    if (auto excel = ExcelUser::application())
      excel->Quit();
  }

  // The user's part in Excel: the workbook (unless open), the range, Send; then the finish.
  static void sendFromExcel(const std::string &reference, bool open = true) {
    if (open) {
      ASSERT_TRUE(ExcelUser::openWorkbook(kBook));
    }
    ASSERT_TRUE(ExcelUser::select(reference));
    ASSERT_TRUE(ExcelUser::press("Send"));
  }
  // Pictures as the drawing-object records bring them, before the finish draws the table.
  static void addPictures(int count) {
    for (int i = 0; i < count; ++i)
      CurrentTable.shapes.push_back(std::make_unique<CPictureShape>(
          10.0 * i, 0, 10, 10, 0, "D:\\d\\a.bmp", kOfficeShapePicture));
  }
  static void finish() { win::PumpMessages(); }

  // A created table at the point, its file position.
  FilePos createTable(const DPoint3d &at, int pictures = 0) {
    EXPECT_EQ(Gridmarq_Create(), 1);
    sendFromExcel("A1:C4");
    addPictures(pictures);
    finish();
    EXPECT_NE(pendingDescriptor, nullptr);
    session().commands().dataPoint(at, 0);
    return lastTopLevel();
  }

  static FilePos lastTopLevel() {
    const auto &elements = mdlModelRef_getActive()->elements();
    for (auto e = elements.rbegin(); e != elements.rend(); ++e)
      if (!e->deleted)
        return e->filePos;
    return 0;
  }
  static std::vector<FilePos> liveTables() {
    std::vector<FilePos> tables;
    for (const auto &e : mdlModelRef_getActive()->elements())
      if (!e.deleted && IsLinkedTableCell(e.filePos, LinkMessage::Silent))
        tables.push_back(e.filePos);
    return tables;
  }
  static ElementId idAt(FilePos filePos) {
    MSElement element;
    EXPECT_EQ(mdlElement_read(&element, mdlModelRef_getActive(), filePos), ustation::kSuccess);
    return mdlElement_getID(element);
  }
  static std::vector<std::string> rasterNames() {
    std::vector<std::string> names;
    for (const auto &raster : mdlModelRef_getActive()->rasters())
      names.push_back(raster->extendedInfo.name);
    return names;
  }
  static std::string hex(ElementId id) {
    std::ostringstream text;
    text << std::uppercase << std::hex << id;
    return text.str();
  }
  // Starts the edit and identifies the table.
  static void editTable(FilePos table) {
    EXPECT_EQ(Gridmarq_Edit(), 1);
    EXPECT_TRUE(session().commands().identify(table));
  }
  static DPoint3d originAt(FilePos filePos) {
    std::unique_ptr<MSElementDescr> cell;
    EXPECT_EQ(mdlElmdscr_read(&cell, mdlModelRef_getActive(), filePos), ustation::kSuccess);
    DPoint3d origin{};
    mdlCell_extract(&origin, nullptr, nullptr, nullptr, nullptr, *cell);
    return origin;
  }
  // Undo of the replacement: the old table alone, with its ID and pictures.
  static void expectUndoRestores(FilePos old, ElementId oldId,
                                 const std::vector<std::string> &oldRasters) {
    ASSERT_TRUE(session().undo());
    EXPECT_THAT(liveTables(), ElementsAre(old));
    EXPECT_EQ(idAt(old), oldId);
    EXPECT_EQ(rasterNames(), oldRasters);
  }
  // The link of the table at the file position.
  static xlslinkinfo linkAt(FilePos filePos) {
    MSElement element;
    EXPECT_EQ(mdlElement_read(&element, mdlModelRef_getActive(), filePos), ustation::kSuccess);
    xlslinkinfo link;
    ReadLinkInfo(element, &link);
    return link;
  }
  // The workbook saved again an hour later.
  void touchWorkbook() {
    const fs::path book = root.hostPath(kBook);
    fs::last_write_time(book, fs::last_write_time(book) + std::chrono::hours(1));
  }
  static classlib::OleDateTime workbookFileTime() {
    return classlib::OleDateTime::fromTime(win::_stat(kBook)->modificationTime);
  }
  static void select(FilePos table) {
    ASSERT_TRUE(session().selection().add(*mdlModelRef_getActive(), table));
  }
  static bool runEnded() {
    return SignalWindow == nullptr && idleFlag == 1 && session().commands().defaultActive();
  }
};

TEST_F(CreateEditTest, CreatePlacesTheSentRangeAtTheDataPoint) {
  ASSERT_EQ(Gridmarq_Create(), 1);
  EXPECT_THAT(shown("prompt"),
              Contains("Waiting for editing gridmarq and press Enter or Esc to end:"));
  ASSERT_TRUE(ExcelUser::application());
  EXPECT_TRUE(ExcelUser::application()->GetVisible());
  EXPECT_EQ(ExcelUser::application()->GetWorkbooks()->GetCount(), 1); // a new workbook
  sendFromExcel("A1:C4");
  finish();
  EXPECT_FALSE(ExcelUser::application()); // closed by the finish
  ASSERT_NE(pendingDescriptor, nullptr);
  session().commands().motion({5, 5, 0}, 0);
  EXPECT_EQ(shown("dynamics").size(), 1u);

  session().commands().dataPoint({100, 200, 0}, 0);
  EXPECT_TRUE(runEnded());
  ASSERT_EQ(liveTables().size(), 1u);
  xlslinkinfo link;
  CGridmarq table;
  CurrentSetup = &table.options;
  MSElement cell;
  mdlElement_read(&cell, mdlModelRef_getActive(), liveTables()[0]);
  ReadLinkInfo(cell, &link);
  CurrentSetup = nullptr;
  EXPECT_EQ(link.workbookPath, kBook);
  EXPECT_EQ(link.worksheet, "Sheet1");
  EXPECT_EQ(link.range, "$A$1:$C$4");
  EXPECT_GT(link.time.date(), 40000);
}

TEST_F(CreateEditTest, ADataPointBeforeTheFinishDoesNothing) {
  ASSERT_EQ(Gridmarq_Create(), 1);
  session().commands().dataPoint({1, 1, 0}, 0);
  EXPECT_TRUE(mdlModelRef_getActive()->elements().empty());
  EXPECT_NE(SignalWindow, nullptr);
  EXPECT_FALSE(session().commands().defaultActive());
}

TEST_F(CreateEditTest, ARangeThatDrawsNothingMakesNoTable) {
  ASSERT_EQ(Gridmarq_Create(), 1);
  const win::HWND receiver = SignalWindow->GetSafeHwnd();
  sendBegin(receiver, 3);
  sendEnd(receiver, 1);
  finish();
  EXPECT_THAT(shown("advisory"), Contains("The range holds nothing to draw; no table was made."));
  EXPECT_EQ(pendingDescriptor, nullptr);
  EXPECT_TRUE(runEnded());
  EXPECT_TRUE(mdlModelRef_getActive()->elements().empty());
}

TEST_F(CreateEditTest, CreatedPicturesAreNamedAfterTheCellAndTurnedAboutTheDataPoint) {
  const struct { double degrees; } cases[] = {{0}, {90}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.degrees);
    const int counter = rasterCounter;
    ASSERT_EQ(Gridmarq_Create(), 1);
    sendFromExcel("A1:B2");
    addPictures(2);
    mdlRMatrix_fromAngle(&CurrentTable.options.Rotation, c.degrees * std::numbers::pi / 180);
    finish();
    const std::size_t before = mdlModelRef_getActive()->rasters().size();
    session().commands().dataPoint({100, 200, 0}, 0);
    const ElementId id = idAt(lastTopLevel());
    const auto &rasters = mdlModelRef_getActive()->rasters();
    ASSERT_EQ(rasters.size(), before + 2);
    for (std::size_t i = 0; i < 2; ++i) {
      const auto &raster = *rasters[before + i];
      char counterText[9];
      std::snprintf(counterText, sizeof counterText, "%X", counter + static_cast<int>(i));
      EXPECT_EQ(raster.extendedInfo.name, hex(id) + "_" + counterText);
      EXPECT_NEAR(raster.geoReference.angle, c.degrees, 1e-9);
      // The picture's lower-left corner (10 i, -10) from the data point, turned.
      const double a = c.degrees * std::numbers::pi / 180;
      const double dx = 10.0 * i * kUors, dy = -10 * kUors;
      EXPECT_NEAR(raster.geoReference.originX, 100 * kUors + std::cos(a) * dx - std::sin(a) * dy,
                  1e-6);
      EXPECT_NEAR(raster.geoReference.originY, 200 * kUors + std::sin(a) * dx + std::cos(a) * dy,
                  1e-6);
    }
    EXPECT_EQ(rasterCounter, counter + 2);
  }
}

TEST_F(CreateEditTest, ExcelNotInstalledShowsTheCreationErrorAndEndsTheRun) {
  ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, "Excel.Application\\CurVer"), 0);
  ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, "Excel.Application\\CLSID"), 0);
  ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, "Excel.Application"), 0);
  ASSERT_EQ(Gridmarq_Create(), 1);
  EXPECT_THAT(shown("afxMessageBox"), ElementsAre("Invalid class string"));
  EXPECT_THAT(shown("advisory"), ElementsAre(kExcelStartFailureText));
  EXPECT_TRUE(runEnded());
}

TEST_F(CreateEditTest, AFailedSetUpShowsItsMessageAndEndsTheRun) {
  fs::remove(root.hostPath(GetAddinDllPath()));
  ASSERT_EQ(Gridmarq_Create(), 1);
  EXPECT_THAT(shown("advisory"), Contains("Failed to initialize environment."));
  EXPECT_TRUE(runEnded());
  EXPECT_EQ(Gridmarq_Edit(), 1);
}

TEST_F(CreateEditTest, EditReplacesTheTableInPlaceAndUndoBringsTheOldBack) {
  const FilePos old = createTable({100, 200, 0}, 2);
  const ElementId oldId = idAt(old);
  const std::vector<std::string> oldRasters = rasterNames();
  ASSERT_EQ(oldRasters.size(), 2u);
  const DPoint3d oldOrigin = originAt(old);

  editTable(old);
  // Excel opens the linked workbook at its sheet and range.
  ASSERT_TRUE(ExcelUser::application());
  EXPECT_EQ(ExcelUser::application()->GetActiveWorkbook()->GetName(), "plan.xlsx");
  sendFromExcel("A1:C4", false);
  addPictures(2);
  finish();
  EXPECT_TRUE(runEnded());

  const std::vector<FilePos> tables = liveTables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_NE(tables[0], old);
  const ElementId newId = idAt(tables[0]);
  const DPoint3d newOrigin = originAt(tables[0]);
  EXPECT_NEAR(newOrigin.x, oldOrigin.x, 1e-9);
  EXPECT_NEAR(newOrigin.y, oldOrigin.y, 1e-9);
  const std::vector<std::string> names = rasterNames();
  ASSERT_EQ(names.size(), 2u);
  for (const std::string &name : names)
    EXPECT_EQ(name.substr(0, name.find('_')), hex(newId));

  expectUndoRestores(old, oldId, oldRasters);
}

TEST_F(CreateEditTest, EditOfATableGoneBeforeTheFinishReplacesNothing) {
  const FilePos old = createTable({0, 0, 0});
  editTable(old);
  sendFromExcel("A1:C4", false);
  MSElement cell;
  mdlElement_read(&cell, mdlModelRef_getActive(), old);
  mdlElement_undoableDelete(&cell, old, true);
  finish();
  EXPECT_THAT(shown("advisory"),
              Contains("The table being edited is no longer in the model; nothing was replaced."));
  EXPECT_TRUE(liveTables().empty());
  EXPECT_TRUE(runEnded());
}

TEST_F(CreateEditTest, EditWhoseNewTableDrawsNothingKeepsTheOld) {
  const FilePos old = createTable({0, 0, 0}, 1);
  editTable(old);
  const win::HWND receiver = SignalWindow->GetSafeHwnd();
  sendBegin(receiver, 3);
  sendEnd(receiver, 1);
  finish();
  EXPECT_THAT(shown("advisory"),
              Contains("The new table could not be drawn; the old one was kept."));
  EXPECT_THAT(liveTables(), ElementsAre(old));
  EXPECT_EQ(rasterNames().size(), 1u);
  EXPECT_TRUE(runEnded());
}

TEST_F(CreateEditTest, EditOfAMissingWorkbookSaysSoAndEndsTheRun) {
  const FilePos old = createTable({0, 0, 0});
  fs::remove(root.hostPath(kBook));
  editTable(old);
  EXPECT_THAT(shown("advisory"), Contains("Unable to update. Cannot find D:\\books\\plan.xlsx.\n"));
  EXPECT_FALSE(ExcelUser::application());
  EXPECT_TRUE(runEnded());
}

TEST_F(CreateEditTest, LocatedUpdateReplacesTheTableWithTheNewTimeAndUndoBringsTheOldBack) {
  const FilePos old = createTable({100, 200, 0}, 2);
  const ElementId oldId = idAt(old);
  const std::vector<std::string> oldRasters = rasterNames();
  const xlslinkinfo oldLink = linkAt(old);
  const DPoint3d oldOrigin = originAt(old);
  touchWorkbook();
  win::ObservableLog::instance().clear();

  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_FALSE(session().commands().defaultActive());
  EXPECT_TRUE(session().commands().identify(old));
  EXPECT_TRUE(runEnded());
  EXPECT_THAT(shown("message"), Contains("Done!"));
  EXPECT_FALSE(ExcelUser::application());

  const std::vector<FilePos> tables = liveTables();
  ASSERT_EQ(tables.size(), 1u);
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

TEST_F(CreateEditTest, LocatedUpdateOfAMissingWorkbookKeepsTheCommandActive) {
  const FilePos old = createTable({0, 0, 0});
  fs::remove(root.hostPath(kBook));
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_TRUE(session().commands().identify(old));
  EXPECT_THAT(shown("advisory"), Contains("Unable to update. Cannot find D:\\books\\plan.xlsx.\n"));
  EXPECT_FALSE(ExcelUser::application());
  EXPECT_FALSE(session().commands().defaultActive());
  EXPECT_THAT(liveTables(), ElementsAre(old));
}

TEST_F(CreateEditTest, SelectedUpdateReportsAMissingWorkbookAndKeepsTheTable) {
  const FilePos old = createTable({0, 0, 0}, 1);
  fs::remove(root.hostPath(kBook));
  select(old);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Gridmarq_Update(), 0);
  EXPECT_THAT(shown("message"),
              ElementsAre("Preparing for table update...",
                          "Unable to update. Cannot find D:\\books\\plan.xlsx.\n", "Done!"));
  EXPECT_THAT(liveTables(), ElementsAre(old));
  EXPECT_EQ(rasterNames().size(), 1u);
  EXPECT_TRUE(runEnded());
  EXPECT_FALSE(mdlSelect_isActive());
}

TEST_F(CreateEditTest, UpdateSelectedSkipsAnUnchangedWorkbookAndUpdatesAChangedOne) {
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

TEST_F(CreateEditTest, UpdateAllReplacesEveryTableAndSaysWhenNothingCanBeSelected) {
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
  EXPECT_THAT(shown("message"),
              ElementsAre("Preparing for table update...", updating, "Done!", updating, "Done!"));
  EXPECT_TRUE(runEnded());
  EXPECT_FALSE(mdlSelect_isActive());
}

TEST_F(CreateEditTest, LocateFilterTakesOnlyLinkedTablesWhileIdle) {
  const FilePos table = createTable({0, 0, 0});
  MSElementDescr line;
  const std::array<DPoint3d, 2> points{{{0, 0, 0}, {10, 0, 0}}};
  mdlLine_create(&line.el, nullptr, points);
  const FilePos linePos = mdlElmdscr_add(&line);
  MSElementDescr bare;
  mdlCell_create(&bare.el, kTableCellName, nullptr, false);
  const FilePos barePos = mdlElmdscr_add(&bare);
  win::ObservableLog::instance().clear();
  EXPECT_EQ(LocateFilterCallback(0, nullptr, nullptr, table), 1);
  EXPECT_EQ(LocateFilterCallback(0, nullptr, nullptr, linePos), 0);
  EXPECT_EQ(LocateFilterCallback(0, nullptr, nullptr, barePos), 0);
  EXPECT_TRUE(shown("message").empty());
  idleFlag = 0;
  EXPECT_EQ(LocateFilterCallback(0, nullptr, nullptr, table), 0);
  idleFlag = 1;
  NothingFoundCallback();
  EXPECT_THAT(shown("message"), ElementsAre("No Gridmarqs Found."));
}

TEST_F(CreateEditTest, IsAttachAppMenuCountsOnlyADwordValue) {
  constexpr const char *kKey = "Software\\Quandrel\\QuandrelV8\\Gridmarq";
  EXPECT_EQ(IsAttachAppMenu(), 0);
  win::HKEY key;
  ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_LOCAL_MACHINE, kKey, win::KEY_ALL_ACCESS, key), 0);
  EXPECT_EQ(IsAttachAppMenu(), 0);
  const std::uint32_t one = 1;
  win::RegSetValueExA(key, "AttachAppMenu", win::REG_DWORD,
                      {reinterpret_cast<const win::BYTE *>(&one), sizeof one});
  EXPECT_EQ(IsAttachAppMenu(), 1);
  const char text[] = "1";
  win::RegSetValueExA(key, "AttachAppMenu", win::REG_SZ,
                      {reinterpret_cast<const win::BYTE *>(text), sizeof text});
  EXPECT_EQ(IsAttachAppMenu(), 0);
  win::RegCloseKey(key);
}

TEST_F(CreateEditTest, StartAndUnload) {
  EXPECT_EQ(InitApplicationDll(), 0);
  ASSERT_EQ(Gridmarq_Create(), 1);
  EXPECT_EQ(UnloadApplicationDll(), 0);
  EXPECT_EQ(SignalWindow, nullptr);
  EXPECT_EQ(idleFlag, 1);
}

} // namespace
} // namespace exchangetest
