/*
 * Checks how drawing-object records from Excel become shapes and text cells in CurrentTable. Each
 * test fills a set of record fields, encodes them as the companion does and sends the block to the
 * receiver window of a create run. The receiver picks the class from the shape type and the auto
 * shape type, and the tests read the result from the end of the shape list. Records count only
 * between the begin and the end of an exchange, so the set up opens one before each test. Vertical
 * positions are negated on the way, so a top of 20 is found at -20.
 */
#include "src/drawing/arc_shape.h"
#include "src/drawing/connector_shape.h"
#include "src/drawing/line_shape.h"
#include "src/drawing/oval_shape.h"
#include "src/drawing/picture_shape.h"
#include "src/drawing/polygon_shape.h"
#include "src/model/command_state.h"
#include "src/model/table.h"

#include "platform/win/observable_log.h"
#include "tests/exchange/exchange_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace exchangetest {
namespace {

constexpr const char *kUnusable = "A drawing object from Excel could not be used and was left out.";

// Drawing-object records sent by the companion's encoder into a create run's receiver.
class CreateShapeTest : public ExchangeTest {
protected:
  void SetUp() override {
    receiver = setUpCreateRun();
    ASSERT_NE(receiver, nullptr);
    // Opens the exchange that the tests send into; records that arrive outside one are ignored.
    sendBegin(receiver, 2);
  }

  // A drawable record with box (10, 20, 100, 60) and both line and fill shown. Tests change single
  // fields, and several expected numbers below are worked out from this box.
  static office::ShapeRecordFields shapeOf(int shapeType, int autoShapeType) {
    office::ShapeRecordFields f;
    f.left = 10;
    f.top = 20;
    f.width = 100;
    f.height = 60;
    f.shapeType = shapeType;
    f.autoShapeType = autoShapeType;
    f.lineShown = 1;
    f.lineColor = 0x112233;
    f.fillColor = 0x00FF00;
    f.fillShown = 1;
    f.fontSize = 11;
    f.fontName = "Calibri";
    return f;
  }

  void send(const office::ShapeRecordFields &fields) {
    const office::ShapeRecord record = office::EncodeShapeRecord(fields);
    sendBlock(receiver, record);
  }

  // Null both when nothing was made and when the newest shape has another class, so a test that
  // needs to tell the two apart also checks the count. The table owns the shape, and the pointer
  // ends with it.
  template <class T> T *last() {
    if (CurrentTable.shapes.empty())
      return nullptr;
    return dynamic_cast<T *>(CurrentTable.shapes.back().get());
  }

  static std::vector<std::string> messages() {
    return win::ObservableLog::instance().textsOf("message");
  }

  win::HWND receiver = nullptr;
};

TEST_F(CreateShapeTest, LinesTakeTheNegatedRotationAndTheirLineFields) {
  auto f = shapeOf(9, -2);
  f.rotation = 30;
  f.lineWeight = 1.5;
  f.dashStyle = 4;
  f.beginArrowStyle = 2, f.beginArrowLength = 1, f.beginArrowWidth = 3;
  f.endArrowStyle = 5, f.endArrowLength = 3, f.endArrowWidth = 1;
  // The box runs from y = -20 to y = -80. Without the flip the line would start at the top; with
  // it the start is at -80 and the end at -20. The points are stored unturned, with the rotation
  // kept apart.
  f.horizontalFlip = 1;
  send(f);
  auto *line = last<CLineShape>();
  ASSERT_NE(line, nullptr);
  // Makes sure that the line was not built as a connector, which has a class of its own.
  EXPECT_EQ(dynamic_cast<CConnectorShape *>(line), nullptr);
  EXPECT_EQ(line->rotation, -30);
  EXPECT_EQ(line->lineWeight, 1.5);
  EXPECT_EQ(line->lineStyleWord, "DASHED");
  EXPECT_EQ(line->lineColour, 0x112233u);
  EXPECT_EQ(line->beginStyle, 2);
  EXPECT_EQ(line->beginLengthCode, 1);
  EXPECT_EQ(line->beginWidthCode, 3);
  EXPECT_EQ(line->endStyle, 5);
  EXPECT_EQ(line->endLengthCode, 3);
  EXPECT_EQ(line->endWidthCode, 1);
  // The horizontal flip mirrors top to bottom.
  EXPECT_EQ(line->startPoint.y, -80);
  EXPECT_EQ(line->endPoint.y, -20);
  EXPECT_TRUE(CurrentTable.shapeTexts.empty());
}

TEST_F(CreateShapeTest, ConnectorsNeedTheirFlag) {
  auto f = shapeOf(1, -2);
  f.connector = 1;
  f.connectorType = 2;
  f.adjustment1 = 0.25;
  send(f);
  auto *connector = last<CConnectorShape>();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->connectorType, 2);
  EXPECT_EQ(connector->adjustment, 0.25);
  EXPECT_EQ(connector->width, 100);
  EXPECT_EQ(connector->top, -20);

