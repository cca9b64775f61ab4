// Update of linked tables through the host, on a drive mapped to a temporary folder: a table
// after its workbook changed, a located table after one whose workbook is missing, a selection
// that skips unchanged workbooks, and every table of a model whose workbooks and stored links
// are partly missing or damaged.

#include "platform/ustation/design_file.h"
#include "tests/e2e/host_e2e_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::kinds;
using e2e::linkage;
using e2e::liveElements;
using e2e::readFile;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using json = nlohmann::json;

// Keys of the linkages that tie a table to its source. The linkage text is stored under these
// numbers in the design file, so they have to match what the host writes.
constexpr int kRangeKey = 2;
constexpr int kTimeKey = 3;
constexpr int kWorkbookKey = 4;
constexpr int kSheetKey = 5;

// Upper-case hex without prefix or padding, as used in raster names: an id of 2748 gives "ABC".
std::string hexId(const json &element) {
  return (std::ostringstream() << std::uppercase << std::hex << element["id"].get<std::uint64_t>())
      .str();
}

std::vector<std::string> rasterNames(const json &design) {
  std::vector<std::string> names;
  for (const json &raster : design["model"]["rasters"])
    names.push_back(raster["extendedInfo"]["name"].get<std::string>());
  return names;
}

// Counts whole lines that are equal to the text; a line that merely contains it does not count.
// Use lineStarting for a prefix.
long count(const std::vector<std::string> &lines, const std::string &line) {
  return std::count(lines.begin(), lines.end(), line);
}

// The position of the first line that starts so; the end when none does.
std::size_t lineStarting(const std::vector<std::string> &lines, const std::string &start) {
  // The result serves two kinds of check: two positions compared with < prove the order of lines,
  // and a position equal to lines.size() proves that no such line was printed. Test it against the
  // size before using it as an index.
  return static_cast<std::size_t>(
      std::find_if(lines.begin(), lines.end(),
                   [&](const std::string &line) { return line.starts_with(start); }) -
      lines.begin());
}

// Tests follow one pattern: place tables from workbooks, change the workbooks or the stored links
// between host runs, run an update, then compare the design file read before with the one read
// after. The design file in work_ carries the state from one host run to the next.
class UpdateE2eTest : public e2e::HostE2eTest {
protected:
  // The work folder is drive D: for the host as for the test.
  UpdateE2eTest() {
    // work_ and root_ belong to the base class, so they are set in the body. mapDrive serves the
    // paths of this process, while drives.conf tells the host, a process of its own, about the
    // same drive.
    work_ = root_.mapDrive('D');
    std::ofstream(root_.folder() / "drives.conf") << "D: " << work_.string() << "\n";
  }

  // Overwriting is wanted: copying another corpus file to a name already in use plays a workbook
  // whose content changed. A folder in the name, as in "books/plan.xlsx", has to exist before the
  // call.
  fs::path corpusCopy(const std::string &corpusName, const std::string &name) const {
    const fs::path copy = work_ / name;
    fs::copy_file(fs::path(GRIDMARQ_CORPUS_DIR) / corpusName, copy,
                  fs::copy_options::overwrite_existing);
    return copy;
  }
  fs::path exampleCopy(const std::string &name) const {
    const fs::path copy = work_ / name;
    fs::copy_file(GRIDMARQ_EXAMPLE_WORKBOOK, copy, fs::copy_options::overwrite_existing);
    return copy;
  }
  // The workbook is written by a helper program. Calling this again with the same name but other
  // rows or another header replaces the content behind an existing link.
  fs::path styledBook(const std::string &name, int rows,
                      const std::string &header = "Schedule of rooms") const {
    const fs::path book = work_ / name;
    const auto written = testsupport::runProgram(
        {GRIDMARQ_STYLED_WORKBOOK, book.string(), std::to_string(rows), header}, work_);
    EXPECT_EQ(written.exitStatus, 0) << written.err;
    return book;
  }
  // A modification time an hour later than the file had, as a save in Excel gives.
  static void touchLater(const fs::path &book) {
    // The time is set from the file's own time instead of waiting, so the change is seen however
    // coarse the file system's clock is and however fast the test runs.
    fs::last_write_time(book, fs::last_write_time(book) + std::chrono::hours(1));
  }

