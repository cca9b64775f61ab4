// Where a worksheet part's rows are cut into pieces: only after a row's end tag at the sheet
// data's own level as far as the text shows, and nowhere in a part whose content holds other
// markup than elements.

#include "platform/office/xlsx/sheet_data_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace office {
namespace {

TEST(SheetDataPieces, CutAfterRowsOfAboutTheSizeAsked) {
  const std::string part = "<?xml version=\"1.0\"?><worksheet><cols><col a=\">\"/></cols>"
                           "<sheetData><row r=\"1\"><c><v>1</v></c></row><row r=\"2\"/>"
                           "<row r=\"3\"></row><row r=\"4\"></row></sheetData></worksheet>";
  const auto pieces = findSheetDataPieces(part, 1);
  ASSERT_TRUE(pieces);
  EXPECT_EQ(pieces->startTag, part.find("<sheetData>"));
  EXPECT_EQ(pieces->contentBegin, part.find("<row"));
  EXPECT_EQ(pieces->contentEnd, part.find("</sheetData>"));
  // After the first row (the second ends in its start tag), the third and the last.
  const std::size_t second = part.find("<row r=\"2\"/>");
  const std::size_t fourth = part.find("<row r=\"4\">");
  EXPECT_EQ(pieces->pieceEnds, (std::vector<std::size_t>{second, fourth, pieces->contentEnd}));

  const auto whole = findSheetDataPieces(part, 1 << 20);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->pieceEnds, std::vector<std::size_t>{whole->contentEnd});
}

TEST(SheetDataPieces, NamesWithThePrefixOfTheSheetData) {
  const std::string part = "\xEF\xBB\xBF<x:worksheet><x:sheetData><x:row></x:row><x:row></x:row>"
                           "</x:sheetData></x:worksheet>";
  const auto pieces = findSheetDataPieces(part, 1);
  ASSERT_TRUE(pieces);
  EXPECT_EQ(pieces->startTag, part.find("<x:sheetData>"));
  EXPECT_EQ(pieces->pieceEnds,
            (std::vector<std::size_t>{part.find("<x:row>", 30), part.find("</x:sheetData>")}));
}

TEST(SheetDataPieces, NoneWhereAPieceMightReadOtherwise) {
  const struct {
    const char *name;
    std::string part;
  } cases[] = {
      {"comment", "<worksheet><sheetData><!-- </row> --><row/></sheetData></worksheet>"},
      {"CDATA", "<worksheet><sheetData><row><c><v><![CDATA[1]]></v></c></row></sheetData>"
                "</worksheet>"},
      {"document type", "<worksheet><sheetData><!DOCTYPE x><row/></sheetData></worksheet>"},
      {"processing instruction", "<worksheet><sheetData><?pi?><row/></sheetData></worksheet>"},
      {"NUL", std::string("<worksheet><sheetData><row>\0</row></sheetData></worksheet>", 59)},
      {"empty sheet data", "<worksheet><sheetData/></worksheet>"},
      {"no sheet data", "<worksheet><cols/></worksheet>"},
      {"sheet data below the root's children",
       "<worksheet><x><sheetData><row/></sheetData></x></worksheet>"},
      {"no end", "<worksheet><sheetData><row></row>"},
      {"a comment before it", "<worksheet><!-- x --><sheetData><row/></sheetData></worksheet>"},
      {"a tag that does not end", "<worksheet><cols a=\"1></cols><sheetData></sheetData>"},
  };
  for (const auto &c : cases)
    EXPECT_FALSE(findSheetDataPieces(c.part, 1)) << c.name;
}

} // namespace
} // namespace office
