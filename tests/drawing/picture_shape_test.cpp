#include "src/drawing/picture_shape.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ustation/design_model.h"
#include "platform/ustation/raster.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "platform/win/paths.h"
#include "tests/drawing/shape_drawing_fixture.h"
#include "tests/support/image_files.h"

namespace {

using testsupport::onePixelBitmap;

class PictureShapeTest : public drawingtest::ShapeDrawingTest {
protected:
  PictureShapeTest() {
    root_.mapDrive('D');
    root_.mapDrive('E');
    tcbP->dgnfilenm = "D:\\p\\q\\t.dgn";
    root_.writeFile("D:\\p\\q\\img\\a.png", onePixelBitmap());
    root_.writeFile("D:\\p\\q\\img\\b.JPG", onePixelBitmap());
    root_.writeFile("E:\\x\\a.gif", onePixelBitmap());
    root_.writeFile("D:\\p\\q\\notes.txt", "text");
    root_.writeFile("D:\\p\\q\\folder.png\\inside.txt", "text");
    root_.writeFile("D:\\p\\q\\broken.png", "not an image");
    win::ObservableLog::instance().clear();
  }

  static std::vector<std::string> messages() {
    return win::ObservableLog::instance().textsOf("messageCenter");
  }
  static std::vector<std::string> alerts() {
    return win::ObservableLog::instance().textsOf("alertBox");
  }
};

TEST_F(PictureShapeTest, ImportMaskLeavesPicturesAndChartsOut) {
  const struct {
    int type;
    int importObj;
    bool attached;
  } cases[] = {
      {13, 0xFF, true},
      {13, 0xFF & ~kImportPictures, false},
      {3, 0xFF & ~kImportPictures, true},
      {3, 0xFF & ~kImportCharts, false},
      {13, 0xFF & ~kImportCharts, true},
      {17, 0, true}, // other types are not filtered
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.importObj);
    current_.options.ImportObj = c.importObj;
    CPictureShape picture(10, 20, 100, 50, 0, "D:\\p\\q\\img\\a.png", c.type);
    EXPECT_EQ(picture.Draw(nullptr), 1);
    EXPECT_EQ(picture.raster != nullptr, c.attached);
  }
}

