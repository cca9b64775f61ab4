#include "src/drawing/table_placement.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/ustation/command_state.h"
#include "platform/ustation/raster.h"
#include "platform/win/observable_log.h"
#include "src/drawing/line_shape.h"
#include "src/drawing/picture_shape.h"
#include "tests/drawing/table_drawing_fixture.h"
#include "tests/support/image_files.h"

#include <cmath>
#include <numbers>

namespace {

using drawingtest::fillGrid;

constexpr double kUors = 10000; // the test model's UORs per master unit

class TablePlacementTest : public drawingtest::TableDrawingTest {
protected:
  TablePlacementTest() {
    root.mapDrive('D');
    tcbP->dgnfilenm = "D:\\d\\t.dgn";
    root.writeFile("D:\\d\\a.bmp", testsupport::onePixelBitmap());
    mdlModelRef_getActive()->setUorPerMaster(kUors);
    rasterCounter = 0;
  }
  ~TablePlacementTest() override { pendingDescriptor.reset(); }

  // The fixture's cell as the pending descriptor, as the finish of a run hands it over.
  MSElementDescr *pending() {
    pendingDescriptor = std::move(descriptor);
    return pendingDescriptor.get();
  }

  // A new empty table cell as the pending descriptor; one the design file cannot hold when not
  // storable.
  static MSElementDescr *pendNewCell(bool storable = true) {
    MSElement header;
    mdlCell_create(&header, kTableCellName, nullptr, false);
    if (!storable)
      header.color = 300;
    mdlElmdscr_new(&pendingDescriptor, nullptr, header);
    return pendingDescriptor.get();
  }

  static void addPicture(CGridmarq &table, double left, double top, double width, double height,
                         std::string path = "D:\\d\\a.bmp") {
    table.shapes.push_back(
        std::make_unique<CPictureShape>(left, top, width, height, 0, std::move(path), 13));
  }

  static void turnBy(GridmarqSetup &options, double degrees) {
    mdlRMatrix_fromAngle(&options.Rotation, degrees * std::numbers::pi / 180);
  }

  static std::vector<const ustation::RasterAttachment *> rasters() {
    std::vector<const ustation::RasterAttachment *> attached;
    for (const auto &raster : mdlModelRef_getActive()->rasters())
      attached.push_back(raster.get());
    return attached;
  }

  // The last top-level element of the active model, whole.
  static std::unique_ptr<MSElementDescr> lastAdded() {
    std::unique_ptr<MSElementDescr> cell;
    const auto &elements = mdlModelRef_getActive()->elements();
    EXPECT_FALSE(elements.empty());
    EXPECT_EQ(mdlElmdscr_read(&cell, mdlModelRef_getActive(), elements.back().filePos),
              ustation::kSuccess);
    return cell;
  }
};

TEST_F(TablePlacementTest, NothingToDrawAnswersZeroAndTouchesNothing) {
  CGridmarq noRows;
  CGridmarq emptyFirstRow;
  emptyFirstRow.rows.resize(2);
  for (CGridmarq *table : {&noRows, &emptyFirstRow}) {
    const DPoint3d origin{5, 5, 0};
    EXPECT_EQ(BuildTableElements(*table, descriptor.get(), nullptr), 0);
    EXPECT_EQ(BuildTableElements(*table, descriptor.get(), &origin), 0);
  }
  EXPECT_TRUE(descriptor->components.empty());
  EXPECT_TRUE(mdlModelRef_getActive()->elements().empty());
  EXPECT_TRUE(win::ObservableLog::instance().textsOf("dialog").empty());
  EXPECT_TRUE(win::ObservableLog::instance().textsOf("accuSnap").empty());
}

TEST_F(TablePlacementTest, TheTablesFontsAreResolvedFirst) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  table.options.UseFontOpt = 0;
  table.options.FontMap.add(ExcelFontMap("Arial", "Regular"));
  classlib::DialogDriver::instance().answerDialog("Font Map", {classlib::DialogAction::esc()});
  const DPoint3d origin{0, 0, 0};
  ASSERT_EQ(BuildTableElements(table, pending(), &origin), 1);
  EXPECT_EQ(win::ObservableLog::instance().textsOf("dialog"), std::vector<std::string>{"Font Map"});
  EXPECT_EQ(table.options.FontMap[0].fontNumber, 0) << "the active font, the dialog's default";
  EXPECT_TRUE(classlib::DialogDriver::instance().failures().empty());
}

TEST_F(TablePlacementTest, DrawingObjectsWithoutCellsAreDrawn) {
  CGridmarq table;
  table.shapes.push_back(std::make_unique<CLineShape>(0, 0, 30, 20, 0, 0, 0));
  const DPoint3d origin{0, 0, 0};
  EXPECT_EQ(BuildTableElements(table, pending(), &origin), 1);
  EXPECT_EQ(pendingDescriptor, nullptr);
  EXPECT_EQ(lastAdded()->components.size(), 1u);
}

