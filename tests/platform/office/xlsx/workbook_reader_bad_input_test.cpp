// Workbooks built part by part: damaged and hostile ones are each refused with an error that
// names the file and what is wrong, and nothing crashes; sheets are found by the positions the
// file gives them.

#include "platform/office/xlsx/workbook_reader.h"
#include "platform/office/xlsx/xml_part.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace office {
namespace {

using Parts = std::map<std::string, std::string>;

// Feeds the workbook reader packages put together in memory from a map of part names to XML texts.
// A test starts from a minimal set of parts, changes or removes some, zips them and hands the
// bytes to the reader. Refusals are checked through one helper that also checks the error code and
// the file name; successful reads are checked on the returned cells and names, or flattened to
// text so that two reads can be compared whole. The limits passed along let small packages reach
// the caps.
const char *const kWorkbookRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(</Relationships>)";
// The sheet's r:id leads to worksheets/sheet1.xml through the relationships above, so the names
// here, there and in the parts map have to agree.
const char *const kWorkbook =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="One" sheetId="1" r:id="rId1"/></sheets></workbook>)";

std::string sheetWith(const std::string &body) { return "<worksheet>" + body + "</worksheet>"; }

// The shared strings hold a single item, so index 0 is valid and any higher one is out of range.
// The tests erase or replace entries of the returned map to make their variants.
Parts minimalParts(const std::string &sheet) {
  return {{"xl/workbook.xml", kWorkbook},
          {"xl/_rels/workbook.xml.rels", kWorkbookRels},
          {"xl/worksheets/sheet1.xml", sheet},
          {"xl/sharedStrings.xml", "<sst><si><t>only</t></si></sst>"}};
}

