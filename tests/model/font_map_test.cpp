/*
 * Checks the font map in memory: entry defaults, style words, the archive format, the lookups and
 * adding without duplicates. Serialize works in both directions: an archive made empty collects
 * bytes, and one made from bytes is read into the map. Font and style compare without regard to
 * case, but the lookups pick different entries when several match. Tests that load or rename
 * entries also check that later adds go by what the map then holds.
 */
#include "src/model/font_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classlib/archive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The defaults are those of an unresolved entry, so a call with just font and style equals what
// AddIfMissing adds.
ExcelFontMap entry(std::string name, std::string style, std::string msName = "", int number = -1,
                   int type = 2) {
  ExcelFontMap map(std::move(name), std::move(style));
  map.SetMSFont(std::move(msName), number, type);
  return map;
}

Bytes stored(ExcelFontMapArray &map) {
  classlib::Archive archive;
  map.Serialize(archive);
  return archive.bytes();
}

void load(ExcelFontMapArray &map, Bytes bytes) {
  classlib::Archive archive(std::move(bytes));
  map.Serialize(archive);
}

// An entry is resolved when it has a mapped name and a number; 0 is a valid number, but a number
// without a name is not enough.
TEST(FontMapEntryTest, FreshEntryIsUnresolvedTrueType) {
  const ExcelFontMap fresh;
  EXPECT_EQ(fresh.excelFontName, "");
  EXPECT_EQ(fresh.styleWord, "");
  EXPECT_EQ(fresh.msFontName, "");
  EXPECT_EQ(fresh.fontNumber, -1);
  EXPECT_EQ(fresh.fontType, 2);
  EXPECT_FALSE(fresh.isResolved());
  EXPECT_TRUE(entry("Arial", "Bold", "Arial", 0).isResolved());
  EXPECT_FALSE(entry("Arial", "Bold", "", 3).isResolved());
}

TEST(FontMapEntryTest, StyleWordFromFlags) {
  EXPECT_EQ(StyleWordOf(false, false), "Regular");
  EXPECT_EQ(StyleWordOf(true, false), "Bold");
  EXPECT_EQ(StyleWordOf(false, true), "Italic");
  EXPECT_EQ(StyleWordOf(true, true), "Bold Italic");
}

// The layout is version and count, four bytes each with the low byte first, then per entry three
// strings with a length byte, the number and the type. Here that is 8 + 6 + 5 + 6 + 8 = 33 bytes.
TEST(FontMapArchiveTest, OneEntryIsTheThirtyThreeBytes) {
  ExcelFontMapArray map;
  map.add(entry("Arial", "Bold", "Arial", 3, 2));
  const Bytes expected = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x41, 0x72,
                          0x69, 0x61, 0x6C, 0x04, 0x42, 0x6F, 0x6C, 0x64, 0x05, 0x41, 0x72,
                          0x69, 0x61, 0x6C, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
  EXPECT_EQ(stored(map), expected);
}

// The entries cover an empty mapped name with number -1, a string too long for a length byte and
// letters outside ASCII; the second writing shows that none of them changes on the way.
TEST(FontMapArchiveTest, WrittenReadAndWrittenAgainGivesTheSameBytes) {
  ExcelFontMapArray map;
  map.add(entry("Arial", "Bold", "Arial", 3, 2));
  map.add(entry("Times New Roman", "Bold Italic", "", -1, 2));
  map.add(entry(std::string(300, 'x'), "Regular", "ROMANS", 12, 3));
  map.add(entry("Grüße", "Italic", "ENGINEERING", 1, 1));
  const Bytes first = stored(map);

  ExcelFontMapArray loaded;
  load(loaded, first);
  EXPECT_EQ(loaded, map);
  EXPECT_EQ(stored(loaded), first);
}

TEST(FontMapArchiveTest, LongStringHasTheWordPrefix) {
  ExcelFontMapArray map;
  map.add(entry(std::string(300, 'x'), ""));
  const Bytes bytes = stored(map);
  // Stops the test before the indexes below could run past the end.
  ASSERT_GT(bytes.size(), 11u);
  // The first string starts at byte 8, after version and count. Its length of 300 does not fit the
  // length byte, so 0xFF announces a two-byte length: 300 is 0x012C, stored as 2C 01.
  EXPECT_EQ(bytes[8], 0xFF);
  EXPECT_EQ(bytes[9], 0x2C);
  EXPECT_EQ(bytes[10], 0x01);
}

