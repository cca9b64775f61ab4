/*
 * Checks how CXlsLinkMan gathers linked cells into groups, rewrites their links, swaps folder
 * prefixes and highlights cells. The grouping and folder tests run tables of cases on links built
 * by makeLink, with made-up positions and no model. The UpdateLinkTest cases write real cells
 * through LinkedTablesTest, pass linkAt(position) with the position to AddElement, act, and then
 * look at the manager's groups, the links read back or the drawing log. Groups are compared in
 * order, so first-met order is part of what is checked.
 */
#include "src/services/link_manager.h"

#include "platform/classlib/ole_date_time.h"
#include "tests/services/linked_tables_fixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

struct Added {
  xlslinkinfo link;
  FilePos filePos;
};

// A group's key and positions as plain values, so that the defaulted comparison can hold them
// against literals; the time is left out and checked on its own.
struct Group {
  std::string workbook, worksheet, range;
  std::vector<std::uint32_t> positions;
  bool operator==(const Group &) const = default;
};

struct GroupingCase {
  const char *name;
  std::vector<Added> added;
  std::vector<Group> groups;
};

std::vector<Group> groupsOf(const CXlsLinkMan &links) {
  std::vector<Group> groups;
  for (const xlslinkinfo &group : links.GetLinks())
    groups.push_back({group.workbookPath,
                      group.worksheet,
                      group.range,
                      {group.filePositions.begin(), group.filePositions.end()}});
  return groups;
}

class GroupingTest : public testing::TestWithParam<GroupingCase> {};

TEST_P(GroupingTest, GroupsByTheLinkWithoutCase) {
  CXlsLinkMan links;
  for (const Added &added : GetParam().added)
    links.AddElement(added.link, added.filePos);
  EXPECT_EQ(groupsOf(links), GetParam().groups);
  // Adding stamps no time: links from makeLink carry the default one, and so do their groups.
  for (const xlslinkinfo &group : links.GetLinks())
    EXPECT_EQ(group.time, classlib::OleDateTime());
}

const xlslinkinfo kBook = makeLink("D:\\Data\\Book.xlsx", "Sheet1", "$A$1:$B$2");
const xlslinkinfo kBookOtherCase = makeLink("d:\\DATA\\book.XLSX", "SHEET1", "$a$1:$b$2");
const xlslinkinfo kBookOtherSheet = makeLink("D:\\Data\\Book.xlsx", "Sheet2", "$A$1:$B$2");
const xlslinkinfo kBookOtherRange = makeLink("D:\\Data\\Book.xlsx", "Sheet1", "$A$1:$B$3");
// É and é lie outside ASCII, so a fold of A to Z alone would leave this pair as two groups.
const xlslinkinfo kAccented = makeLink("D:\\Données\\Été.xlsx", "Feuil1", "Zone");
const xlslinkinfo kAccentedUpper = makeLink("D:\\DONNÉES\\ÉTÉ.XLSX", "FEUIL1", "zone");
const xlslinkinfo kNoWorkbook = makeLink("", "Sheet1", "$A$1");

// In the last case 30, 10 and 20 each open a group; then 40 joins 10 because case is ignored, and
// 50 joins 30. Each group keeps the spelling and the place of the link that opened it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupingTest,
    testing::Values(
        GroupingCase{"SameLinkInAnyCaseIsOneGroup",
                     {{kBook, 10}, {kBookOtherCase, 20}},
                     {{"D:\\Data\\Book.xlsx", "Sheet1", "$A$1:$B$2", {10, 20}}}},
        GroupingCase{"CaseFoldsBeyondAscii",
                     {{kAccented, 10}, {kAccentedUpper, 20}},
                     {{"D:\\Données\\Été.xlsx", "Feuil1", "Zone", {10, 20}}}},
        GroupingCase{"ACellAddedTwiceIsListedOnce",
                     {{kBook, 10}, {kBookOtherCase, 10}, {kBook, 10}},
                     {{"D:\\Data\\Book.xlsx", "Sheet1", "$A$1:$B$2", {10}}}},
        GroupingCase{"EmptyWorkbookOrPositionZeroIsIgnored", {{kNoWorkbook, 10}, {kBook, 0}}, {}},
        GroupingCase{"SheetAndRangeCountInTheKeyAndFirstMetOrderStays",
                     {{kBookOtherRange, 30},
                      {kBook, 10},
                      {kBookOtherSheet, 20},
                      {kBookOtherCase, 40},
                      {kBookOtherRange, 50}},
                     {{"D:\\Data\\Book.xlsx", "Sheet1", "$A$1:$B$3", {30, 50}},
                      {"D:\\Data\\Book.xlsx", "Sheet1", "$A$1:$B$2", {10, 40}},
                      {"D:\\Data\\Book.xlsx", "Sheet2", "$A$1:$B$2", {20}}}}),
    [](const auto &info) { return info.param.name; });

