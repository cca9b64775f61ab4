#include "src/exchange/shape_record.h"

#include "platform/office/companion/records/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::span<const std::byte> bytesOf(const office::ShapeRecord &record) {
  return {record.data(), record.size()};
}

static_assert(kShapeRecordSize == office::kShapeRecordSize);

TEST(ShapeRecordTest, EveryFieldReadsBackAsTheCompanionWroteIt) {
  office::ShapeRecordFields f;
  f.left = 1.5, f.top = 2.5, f.width = 30, f.height = 40, f.rotation = 30, f.fontSize = 11;
  f.lineWeight = 0.75, f.fillTransparency = 0.25, f.adjustment1 = 0.1, f.adjustment2 = -90;
  f.lineShown = 1, f.lineColor = 0x123456, f.dashStyle = 4;
  f.beginArrowStyle = 2, f.beginArrowLength = 1, f.beginArrowWidth = 3;
  f.endArrowStyle = 6, f.endArrowLength = 3, f.endArrowWidth = 1;
  f.fillColor = 0x00FF00, f.fillShown = 1, f.horizontalFlip = 1, f.verticalFlip = 0;
  f.shapeType = 17, f.autoShapeType = 1, f.horizontalAlignment = -4108;
  f.verticalAlignment = -4160, f.underline = 2, f.textColor = 0xFF, f.connector = 1;
  f.connectorType = 2, f.bold = true, f.italic = true;
  f.pictureFile = "Z:\\tmp\\book_1.png", f.fontName = "Calibri", f.text = u"Größe ✓";

  const auto s = DecodeShapeRecord(bytesOf(office::EncodeShapeRecord(f)));
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->left, 1.5);
  EXPECT_EQ(s->top, 2.5);
  EXPECT_EQ(s->width, 30);
  EXPECT_EQ(s->height, 40);
  EXPECT_EQ(s->rotation, 30);
  EXPECT_EQ(s->fontSize, 11);
  EXPECT_EQ(s->lineWeight, 0.75);
  EXPECT_EQ(s->fillTransparency, 0.25);
  EXPECT_EQ(s->adjustment1, 0.1);
  EXPECT_EQ(s->adjustment2, -90);
  EXPECT_EQ(s->lineShown, 1);
  EXPECT_EQ(s->lineColor, 0x123456);
  EXPECT_EQ(s->dashStyle, 4);
  EXPECT_EQ(s->beginArrowStyle, 2);
  EXPECT_EQ(s->beginArrowLength, 1);
  EXPECT_EQ(s->beginArrowWidth, 3);
  EXPECT_EQ(s->endArrowStyle, 6);
  EXPECT_EQ(s->endArrowLength, 3);
  EXPECT_EQ(s->endArrowWidth, 1);
  EXPECT_EQ(s->fillColor, 0x00FF00);
  EXPECT_EQ(s->fillShown, 1);
  EXPECT_EQ(s->horizontalFlip, 1);
  EXPECT_EQ(s->verticalFlip, 0);
  EXPECT_EQ(s->shapeType, 17);
  EXPECT_EQ(s->autoShapeType, 1);
  EXPECT_EQ(s->horizontalAlignment, -4108);
  EXPECT_EQ(s->verticalAlignment, -4160);
  EXPECT_EQ(s->underline, 2);
  EXPECT_EQ(s->textColor, 0xFF);
  EXPECT_EQ(s->connector, 1);
  EXPECT_EQ(s->connectorType, 2);
  EXPECT_TRUE(s->bold);
  EXPECT_TRUE(s->italic);
  EXPECT_EQ(s->pictureFile, "Z:\\tmp\\book_1.png");
  EXPECT_EQ(s->fontName, "Calibri");
  EXPECT_EQ(s->text, u"Größe ✓");
  EXPECT_TRUE(s->isUsable());
}

TEST(ShapeRecordTest, OnlyBlocksOfTheExactSizeDecode) {
  const auto record = office::EncodeShapeRecord({});
  for (std::size_t size : {std::size_t{0}, kShapeRecordSize - 1, kShapeRecordSize + 1})
    EXPECT_FALSE(DecodeShapeRecord(std::vector<std::byte>(size)).has_value()) << size;
  EXPECT_TRUE(DecodeShapeRecord(bytesOf(record)).has_value());
}

TEST(ShapeRecordTest, TextsWithoutTerminatorsEndAtTheirFields) {
  auto record = office::EncodeShapeRecord({});
  std::memset(record.data() + shaperecord::kPictureFile.offset, 'p',
              shaperecord::kPictureFile.size);
  std::memset(record.data() + shaperecord::kFontName.offset, 'f', shaperecord::kFontName.size);
  for (std::size_t i = shaperecord::kText.offset; i < shaperecord::kText.end(); i += 2) {
    record[i] = std::byte{'t'};
    record[i + 1] = std::byte{0};
  }
  const auto s = DecodeShapeRecord(bytesOf(record));
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->pictureFile, std::string(260, 'p'));
  EXPECT_EQ(s->fontName, std::string(128, 'f'));
  EXPECT_EQ(s->text, std::u16string(263, u't'));
}

TEST(ShapeRecordTest, NonFiniteNumbersAndNegativeSizesAreNotUsable) {
  const double bad = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (auto change : std::vector<void (*)(office::ShapeRecordFields &, double, double)>{
           [](office::ShapeRecordFields &f, double b, double) { f.left = b; },
           [](office::ShapeRecordFields &f, double, double i) { f.rotation = i; },
           [](office::ShapeRecordFields &f, double b, double) { f.adjustment2 = b; },
           [](office::ShapeRecordFields &f, double, double i) { f.fontSize = -i; },
           [](office::ShapeRecordFields &f, double, double) { f.width = -1; },
           [](office::ShapeRecordFields &f, double, double) { f.height = -0.5; }}) {
    office::ShapeRecordFields f;
    change(f, bad, inf);
    const auto s = DecodeShapeRecord(bytesOf(office::EncodeShapeRecord(f)));
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->isUsable());
  }
}

} // namespace