// A zip package in memory, written with libzip.
std::string package(const Parts &parts) {
  zip_error_t error;
  zip_error_init(&error);
  // A null buffer of size 0 gives libzip an empty source in memory that grows as the archive is
  // written to it.
  zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // The archive takes over the source when opened and releases it when closed. The extra reference
  // keeps the buffer alive past zip_close so that the bytes can be read back; zip_source_free
  // below gives it up.
  zip_source_keep(buffer);
  for (const auto &[name, content] : parts) {
    // The final 0 leaves the memory with the caller: libzip reads it only when the archive is
    // closed, so the contents in the map must stay in place until then.
    zip_source_t *source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
  }
  zip_close(archive);
  zip_source_open(buffer);
  // The size is found by seeking to the end and asking for the position; the source then has to go
  // back to the start before it is read.
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

struct BadCase {
  const char *name;
  std::string bytes;
  const char *expected; // part of the description
};

// Gives the description of the error, so that callers need only look for the reason in it. A read
// that succeeds gives a marker text that holds none of the reasons looked for, so the caller's own
// check fails. Exceptions of other types are not caught and fail the test.
std::string rejection(const std::string &bytes, const WorkbookReadLimits &limits = {}) {
  try {
    readWorkbookBytes(bytes, "D:\\in\\bad.xlsx", limits);
  } catch (const AutomationError &error) {
    EXPECT_EQ(error.hresult(), kXlErrorMethodFailed);
    EXPECT_NE(error.description().find("D:\\in\\bad.xlsx"), std::string::npos)
        << error.description();
    return error.description();
  }
  return "(read without error)";
}

TEST(WorkbookReaderBadInput, IsRefusedWithWhatIsWrong) {
  const std::string valid = package(minimalParts(
      sheetWith(R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData>)")));
  // The unchanged package must read first; otherwise the cases below could be refused for a reason
  // that has nothing to do with their damage.
  ASSERT_EQ(readWorkbookBytes(valid, "good.xlsx").texts.at(0), "only");

  Parts noWorkbook = minimalParts(sheetWith(""));
  noWorkbook.erase("xl/workbook.xml");
  Parts noSheetPart = minimalParts(sheetWith(""));
  noSheetPart.erase("xl/worksheets/sheet1.xml");
  // Several values lie just past a bound: row 1048577 follows the last row of a sheet, 1048576,
  // and column XFE follows the last column, XFD. Others contradict their surroundings: B7 stands
  // inside row 1, shared string 5 is asked of a list of one, and cell format 9 of a package
  // without a styles part.
  const BadCase cases[] = {
      {"not a zip", "just some text, not a package", "not a valid workbook package"},
      {"empty file", "", "the file is empty"},
      {"truncated zip", valid.substr(0, valid.size() / 2), "not a valid workbook package"},
      {"no workbook part", package(noWorkbook), "no workbook part"},
      {"missing sheet part", package(noSheetPart), "xl/worksheets/sheet1.xml"},
      {"malformed XML", package(minimalParts("<worksheet><sheetData>")), "not well-formed XML"},
      {"shared string out of range",
       package(minimalParts(
           sheetWith(R"(<sheetData><row r="1"><c r="A1" t="s"><v>5</v></c></row></sheetData>)"))),
       "shared string of A1"},
      {"row outside the sheet",
       package(minimalParts(sheetWith(R"(<sheetData><row r="1048577"/></sheetData>)"))),
       "outside the sheet"},
      {"cell outside the sheet",
       package(minimalParts(
           sheetWith(R"(<sheetData><row r="1"><c r="XFE1"><v>1</v></c></row></sheetData>)"))),
       "is not a cell of row 1"},
      {"cell of another row",
       package(minimalParts(
           sheetWith(R"(<sheetData><row r="1"><c r="B7"><v>1</v></c></row></sheetData>)"))),
       "is not a cell of row 1"},
      {"number that is not one",
       package(minimalParts(
           sheetWith(R"(<sheetData><row r="1"><c r="A1"><v>1e999x</v></c></row></sheetData>)"))),
       "not a number"},
      {"date with an hour past the day",
       package(minimalParts(sheetWith(
           R"(<sheetData><row r="1"><c r="A1" t="d"><v>2020-01-01T999999999:00:00</v></c></row></sheetData>)"))),
       "the date of A1 is not valid"},
      {"cell format that does not exist",
       package(minimalParts(
           sheetWith(R"(<sheetData><row r="1"><c r="A1" s="9"><v>1</v></c></row></sheetData>)"))),
       "cell format 9"},
      {"merged area that is no range",
       package(minimalParts(sheetWith(R"(<mergeCells><mergeCell ref="A1:ZZZZ9"/></mergeCells>)"))),
       "merged area"},
      {"columns outside the sheet",
       package(minimalParts(sheetWith(R"(<cols><col min="0" max="20000" width="9"/></cols>)"))),
       "column range"},
  };
  for (const BadCase &bad : cases)
    EXPECT_THAT(rejection(bad.bytes), testing::HasSubstr(bad.expected)) << bad.name;
}

// Each set of limits lowers one cap and leaves the others at their defaults, so the message shows
// which cap was hit. The same bytes are then read with the default limits, which proves that
// nothing else in them is refused: 2000 rows of two cells give 4000.
TEST(WorkbookReaderBadInput, CapsSizesAndCounts) {
  // A part that inflates far beyond its compressed size stops at the cap.
  std::string rows = "<sheetData>";
  for (int row = 1; row <= 2000; ++row)
    rows += "<row r=\"" + std::to_string(row) + "\"><c><v>1</v></c><c><v>2</v></c></row>";
  rows += "</sheetData>";
  const std::string bytes = package(minimalParts(sheetWith(rows)));
  WorkbookReadLimits small;
  small.zip.maxEntryBytes = 4096;
  EXPECT_NE(rejection(bytes, small).find("too large"), std::string::npos);
  WorkbookReadLimits fewCells;
  fewCells.maxCells = 100;
  EXPECT_NE(rejection(bytes, fewCells).find("too many cells"), std::string::npos);
  WorkbookReadLimits fewParts;
  // The minimal package has four parts.
  fewParts.zip.maxEntries = 2;
  EXPECT_NE(rejection(bytes, fewParts).find("too many parts"), std::string::npos);
  EXPECT_EQ(readWorkbookBytes(bytes, "big.xlsx").sheets.at(0).cells.size(), 4000u);

  // Empty elements pass any byte cap that a real sheet needs; their count is capped too.
  std::string empties = "<sheetData>";
  // The cap's worth of empty elements, together with the worksheet and sheetData tags around them,
  // goes past the cap.
  for (std::size_t i = 0; i < kMaxXmlPartNodes; ++i)
    empties += "<a/>";
  empties += "</sheetData>";
  EXPECT_THAT(rejection(package(minimalParts(sheetWith(empties)))),
              testing::HasSubstr(
                  "xl/worksheets/sheet1.xml holds more than 8,000,000 XML tags and attributes"));
  // Here the equals signs stand in plain text between two elements, not in attributes, and the
  // part is still expected to be refused with the same message. The count can therefore not be
  // taken as one of parsed attributes alone.
  EXPECT_THAT(rejection(package(minimalParts(
                  sheetWith("<sheetData/>" + std::string(kMaxXmlPartNodes, '=') + "<x/>")))),
              testing::HasSubstr("more than 8,000,000 XML tags and attributes"));
}

// Cells as a sheet part gives them: one per position, the last one written, in row and column
// order, each value the first text of its <v>.
TEST(WorkbookReaderSheets, CellsInPositionOrder) {
  struct CellCase {
    const char *name;
    const char *sheetData;
    std::vector<std::tuple<std::int32_t, std::int32_t, double>> cells; // row, column, number
  };
  // In the second case the cell without a reference follows C1 and so lands in column 4, and row 1
  // comes out before row 3 although it is written later. In the last case "1", a comment and "2"
  // read as 1, not 12, while an element before the first text is passed over, so B1 reads 3; the
  // spaces around the 4 do no harm.
  const CellCase cases[] = {
      {"in order",
       R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>2</v></c></row>)",
       {{1, 1, 1}, {1, 2, 2}}},
      {"rows and cells out of order",
       R"(<row r="3"><c r="B3"><v>4</v></c><c r="A3"><v>3</v></c></row>)"
       R"(<row r="1"><c r="C1"><v>2</v></c><c><v>5</v></c></row>)",
       {{1, 3, 2}, {1, 4, 5}, {3, 1, 3}, {3, 2, 4}}},
      {"a position written twice keeps the last",
       R"(<row r="2"><c r="A2"><v>1</v></c><c r="A2"><v>2</v></c></row>)"
       R"(<row r="2"><c r="A2"><v>3</v></c></row>)",
       {{2, 1, 3}}},
      {"attributes named twice: the first counts",
       R"(<row r="1"><c r="B1" s="0" r="A1" x="1" rs="9"><v>7</v></c></row>)",
       {{1, 2, 7}}},
      {"text after markup inside a value",
       R"(<row r="1"><c r="A1"><v>1<!-- note -->2</v></c><c r="B1"><v><x/>3</v></c>)"
       R"(<c r="C1"><v> 4 <x/>5</v></c></row>)",
       {{1, 1, 1}, {1, 2, 3}, {1, 3, 4}}},
  };
  for (const CellCase &cellCase : cases) {
    const WorkbookData workbook =
        readWorkbookBytes(package(minimalParts(sheetWith(std::string("<sheetData>") +
                                                         cellCase.sheetData + "</sheetData>"))),
                          "cells.xlsx");
    std::vector<std::tuple<std::int32_t, std::int32_t, double>> cells;
    // Comparing whole lists checks order and count together: a position kept twice would show as
    // an extra entry.
    for (const Cell &cell : workbook.sheets.at(0).cells)
      cells.emplace_back(cell.row, cell.column, cell.number);
    EXPECT_EQ(cells, cellCase.cells) << cellCase.name;
  }
}

TEST(WorkbookReaderSheets, LargePartsAndTheirTexts) {
  // A sheet part of several mebibytes, inline and shared rich texts.
  std::string rows = "<sheetData>";
  constexpr int kRows = 40000;
  // Every row has a number in A, an inline text of two runs in B and a shared string without a
  // reference, which takes the next column, C.
  for (int row = 1; row <= kRows; ++row)
    rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
            std::to_string(row) + ".5</v></c><c r=\"B" + std::to_string(row) +
            "\" t=\"inlineStr\"><is><r><t>in </t></r><r><t xml:space=\"preserve\"> line</t></r>"
            "</is></c><c t=\"s\"><v>0</v></c></row>";
  rows += "</sheetData>";
  // Keeps the part above 4 MiB, so that a change to the rows cannot quietly turn this into a test
  // of a small part.
  ASSERT_GT(rows.size(), std::size_t{4} << 20);
  Parts parts = minimalParts(sheetWith(rows));
  // The two runs join to "shared"; the phonetic text "x" in rPh is not part of the string.
  parts["xl/sharedStrings.xml"] =
      "<sst><si><r><t>sha</t></r><r><t>red</t></r><rPh><t>x</t></rPh></si></sst>";
  const WorkbookData workbook = readWorkbookBytes(package(parts), "large.xlsx");
  const std::vector<Cell> &cells = workbook.sheets.at(0).cells;
  ASSERT_EQ(cells.size(), 3u * kRows);
  EXPECT_EQ(cells.back().row, kRows);
  // Three cells from the end is column A of the last row, 40000.5, which a double holds exactly.
  EXPECT_EQ(cells[cells.size() - 3].number, kRows + 0.5);
  // Both spaces remain: the one ending the first run, which has no xml:space, and the one starting
  // the second.
  EXPECT_EQ(workbook.texts.at(cells[1].textIndex), "in  line");
  EXPECT_EQ(workbook.texts.at(cells.back().textIndex), "shared");
}

// What the reader makes of a workbook, or its error, as text.
std::string outcome(const std::string &bytes, const WorkbookReadLimits &limits = {}) {
  // Errors come back as text just as results do, so that two reads can be compared whether they
  // succeed or fail.
  try {
    const WorkbookData workbook = readWorkbookBytes(bytes, "pieces.xlsx", limits);
    const SheetData &sheet = workbook.sheets.at(0);
    std::string text;
    for (const Cell &cell : sheet.cells)
      text += std::to_string(cell.row) + "," + std::to_string(cell.column) + "," +
              std::to_string(static_cast<int>(cell.type)) + "," + std::to_string(cell.number) +
              "," + std::to_string(cell.textIndex) + ";";
    // A row without a height of its own shows as -1, which keeps it apart from a height of 0.
    for (const RowInfo &row : sheet.rows)
      text += "row " + std::to_string(row.row) + "," + std::to_string(row.height.value_or(-1)) +
              "," + std::to_string(row.hidden) + ";";
    for (const std::string &item : workbook.texts)
      text += "text " + item + ";";
    for (const CellBlock &merge : sheet.merges)
      text +=
          "merge " + std::to_string(merge.firstRow) + ":" + std::to_string(merge.lastColumn) + ";";
    text += "columns " + std::to_string(sheet.columns.size()) + ", selection " +
            std::to_string(sheet.selection.value_or(CellBlock{}).lastRow);
    return text;
  } catch (const AutomationError &error) {
    return "error: " + error.description();
  }
}

// Rows without numbers, cells without references, of numbers and inline and shared strings:
// more than one piece of the sheet data.
std::string manyRows(int count) {
  std::string rows;
  // Heights repeat every 7 rows and inline texts every 13, so rows put together in the wrong order
  // show up. Row 4000, for example, has height 13 and the text t9. As no row states its number,
  // each position depends on how many rows come before it.
  for (int row = 1; row <= count; ++row)
    rows += "<row ht=\"" + std::to_string(10 + row % 7) + "\"><c><v>" + std::to_string(row) +
            "</v></c><c t=\"inlineStr\"><is><t>t" + std::to_string(row % 13) +
            "</t></is></c><c t=\"s\"><v>0</v></c></row>\n";
  return rows;
}

// The rows are parsed in pieces unless their content holds a comment: either way the same cells,
// rows and texts, or the same error.
TEST(WorkbookReaderSheets, PiecesGiveWhatTheWholePartGives) {
  const std::string rows = manyRows(4000);
  // Guards the size, as fewer or shorter rows might fit into one piece and leave nothing to
  // compare.
  ASSERT_GT(rows.size(), std::size_t{1} << 18);
  const std::string around = "<sheetViews><sheetView><selection sqref=\"B3\"/></sheetView>"
                             "</sheetViews><cols><col min=\"1\" max=\"2\" width=\"9\"/></cols>";
  // The same rows with every element prefixed.
  std::string prefixed;
  // Puts "x:" after "<" or "</", so <row becomes <x:row and </row> becomes </x:row>. For an end
  // tag the slash is copied here and the index moved past it, or it would be copied twice. Looking
  // one character ahead stays in range because the rows end in a newline, not in "<".
  for (std::size_t at = 0; at < rows.size(); ++at) {
    prefixed += rows[at];
    if (rows[at] == '<')
      prefixed += rows[at + 1] == '/' ? std::string(1, rows[++at]) + "x:" : "x:";
  }
  const std::string merges = "<mergeCells><mergeCell ref=\"A1:B2\"/></mergeCells>";
  // The checks after the loop pick cases 0 and 3 by index, so the order of the entries matters.
  const struct {
    const char *name;
    std::string part; // "<sheetData>" in it is where the comment goes
    WorkbookReadLimits limits;
  } cases[] = {
      {"a sheet of many rows",
       sheetWith(around + "<sheetData>" + rows + "</sheetData>" + merges),
       {}},
      {"prefixed names",
       "<x:worksheet><x:sheetData>" + prefixed + "</x:sheetData></x:worksheet>",
       {}},
      {"two sheet data: the first counts",
       sheetWith("<sheetData>" + rows +
                 "</sheetData><sheetData><row><c><v>7</v></c></row>"
                 "</sheetData>"),
       {}},
      {"an error early, malformed XML later",
       sheetWith("<sheetData><row><c s=\"9\"><v>1</v></c></row>" + rows +
                 "<row><c></row></sheetData>"),
       {}},
      {"an error in the last row",
       sheetWith("<sheetData>" + rows + "<row><c s=\"9\"><v>1</v></c></row></sheetData>"),
       {}},
      {"an end tag without its start",
       sheetWith("<sheetData>" + rows + "</c>" + rows + "</sheetData>"),
       {}},
      {"a root that is no worksheet", "<sheet><sheetData>" + rows + "</sheetData></sheet>", {}},
      {"a document type in the sheet data",
       sheetWith("<sheetData>" + rows + "<!DOCTYPE x>" + rows + "</sheetData>"),
       {}},
      {"too many cells", sheetWith("<sheetData>" + rows + "</sheetData>"),
       [] {
         WorkbookReadLimits limits;
         // 4000 rows of three cells make 12000, so the cap is passed within the rows, after about
         // row 3333.
         limits.maxCells = 10000;
         return limits;
       }()},
  };
  const std::string comment = "<!---->";
  // An offset past the comment, as it is without it.
  const auto withoutComment = [&](std::string text) {
    // The comment is 7 characters long, so "at offset 307)" becomes "at offset 300)". A text
    // without this phrase is returned unchanged; one with it must have a number followed by a
    // closing parenthesis.
    const std::string at = "at offset ";
    if (const std::size_t found = text.find(at); found != std::string::npos) {
      const std::size_t digits = found + at.size();
      const std::size_t end = text.find(')', digits);
      text.replace(digits, end - digits,
                   std::to_string(std::stoul(text.substr(digits, end - digits)) - comment.size()));
    }
    return text;
  };
  for (const auto &c : cases) {
    // The first "Data>" ends the start tag of the sheet data, with or without a prefix; the 5
    // steps past it, so that the comment becomes the first content of the sheet data.
    const std::size_t data = c.part.find("Data>") + 5;
    const std::string whole = c.part.substr(0, data) + comment + c.part.substr(data);
    const std::string inPieces = outcome(package(minimalParts(c.part)), c.limits);
    EXPECT_EQ(inPieces, withoutComment(outcome(package(minimalParts(whole)), c.limits))) << c.name;
    // Two results that are equal only because both are nearly empty would prove nothing.
    EXPECT_GT(inPieces.size(), 40u) << c.name;
  }
  const std::string many = outcome(package(minimalParts(cases[0].part)));
  // The last cell is in row 4000, column 3, and points to text 0, the shared string; the list of
  // rows follows it directly. This pins the numbering itself, which comparing the two ways of
  // reading would not show if both were wrong alike.
  EXPECT_THAT(many, testing::HasSubstr("4000,3,2,0.000000,0;row 1,"));
  EXPECT_THAT(many, testing::HasSubstr("row 4000,"));
  // The row with the missing cell format comes first, yet the malformed XML near the end is what
  // gets reported.
  EXPECT_THAT(outcome(package(minimalParts(cases[3].part))),
              testing::HasSubstr("not well-formed XML"));
}

TEST(WorkbookReaderSheets, PositionsCountChartSheets) {
  // A chart sheet first: the active tab and a local name point past it to the second worksheet.
  Parts parts = minimalParts(sheetWith(""));
  parts["xl/worksheets/sheet2.xml"] = sheetWith("");
  parts["xl/chartsheets/sheet1.xml"] = "<chartsheet/>";
  // Replaces the relationships whole, as the chart sheet and the second worksheet need entries of
  // their own.
  parts["xl/_rels/workbook.xml.rels"] =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
      R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>)"
      R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>)"
      R"(</Relationships>)";
  // Positions follow the order of the sheet elements, not sheetId or r:id: Chart is 0, One is 1,
  // Two is 2. Both activeTab and localSheetId count this way.
  parts["xl/workbook.xml"] =
      R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
      R"(<bookViews><workbookView activeTab="2"/></bookViews>)"
      R"(<sheets><sheet name="Chart" sheetId="3" r:id="rId3"/><sheet name="One" sheetId="1" r:id="rId1"/>)"
      R"(<sheet name="Two" sheetId="2" r:id="rId2"/></sheets>)"
      R"(<definedNames><definedName name="_xlnm.Print_Area" localSheetId="2">Two!$A$1:$B$2</definedName>)"
      R"(<definedName name="OfTheChart" localSheetId="0">One!$A$1</definedName></definedNames>)"
      R"(</workbook>)";
  const WorkbookData workbook = readWorkbookBytes(package(parts), "charted.xlsx");
  ASSERT_EQ(workbook.sheets.size(), 2u);
  // The chart sheet is not among the sheets read, so position 2 in the file has to become index 1
  // here.
  EXPECT_EQ(workbook.sheets[workbook.activeSheet].name, "Two");
  // Only the print area remains: the name local to the chart sheet has no sheet to belong to and
  // is dropped. The one kept loses its _xlnm. prefix, and its sheet is renumbered from 2 to 1.
  ASSERT_EQ(workbook.names.size(), 1u);
  EXPECT_EQ(workbook.names[0].name, "Print_Area");
  EXPECT_EQ(workbook.names[0].localSheet, std::optional<std::size_t>(1));
}

} // namespace
} // namespace office