  // Places a table of the workbook in plan.dgn; its file position.
  int place(const fs::path &book, const std::string &at) const {
    // The new table is taken to be the last entry of the element list. The file position returned
    // identifies it in later runs, until an update replaces it by an element at another position.
    const auto created = host({"--design", "plan.dgn", "create", book.string(), "--at", at});
    EXPECT_EQ(created.exitStatus, 0) << created.err;
    return design("plan.dgn")["model"]["elements"].back()["filePos"].get<int>();
  }

  // The element stored at the file position, deleted or not.
  json stored(const json &model, int filePos) const {
    // Returns the whole entry, with its "deleted" flag and file position around the "element".
    // Comparing two such entries therefore also proves that the table was not deleted.
    for (const json &entry : model["model"]["elements"])
      if (entry["filePos"].get<int>() == filePos)
        return entry;
    ADD_FAILURE() << "no element at " << filePos;
    return json::object();
  }

  // The live table linked to the workbook text.
  json tableOf(const json &model, const std::string &workbook) const {
    // The comparison uses the link text as stored, so a relative link is found by
    // ".\\books\\plan.xlsx" and not by its full path.
    for (const json &element : liveElements(model))
      if (linkage(element, kWorkbookKey) == workbook)
        return element;
    ADD_FAILURE() << "no live table of " << workbook;
    return json::object();
  }

  // Changes the saved design directly, which gives links that placing a table would not produce.
  // It must run between host runs, as it reads the file, alters the linkage with this key on this
  // one element and writes the file back.
  void editLinkage(int filePos, int key, const std::string &text) const {
    json model = design("plan.dgn");
    for (json &entry : model["model"]["elements"])
      if (entry["filePos"].get<int>() == filePos)
        for (json &linked : entry["element"]["linkages"])
          if (linked["key"].get<int>() == key)
            linked["text"] = text;
    std::ofstream(work_ / "plan.dgn", std::ios::binary) << model.dump(1);
  }
};