TEST_F(TablePlacementTest, PlacementTurnsAndScalesXAndYByScaleFactorButNotZ) {
  CGridmarq table;
  fillGrid(table, 1, 1); // 20 x 10 points from (0, 0)
  table.rows[0].cells[0].GetInterior()->colorIndex = drawingtest::kRedIndex;
  table.rows[0].cells[0].GetInterior()->fillColour = drawingtest::kRed;
  options.CellDrawingUnits = 1;
  options.CellExcelPoints = 2; // ScaleFactor 0.5
  options.Scale = {2, 3, 4};
  turnBy(options, 90);
  const DPoint3d origin{100, 200, 7};
  ASSERT_EQ(BuildTableElements(table, pending(), &origin), 1);

  DPoint3d scale;
  DPoint3d range[2];
  mdlCell_extract(nullptr, range, nullptr, &scale, nullptr, *lastAdded());
  // The fill from (0, 0) to (20, -10) is scaled to 20 x -15, then turned a quarter.
  EXPECT_NEAR(range[0].x, 100, 1e-9);
  EXPECT_NEAR(range[1].x, 115, 1e-9);
  EXPECT_NEAR(range[0].y, 200, 1e-9);
  EXPECT_NEAR(range[1].y, 220, 1e-9);
  EXPECT_NEAR(scale.x, 1, 1e-9);
  EXPECT_NEAR(scale.y, 1.5, 1e-9);
  EXPECT_NEAR(scale.z, 4, 1e-9);
}

TEST_F(TablePlacementTest, RasterNamesCountAcrossTables) {
  CGridmarq first;
  fillGrid(first, 1, 1);
  addPicture(first, 0, 0, 10, 10);
  addPicture(first, 10, 0, 10, 10);
  mdlModelRef_getActive()->setNextElementId(0x1F3);
  const DPoint3d origin{0, 0, 0};
  ASSERT_EQ(BuildTableElements(first, pending(), &origin), 1);

  CGridmarq second;
  fillGrid(second, 1, 1);
  addPicture(second, 0, 0, 10, 10);
  mdlModelRef_getActive()->setNextElementId(0x2A0);
  ASSERT_EQ(BuildTableElements(second, pendNewCell(), &origin), 1);

  std::vector<std::string> names;
  for (const auto *raster : rasters()) {
    names.push_back(raster->extendedInfo.name);
    EXPECT_EQ(raster->extendedInfo.state, 3);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"1F3_0", "1F3_1", "2A0_2"}));
  EXPECT_EQ(rasterCounter, 3);
}

TEST_F(TablePlacementTest, PictureThatIsNotDrawnLeavesTheCounter) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  addPicture(table, 0, 0, 10, 10, "D:\\d\\missing.bmp");
  addPicture(table, 0, 0, 10, 10);
  rasterCounter = 5;
  const DPoint3d origin{0, 0, 0};
  mdlModelRef_getActive()->setNextElementId(0x10);
  ASSERT_EQ(BuildTableElements(table, pending(), &origin), 1);
  ASSERT_EQ(rasters().size(), 1u);
  EXPECT_EQ(rasters()[0]->extendedInfo.name, "10_5");
  EXPECT_EQ(rasterCounter, 6);
}

TEST_F(TablePlacementTest, GeoreferenceTurnsAboutTheTableOriginBeyondTheTolerance) {
  // A picture 100 x 40 points whose lower-left corner lies at (10, -50) from the table origin.
  const double ox = 1000, oy = 2000;
  const struct {
    double degrees;
    double angle; // as written
  } cases[] = {{0, 0}, {30, 30}, {90, 90}, {330, 330}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.degrees);
    testsupport::ScopedPlatformRoot caseRoot;
    caseRoot.mapDrive('D');
    tcbP->dgnfilenm = "D:\\d\\t.dgn";
    caseRoot.writeFile("D:\\d\\a.bmp", testsupport::onePixelBitmap());
    mdlModelRef_getActive()->setUorPerMaster(kUors);
    GridmarqSetup caseOptions;
    CurrentSetup = &caseOptions;
    turnBy(caseOptions, c.degrees);
    CGridmarq table;
    fillGrid(table, 1, 1);
    addPicture(table, 10, 10, 100, 40);
    const DPoint3d origin{ox, oy, 0};
    ASSERT_EQ(BuildTableElements(table, pendNewCell(), &origin), 1);

    ASSERT_EQ(rasters().size(), 1u);
    const GeoReferenceInfo &geo = rasters()[0]->geoReference;
    const double a = c.degrees * std::numbers::pi / 180;
    const double dx = 10 * kUors, dy = -50 * kUors;
    EXPECT_NEAR(geo.originX, ox * kUors + std::cos(a) * dx - std::sin(a) * dy, 1e-6);
    EXPECT_NEAR(geo.originY, oy * kUors + std::sin(a) * dx + std::cos(a) * dy, 1e-6);
    EXPECT_NEAR(geo.angle, c.angle, 1e-9);
    EXPECT_NEAR(geo.extentX, 100 * kUors, 1e-6);
    EXPECT_NEAR(geo.extentY, 40 * kUors, 1e-6);
  }
  CurrentSetup = &options;
}