  // The same record without its flag must add nothing, so the count stays at one.
  f.connector = 0;
  send(f);
  EXPECT_EQ(CurrentTable.shapes.size(), 1u);
}

TEST_F(CreateShapeTest, OvalsWithTheirInscribedTextBox) {
  auto f = shapeOf(1, 9);
  f.left = 0, f.top = 0, f.width = 100, f.height = 50;
  f.fillTransparency = 0.25;
  f.text = u"Inside";
  f.horizontalAlignment = -4108;
  f.verticalAlignment = -4108;
  f.underline = 0;
  f.bold = true;
  f.textColor = 0xFF;
  send(f);
  auto *oval = last<COvalShape>();
  ASSERT_NE(oval, nullptr);
  EXPECT_EQ(oval->fillColour, 0x00FF00u);
  EXPECT_EQ(oval->fillTransparency, 0.25);
  EXPECT_EQ(oval->fillShown, 1);
  ASSERT_EQ(CurrentTable.shapeTexts.size(), 1u);
  const CGmCell &cell = CurrentTable.shapeTexts[0];
  // The text box is the rectangle inscribed in the oval: 0.7071 of each side, centred, which
  // leaves (1 - 0.7071) / 2 = 0.14645 at each edge. For 100 by 50 that gives a left of 14.645, a
  // top of 7.3225 and a size of 70.71 by 35.355. The top of a text cell is not negated, unlike
  // that of a shape.
  EXPECT_NEAR(cell.GetLeft(), 14.645, 1e-9);
  EXPECT_NEAR(cell.GetTop(), 7.3225, 1e-9);
  EXPECT_NEAR(cell.GetWidth(), 70.71, 1e-9);
  EXPECT_NEAR(cell.GetHeight(), 35.355, 1e-9);
  EXPECT_EQ(cell.GetMergeWidth(), cell.GetWidth());
  EXPECT_EQ(cell.GetWrapText(), 1);
  EXPECT_EQ(cell.GetHorizontalAlignment(), -4108);
  EXPECT_EQ(cell.GetFont()->underline, 0);
  EXPECT_EQ(cell.GetFont()->bold, 1);
  EXPECT_EQ(cell.GetFont()->colour, 0xFFu);
  EXPECT_EQ(cell.GetFont()->name, "Calibri");
  // The size is scaled by the factor from the options, not taken over as 11 points.
  EXPECT_NEAR(cell.GetFont()->size, 11 * CurrentTable.options.TextSizeFactor(), 1e-12);
  EXPECT_EQ(std::u16string(cell.GetText()), u"\uFEFFInside");
  EXPECT_TRUE(cell.GetAddress().empty());
  // The text's font does not join the table's font list.
  EXPECT_TRUE(CurrentTable.options.FontMap.empty());
}