// The tables differ on purpose: one has an absolute link and a changed rotation and scale, the
// other a relative link and its placement as created. Both have to keep these through the update.
TEST_F(UpdateE2eTest, AChangedWorkbookGivesANewTableInPlaceAndUndoBringsTheOldOneBack) {
  const fs::path rooms = styledBook("rooms.xlsx", 5);
  fs::create_directories(work_ / "books");
  corpusCopy("excel-made/format15.xlsx", "books/plan.xlsx");
  const int roomsPos = place(rooms, "100,50");
  const int planPos = place(work_ / "books/plan.xlsx", "-40,20");
  // The user turns the rooms by 30 degrees and doubles them; the plan's link is relative.
  ASSERT_EQ(script("plan.dgn", "turn " + std::to_string(roomsPos) + " 30 2\n").exitStatus, 0);
  editLinkage(planPos, kWorkbookKey, ".\\books\\plan.xlsx");
  // Taken after the turn and the link edit, so the old elements already hold the placement and
  // link text that the new tables must inherit.
  const json before = design("plan.dgn");
  const json oldRooms = stored(before, roomsPos)["element"];
  const json oldPlan = stored(before, planPos)["element"];

  // The workbook grows from 5 to 8 rows while the linked range stays as it was. That is why the
  // new table is later expected to have the same kinds of elements but the new header.
  styledBook("rooms.xlsx", 8, "Revised rooms");
  touchLater(rooms);
  corpusCopy("excel-made/format01.xlsx", "books/plan.xlsx");
  touchLater(work_ / "books/plan.xlsx");

  // Two tables are updated but a single undo is given, so the whole selection has to be one
  // undoable step.
  const auto undone = script("plan.dgn", "select all\nkeyin Gridmarq_Update_Selected\nundo\n");
  ASSERT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(count(undone.out, "Message: Done!"), 2);
  const json afterUndo = design("plan.dgn");
  EXPECT_EQ(liveElements(afterUndo).size(), 2u);
  EXPECT_EQ(tableOf(afterUndo, "D:\\rooms.xlsx"), oldRooms);
  EXPECT_EQ(tableOf(afterUndo, ".\\books\\plan.xlsx"), oldPlan);

  // The undo brought back the old time linkages too, so both tables are out of date again and this
  // second run has the same work to do.
  const auto updated = host({"--design", "plan.dgn", "update"});
  ASSERT_EQ(updated.exitStatus, 0) << updated.err;
  EXPECT_THAT(updated.out, Contains("Message: Updating D:\\rooms.xlsx[Table]."));
  EXPECT_THAT(updated.out, Contains("Message: Updating D:\\books\\plan.xlsx[Sheet1]."));
  EXPECT_EQ(count(updated.out, "Message: Done!"), 2);
  const json after = design("plan.dgn");
  ASSERT_EQ(liveElements(after).size(), 2u);
  // A replaced table is not erased from the file: its entry stays at the old position, marked
  // deleted, and the new table is a further entry with an id of its own.
  EXPECT_TRUE(stored(after, roomsPos)["deleted"].get<bool>());
  EXPECT_TRUE(stored(after, planPos)["deleted"].get<bool>());
  for (const auto &[workbook, old] :
       {std::pair{"D:\\rooms.xlsx", oldRooms}, {".\\books\\plan.xlsx", oldPlan}}) {
    SCOPED_TRACE(workbook);
    const json table = tableOf(after, workbook);
    EXPECT_NE(table["id"], old["id"]);
    EXPECT_EQ(table["name"], "Cell_Gridmarq");
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(table["origin"][i].get<double>(), old["origin"][i].get<double>(), 1e-6);
    for (int i = 0; i < 9; ++i)
      EXPECT_NEAR(table["rotation"][i].get<double>(), old["rotation"][i].get<double>(), 1e-6);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(table["scale"][i].get<double>(), old["scale"][i].get<double>(), 1e-6);
    // Range and sheet are carried over unchanged, but the time has to differ: it records the
    // workbook version just read, and a stale one would make the next run update the table again.
    EXPECT_EQ(linkage(table, kRangeKey), linkage(old, kRangeKey));
    EXPECT_EQ(linkage(table, kSheetKey), linkage(old, kSheetKey));
    EXPECT_NE(linkage(table, kTimeKey), linkage(old, kTimeKey));
  }
  const json newRooms = tableOf(after, "D:\\rooms.xlsx");
  // Index 3 of the nine rotation values holds the sine of the turn: 30 degrees gives 0.5. This
  // guards against both old and new tables being unturned, which the comparison above would
  // accept.
  EXPECT_NEAR(newRooms["rotation"][3].get<double>(), std::sin(30 * M_PI / 180), 1e-6);
  EXPECT_NEAR(newRooms["scale"][0].get<double>(), 2, 1e-6);
  // The linked range, read anew.
  EXPECT_EQ(kinds(newRooms), kinds(oldRooms));
  // The dump holds every text in the cell, so the header is found wherever it is nested. The check
  // on the old table proves that the words come from the revised workbook.
  EXPECT_THAT(newRooms.dump(), HasSubstr("Revised rooms"));
  EXPECT_THAT(oldRooms.dump(), Not(HasSubstr("Revised rooms")));
}

TEST_F(UpdateE2eTest, AMissingWorkbookLeavesTheLocateActiveForTheNextTable) {
  const fs::path changed = corpusCopy("excel-made/format01.xlsx", "changed.xlsx");
  const int changedPos = place(changed, "0,0");
  const int missingPos = place(corpusCopy("excel-made/format15.xlsx", "missing.xlsx"), "0,100");
  // Removed after placing, since create has to read the workbook first.
  fs::remove(work_ / "missing.xlsx");
  touchLater(changed);
  const json before = design("plan.dgn");
  // The update command is keyed in once and followed by two identifies. The second can succeed
  // only if the failed first one left the command waiting for another table. The expect lines pin
  // each outcome to its own identify.
  const std::string steps = "keyin Gridmarq_Update\nidentify " + std::to_string(missingPos) +
                            "\nexpect advisory \"Unable to update. Cannot find "
                            "D:\\missing.xlsx.\"\nidentify " +
                            std::to_string(changedPos) + "\nexpect message Done!\n";

  // This run ends with undo, so the same steps can be played again below from the same live
  // tables.
  const auto undone = script("plan.dgn", steps + "undo\n");
  ASSERT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(liveElements(design("plan.dgn")), liveElements(before));

  const auto updated = script("plan.dgn", steps);
  ASSERT_EQ(updated.exitStatus, 0) << updated.err;
  const json after = design("plan.dgn");
  EXPECT_TRUE(stored(after, changedPos)["deleted"].get<bool>());
  // The table whose workbook is gone is compared as a whole entry: a failed update must not delete
  // it or touch its links.
  EXPECT_EQ(stored(after, missingPos), stored(before, missingPos));
  EXPECT_NE(tableOf(after, "D:\\changed.xlsx")["id"], stored(before, changedPos)["element"]["id"]);
}

