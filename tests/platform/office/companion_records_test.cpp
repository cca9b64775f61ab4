#include "platform/office/companion/records/records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <span>
#include <string>

namespace {

static_assert(sizeof(office::CellRecord) == 13016);
static_assert(sizeof(office::ShapeRecord) == 1096);

std::uint64_t littleEndian(std::span<const std::byte> record, std::size_t offset,
                           std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i)
    value |= std::uint64_t{std::to_integer<std::uint8_t>(record[offset + i])} << (8 * i);
  return value;
}
std::int32_t int32At(std::span<const std::byte> record, std::size_t offset) {
  return static_cast<std::int32_t>(littleEndian(record, offset, 4));
}
double doubleAt(std::span<const std::byte> record, std::size_t offset) {
  return std::bit_cast<double>(littleEndian(record, offset, 8));
}
// The field's bytes up to its first NUL; fails the test when the field has none.
std::string textAt(std::span<const std::byte> record, std::size_t offset, std::size_t size) {
  const auto *begin = reinterpret_cast<const char *>(record.data() + offset);
  const std::size_t length = strnlen(begin, size);
  EXPECT_LT(length, size) << "no terminator at " << offset;
  return {begin, length};
}
std::u16string wideAt(std::span<const std::byte> record, std::size_t offset, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const auto unit = static_cast<char16_t>(littleEndian(record, offset + i, 2));
    if (unit == 0)
      return text;
    text.push_back(unit);
  }
  ADD_FAILURE() << "no terminator at " << offset;
  return text;
}

office::CellRecordFields sampleCell() {
  office::CellRecordFields c;
  c.left = 1.5;
  c.top = -2.25;
  c.width = 48;
  c.height = 15.75;
  c.mergeWidth = 96;
  c.mergeHeight = 31.5;
  c.fontSize = 11;
  c.orientation = -4171;
  c.indentLevel = 2;
  c.horizontalAlignment = -4108;
  c.verticalAlignment = -4160;
  c.fillColor = 0x00FFCC99;
  c.fillColorIndex = 37;
  c.pattern = 17;
  c.patternColor = 0x000000FF;
  c.underline = 2;
  c.fontColor = 0x00123456;
  c.wrapText = true;
  c.bold = false;
  c.italic = true;
  c.leftBorder = {1, 2, 0x11};
  c.topBorder = {-4115, -4138, 0x22};
  c.rightBorder = {-4118, 4, 0x33};
  c.bottomBorder = {4, 1, 0x44};
  c.diagonalDown = {5, 2, 0x55};
  c.diagonalUp = {-4119, 4, 0x66};
  c.address = "$B$2";
  c.mergeArea = "$B$2:$C$3";
  c.text = u"Gr\u00FC\u00DFe";
  c.auxText2 = "aux two";
  c.auxText1 = "aux one";
  c.fontName = "Calibri";
  c.rangeAddress = "$A$1:$F$20";
  c.worksheetName = "Sheet 1";
  return c;
}

TEST(CellRecord, EveryFieldSitsAtItsOffset) {
  const office::CellRecord record = office::EncodeCellRecord(sampleCell());
  const struct {
    std::size_t offset;
    double value;
  } doubles[] = {{8, 1.5}, {16, -2.25}, {24, 48}, {32, 15.75}, {40, 96}, {48, 31.5}, {56, 11}};
  for (const auto &d : doubles)
    EXPECT_EQ(doubleAt(record, d.offset), d.value) << d.offset;
  const struct {
    std::size_t offset;
    std::int32_t value;
  } ints[] = {{64, -4171},  {68, 2},      {72, -4108}, {76, -4160},  {80, 0x00FFCC99},
              {84, 37},     {88, 17},     {92, 0xFF},  {96, 2},      {100, 0x00123456},
              {108, 1},     {112, 2},     {116, 0x11}, {120, -4115}, {124, -4138},
              {128, 0x22},  {132, -4118}, {136, 4},    {140, 0x33},  {144, 4},
              {148, 1},     {152, 0x44},  {156, 5},    {160, 2},     {164, 0x55},
              {168, -4119}, {172, 4},     {176, 0x66}};
  for (const auto &i : ints)
    EXPECT_EQ(int32At(record, i.offset), i.value) << i.offset;
  EXPECT_EQ(record[104], std::byte{1});
  EXPECT_EQ(record[105], std::byte{0});
  EXPECT_EQ(record[106], std::byte{1});
  EXPECT_EQ(textAt(record, 180, 32), "$B$2");
  EXPECT_EQ(textAt(record, 212, 64), "$B$2:$C$3");
  EXPECT_EQ(wideAt(record, 276, 8192), u"Gr\u00FC\u00DFe");
  EXPECT_EQ(textAt(record, 8468, 1024), "aux two");
  EXPECT_EQ(textAt(record, 9492, 3072), "aux one");
  EXPECT_EQ(textAt(record, 12564, 256), "Calibri");
  EXPECT_EQ(textAt(record, 12820, 64), "$A$1:$F$20");
  EXPECT_EQ(textAt(record, 12884, 132), "Sheet 1");
}