TEST_F(CreateShapeTest, UnderlineOfAShapeTextIsOffForZeroAndNone) {
  // Excel's code for no underline is -4142, so a plain test for nonzero would underline such text.
  // The single (2) and double (-4119) codes both become 1.
  for (const auto &[underline, expected] :
       std::vector<std::pair<int, int>>{{0, 0}, {-4142, 0}, {2, 1}, {-4119, 1}}) {
    auto f = shapeOf(1, 9);
    f.text = u"x";
    f.underline = underline;
    send(f);
    EXPECT_EQ(CurrentTable.shapeTexts.back().GetFont()->underline, expected) << underline;
  }
}

TEST_F(CreateShapeTest, ArcsAndArcsOfEqualAngles) {
  auto f = shapeOf(1, 25);
  f.adjustment1 = 0;
  f.adjustment2 = 90;
  send(f);
  ASSERT_NE(last<CArcShape>(), nullptr);

  f.adjustment1 = 90;
  // The angles differ by only 1e-7 degrees and are treated as equal, which gives a full oval
  // instead of an arc with no length. It stays unfilled although the record asks for a fill, and
  // its text is dropped as for any arc.
  f.adjustment2 = 90 + 1e-7;
  f.text = u"ignored";
  send(f);
  auto *oval = last<COvalShape>();
  ASSERT_NE(oval, nullptr);
  EXPECT_EQ(oval->fillShown, 0);
  EXPECT_TRUE(CurrentTable.shapeTexts.empty());
}

TEST_F(CreateShapeTest, PolygonsAndWhichOfThemCarryATextCell) {
  const struct {
    int type, autoShape;
    std::size_t texts;
  } cases[] = {{17, 1, 1}, {1, 1, 1}, {1, 5, 1}, {1, 33, 0}, {1, 34, 0}, {1, 35, 0}, {1, 36, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.autoShape);
    // Cleared for each case, because the expected count is that of a single record.
    CurrentTable.shapeTexts.clear();
    auto f = shapeOf(c.type, c.autoShape);
    f.text = u"Label";
    f.fillTransparency = 0.5;
    f.adjustment1 = 0.5;
    f.adjustment2 = 0.5;
    send(f);
    auto *polygon = last<CPolygonShape>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->AutoShapeType, c.autoShape);
    EXPECT_EQ(polygon->fillColour, 0x00FF00u);
    EXPECT_EQ(polygon->fillTransparency, 0.5);
    EXPECT_EQ(polygon->lineColour, 0x112233u);
    ASSERT_EQ(CurrentTable.shapeTexts.size(), c.texts);
    if (c.texts) {
      // The text cell takes the full box of the polygon, without the inset that an oval needs.
      EXPECT_EQ(CurrentTable.shapeTexts[0].GetLeft(), 10);
      EXPECT_EQ(CurrentTable.shapeTexts[0].GetWidth(), 100);
    }
  }
  // A text box without text is only its outline.
  CurrentTable.shapeTexts.clear();
  send(shapeOf(17, 1));
  EXPECT_TRUE(CurrentTable.shapeTexts.empty());
}

TEST_F(CreateShapeTest, BlockArrowsMirroredAcrossTheirPointingAxisPointTheOtherWay) {
  // The tip of a right arrow in box (10, 20, 100, 60) is (110, -50); mirrored, (10, -50).
  const struct {
    int autoShape, horizontalFlip, verticalFlip;
    double rotation;
    double tipX, tipY;
  } cases[] = {{33, 0, 0, 0, 110, -50}, {33, 0, 1, 0, 10, -50},   {33, 1, 0, 0, 110, -50},
               {34, 0, 1, 0, 110, -50}, {35, 1, 0, 0, 60, -80},   {36, 1, 0, 0, 60, -20},
               {35, 0, 1, 0, 60, -20},  {33, 0, 1, -90, 60, -100}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.autoShape << " " << c.horizontalFlip << c.verticalFlip << " " << c.rotation);
    auto f = shapeOf(1, c.autoShape);
    f.adjustment1 = 0.5;
    f.adjustment2 = 0.5;
    f.horizontalFlip = c.horizontalFlip;
    f.verticalFlip = c.verticalFlip;
    f.rotation = c.rotation;
    send(f);
    auto *arrow = last<CPolygonShape>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->vertices.size(), 8u);
    // The arrow has eight vertices and the tip is the one at index 3, so a change in the order of
    // the vertices breaks this check even if the outline stays the same.
    EXPECT_NEAR(arrow->vertices[3].x, c.tipX, 1e-9);
    EXPECT_NEAR(arrow->vertices[3].y, c.tipY, 1e-9);
  }
}

