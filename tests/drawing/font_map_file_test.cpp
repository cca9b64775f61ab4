/*
 * Checks the byte layout of a font map file and how the reader sorts its input. One 58-byte
 * example serves both directions: the writer must produce it and the reader must turn it back into
 * the same map. The other tests damage the example and tell two refusals apart. A bad header or
 * version comes back as a result value, while a map that is cut short or claims too many entries
 * throws an archive exception.
 */
#include "src/drawing/font_map_file.h"

#include "platform/classlib/archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

ExcelFontMapArray exampleMap() {
  ExcelFontMap entry("Arial", "Bold");
  entry.SetMSFont("Arial", 3, kFontTypeTrueType);
  ExcelFontMapArray map;
  map.add(entry);
  return map;
}

// Strings carry a one-byte length and integers are four bytes, lowest first. The header's length
// 0x14 is 20, so its text fills bytes 1 to 20, the version 21 to 24, and the map starts at 25 with
// its entry count at 29. Tests below patch these offsets directly.
Bytes exampleFile() {
  Bytes bytes = {0x14};
  const Bytes header = bytesOf("Gridmarq MS Font Map");
  bytes.insert(bytes.end(), header.begin(), header.end());
  const Bytes rest = {1,   0,   0, 0, // file version
                      1,   0,   0, 0,   1,   0,   0,   0,   5, 'A', 'r', 'i', 'a', 'l', 4, 'B', 'o',
                      'l', 'd', 5, 'A', 'r', 'i', 'a', 'l', 3, 0,   0,   0,   2,   0,   0, 0};
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

FontMapFileRead read(Bytes bytes, ExcelFontMapArray &map) {
  classlib::Archive archive(std::move(bytes));
  return ReadFontMapFile(archive, map);
}

TEST(FontMapFile, OneEntryIsTheFiftyEightBytesOfTheExample) {
  EXPECT_EQ(FontMapFileBytes(exampleMap()), exampleFile());
  EXPECT_EQ(exampleFile().size(), 58u);
}

TEST(FontMapFile, ReadsWhatItWritesAndIgnoresBytesAfterTheMap) {
  Bytes bytes = exampleFile();
  bytes.push_back(0x99);
  ExcelFontMapArray map;
  ASSERT_EQ(read(bytes, map), FontMapFileRead::Read);
  EXPECT_EQ(map, exampleMap());
}

struct HeaderCase {
  const char *name;
  std::function<void(Bytes &)> change;
  FontMapFileRead expected;
};

class FontMapFileHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(FontMapFileHeader, DecidesWhetherTheFileIsAFontMapFile) {
  Bytes bytes = exampleFile();
  GetParam().change(bytes);
  ExcelFontMapArray map = exampleMap();
  // Makes the starting map differ from the file's, so a map left alone and a map that was read
  // cannot be confused. After a successful read the old entry must be gone, not joined by the new
  // one.
  map[0].excelFontName = "untouched";
  const ExcelFontMapArray before = map;
  EXPECT_EQ(read(bytes, map), GetParam().expected);
  if (GetParam().expected == FontMapFileRead::NotFontMapFile)
    EXPECT_EQ(map, before);
  else
    EXPECT_EQ(map, exampleMap());
}

// Setting byte 24 to 0xFF turns the version into a negative number, which is accepted like 0 and
// 1. Cutting to 23 bytes leaves half a version.
INSTANTIATE_TEST_SUITE_P(
    Headers, FontMapFileHeader,
    testing::Values(
        HeaderCase{"SmallLetters",
                   [](Bytes &b) {
                     const Bytes small = bytesOf("gridmarq ms font map");
                     std::copy(small.begin(), small.end(), b.begin() + 1);
                   },
                   FontMapFileRead::Read},
        HeaderCase{"VersionZero", [](Bytes &b) { b[21] = 0; }, FontMapFileRead::Read},
        HeaderCase{"VersionNegative", [](Bytes &b) { b[24] = 0xFF; }, FontMapFileRead::Read},
        HeaderCase{"VersionTwo", [](Bytes &b) { b[21] = 2; }, FontMapFileRead::NotFontMapFile},
        HeaderCase{"OtherHeader", [](Bytes &b) { b[5] = 'X'; }, FontMapFileRead::NotFontMapFile},
        HeaderCase{"ShorterHeader", [](Bytes &b) { b[0] = 19; }, FontMapFileRead::NotFontMapFile},
        HeaderCase{"NoVersion", [](Bytes &b) { b.resize(23); }, FontMapFileRead::NotFontMapFile},
        HeaderCase{"Empty", [](Bytes &b) { b.clear(); }, FontMapFileRead::NotFontMapFile}),
    [](const auto &info) { return info.param.name; });

TEST(FontMapFile, AMapCutAnywhereOrCountingPastItsDataIsAnArchiveError) {
  const Bytes whole = exampleFile();
  // Size 25 is the first length with a complete version, so from here on the file counts as a font
  // map and a cut is an error in its data.
  for (std::size_t size = 25; size < whole.size(); ++size) {
    ExcelFontMapArray map = exampleMap();
    EXPECT_THROW(read(Bytes(whole.begin(), whole.begin() + static_cast<long>(size)), map),
                 classlib::ArchiveException)
        << size;
    EXPECT_EQ(map, exampleMap());
  }
  Bytes counted = whole;
  counted[29] = 2; // two entries, one there
  ExcelFontMapArray map;
  EXPECT_THROW(read(counted, map), classlib::ArchiveException);
}

TEST(FontMapFile, MoreEntriesThanAFileMayHoldAreRefused) {
  ExcelFontMapArray big;
  // The bound is inclusive, so the map gets one entry more than the limit.
  for (std::size_t i = 0; i <= kMaxFontMapFileEntries; ++i)
    big.add(ExcelFontMap("F", "Regular"));
  ExcelFontMapArray map;
  EXPECT_THROW(read(FontMapFileBytes(big), map), classlib::ArchiveException);
  EXPECT_TRUE(map.empty());
}

} // namespace