class UpdateLinkTest : public LinkedTablesTest {};

TEST_F(UpdateLinkTest, EveryCellOfTheGroupGetsTheNewLinkAndTime) {
  const FilePos first = addTable(makeLink("D:\\Data\\Book.xlsx"));
  const FilePos second = addTable(makeLink("d:\\data\\BOOK.xlsx", "SHEET1"));
  const FilePos other = addTable(makeLink("D:\\Data\\Other.xlsx"));
  const MSElement otherBefore = read(other);
  CXlsLinkMan links;
  for (const FilePos position : {first, second, other})
    links.AddElement(linkAt(position), position);
  // Taken before the update as the lower bound of the stored time. Dates count in days, so 1.0 /
  // 86400 is one second: an update begun at 12:00:00.7 may be stored as 12:00:00 and still passes.
  const classlib::OleDateTime before = classlib::OleDateTime::currentTime();

  // The new link comes first, the old one second. The result is 1 with two cells rewritten, so it
  // is no count of cells.
  ASSERT_EQ(links.UpdateLink(makeLink("E:\\New\\Moved.xls", "Totals", ""),
                             makeLink("D:\\Data\\Book.xlsx")),
            1);

  for (const FilePos position : {first, second}) {
    const xlslinkinfo stored = linkAt(position);
    EXPECT_EQ(stored.workbookPath, "E:\\New\\Moved.xls");
    EXPECT_EQ(stored.worksheet, "Totals");
    EXPECT_EQ(stored.range, "");
    ASSERT_EQ(stored.time.status(), classlib::OleDateTime::Status::Valid);
    // The text keeps whole seconds.
    EXPECT_GE(stored.time.date(), before.date() - 1.0 / 86400);
  }
  EXPECT_EQ(read(other).linkages, otherBefore.linkages);
  // The manager's own list follows the rewrite: the group takes the new key but keeps its place
  // and positions.
  EXPECT_THAT(groupsOf(links),
              ElementsAre(Group{"E:\\New\\Moved.xls", "Totals", "", {first, second}},
                          Group{"D:\\Data\\Other.xlsx", "Sheet1", "$A$1:$C$3", {other}}));
}

TEST_F(UpdateLinkTest, AnUnreadableCellIsLeftAndTheOthersRewritten) {
  const FilePos gone = addTable(makeLink("D:\\Data\\Book.xlsx"));
  const FilePos kept = addTable(makeLink("D:\\Data\\Book.xlsx"));
  CXlsLinkMan links;
  // Has to run before the delete, while linkAt can still read the cell; the manager then holds a
  // position that fails at the update.
  links.AddElement(linkAt(gone), gone);
  links.AddElement(linkAt(kept), kept);
  ASSERT_EQ(mdlElement_undoableDelete(nullptr, gone, false), ustation::kSuccess);

  ASSERT_EQ(links.UpdateLink(makeLink("D:\\Data\\New.xlsx"), makeLink("D:\\Data\\Book.xlsx")), 1);
  EXPECT_EQ(linkAt(kept).workbookPath, "D:\\Data\\New.xlsx");
  // kept is read before this undo, so that check rests on the update alone. Undo brings the
  // deleted cell back, and its old workbook shows that it was passed over.
  ASSERT_TRUE(ustation::Session::instance().undo());
  EXPECT_EQ(linkAt(gone).workbookPath, "D:\\Data\\Book.xlsx");
}

TEST_F(UpdateLinkTest, AnEmptyWorkbookTextChangesNothing) {
  const FilePos table = addTable(makeLink("D:\\Data\\Book.xlsx"));
  const MSElement before = read(table);
  CXlsLinkMan links;
  links.AddElement(linkAt(table), table);
  EXPECT_EQ(links.UpdateLink(makeLink(""), makeLink("D:\\Data\\Book.xlsx")), 0);
  EXPECT_EQ(links.UpdateLink(makeLink("D:\\Data\\New.xlsx"), makeLink("")), 0);
  EXPECT_EQ(read(table).linkages, before.linkages);
  EXPECT_EQ(links.GetLinks()[0].workbookPath, "D:\\Data\\Book.xlsx");
}