TEST(CellRecord, UnreadBytesAndFieldTailsAreZero) {
  const office::CellRecord record = office::EncodeCellRecord(sampleCell());
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(record[i], std::byte{0}) << i;
  EXPECT_EQ(record[107], std::byte{0});
  for (std::size_t i = 180 + 4; i < 212; ++i)
    ASSERT_EQ(record[i], std::byte{0}) << i;
  for (std::size_t i = 12884 + 7; i < 13016; ++i)
    ASSERT_EQ(record[i], std::byte{0}) << i;
}

TEST(CellRecord, LongTextsAreCutToTheirFieldWithTheTerminator) {
  office::CellRecordFields c;
  c.address = std::string(40, 'A');
  c.mergeArea = std::string(20, '\xC3') + "x"; // invalid UTF-8 still fits its field
  c.worksheetName = "";
  std::string umlauts;
  for (int i = 0; i < 20; ++i)
    umlauts += "\u00E9"; // two bytes each
  c.fontName = umlauts;
  c.rangeAddress = umlauts; // 64-byte field: 31 whole characters
  c.text = std::u16string(5000, u'x');
  const office::CellRecord record = office::EncodeCellRecord(c);
  EXPECT_EQ(textAt(record, 180, 32), std::string(31, 'A'));
  EXPECT_LT(textAt(record, 212, 64).size(), 64u);
  EXPECT_EQ(textAt(record, 12564, 256), umlauts);
  EXPECT_EQ(textAt(record, 12820, 64), umlauts);
  EXPECT_EQ(textAt(record, 12884, 132), "");
  EXPECT_EQ(wideAt(record, 276, 8192), std::u16string(4095, u'x'));

  office::CellRecordFields narrow;
  narrow.address = "$A$1" + std::string(26, 'x') + "\u00E9"; // 30 + 2 bytes: the last won't fit
  EXPECT_EQ(textAt(office::EncodeCellRecord(narrow), 180, 32), "$A$1" + std::string(26, 'x'));
}

TEST(CellRecord, ASurrogatePairIsNeverSplitAtTheFieldEnd) {
  office::CellRecordFields c;
  c.text = std::u16string(4094, u'a') + u"\U0001F600";
  const office::CellRecord record = office::EncodeCellRecord(c);
  EXPECT_EQ(wideAt(record, 276, 8192), std::u16string(4094, u'a'));
  c.text = std::u16string(4093, u'a') + u"\U0001F600";
  EXPECT_EQ(wideAt(office::EncodeCellRecord(c), 276, 8192), c.text);
}

