#pragma once

// The table commands through the real session, the stand-in Excel and the companion: one
// machine with Excel installed, drive D: mapped, the linked workbook D:\books\plan.xlsx, a
// picture file and a design file.

#include "platform/ustation/element.h"
#include "platform/ustation/geometry.h"
#include "platform/ustation/session.h"
#include "src/model/link_info.h"
#include "tests/exchange/exchange_fixture.h"

#include <string>
#include <vector>

namespace exchangetest {

inline constexpr const char *kBook = "D:\\books\\plan.xlsx";
inline constexpr double kUors = 10000;

// The bytes of a corpus workbook.
std::string corpusBytes(const std::string &name);
// What the observable log holds of one kind, in order.
std::vector<std::string> shown(const char *kind);
ustation::Session &session();

class TableCommandTest : public ExchangeTest {
protected:
  TableCommandTest();
  ~TableCommandTest() override;

  // The user's part in Excel: the workbook (unless open), the range, Send; then the finish.
  static void sendFromExcel(const std::string &reference, bool open = true,
                            const std::string &book = kBook);
  // Pictures as the drawing-object records bring them, before the finish draws the table.
  static void addPictures(int count);
  static void finish();

  // A table created from a range of the workbook, placed at the point; its file position.
  FilePos createTable(const DPoint3d &at, int pictures = 0, const std::string &book = kBook,
                      const std::string &range = "A1:C4");

  static FilePos lastTopLevel();
  // A line, and a cell named as a table without any link, added to the model.
  static FilePos addLine();
  static FilePos addUnlinkedTableCell();
  static std::vector<FilePos> liveTables();
  static ElementId idAt(FilePos filePos);
  static std::vector<std::string> rasterNames();
  static std::string hex(ElementId id);
  // Starts the edit and identifies the table.
  static void editTable(FilePos table);
  static DPoint3d originAt(FilePos filePos);
  // Undo of the replacement: the old table alone, with its ID and pictures.
  static void expectUndoRestores(FilePos old, ElementId oldId,
                                 const std::vector<std::string> &oldRasters);
  // The link of the table at the file position.
  static xlslinkinfo linkAt(FilePos filePos);
  // The workbook saved again an hour later.
  void touchWorkbook(const std::string &book = kBook);
  static classlib::OleDateTime workbookFileTime();
  static void select(FilePos table);
  static bool runEnded();
};

} // namespace exchangetest