TEST_F(CreateShapeTest, PicturesAndChartsByType) {
  const struct {
    int type, autoShape;
    bool picture;
  } cases[] = {{13, 1, true},  {13, -2, true}, {13, 9, true},
               {13, 25, true}, {3, -2, true},  {3, 1, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.autoShape);
    // Without this, the last case, which makes nothing, would find the picture of the case before
    // it.
    CurrentTable.shapes.clear();
    auto f = shapeOf(c.type, c.autoShape);
    f.pictureFile = "Z:\\tmp\\book_1.png";
    f.text = u"never a text";
    send(f);
    auto *picture = last<CPictureShape>();
    EXPECT_EQ(picture != nullptr, c.picture);
    if (picture) {
      EXPECT_EQ(picture->picturePath, "Z:\\tmp\\book_1.png");
      EXPECT_EQ(picture->officeShapeType, c.type);
    }
  }
  EXPECT_TRUE(CurrentTable.shapeTexts.empty());
}

TEST_F(CreateShapeTest, KindsThatAreNotDrawnMakeNothing) {
  // The type and the auto shape type have to fit together: 9 makes a line with -2 but nothing with
  // 1.
  for (const auto &[type, autoShape] :
       std::vector<std::pair<int, int>>{{6, -2}, {1, 2}, {3, 1}, {4, -2}, {9, 1}}) {
    send(shapeOf(type, autoShape));
  }
  EXPECT_TRUE(CurrentTable.shapes.empty());
}

TEST_F(CreateShapeTest, UnusableRecordsAreLeftOutWithOneMessage) {
  auto bad = shapeOf(1, 9);
  bad.width = -1;
  send(bad);
  // Restores a usable width so that the rotation is the only reason left for refusing the second
  // record.
  bad.width = 10;
  bad.rotation = std::nan("");
  send(bad);
  EXPECT_TRUE(CurrentTable.shapes.empty());
  // Two refused records give one message, so a workbook with many of them does not flood the user.
  // The good record afterwards shows that the exchange goes on.
  EXPECT_EQ(messages(), std::vector<std::string>{kUnusable});
  send(shapeOf(1, 9));
  EXPECT_EQ(CurrentTable.shapes.size(), 1u);
}

TEST_F(CreateShapeTest, DrawingObjectsCloseNoRow) {
  sendCell(receiver, cellAt("$A$1"));
  // The drawing object stands between two cells of row 1. Were it to close the row, $B$1 would
  // open a second one.
  send(shapeOf(1, 9));
  sendCell(receiver, cellAt("$B$1"));
  ASSERT_EQ(CurrentTable.rows.size(), 1u);
  EXPECT_EQ(CurrentTable.rows[0].cells.size(), 2u);
  EXPECT_EQ(CurrentTable.shapes.size(), 1u);
}

TEST_F(CreateShapeTest, RecordsOutsideAnExchangeAreIgnored) {
  // Closes the exchange opened by the set up, so the record that follows arrives with none in
  // progress.
  sendEnd(receiver, 0);
  send(shapeOf(1, 9));
  EXPECT_TRUE(CurrentTable.shapes.empty());
}

} // namespace
} // namespace exchangetest
