// The create and edit commands through the real session, the stand-in Excel and the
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
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/table.h"
#include "tests/exchange/table_command_fixture.h"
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

using CreateEditTest = TableCommandTest;

// Follows a create from start to placed table: the command opens Excel, the send fills the table,
// the finish builds a pending descriptor and closes Excel, and the data point writes the element
// and ends the run.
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
  // One motion gives one drawing of the pending cell; nothing is written to the model until the
  // data point.
  session().commands().motion({5, 5, 0}, 0);
  EXPECT_EQ(shown("dynamics").size(), 1u);

  session().commands().dataPoint({100, 200, 0}, 0);
  EXPECT_TRUE(runEnded());
  ASSERT_EQ(liveTables().size(), 1u);
  xlslinkinfo link;
  CGridmarq table;
  // ReadLinkInfo runs with CurrentSetup pointing at the options of a local table. It is set back
  // to null afterwards, since the pointer would otherwise outlive that table.
  CurrentSetup = &table.options;
  MSElement cell;
  mdlElement_read(&cell, mdlModelRef_getActive(), liveTables()[0]);
  ReadLinkInfo(cell, &link);
  CurrentSetup = nullptr;
  EXPECT_EQ(link.workbookPath, kBook);
  EXPECT_EQ(link.worksheet, "Sheet1");
  // The link keeps the absolute address, not the "A1:C4" that was selected.
  EXPECT_EQ(link.range, "$A$1:$C$4");
  // Only shows that a time was stored at all; a field left at zero would fail.
  EXPECT_GT(link.time.date(), 40000);
}

// A cancel after the finish frees the pending cell; the command no longer drags it.
TEST_F(CreateEditTest, ACancelAfterTheFinishStopsTheDynamics) {
  ASSERT_EQ(Gridmarq_Create(), 1);
  sendFromExcel("A1:C4");
  finish();
  ASSERT_NE(pendingDescriptor, nullptr);
  // SendMessageA returns after the window has handled the message, so the descriptor can be
  // checked at once.
  win::SendMessageA(SignalWindow->GetSafeHwnd(), kMsgCancelTransfer, 0, 0);
  EXPECT_EQ(pendingDescriptor, nullptr);
  // Empties the log so that the check below covers the motion after the cancel and nothing
  // earlier.
  win::ObservableLog::instance().clear();
  session().commands().motion({5, 5, 0}, 0);
  EXPECT_TRUE(shown("dynamics").empty());
  session().commands().dataPoint({100, 200, 0}, 0);
  EXPECT_TRUE(mdlModelRef_getActive()->elements().empty());
}

TEST_F(CreateEditTest, ADataPointBeforeTheFinishDoesNothing) {
  ASSERT_EQ(Gridmarq_Create(), 1);
  // The command is waiting for Excel and has no descriptor yet. The point must neither place
  // anything nor end the run: the signal window stays and the default command does not take over.
  session().commands().dataPoint({1, 1, 0}, 0);
  EXPECT_TRUE(mdlModelRef_getActive()->elements().empty());
  EXPECT_NE(SignalWindow, nullptr);
  EXPECT_FALSE(session().commands().defaultActive());
}

TEST_F(CreateEditTest, ARangeThatDrawsNothingMakesNoTable) {
  ASSERT_EQ(Gridmarq_Create(), 1);
  const win::HWND receiver = SignalWindow->GetSafeHwnd();
  // Begins and ends an exchange with no cell between, which leaves the finish nothing to draw. The
  // run must then end by itself, as there is no cell to place with a data point.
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
    // Read before the run, because each placed picture takes the next value. The two names are
    // expected to end in this number and the one after it, in hexadecimal.
    const int counter = rasterCounter;
    ASSERT_EQ(Gridmarq_Create(), 1);
    sendFromExcel("A1:B2");
    addPictures(2);
    // Has to be set before the finish, which builds the cell from the options. The matrix takes
    // radians, while the raster's angle is checked in degrees.
    mdlRMatrix_fromAngle(&CurrentTable.options.Rotation, c.degrees * std::numbers::pi / 180);
    finish();
    // The pictures of the first pass stay in the model, so the new ones are found from this index
    // on.
    const std::size_t before = mdlModelRef_getActive()->rasters().size();
    session().commands().dataPoint({100, 200, 0}, 0);
    const ElementId id = idAt(lastTopLevel());
    const auto &rasters = mdlModelRef_getActive()->rasters();
    ASSERT_EQ(rasters.size(), before + 2);
    for (std::size_t i = 0; i < 2; ++i) {
      const auto &raster = *rasters[before + i];
      // Eight hexadecimal digits of a 32-bit number and the terminator.
      char counterText[9];
      std::snprintf(counterText, sizeof counterText, "%X", counter + static_cast<int>(i));
      EXPECT_EQ(raster.extendedInfo.name, hex(id) + "_" + counterText);
      EXPECT_NEAR(raster.geoReference.angle, c.degrees, 1e-9);
      // The picture's lower-left corner (10 i, -10) from the data point, turned.
      const double a = c.degrees * std::numbers::pi / 180;
      // For the second picture at 90 degrees, dx is 10 and dy is -10 master units. The turn makes
      // that (10, 10), so the corner lands at (110, 210) for a data point at (100, 200).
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
  // Subkeys go first, because RegDeleteKeyA does not delete a key that still has subkeys.
  ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, "Excel.Application\\CurVer"), 0);
  ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, "Excel.Application\\CLSID"), 0);
  ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, "Excel.Application"), 0);
  // The command returns 1 even though Excel cannot start. The failure is seen only in the two
  // texts and in the ended run.
  ASSERT_EQ(Gridmarq_Create(), 1);
  EXPECT_THAT(shown("afxMessageBox"), ElementsAre("Invalid class string"));
  EXPECT_THAT(shown("advisory"), ElementsAre(kExcelStartFailureText));
  EXPECT_TRUE(runEnded());
}