// Four tables cover the cases: first and second are changed and selected, third is selected but
// unchanged, and left is changed but not selected.
TEST_F(UpdateE2eTest, ASelectionSkipsTheTablesWhoseWorkbookIsUnchanged) {
  const fs::path first = corpusCopy("excel-made/format01.xlsx", "first.xlsx");
  const fs::path second = styledBook("second.xlsx", 3);
  const fs::path third = corpusCopy("real-world/Formatting.xlsx", "third.xlsx");
  const fs::path left = corpusCopy("excel-made/format15.xlsx", "left.xlsx");
  const int firstPos = place(first, "0,0");
  const int secondPos = place(second, "0,100");
  const int thirdPos = place(third, "0,200");
  const int leftPos = place(left, "0,300");
  // third is left out so that its time still matches the link. left is included, so that being
  // unselected is the one reason for it to stay.
  for (const fs::path &book : {first, second, left})
    touchLater(book);
  const json before = design("plan.dgn");

  // The table selected last comes first.
  const auto run =
      script("plan.dgn", "select " + std::to_string(firstPos) + " " + std::to_string(secondPos) +
                             " " + std::to_string(thirdPos) + "\nkeyin Gridmarq_Update_Selected\n");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::size_t bypass =
      lineStarting(run.out, "Message: This Gridmarq object is up to date. Bypass file ");
  // Stops the test when the line is absent, because the position is then run.out.size() and must
  // not be used as an index.
  ASSERT_LT(bypass, run.out.size());
  EXPECT_EQ(run.out[bypass], "Message: This Gridmarq object is up to date. Bypass file "
                             "D:\\third.xlsx.");
  // Selected as first, second, third and handled in reverse: the bypass of third is printed before
  // second is opened, and second before first.
  EXPECT_LT(bypass, lineStarting(run.out, "Excel: Open D:\\second.xlsx"));
  EXPECT_LT(lineStarting(run.out, "Excel: Open D:\\second.xlsx"),
            lineStarting(run.out, "Excel: Open D:\\first.xlsx"));
  // Both positions equal the number of lines, so neither workbook was opened. For third this shows
  // that being up to date is found out without opening it in Excel.
  EXPECT_EQ(lineStarting(run.out, "Excel: Open D:\\third.xlsx"), run.out.size());
  EXPECT_EQ(lineStarting(run.out, "Excel: Open D:\\left.xlsx"), run.out.size());
  EXPECT_EQ(count(run.out, "Message: Done!"), 2);
  const json after = design("plan.dgn");
  // Two tables replaced one for one plus two untouched ones make four.
  EXPECT_EQ(liveElements(after).size(), 4u);
  EXPECT_TRUE(stored(after, firstPos)["deleted"].get<bool>());
  EXPECT_TRUE(stored(after, secondPos)["deleted"].get<bool>());
  EXPECT_EQ(stored(after, thirdPos), stored(before, thirdPos));
  EXPECT_EQ(stored(after, leftPos), stored(before, leftPos));

  // Nothing changed since: all three are passed over, and only the run's end says "Done!".
  std::string selectAgain = "select";
  // The updated tables now sit at new file positions, so firstPos and secondPos would name deleted
  // entries. The positions are looked up again by workbook, skipping deleted entries that carry
  // the same link.
  for (const char *workbook : {"D:\\first.xlsx", "D:\\second.xlsx", "D:\\third.xlsx"})
    for (const json &entry : after["model"]["elements"])
      if (!entry["deleted"].get<bool>() && linkage(entry["element"], kWorkbookKey) == workbook)
        selectAgain += " " + std::to_string(entry["filePos"].get<int>());
  const auto again = script("plan.dgn", selectAgain + "\nkeyin Gridmarq_Update_Selected\n");
  ASSERT_EQ(again.exitStatus, 0) << again.err;
  for (const char *workbook : {"D:\\first.xlsx", "D:\\second.xlsx", "D:\\third.xlsx"})
    EXPECT_THAT(again.out, Contains("Message: This Gridmarq object is up to date. Bypass file " +
                                    std::string(workbook) + "."));
  EXPECT_EQ(lineStarting(again.out, "Excel: Open"), again.out.size());
  EXPECT_EQ(count(again.out, "Message: Done!"), 1);
  // The full element list is compared, deleted entries included, so a run with nothing to do must
  // not add or replace anything.
  EXPECT_EQ(design("plan.dgn")["model"]["elements"], after["model"]["elements"]);
}