TEST(FontMapArchiveTest, VersionIsIgnoredAndZeroCountEmpties) {
  ExcelFontMapArray map;
  map.add(entry("Arial", "Bold", "Arial", 3, 2));
  Bytes bytes = stored(map);
  // Changes the low byte of the version; the entries must load just the same.
  bytes[0] = 7;
  ExcelFontMapArray loaded;
  load(loaded, bytes);
  EXPECT_EQ(loaded, map);

  // A count of zero is a valid archive and empties a map that had entries.
  load(loaded, {0x01, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(loaded.empty());
}

// The bytes FF FE FF mark a wide string. The 2 after them counts characters, not bytes, so four
// bytes follow for "Ab".
TEST(FontMapArchiveTest, ReadsTheWideFormOfAString) {
  // Count 1, then "Ab" wide, "" and "" narrow, number 5, type 1.
  const Bytes bytes = {0x01, 0,    0,    0,    0x01, 0,    0, 0, 0xFF, 0xFE, 0xFF, 0x02, 0x41,
                       0x00, 0x62, 0x00, 0x00, 0,    0x05, 0, 0, 0,    0x01, 0,    0,    0};
  ExcelFontMapArray loaded;
  load(loaded, bytes);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].excelFontName, "Ab");
  EXPECT_EQ(loaded[0].fontNumber, 5);
  EXPECT_EQ(loaded[0].fontType, 1);
}

// A failed read must leave the map as it was, so entries may not be lost or half replaced when the
// archive throws partway.
TEST(FontMapArchiveTest, DamagedArchivesFailAndLeaveTheMap) {
  ExcelFontMapArray good;
  good.add(entry("Arial", "Bold", "Arial", 3, 2));
  const Bytes valid = stored(good);

  // The causes tell running out of bytes from an impossible size. "Count past the data" holds one
  // whole entry of 11 bytes but claims two, and is a bad format, not an end of file. In the last
  // case FF, then FFFF, lead to a four-byte length of 0x7FFFFFFF, far more than the bytes that
  // follow.
  const struct {
    const char *name;
    Bytes bytes;
    classlib::ArchiveCause cause;
  } cases[] = {
      {"empty", {}, classlib::ArchiveCause::EndOfFile},
      {"cut inside an entry", Bytes(valid.begin(), valid.end() - 1),
       classlib::ArchiveCause::EndOfFile},
      {"count past the data",
       {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0},
       classlib::ArchiveCause::BadFormat},
      {"count with the top bit",
       {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0},
       classlib::ArchiveCause::BadFormat},
      {"string longer than the data",
       {1,    0,    0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0},
       classlib::ArchiveCause::BadFormat},
  };
  for (const auto &c : cases) {
    ExcelFontMapArray target;
    target.add(entry("Keep", "Regular", "Keep", 1, 1));
    classlib::Archive archive(c.bytes);
    try {
      target.Serialize(archive);
      // Reached when Serialize did not throw, so a damaged archive that loads is reported too.
      ADD_FAILURE() << c.name << " was read";
    } catch (const classlib::ArchiveException &error) {
      EXPECT_EQ(error.cause(), c.cause) << c.name;
    }
    ASSERT_EQ(target.size(), 1u) << c.name;
    EXPECT_EQ(target[0].excelFontName, "Keep") << c.name;
  }
}

class FontMapLookupTest : public ::testing::Test {
protected:
  // Five entries of which 2 and 4 match ("Arial", "Bold").
  void SetUp() override {
    // Names and numbers differ in each entry, so a result shows which of the two matching entries
    // a lookup took.
    map.add(entry("Times", "Bold", "T0", 10));
    map.add(entry("Arial", "Regular", "A1", 11));
    map.add(entry("Arial", "Bold", "A2", 12, 1));
    map.add(entry("Courier", "Bold", "C3", 13));
    map.add(entry("ARIAL", "BOLD", "A4", 14, 3));
  }

  ExcelFontMapArray map;
};

