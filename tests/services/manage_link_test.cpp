/*
 * Drives Gridmarq_ManageLink along both of its ways to the dialog: at once for a selection, or
 * after a locate command that the test feeds through the session. Dialog answers are queued before
 * the step that opens the dialog, and the rows are then read from the log. Each test also checks
 * that the default command is active at the end.
 */
#include "src/services/manage_link.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/ustation/command_state.h"
#include "platform/ustation/selection_set.h"
#include "tests/services/linked_tables_fixture.h"

#include <gmock/gmock.h>

namespace {

using classlib::DialogAction;
using testing::ElementsAre;

class ManageLinkTest : public LinkedTablesTest {
protected:
  static ustation::Session &session() { return ustation::Session::instance(); }
  // The dialog's rows as it closes.
  static void answerShowingTheList() {
    classlib::DialogDriver::instance().answerDialog(
        "Link Manager", {DialogAction::show(211), DialogAction::enter()});
  }
};

TEST_F(ManageLinkTest, ASelectionListsItsLinkedTablesAndIsEmptied) {
  const FilePos first = addTable(makeLink("D:\\Data\\Book.xlsx"));
  const FilePos line = addLine();
  const FilePos second = addTable(makeLink("d:\\data\\book.XLSX"));
  const FilePos other = addTable(makeLink("E:\\Other.xls", "Totals", "Area"));
  // Rows follow the selection, not the model: other was added last but is picked first. The line
  // carries no link and gives no row, and second joins first, so four elements make two rows.
  for (const FilePos position : {other, line, first, second})
    session().selection().add(session().activeModel(), position);
  answerShowingTheList();

  EXPECT_EQ(Gridmarq_ManageLink(), 1);
  EXPECT_THAT(logged("dialogList"), ElementsAre("Other.xls | Totals | Area | E:\\",
                                                "Book.xlsx | Sheet1 | $A$1:$C$3 | D:\\Data\\"));
  EXPECT_FALSE(mdlSelect_isActive());
  EXPECT_TRUE(session().commands().defaultActive());
}

TEST_F(ManageLinkTest, WithoutASelectionOneLocatedTableIsListed) {
  addLine();
  const FilePos table = addTable(makeLink("D:\\Data\\Book.xlsx"));
  // Returns 1 once the locate has started; the table is picked later, by identify and the data
  // point.
  EXPECT_EQ(Gridmarq_ManageLink(), 1);
  EXPECT_THAT(logged("prompt"), testing::Contains("Identify an Gridmarq:"));
  answerShowingTheList();
  EXPECT_TRUE(session().commands().identify(table));
  session().commands().dataPoint({0, 0, 0}, 0);
  EXPECT_THAT(logged("dialogList"), ElementsAre("Book.xlsx | Sheet1 | $A$1:$C$3 | D:\\Data\\"));
  EXPECT_TRUE(session().commands().defaultActive());
}

TEST_F(ManageLinkTest, AResetEndsTheLocateWithoutTheDialog) {
  addTable(makeLink("D:\\Data\\Book.xlsx"));
  EXPECT_EQ(Gridmarq_ManageLink(), 1);
  // No answer is queued here, as the reset must end the command before a dialog opens.
  session().commands().reset();
  EXPECT_TRUE(session().commands().defaultActive());
  EXPECT_THAT(logged("dialog"), testing::IsEmpty());
}

} // namespace