// Eight tables are placed. Five are then given one fault each: a missing workbook, a damaged one,
// a bad range, a bad sheet name and a folder in place of the file. The example, rooms and time
// tables must still be updated in the same run.
TEST_F(UpdateE2eTest, UpdateAllReportsEachFailureAndUpdatesTheOthers) {
  const int picturePos = place(exampleCopy("example.xlsx"), "0,0");
  const int roomsPos = place(styledBook("rooms.xlsx", 4), "0,-400");
  const int missingPos = place(corpusCopy("excel-made/format01.xlsx", "missing.xlsx"), "0,-500");
  const int damagedPos = place(corpusCopy("excel-made/format01.xlsx", "damaged.xlsx"), "0,-600");
  const int rangePos = place(corpusCopy("excel-made/format15.xlsx", "range.xlsx"), "0,-700");
  const int sheetPos = place(exampleCopy("sheet.xlsx"), "500,0");
  const int timePos = place(corpusCopy("excel-made/format15.xlsx", "time.xlsx"), "0,-800");
  const int folderPos = place(corpusCopy("excel-made/format01.xlsx", "copy.xlsx"), "0,-900");
  // The second corner has no row number, so the text is not a complete range.
  editLinkage(rangePos, kRangeKey, "$A$1:$A$");
  // The literal is split because a hex escape takes every hex digit that follows: in one piece,
  // "\x01eck" would read e and c as part of the character code.
  editLinkage(sheetPos, kSheetKey,
              "Ch\x01"
              "eck]?");
  // A time that cannot be read is no reason to keep a table: this one is expected among the
  // replaced ones, with a proper time in its link.
  editLinkage(timePos, kTimeKey, "the 32nd of Smarch");
  // The path exists, so a plain test for existence would accept it although it is not a workbook
  // file.
  fs::create_directories(work_ / "folder.xlsx");
  editLinkage(folderPos, kWorkbookKey, "D:\\folder.xlsx");
  fs::remove(work_ / "missing.xlsx");
  std::ofstream(work_ / "damaged.xlsx", std::ios::binary) << "PK not a workbook";
  // With a later time on these books, an unchanged workbook cannot be the reason why the range and
  // sheet tables are kept.
  for (const char *book : {"example.xlsx", "rooms.xlsx", "range.xlsx", "sheet.xlsx", "time.xlsx"})
    touchLater(work_ / book);
  const json before = design("plan.dgn");
  // The two copies of the example workbook bring one picture each. The check on the names after
  // the update relies on this start.
  ASSERT_EQ(rasterNames(before).size(), 2u);

  const auto run = host({"--design", "plan.dgn", "update", "--all"});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  // The expected line ends in two characters, a backslash and an n: the host prints a line break
  // inside a message in this escaped form.
  EXPECT_THAT(run.out, Contains("Message: Unable to update. Cannot find D:\\missing.xlsx.\\n"));
  EXPECT_THAT(run.out, Contains(AllOf(StartsWith("Message box: "), HasSubstr("D:\\damaged.xlsx"))));
  EXPECT_THAT(run.out, Contains("Error: Unable to update D:\\range.xlsx[Sheet1]: $A$1:$A$."));
  // The match stops at "[Ch", just before the control character, so it does not depend on how the
  // host prints that character.
  EXPECT_THAT(run.out,
              Contains(StartsWith("Error: Unable to update. Cannot find D:\\sheet.xlsx[Ch")));
  EXPECT_THAT(run.out, Contains(StartsWith("Message box: 'D:\\folder.xlsx'")));
  // One line for each replaced table: example, rooms and time.
  EXPECT_EQ(count(run.out, "Message: Done!"), 3);

  const json after = design("plan.dgn");
  EXPECT_EQ(liveElements(after).size(), liveElements(before).size());
  for (const int kept : {missingPos, damagedPos, rangePos, sheetPos, folderPos})
    EXPECT_EQ(stored(after, kept), stored(before, kept)) << kept;
  for (const int replaced : {picturePos, roomsPos, timePos}) {
    SCOPED_TRACE(replaced);
    const json old = stored(before, replaced)["element"];
    EXPECT_TRUE(stored(after, replaced)["deleted"].get<bool>());
    const json table = tableOf(after, linkage(old, kWorkbookKey));
    // These tables were not turned or scaled, and their origin is expected back exactly, without a
    // tolerance.
    EXPECT_EQ(table["origin"], old["origin"]);
    EXPECT_EQ(kinds(table), kinds(old));
  }
  EXPECT_EQ(linkage(tableOf(after, "D:\\time.xlsx"), kTimeKey).find("Smarch"), std::string::npos);
  // The picture of the kept table stays; that of the replaced one is named after the new table.
  EXPECT_THAT(rasterNames(after),
              ::testing::UnorderedElementsAre(hexId(stored(before, sheetPos)["element"]) + "_0",
                                              hexId(tableOf(after, "D:\\example.xlsx")) + "_0"));

  // The saved file loads as it was written.
  const std::string text = readFile(work_ / "plan.dgn");
  const auto loaded = ustation::readDesignFileText(text);
  // The result holds either a design or a refusal, so it must be tested before it is dereferenced
  // below.
  ASSERT_TRUE(loaded) << loaded.refusal().reason;
  EXPECT_EQ(ustation::designFileText(**loaded), text);
}