TEST_F(TablePlacementTest, ExtentsFollowScaleAndScaleFactor) {
  options.Scale = {2, 3, 1};
  options.CellDrawingUnits = 1;
  options.CellExcelPoints = 2; // ScaleFactor 0.5
  CGridmarq table;
  fillGrid(table, 1, 1);
  addPicture(table, 0, 0, 100, 10);
  const DPoint3d origin{0, 0, 0};
  ASSERT_EQ(BuildTableElements(table, pending(), &origin), 1);
  ASSERT_EQ(rasters().size(), 1u);
  EXPECT_NEAR(rasters()[0]->geoReference.extentX, 100 * kUors, 1e-6);
  EXPECT_NEAR(rasters()[0]->geoReference.extentY, 15 * kUors, 1e-6);
}

TEST_F(TablePlacementTest, RefusedCellAttachesNothing) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  addPicture(table, 0, 0, 10, 10);
  const DPoint3d origin{0, 0, 0};
  EXPECT_EQ(BuildTableElements(table, pendNewCell(false), &origin), 0);
  EXPECT_EQ(pendingDescriptor, nullptr);
  EXPECT_TRUE(rasters().empty());
  EXPECT_EQ(rasterCounter, 0);
}

TEST_F(TablePlacementTest, CreateDragsTheCellByRotationAndScaleFactor) {
  CGridmarq table;
  fillGrid(table, 1, 1);
  table.rows[0].cells[0].GetInterior()->colorIndex = drawingtest::kRedIndex;
  table.rows[0].cells[0].GetInterior()->fillColour = drawingtest::kRed;
  options.CellDrawingUnits = 1;
  options.CellExcelPoints = 2;
  options.Scale = {5, 5, 5}; // not applied while dragging
  turnBy(options, 90);
  mdlState_startPrimitive([](const DPoint3d *, int) { return 1; }, [] { return 1; }, 0, 0);
  ASSERT_EQ(BuildTableElements(table, pending(), nullptr), 1);
  EXPECT_NE(pendingDescriptor, nullptr);
  EXPECT_EQ(win::ObservableLog::instance().textsOf("accuSnap"), std::vector<std::string>{"on"});
  EXPECT_TRUE(mdlModelRef_getActive()->elements().empty());
  win::ObservableLog::instance().clear();
  ustation::Session::instance().commands().motion({100, 200, 0}, 0);
  // The fill of 20 x 10 points at half scale, a quarter turn about the cursor.
  const std::vector<std::string> moved = win::ObservableLog::instance().textsOf("dynamics");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], "range 100,200 to 105,210");
}

TEST_F(TablePlacementTest, CloseTableRastersClosesOnlyTheTablesOwn) {
  const struct {
    const char *name;
    std::string prefix;
    ElementId id;
    bool closed;
  } cases[] = {
      {"1F3_0", "", 0x1F3, true},
      {"1f3_a", "", 0x1F3, true},      // case ignored
      {"1F3", "", 0x1F3, false},       // equal to the prefix
      {"1F3A_0", "", 0x1F3, false},    // a table whose ID begins with the same digits
      {"1F3_0x", "", 0x1F3, false},    // not hexadecimal after the underscore
      {"1F3_", "", 0x1F3, false},      // no counter
      {"PLAN_2", "plan", 0x1F3, true}, // a stored prefix
      {"1F3_0", "plan", 0x1F3, false}, // the stored prefix replaces the ID
      {"ABCDEFGHIJKLMNOPQRSTUVW_1", "ABCDEFGHIJKLMNOPQRSTUVW", 0x1F3, false}, // 23 characters
      {"ABCDEFGHIJKLMNOPQRSTUV_1", "ABCDEFGHIJKLMNOPQRSTUV", 0x1F3, true},    // 22 characters
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    DgnRasterP raster = nullptr;
    ASSERT_EQ(mdlRaster_fileOpen(&raster, "D:\\d\\a.bmp", mdlModelRef_getActive(), 1, 1),
              ustation::kSuccess);
    RasterExtendedInfo info;
    info.name = c.name;
    mdlRaster_extendedInfoSet(&info, raster, 1);
    EXPECT_EQ(CloseTableRasters(c.prefix, c.id), 1);
    EXPECT_EQ(rasters().empty(), c.closed);
    if (!c.closed)
      mdlRaster_fileClose(raster, 14);
  }
}

TEST_F(TablePlacementTest, CloseTableRastersKeepsTheNewCells) {
  for (const char *name : {"1F3_0", "2A0_1"}) {
    DgnRasterP raster = nullptr;
    mdlRaster_fileOpen(&raster, "D:\\d\\a.bmp", mdlModelRef_getActive(), 1, 1);
    RasterExtendedInfo info;
    info.name = name;
    mdlRaster_extendedInfoSet(&info, raster, 1);
  }
  // A stored prefix that names the new cell closes none of its rasters.
  CloseTableRasters("2A0", 0x1F3, 0x2A0);
  EXPECT_EQ(rasters().size(), 2u);
  CloseTableRasters("2A0", 0x1F3);
  ASSERT_EQ(rasters().size(), 1u);
  EXPECT_EQ(rasters()[0]->extendedInfo.name, "1F3_0");
}

} // namespace