// The results fit a search that moves inwards from both ends. With matches at 2 and 4 of five
// entries, the first step looks at 0 and 4 and gives 4. With matches at 1 and 3, the second step
// sees both and the lower index wins.
TEST_F(FontMapLookupTest, FindTriesBothEnds) {
  EXPECT_EQ(map.Find("arial", "bold"), 4);
  EXPECT_EQ(map.Find("Arial", "Regular"), 1);
  EXPECT_EQ(map.Find("Courier", "Bold"), 3);
  EXPECT_EQ(map.Find("Arial", "Italic"), -1);
  EXPECT_EQ(map.Find("Arial ", "Bold"), -1);

  ExcelFontMapArray oneAndThree;
  for (const char *name : {"X", "Arial", "Y", "Arial", "Z"}) {
    oneAndThree.add(entry(name, "Bold"));
  }
  EXPECT_EQ(oneAndThree.Find("Arial", "Bold"), 1);
}

// Takes index 2, where Find gives 4 for the same pair. GetFontNumber gets there by turning its
// bold and italic flags into a style word.
TEST_F(FontMapLookupTest, FindFontNumberTakesTheFirstMatch) {
  EXPECT_EQ(map.FindFontNumber("Arial", "Bold"), 12);
  EXPECT_EQ(map.GetFontNumber("arial", true, false), 12);
  EXPECT_EQ(map.GetFontNumber("Arial", false, false), 11);
  EXPECT_EQ(map.GetFontNumber("Arial", true, true), -1);

  // The first match decides even when its number is -1; the search does not go on to the 14 at
  // index 4.
  map[2].fontNumber = -1;
  EXPECT_EQ(map.FindFontNumber("Arial", "Bold"), -1);
}

// Here index 4 wins, and without a match the three outputs keep what the caller put in them.
TEST_F(FontMapLookupTest, LookupTakesTheLastMatch) {
  std::string name = "before";
  int number = 99;
  int type = 98;
  map.Lookup("Arial", "Bold", name, number, type);
  EXPECT_EQ(name, "A4");
  EXPECT_EQ(number, 14);
  EXPECT_EQ(type, 3);

  name = "before";
  number = 99;
  type = 98;
  map.Lookup("Verdana", "Bold", name, number, type);
  EXPECT_EQ(name, "before");
  EXPECT_EQ(number, 99);
  EXPECT_EQ(type, 98);
}

TEST(FontMapLookupEmptyTest, EmptyMapFindsNothing) {
  const ExcelFontMapArray empty;
  EXPECT_EQ(empty.Find("Arial", "Bold"), -1);
  EXPECT_EQ(empty.FindFontNumber("Arial", "Bold"), -1);
  EXPECT_EQ(empty.GetFontNumber("Arial", true, false), -1);
  std::string name = "kept";
  int number = 5;
  int type = 6;
  empty.Lookup("Arial", "Bold", name, number, type);
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(number, 5);
  EXPECT_EQ(type, 6);
}

// The flags become the style word that is stored and compared. Styles match as text, so "Italic
// Bold" does not find "Bold Italic".
TEST(FontMapAddTest, AddsEachFontAndStyleOnce) {
  ExcelFontMapArray map;
  map.AddIfMissing("Arial", true, false);
  map.AddIfMissing("ARIAL", true, false);
  map.AddIfMissing("Arial", false, true);
  map.AddIfMissing("Arial", true, true);
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map[0], entry("Arial", "Bold"));
  EXPECT_EQ(map[1], entry("Arial", "Italic"));
  EXPECT_EQ(map[2], entry("Arial", "Bold Italic"));
  EXPECT_EQ(map.Find("Arial", "Italic Bold"), -1);
}

// An add has to judge by the present entries, not by what was added before, because entries can
// change through the index operator or be replaced by Serialize. After the rename, Arial is
// missing again and is added while calibri is found, which makes two. The load then leaves Tahoma
// alone, so Arial is added once more.
TEST(FontMapAddTest, SeesEntriesChangedOrLoadedBetweenAdds) {
  ExcelFontMapArray map;
  map.AddIfMissing("Arial", false, false);
  map[0].excelFontName = "Calibri";
  map.AddIfMissing("Arial", false, false); // as the add before the change
  map.AddIfMissing("calibri", false, false);
  EXPECT_EQ(map.size(), 2u);
  map.AddIfMissing("Arial", false, false);

  ExcelFontMapArray stored;
  stored.add(entry("Tahoma", "Bold"));
  classlib::Archive store;
  stored.Serialize(store);
  classlib::Archive load(store.bytes());
  map.Serialize(load);
  map.AddIfMissing("Arial", false, false);
  map.AddIfMissing("TAHOMA", true, false);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[1], entry("Arial", "Regular"));
}

} // namespace