// Handling order is third, second, first, the reverse of placing. Excel ends at second, which
// splits the run into a table already updated, one that fails and one that is not reached.
TEST_F(UpdateE2eTest, ExcelEndingMidRunKeepsTheTablesNotYetUpdated) {
  const int firstPos = place(corpusCopy("excel-made/format01.xlsx", "first.xlsx"), "0,0");
  const int secondPos = place(styledBook("second.xlsx", 3), "0,100");
  const int thirdPos = place(corpusCopy("excel-made/format15.xlsx", "third.xlsx"), "0,200");
  for (const char *book : {"first.xlsx", "second.xlsx", "third.xlsx"})
    touchLater(work_ / book);
  const json before = design("plan.dgn");

  // The table placed last comes first; Excel ends when it is asked for the second workbook.
  const auto run = script("plan.dgn", "excel crash second.xlsx\nkeyin Gridmarq_Update_All\n");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(count(run.out, "Message: Excel has ended; the remaining tables were not updated."), 1);
  // Counts message boxes of any text: the end of Excel is reported once and not again for the
  // table still waiting.
  EXPECT_EQ(
      std::count_if(run.out.begin(), run.out.end(),
                    [](const std::string &line) { return line.starts_with("Message box: "); }),
      1);
  // third was opened before the end. first was not, so the run stopped there instead of going on
  // to the next workbook.
  EXPECT_LT(lineStarting(run.out, "Excel: Open D:\\third.xlsx"), run.out.size());
  EXPECT_EQ(lineStarting(run.out, "Excel: Open D:\\first.xlsx"), run.out.size());

  const json after = design("plan.dgn");
  EXPECT_EQ(liveElements(after).size(), 3u);
  EXPECT_TRUE(stored(after, thirdPos)["deleted"].get<bool>());
  for (const int kept : {firstPos, secondPos})
    EXPECT_EQ(stored(after, kept), stored(before, kept)) << kept;
  // The design written after the broken run has to be readable as well.
  const std::string text = readFile(work_ / "plan.dgn");
  const auto loaded = ustation::readDesignFileText(text);
  ASSERT_TRUE(loaded) << loaded.refusal().reason;
}

} // namespace
