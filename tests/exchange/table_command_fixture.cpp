/*
 * Drives the table commands the way a user would and reads the results back from the design model.
 * Creating a table runs from the command through the range sent from Excel and the pumped messages
 * to a data point that places it. The tables are then identified by file position, and the readers
 * take links, origins, IDs and picture names from the active model. State lives in the global
 * session, CurrentTable and the log, so the order of the steps matters.
 */
#include "tests/exchange/table_command_fixture.h"

#include "platform/office/excel_registration.h"
#include "platform/office/excel_user.h"
#include "platform/ustation/command_state.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/win/observable_log.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"
#include "src/drawing/picture_shape.h"
#include "src/drawing/table_linkages.h"
#include "src/exchange/commands.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/table.h"
#include "tests/support/image_files.h"

#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace exchangetest {

namespace fs = std::filesystem;
using office::ExcelUser;

std::string corpusBytes(const std::string &name) {
  // Binary mode keeps the bytes free of line-end conversion. A file that cannot be opened gives an
  // empty string, not an error.
  std::ifstream in(fs::path(GRIDMARQ_CORPUS_DIR) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> shown(const char *kind) {
  return win::ObservableLog::instance().textsOf(kind);
}

ustation::Session &session() { return ustation::Session::instance(); }

TableCommandTest::TableCommandTest() {
  EXPECT_TRUE(office::installExcel());
  root.mapDrive('D');
  root.writeFile(kBook, corpusBytes("excel-made/merge_range01.xlsx"));
  root.writeFile("D:\\d\\a.bmp", testsupport::onePixelBitmap());
  tcbP->dgnfilenm = "D:\\d\\t.dgn";
  mdlModelRef_getActive()->setUorPerMaster(kUors);
}

TableCommandTest::~TableCommandTest() {
  // Quits an Excel that a test left running, for instance when an assertion ended it early.
  if (auto excel = ExcelUser::application())
    excel->Quit();
}

void TableCommandTest::sendFromExcel(const std::string &reference, bool open,
                                     const std::string &book) {
  if (open) {
    ASSERT_TRUE(ExcelUser::openWorkbook(book));
  }
  // A failed ASSERT leaves just this function. The calling test goes on and fails at a later
  // check.
  ASSERT_TRUE(ExcelUser::select(reference));
  ASSERT_TRUE(ExcelUser::press("Send"));
}

void TableCommandTest::addPictures(int count) {
  for (int i = 0; i < count; ++i)
    CurrentTable.shapes.push_back(std::make_unique<CPictureShape>(
        10.0 * i, 0, 10, 10, 0, "D:\\d\\a.bmp", kOfficeShapePicture));
}

void TableCommandTest::finish() { win::PumpMessages(); }

FilePos TableCommandTest::createTable(const DPoint3d &at, int pictures, const std::string &book,
                                      const std::string &range) {
  EXPECT_EQ(Gridmarq_Create(), 1);
  sendFromExcel(range, true, book);
  addPictures(pictures);
  // Pictures have to be in CurrentTable before this, because pumping the messages builds the
  // pending descriptor from it. The data point then places that descriptor, which becomes the
  // newest element.
  finish();
  EXPECT_NE(pendingDescriptor, nullptr);
  session().commands().dataPoint(at, 0);
  return lastTopLevel();
}

FilePos TableCommandTest::lastTopLevel() {
  const auto &elements = mdlModelRef_getActive()->elements();
  // Walks backwards because new elements are at the end. Deleted ones stay in the list and are
  // skipped; 0 means that nothing is left.
  for (auto e = elements.rbegin(); e != elements.rend(); ++e)
    if (!e->deleted)
      return e->filePos;
  return 0;
}

FilePos TableCommandTest::addLine() {
  MSElementDescr line;
  const std::array<DPoint3d, 2> points{{{0, 0, 0}, {10, 0, 0}}};
  mdlLine_create(&line.el, nullptr, points);
  return mdlElmdscr_add(&line);
}

FilePos TableCommandTest::addUnlinkedTableCell() {
  MSElementDescr bare;
  mdlCell_create(&bare.el, kTableCellName, nullptr, false);
  return mdlElmdscr_add(&bare);
}

std::vector<FilePos> TableCommandTest::liveTables() {
  std::vector<FilePos> tables;
  // The silent check keeps this query from adding messages to the log that the tests compare.
  for (const auto &e : mdlModelRef_getActive()->elements())
    if (!e.deleted && IsLinkedTableCell(e.filePos, LinkMessage::Silent))
      tables.push_back(e.filePos);
  return tables;
}

ElementId TableCommandTest::idAt(FilePos filePos) {
  MSElement element;
  EXPECT_EQ(mdlElement_read(&element, mdlModelRef_getActive(), filePos), ustation::kSuccess);
  return mdlElement_getID(element);
}

std::vector<std::string> TableCommandTest::rasterNames() {
  std::vector<std::string> names;
  for (const auto &raster : mdlModelRef_getActive()->rasters())
    names.push_back(raster->extendedInfo.name);
  return names;
}

std::string TableCommandTest::hex(ElementId id) {
  std::ostringstream text;
  // Gives upper-case digits without prefix or padding: 255 becomes "FF".
  text << std::uppercase << std::hex << id;
  return text.str();
}

void TableCommandTest::editTable(FilePos table) {
  EXPECT_EQ(Gridmarq_Edit(), 1);
  EXPECT_TRUE(session().commands().identify(table));
}

DPoint3d TableCommandTest::originAt(FilePos filePos) {
  std::unique_ptr<MSElementDescr> cell;
  EXPECT_EQ(mdlElmdscr_read(&cell, mdlModelRef_getActive(), filePos), ustation::kSuccess);
  DPoint3d origin{};
  mdlCell_extract(&origin, nullptr, nullptr, nullptr, nullptr, *cell);
  return origin;
}

void TableCommandTest::expectUndoRestores(FilePos old, ElementId oldId,
                                          const std::vector<std::string> &oldRasters) {
  ASSERT_TRUE(session().undo());
  // A single undo has to bring back the old file position and remove the replacement, so no second
  // table may remain.
  EXPECT_THAT(liveTables(), ::testing::ElementsAre(old));
  EXPECT_EQ(idAt(old), oldId);
  EXPECT_EQ(rasterNames(), oldRasters);
}

xlslinkinfo TableCommandTest::linkAt(FilePos filePos) {
  MSElement element;
  EXPECT_EQ(mdlElement_read(&element, mdlModelRef_getActive(), filePos), ustation::kSuccess);
  xlslinkinfo link;
  ReadLinkInfo(element, &link);
  return link;
}

void TableCommandTest::touchWorkbook(const std::string &book) {
  const fs::path file = root.hostPath(book);
  // Moves just the time and leaves the content alone, which is enough to make a stored link time
  // differ from the file's.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
}

classlib::OleDateTime TableCommandTest::workbookFileTime() {
  // Reads the time of kBook, whichever workbook a test has touched.
  return classlib::OleDateTime::fromTime(win::_stat(kBook)->modificationTime);
}

void TableCommandTest::select(FilePos table) {
  ASSERT_TRUE(session().selection().add(*mdlModelRef_getActive(), table));
}

bool TableCommandTest::runEnded() {
  // Window gone, idle flag set and default command active: a run that leaves one of these behind
  // counts as unfinished.
  return SignalWindow == nullptr && idleFlag == 1 && session().commands().defaultActive();
}

} // namespace exchangetest