TEST_F(PictureShapeTest, EveryRefusalIsOneMessageWithPathAndReason) {
  const struct {
    std::string path;
    double width, height;
    std::string detail;
  } cases[] = {
      {"", 100, 50, "no path"},
      {"D:\\p\\q\\img\\a.png", 0, 50, "D:\\p\\q\\img\\a.png: the picture has no size"},
      {"D:\\p\\q\\img\\a.png", 100, 1e-7, "D:\\p\\q\\img\\a.png: the picture has no size"},
      {"D:\\p\\q\\img\\a.png", NAN, 50, "D:\\p\\q\\img\\a.png: the picture has no size"},
      {"\\\\server\\share\\a.png", 100, 50,
       "\\\\server\\share\\a.png: a network or device path is not attached"},
      {"\\\\.\\D:\\p\\q\\img\\a.png", 100, 50,
       "\\\\.\\D:\\p\\q\\img\\a.png: a network or device path is not attached"},
      {"\\\\?\\D:\\p\\q\\img\\a.png", 100, 50,
       "\\\\?\\D:\\p\\q\\img\\a.png: a network or device path is not attached"},
      {"//server/share/a.png", 100, 50,
       "//server/share/a.png: a network or device path is not attached"},
      {"http://host/a.png", 100, 50, "http://host/a.png: not a file path"},
      {"file:///D:/p/q/img/a.png", 100, 50, "file:///D:/p/q/img/a.png: not a file path"},
      {"D:a.png", 100, 50,
       "D:a.png: neither a full path nor one relative to the design file's folder"},
      {"\\p\\q\\img\\a.png", 100, 50,
       "\\p\\q\\img\\a.png: neither a full path nor one relative to the design file's folder"},
      {"D:\\p\\q\\none.png", 100, 50, "D:\\p\\q\\none.png: file not found"},
      {"Q:\\p\\a.png", 100, 50, "Q:\\p\\a.png: file not found"}, // drive not mapped
      {"D:\\p\\q\\notes.txt", 100, 50, "D:\\p\\q\\notes.txt: not a PNG, JPEG, BMP or GIF image"},
      {"D:\\p\\q\\folder.png", 100, 50, "D:\\p\\q\\folder.png: not a PNG, JPEG, BMP or GIF image"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    win::ObservableLog::instance().clear();
    CPictureShape picture(10, 20, c.width, c.height, 0, c.path, 13);
    EXPECT_EQ(picture.Draw(nullptr), 0);
    EXPECT_EQ(picture.raster, nullptr);
    EXPECT_EQ(picture.picturePath, c.path);
    EXPECT_EQ(messages(), std::vector<std::string>{"Picture not attached\n" + c.detail});
    EXPECT_TRUE(alerts().empty());
  }
  EXPECT_TRUE(mdlModelRef_getActive()->rasters().empty());
}

TEST_F(PictureShapeTest, AFileTheRasterLibraryRefusesIsAnErrorNamingIt) {
  CPictureShape picture(10, 20, 100, 50, 0, "D:\\p\\q\\broken.png", 13);
  EXPECT_EQ(picture.Draw(nullptr), 0);
  EXPECT_EQ(picture.raster, nullptr);
  EXPECT_EQ(messages(), std::vector<std::string>{"ERROR !\n.\\broken.png"});
  EXPECT_EQ(alerts(), std::vector<std::string>{"ERROR !"});
}

TEST_F(PictureShapeTest, PathsRelativeToTheDesignFileWhereTheyCanBe) {
  const struct {
    std::string path;
    std::string kept;
    std::string opened;
  } cases[] = {
      {"D:\\p\\q\\img\\a.png", ".\\img\\a.png", "D:\\p\\q\\img\\a.png"},
      {"d:/p/q/img/b.JPG", ".\\img\\b.JPG", "D:\\p\\q\\img\\b.JPG"},
      {"img\\a.png", ".\\img\\a.png", "D:\\p\\q\\img\\a.png"},
      {"..\\q\\img\\a.png", ".\\img\\a.png", "D:\\p\\q\\img\\a.png"},
      {"E:\\x\\a.gif", "E:\\x\\a.gif", "E:\\x\\a.gif"}, // another drive: the full path
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    win::ObservableLog::instance().clear();
    CPictureShape picture(10, 20, 100, 50, 0, c.path, 13);
    EXPECT_EQ(picture.Draw(nullptr), 1);
    ASSERT_NE(picture.raster, nullptr);
    EXPECT_EQ(picture.picturePath, c.kept);
    EXPECT_EQ(picture.raster->path, c.kept);
    EXPECT_EQ(win::PathCanonicalizeA(picture.raster->fullPath), c.opened);
    EXPECT_EQ(messages(), std::vector<std::string>{"Raster attached"});
    EXPECT_TRUE(alerts().empty());
  }
}

TEST_F(PictureShapeTest, AttachedRasterIsShownAndPlacedAtTheLowerLeftCorner) {
  GridmarqSetup &options = current_.options;
  options.Scale = {2, 3, 1};
  options.CellDrawingUnits = 4;
  const double factor = options.ScaleFactor();
  ASSERT_NE(factor, 1.0);
  CPictureShape picture(10, 20, 100, 50, 45, "D:\\p\\q\\img\\a.png", 13);
  EXPECT_EQ(picture.top, -20);
  ASSERT_EQ(picture.Draw(nullptr), 1);
  ASSERT_NE(picture.raster, nullptr);
  const RasterRenderingInfo &rendering = picture.raster->renderingInfo;
  EXPECT_EQ(rendering.opacity, 0xFF);
  EXPECT_EQ(rendering.displayed, 1);
  EXPECT_EQ(rendering.printable, 1);
  const GeoReferenceInfo &georeference = picture.raster->geoReference;
  EXPECT_DOUBLE_EQ(georeference.originX, mdlCnv_masterUnitsToUors(2 * 10 * factor));
  EXPECT_DOUBLE_EQ(georeference.originY, mdlCnv_masterUnitsToUors(-70 * 3 * factor));
  EXPECT_EQ(georeference.extentX, 0);
  EXPECT_EQ(georeference.extentY, 0);
  EXPECT_EQ(georeference.angle, 0); // its own rotation is not applied
}

} // namespace