TEST_F(CreateEditTest, AFailedSetUpShowsItsMessageAndEndsTheRun) {
  // Taking the add-in file away makes the set up fail before Excel is involved.
  fs::remove(root.hostPath(GetAddinDllPath()));
  ASSERT_EQ(Gridmarq_Create(), 1);
  EXPECT_THAT(shown("advisory"), Contains("Failed to initialize environment."));
  EXPECT_TRUE(runEnded());
  // A failed create must leave the state clean enough for another command to start.
  EXPECT_EQ(Gridmarq_Edit(), 1);
}

TEST_F(CreateEditTest, EditReplacesTheTableInPlaceAndUndoBringsTheOldBack) {
  // Position, id, picture names and origin are all read before the edit, since they describe an
  // element that the edit is about to replace.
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
  // The replacement is a new element at another file position, not the old one rewritten, so its
  // id differs as well. Code holding the old position has to look it up again.
  EXPECT_NE(tables[0], old);
  const ElementId newId = idAt(tables[0]);
  const DPoint3d newOrigin = originAt(tables[0]);
  EXPECT_NEAR(newOrigin.x, oldOrigin.x, 1e-9);
  EXPECT_NEAR(newOrigin.y, oldOrigin.y, 1e-9);
  const std::vector<std::string> names = rasterNames();
  ASSERT_EQ(names.size(), 2u);
  // The part before the underscore is the element id in hexadecimal. It has to be the new id,
  // which shows that the pictures were made for the new table and not carried over.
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
  // The table disappears between the send and the finish, when the new content has already
  // arrived. The finish has to notice this itself and must not place the new table in its stead.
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
  // The same empty exchange as for a create, but here the old table has to survive with its
  // position and its picture, so nothing may be deleted before the new table is known to draw.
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
  // Removed after createTable, which needs the workbook to make the link. The edit then stops
  // before it starts Excel.
  fs::remove(root.hostPath(kBook));
  editTable(old);
  EXPECT_THAT(shown("advisory"), Contains("Unable to update. Cannot find D:\\books\\plan.xlsx.\n"));
  EXPECT_FALSE(ExcelUser::application());
  EXPECT_TRUE(runEnded());
}

TEST_F(CreateEditTest, LocateFilterTakesOnlyLinkedTablesWhileIdle) {
  const FilePos table = createTable({0, 0, 0});
  const FilePos linePos = addLine();
  // Three candidates: a linked table, a plain line, and a table cell without a link. The last one
  // shows that being a table cell is not enough.
  const FilePos barePos = addUnlinkedTableCell();
  win::ObservableLog::instance().clear();
  EXPECT_EQ(LocateFilterCallback(0, nullptr, nullptr, table), 1);
  EXPECT_EQ(LocateFilterCallback(0, nullptr, nullptr, linePos), 0);
  EXPECT_EQ(LocateFilterCallback(0, nullptr, nullptr, barePos), 0);
  EXPECT_TRUE(shown("message").empty());
  // The flag alone decides here: the table accepted above is refused while the flag is 0. It is
  // set back before the next call so that the test leaves the state idle.
  idleFlag = 0;
  EXPECT_EQ(LocateFilterCallback(0, nullptr, nullptr, table), 0);
  idleFlag = 1;
  NothingFoundCallback();
  EXPECT_THAT(shown("message"), ElementsAre("No Gridmarqs Found."));
}

TEST_F(CreateEditTest, IsAttachAppMenuCountsOnlyADwordValue) {
  constexpr const char *kKey = "Software\\Quandrel\\QuandrelV8\\Gridmarq";
  // Goes through four states in turn: no key, a key without the value, a DWORD of 1, and a string
  // "1" under the same name. Only the DWORD counts.
  EXPECT_EQ(IsAttachAppMenu(), 0);
  win::HKEY key;
  ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_LOCAL_MACHINE, kKey, win::KEY_ALL_ACCESS, key), 0);
  EXPECT_EQ(IsAttachAppMenu(), 0);
  const std::uint32_t one = 1;
  win::RegSetValueExA(key, "AttachAppMenu", win::REG_DWORD,
                      {reinterpret_cast<const win::BYTE *>(&one), sizeof one});
  EXPECT_EQ(IsAttachAppMenu(), 1);
  const char text[] = "1";
  // Replaces the DWORD, as a registry value has one type at a time. The size includes the
  // terminating null that a string value is stored with.
  win::RegSetValueExA(key, "AttachAppMenu", win::REG_SZ,
                      {reinterpret_cast<const win::BYTE *>(text), sizeof text});
  EXPECT_EQ(IsAttachAppMenu(), 0);
  win::RegCloseKey(key);
}

TEST_F(CreateEditTest, StartAndUnload) {
  EXPECT_EQ(InitApplicationDll(), 0);
  ASSERT_EQ(Gridmarq_Create(), 1);
  // Unloads in the middle of a create. The signal window has to go and the idle flag has to return
  // to 1, otherwise the state would still claim a running command.
  EXPECT_EQ(UnloadApplicationDll(), 0);
  EXPECT_EQ(SignalWindow, nullptr);
  EXPECT_EQ(idleFlag, 1);
}

} // namespace
} // namespace exchangetest