// One encoder, cell after cell: each record has the bytes of a fresh one, whatever the texts
// before it left in their fields.
TEST(CellRecord, AReusedEncoderGivesTheBytesOfAFreshRecord) {
  office::CellRecordFields longTexts = sampleCell();
  longTexts.address = std::string(40, 'A');
  longTexts.mergeArea = "$AA$1000:$AB$1001";
  longTexts.text = std::u16string(5000, u'x');
  longTexts.auxText1 = std::string(3000, '7');
  longTexts.auxText2 = "#,##0.00;[Red]-#,##0.00";
  longTexts.fontName = "Times New Roman";
  longTexts.worksheetName = std::string(131, 's');
  office::CellRecordFields shortTexts = sampleCell();
  shortTexts.text = u"x";
  shortTexts.worksheetName = "";
  const office::CellRecordFields empty{};
  office::CellRecordEncoder encoder;
  for (const office::CellRecordFields *cell :
       std::initializer_list<const office::CellRecordFields *>{
           &longTexts, &shortTexts, &empty, &longTexts, &empty, &shortTexts, &longTexts}) {
    const office::CellRecord fresh = office::EncodeCellRecord(*cell);
    const office::CellRecord &reused = encoder.encode(*cell);
    ASSERT_EQ(std::memcmp(reused.data(), fresh.data(), fresh.size()), 0) << cell->address;
  }
}

TEST(ShapeRecord, EveryFieldSitsAtItsOffset) {
  office::ShapeRecordFields s;
  s.left = 10;
  s.top = 20;
  s.width = 30;
  s.height = 40;
  s.rotation = 30;
  s.fontSize = 9;
  s.lineWeight = 0.75;
  s.fillTransparency = 0.5;
  s.adjustment1 = 90;
  s.adjustment2 = 180;
  s.lineShown = 1;
  s.lineColor = 0x0000FF;
  s.dashStyle = 4;
  s.beginArrowStyle = 2;
  s.beginArrowLength = 3;
  s.beginArrowWidth = 1;
  s.endArrowStyle = 5;
  s.endArrowLength = 2;
  s.endArrowWidth = 3;
  s.fillColor = 0x00FF00;
  s.fillShown = -1;
  s.horizontalFlip = 1;
  s.verticalFlip = 0;
  s.shapeType = 1;
  s.autoShapeType = -2;
  s.horizontalAlignment = -4108;
  s.verticalAlignment = -4160;
  s.underline = 0;
  s.textColor = 0x112233;
  s.connector = 1;
  s.connectorType = 2;
  s.bold = true;
  s.italic = false;
  s.pictureFile = "E:\\tmp\\chart1.png";
  s.fontName = "Arial";
  s.text = u"Arrow \u2192";
  const office::ShapeRecord record = office::EncodeShapeRecord(s);
  const struct {
    std::size_t offset;
    double value;
  } doubles[] = {{8, 10}, {16, 20},   {24, 30},  {32, 40}, {40, 30},
                 {48, 9}, {56, 0.75}, {72, 0.5}, {80, 90}, {88, 180}};
  for (const auto &d : doubles)
    EXPECT_EQ(doubleAt(record, d.offset), d.value) << d.offset;
  const struct {
    std::size_t offset;
    std::int32_t value;
  } ints[] = {{96, 1},         {100, 0xFF}, {104, 4},  {108, 2},      {112, 3},     {116, 1},
              {120, 5},        {124, 2},    {128, 3},  {132, 0xFF00}, {136, -1},    {140, 1},
              {144, 0},        {148, 1},    {152, -2}, {156, -4108},  {160, -4160}, {164, 0},
              {168, 0x112233}, {172, 1},    {176, 2}};
  for (const auto &i : ints)
    EXPECT_EQ(int32At(record, i.offset), i.value) << i.offset;
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(record[i], std::byte{0});
  for (std::size_t i = 64; i < 72; ++i)
    EXPECT_EQ(record[i], std::byte{0});
  EXPECT_EQ(record[180], std::byte{1});
  EXPECT_EQ(record[181], std::byte{0});
  EXPECT_EQ(textAt(record, 182, 260), "E:\\tmp\\chart1.png");
  EXPECT_EQ(textAt(record, 442, 128), "Arial");
  EXPECT_EQ(wideAt(record, 570, 526), u"Arrow \u2192");
}

TEST(ShapeRecord, TheTextHoldsAtMost262Units) {
  office::ShapeRecordFields s;
  s.text = std::u16string(300, u'y');
  s.fontName = std::string(200, 'f');
  const office::ShapeRecord record = office::EncodeShapeRecord(s);
  EXPECT_EQ(wideAt(record, 570, 526), std::u16string(262, u'y'));
  EXPECT_EQ(textAt(record, 442, 128), std::string(127, 'f'));
}

} // namespace