struct FolderCase {
  const char *name;
  const char *path;
  const char *oldFolder;
  const char *newFolder;
  const char *expected;
};

class ReplaceFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(ReplaceFolderTest, ReplacesTheBeginningOnly) {
  CXlsLinkMan links;
  links.AddElement(makeLink(GetParam().path, "Sheet1", "$A$1"), 10);
  // The result is 1 even in the cases that leave the path as it is, so it does not tell whether a
  // path changed.
  EXPECT_EQ(links.ReplaceFolder(GetParam().oldFolder, GetParam().newFolder), 1);
  EXPECT_EQ(links.GetLinks()[0].workbookPath, GetParam().expected);
}

const std::string kLongName = std::string(240, 'n') + ".xlsx";

// Replacing every match would turn OnlyTheBeginning into E:\E:\Book.xlsx. In ShorterPathIsLeft the
// path has 5 characters and the old folder 8, so the comparison must cope with a path that ends
// first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFolderTest,
    testing::Values(FolderCase{"PrefixWithoutCase", "d:\\DATA\\Plans\\Book.xlsx", "D:\\Data\\",
                               "E:\\Archive\\", "E:\\Archive\\Plans\\Book.xlsx"},
                    FolderCase{"OnlyTheBeginning", "D:\\Old\\D:\\Old\\Book.xlsx", "D:\\Old\\",
                               "E:\\", "E:\\D:\\Old\\Book.xlsx"},
                    FolderCase{"ElsewhereInThePathIsLeft", "E:\\Keep\\D:\\Data\\Book.xlsx",
                               "D:\\Data\\", "F:\\", "E:\\Keep\\D:\\Data\\Book.xlsx"},
                    FolderCase{"ShorterPathIsLeft", "D:\\Da", "D:\\Data\\", "E:\\", "D:\\Da"},
                    FolderCase{"RelativePathIsLeft", ".\\Data\\Book.xlsx", "D:\\Data\\", "E:\\",
                               ".\\Data\\Book.xlsx"}),
    [](const auto &info) { return info.param.name; });

TEST(ReplaceFolderLimitTest, AGroupWhosePathWouldGrowTooLongKeepsIt) {
  CXlsLinkMan links;
  const std::string path = "D:\\" + kLongName;
  links.AddElement(makeLink(path.c_str(), "Sheet1", "$A$1"), 10);
  // The name has 245 characters. This folder of 24 would make 269, so the old path of 248 stays
  // whole rather than being cut; the folder of 14 below makes exactly 259.
  links.ReplaceFolder("D:\\", "E:\\" + std::string(20, 'f') + "\\");
  EXPECT_EQ(links.GetLinks()[0].workbookPath, path);
  // 259 characters still fit.
  EXPECT_EQ(ReplacedFolderPath(path, "D:\\", "E:\\" + std::string(10, 'f') + "\\"),
            "E:\\" + std::string(10, 'f') + "\\" + kLongName);
}

TEST_F(UpdateLinkTest, HighlightDrawsTheGroupsOfTheLinkAfterRedrawingAll) {
  const FilePos first = addTable(makeLink("D:\\Data\\Book.xlsx"));
  const FilePos other = addTable(makeLink("D:\\Data\\Other.xlsx"));
  const FilePos second = addTable(makeLink("d:\\data\\book.XLSX"));
  CXlsLinkMan links;
  for (const FilePos position : {first, other, second})
    links.AddElement(linkAt(position), position);
  const auto id = [](FilePos position) { return std::to_string(read(position).id); };

  // first and second were added around other, yet are drawn side by side, so drawing goes group by
  // group. The normal pass comes first, as it would otherwise draw over the highlight.
  links.Highlight(makeLink("D:\\DATA\\BOOK.xlsx"));
  EXPECT_THAT(logged("elementDisplay"),
              ElementsAre(id(first) + " normal", id(second) + " normal", id(other) + " normal",
                          id(first) + " highlighted", id(second) + " highlighted"));
}

} // namespace
