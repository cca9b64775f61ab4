/*
 * Makes changes to elements and rasters inside and outside commands, then undoes them and checks
 * what the model holds. A step of the journal covers a whole command or key-in, while changes
 * under the default command each make their own. The helpers add lines, attach named rasters and
 * report what is live, so a test reads as a sequence of changes and undos. Where a command or
 * key-in starts and ends therefore matters as much as the changes themselves.
 */
#include "platform/ustation/command_state.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/raster.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "tests/support/image_files.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class UndoJournalTest : public ::testing::Test {
protected:
  UndoJournalTest() {
    // The drive must be mapped before a file can be written to a path on it.
    root_.mapDrive('D');
    root_.writeFile("D:\\d\\a.bmp", testsupport::onePixelBitmap());
    tcbP->dgnfilenm = "D:\\d\\t.dgn";
  }

  static FilePos addLine() {
    MSElementDescr descr;
    const std::array<DPoint3d, 2> points{{{0, 0, 0}, {10, 0, 0}}};
    // The ASSERT macros return without a value and so cannot be used in a helper that returns one.
    EXPECT_EQ(mdlLine_create(&descr.el, nullptr, points), ustation::kSuccess);
    return mdlElmdscr_add(&descr);
  }
  static DgnRasterP attach(const std::string &name) {
    DgnRasterP raster = nullptr;
    EXPECT_EQ(mdlRaster_fileOpen(&raster, "D:\\d\\a.bmp", mdlModelRef_getActive(), 1, 1),
              ustation::kSuccess);
    RasterExtendedInfo info;
    // Every attachment opens the same bitmap; the name is what tells them apart.
    info.name = name;
    mdlRaster_extendedInfoSet(&info, raster, 1);
    return raster;
  }
  static bool live(FilePos filePos) {
    MSElement element;
    // A deleted element cannot be read, so a successful read means it is live.
    return mdlElement_read(&element, mdlModelRef_getActive(), filePos) == ustation::kSuccess;
  }
  static std::vector<std::string> rasterNames() {
    std::vector<std::string> names;
    for (const auto &raster : mdlModelRef_getActive()->rasters())
      names.push_back(raster->extendedInfo.name);
    return names;
  }
  static void startCommand() {
    // Starts a command that is not the default one; changes from here to the next start belong to
    // one undo step.
    mdlState_startPrimitive([](const DPoint3d *, int) { return 1; }, [] { return 1; }, 0, 0);
  }
  static ustation::Session &session() { return ustation::Session::instance(); }

  testsupport::ScopedPlatformRoot root_;
};

TEST_F(UndoJournalTest, UndoReversesTheWholeLastCommand) {
  const FilePos old = addLine();
  attach("OLD_0");
  attach("OLD_1");
  attach("KEPT_0");
  startCommand();
  const FilePos added = addLine();
  attach("NEW_0");
  mdlElement_undoableDelete(nullptr, old, true);
  // Both pointers are copied first, because closing a raster takes it out of the model's list and
  // shifts those behind it.
  for (const auto &raster : std::vector<DgnRasterP>{mdlModelRef_getActive()->rasters()[0].get(),
                                                    mdlModelRef_getActive()->rasters()[1].get()})
    mdlRaster_fileClose(raster, 14);
  mdlState_startDefaultCommand();
  ASSERT_EQ(rasterNames(), (std::vector<std::string>{"KEPT_0", "NEW_0"}));

  ASSERT_TRUE(session().undo());
  EXPECT_TRUE(live(old));
  EXPECT_FALSE(live(added));
  // The closed rasters return to their old places ahead of KEPT_0, not to the end of the list.
  EXPECT_EQ(rasterNames(), (std::vector<std::string>{"OLD_0", "OLD_1", "KEPT_0"}));
}

TEST_F(UndoJournalTest, ChangesUnderTheDefaultCommandAreStepsOfTheirOwn) {
  const FilePos first = addLine();
  const FilePos second = addLine();
  ASSERT_TRUE(session().undo());
  EXPECT_TRUE(live(first));
  EXPECT_FALSE(live(second));
  ASSERT_TRUE(session().undo());
  EXPECT_FALSE(live(first));
  EXPECT_FALSE(session().undo());
}

TEST_F(UndoJournalTest, AKeyinsChangesUnderTheDefaultCommandAreOneStep) {
  const FilePos before = addLine();
  session().beginKeyin();
  const FilePos added = addLine();
  mdlElement_undoableDelete(nullptr, before, true);
  attach("NEW_0");
  // Closes the step, so the line added next gets one of its own and is undone first, alone.
  session().endKeyin();
  const FilePos after = addLine();
  ASSERT_TRUE(session().undo());
  EXPECT_FALSE(live(after));
  EXPECT_TRUE(live(added));
  // One undo takes back the added line, the deletion and the raster together.
  ASSERT_TRUE(session().undo());
  EXPECT_TRUE(live(before));
  EXPECT_FALSE(live(added));
  EXPECT_TRUE(rasterNames().empty());
}

TEST_F(UndoJournalTest, ACommandWithoutChangesIsPassedOver) {
  const FilePos line = addLine();
  startCommand();
  mdlState_startDefaultCommand();
  // The empty command must not use up this undo, which has to reach the line added before it.
  ASSERT_TRUE(session().undo());
  EXPECT_FALSE(live(line));
}

TEST_F(UndoJournalTest, RasterAttachedAndClosedInOneCommandStaysClosed) {
  startCommand();
  // Undoing the close alone would bring A_0 back, though it was not there before the command.
  mdlRaster_fileClose(attach("A_0"), 14);
  attach("B_0");
  ASSERT_TRUE(session().undo());
  EXPECT_TRUE(rasterNames().empty());
}

TEST_F(UndoJournalTest, RasterBroughtBackByOneUndoIsDetachedByTheNext) {
  startCommand();
  DgnRasterP raster = attach("A_0");
  // Starting a second command puts the close in another step than the attachment.
  startCommand();
  mdlRaster_fileClose(raster, 14);
  ASSERT_TRUE(session().undo());
  EXPECT_EQ(rasterNames(), std::vector<std::string>{"A_0"});
  // The earlier step must still find the raster after it was closed and brought back, or A_0 would
  // stay attached.
  ASSERT_TRUE(session().undo());
  EXPECT_TRUE(rasterNames().empty());
}

} // namespace
