#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/scan.h"
#include "platform/ustation/session.h"
#include "platform/ustation/svg_view.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class ElementTest : public ::testing::Test {
protected:
  MSElement line(double x0, double y0, double x1, double y1) {
    const DPoint3d points[2] = {{x0, y0, 0}, {x1, y1, 0}};
    MSElement element;
    EXPECT_EQ(mdlLine_create(&element, nullptr, points), ustation::kSuccess);
    return element;
  }

  std::unique_ptr<MSElementDescr> cellWith(int lines) {
    MSElement header;
    mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
    std::unique_ptr<MSElementDescr> descr;
    mdlElmdscr_new(&descr, nullptr, header);
    for (int i = 0; i < lines; ++i)
      mdlElmdscr_appendElement(descr.get(), line(0, i, 10, i));
    return descr;
  }

  testsupport::ScopedPlatformRoot root_;
};

TEST_F(ElementTest, NewElementsTakeTheActiveSymbology) {
  mdlParams_setActive(70, ACTIVEPARAM_LEVEL);
  mdlParams_setActive(3, ACTIVEPARAM_COLOR);
  const MSElement element = line(0, 0, 1, 1);
  EXPECT_EQ(element.level, 70u);
  EXPECT_EQ(element.color, 3);
  EXPECT_EQ(element.type, LINE_ELM);
}

TEST_F(ElementTest, ATemplateGivesLevelAndSymbology) {
  MSElement templateLine = line(0, 0, 1, 0);
  mdlElement_setSymbology(&templateLine, 7, 2, 1);
  mdlElement_setProperties(&templateLine, 99);
  const DPoint3d points[2] = {{0, 0, 0}, {5, 5, 0}};
  MSElement made;
  ASSERT_EQ(mdlLine_create(&made, &templateLine, points), ustation::kSuccess);
  EXPECT_EQ(made.color, 7);
  EXPECT_EQ(made.weight, 2);
  EXPECT_EQ(made.style, 1);
  EXPECT_EQ(made.level, 99u);
}

TEST_F(ElementTest, SymbologyOutOfRangeIsRefusedAndNullMembersStay) {
  MSElement element = line(0, 0, 1, 0);
  ASSERT_EQ(mdlElement_setSymbology(&element, 12, std::nullopt, std::nullopt), ustation::kSuccess);
  EXPECT_EQ(element.color, 12);
  EXPECT_EQ(element.weight, 0);
  struct Case {
    std::optional<int> color, weight, style;
  };
  for (const Case c : {Case{256, {}, {}}, Case{-2, {}, {}}, Case{{}, 32, {}}, Case{{}, -2, {}},
                       Case{{}, {}, 8}, Case{{}, {}, -1}}) {
    EXPECT_EQ(mdlElement_setSymbology(&element, c.color, c.weight, c.style), ustation::kError);
    EXPECT_EQ(element.color, 12);
  }
  EXPECT_EQ(mdlElement_setSymbology(&element, COLOR_BYLEVEL, WEIGHT_BYLEVEL, 7),
            ustation::kSuccess);
  EXPECT_EQ(element.color, -1);
  EXPECT_EQ(element.weight, -1);
}

TEST_F(ElementTest, CreatorsRefuseBadGeometryAndLeaveTheBufferAlone) {
  MSElement element = line(0, 0, 1, 0);
  const MSElement before = element;
  const DPoint3d one[1] = {{0, 0, 0}};
  const DPoint3d two[2] = {{0, 0, 0}, {1, 0, 0}};
  const DPoint3d bad[2] = {{0, 0, 0}, {NAN, 0, 0}};
  EXPECT_EQ(mdlLine_create(&element, nullptr, one), ustation::kError);
  EXPECT_EQ(mdlLine_create(&element, nullptr, bad), ustation::kError);
  EXPECT_EQ(mdlShape_create(&element, nullptr, two, 1), ustation::kError);
  EXPECT_EQ(mdlEllipse_create(&element, nullptr, {0, 0, 0}, -1, 1, nullptr, 0), ustation::kError);
  const DPoint3d zeroRadius[3] = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
  EXPECT_EQ(mdlArc_createByCenter(&element, nullptr, zeroRadius, 0), ustation::kError);
  EXPECT_EQ(mdlText_createWide(&element, nullptr, u"\uFEFF", {}, nullptr, {1, 2, 2}, {}),
            ustation::kError);
  EXPECT_EQ(element, before);
}

TEST_F(ElementTest, ShapeIsClosedAndFilledOnRequest) {
  const DPoint3d open[3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  MSElement shape;
  ASSERT_EQ(mdlShape_create(&shape, nullptr, open, 1), ustation::kSuccess);
  ASSERT_EQ(shape.points.size(), 4u);
  EXPECT_EQ(shape.points.back(), shape.points.front());
  EXPECT_TRUE(shape.filled);
}

TEST_F(ElementTest, ArcByCentreTakesTheShortWayRound) {
  const DPoint3d points[3] = {{2, 1, 0}, {1, 1, 0}, {1, 2, 0}};
  MSElement arc;
  ASSERT_EQ(mdlArc_createByCenter(&arc, nullptr, points, -1), ustation::kSuccess);
  EXPECT_NEAR(arc.primaryAxis, 1.0, 1e-12);
  EXPECT_NEAR(arc.startAngle, 0.0, 1e-12);
  EXPECT_NEAR(arc.sweepAngle, std::numbers::pi / 2, 1e-12);
  const DPoint3d clockwise[3] = {{1, 2, 0}, {1, 1, 0}, {2, 1, 0}};
  ASSERT_EQ(mdlArc_createByCenter(&arc, nullptr, clockwise, -1), ustation::kSuccess);
  EXPECT_NEAR(arc.sweepAngle, -std::numbers::pi / 2, 1e-12);
}

TEST_F(ElementTest, TextNodeLaysOutLinesAndRefusesBlankLines) {
  std::unique_ptr<MSElementDescr> node;
  TextParam params;
  params.just = 0; // left top
  params.lineSpacing = 1;
  ASSERT_EQ(mdlTextNode_createWithStringsWide(&node, {u"A", u"", u"C"}, {10, 20, 0}, nullptr,
                                              {1, 2, 2}, params),
            ustation::kSuccess);
  EXPECT_EQ(node->el.type, TEXT_NODE_ELM);
  ASSERT_EQ(node->components.size(), 2u); // the empty line only takes its room
  EXPECT_EQ(node->components[0]->el.origin, (DPoint3d{10, 20, 0}));
  EXPECT_EQ(node->components[1]->el.origin, (DPoint3d{10, 14, 0}));

  std::unique_ptr<MSElementDescr> refused;
  EXPECT_EQ(
      mdlTextNode_createWithStringsWide(&refused, {u"A", u"   "}, {}, nullptr, {1, 2, 2}, params),
      ustation::kError);
  EXPECT_EQ(mdlTextNode_createWithStringsWide(&refused, {u"", u""}, {}, nullptr, {1, 2, 2}, params),
            ustation::kError);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(win::ObservableLog::instance().contains(
      "error", "Text node not created: a line holds only spaces."));
}

TEST_F(ElementTest, HatchLinesAreClippedToTheOutline) {
  const DPoint3d square[5] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  MSElement templateLine = line(0, 0, 1, 0);
  mdlElement_setSymbology(&templateLine, 5, 2, 0);
  std::unique_ptr<MSElementDescr> hatch;
  ASSERT_EQ(mdlPattern_hatch(&hatch, nullptr, nullptr, &templateLine, 0.0, 2.5, 0, 0, square),
            ustation::kSuccess);
  ASSERT_TRUE(hatch->el.patternCell);
  for (const auto &component : hatch->components) {
    EXPECT_EQ(component->el.color, 5);
    EXPECT_EQ(component->el.weight, 2);
    for (const auto &p : component->el.points) {
      EXPECT_GE(p.x, -1e-9);
      EXPECT_LE(p.x, 10 + 1e-9);
    }
  }
  EXPECT_GE(hatch->components.size(), 4u);

  std::unique_ptr<MSElementDescr> diagonal;
  ASSERT_EQ(mdlPattern_hatch(&diagonal, nullptr, nullptr, &templateLine, std::numbers::pi / 4, 1.0,
                             0, 0, square),
            ustation::kSuccess);
  for (const auto &component : diagonal->components)
    for (const auto &p : component->el.points) {
      EXPECT_GE(p.y, -1e-9);
      EXPECT_LE(p.y, 10 + 1e-9);
    }

  std::unique_ptr<MSElementDescr> none;
  const DPoint3d flat[3] = {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(mdlPattern_hatch(&none, nullptr, nullptr, &templateLine, 0, 1, 0, 0, flat),
            ustation::kError);
  EXPECT_EQ(mdlPattern_hatch(&none, nullptr, nullptr, &templateLine, 0, 0, 0, 0, square),
            ustation::kError);
  EXPECT_FALSE(none);
}

TEST_F(ElementTest, AddedElementsGetPositionsAndUniqueIds) {
  auto first = cellWith(2);
  const FilePos a = mdlElmdscr_add(first.get());
  auto second = cellWith(1);
  const FilePos b = mdlElmdscr_add(second.get());
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  MSElement readA, readB;
  ASSERT_EQ(mdlElement_read(&readA, mdlModelRef_getActive(), a), ustation::kSuccess);
  ASSERT_EQ(mdlElement_read(&readB, mdlModelRef_getActive(), b), ustation::kSuccess);
  EXPECT_EQ(mdlElement_getType(readA), CELL_HEADER_ELM);
  EXPECT_NE(mdlElement_getID(readA), 0u);
  EXPECT_EQ(mdlElement_getID(readA), mdlElement_getID(first->el));
  EXPECT_LT(mdlElement_getID(first->components.back()->el), mdlElement_getID(readB));
}

// The copy's IDs come back into every element of the caller's descriptor; a descriptor taken
// over is stored as it was, with the next IDs.
TEST_F(ElementTest, AddedDescriptorsCarryTheModelsIds) {
  auto copied = cellWith(3);
  const FilePos a = mdlElmdscr_add(copied.get());
  std::unique_ptr<MSElementDescr> stored;
  ASSERT_EQ(mdlElmdscr_read(&stored, mdlModelRef_getActive(), a), ustation::kSuccess);
  EXPECT_EQ(*stored, *copied);

  auto taken = cellWith(3);
  auto expected = taken->clone();
  const FilePos b = mdlElmdscr_add(std::move(taken));
  ASSERT_EQ(b, a + 1);
  ASSERT_EQ(mdlElmdscr_read(&stored, mdlModelRef_getActive(), b), ustation::kSuccess);
  ElementId id = copied->components.back()->el.id;
  ustation::forEachElement(*expected, [&](MSElement &element) { element.id = ++id; });
  EXPECT_EQ(*stored, *expected);
  EXPECT_EQ(mdlElmdscr_add(std::unique_ptr<MSElementDescr>()), 0u);
}

TEST_F(ElementTest, DeletedElementsKeepTheirPositionAndIdsAreNotReused) {
  auto cell = cellWith(1);
  const FilePos deleted = mdlElmdscr_add(cell.get());
  const ElementId deletedId = cell->el.id;
  ASSERT_EQ(mdlElement_undoableDelete(nullptr, deleted, true), ustation::kSuccess);
  EXPECT_EQ(mdlElement_undoableDelete(nullptr, deleted, true), ustation::kError);
  MSElement read;
  EXPECT_EQ(mdlElement_read(&read, mdlModelRef_getActive(), deleted), ustation::kError);
  auto next = cellWith(1);
  const FilePos after = mdlElmdscr_add(next.get());
  EXPECT_EQ(after, deleted + 1);
  EXPECT_GT(next->el.id, deletedId);
  EXPECT_TRUE(mdlModelRef_getActive()->find(deleted)->deleted);
}

TEST_F(ElementTest, RewrittenCellHeaderKeepsItsComponentsAndId) {
  auto cell = cellWith(3);
  const FilePos position = mdlElmdscr_add(cell.get());
  MSElement header;
  ASSERT_EQ(mdlElement_read(&header, mdlModelRef_getActive(), position), ustation::kSuccess);
  const ElementId id = header.id;
  ASSERT_EQ(mdlLinkage_setStringLinkage(&header, 4, u"Z:\\book.xlsx"), ustation::kSuccess);
  header.id = 12345;
  ASSERT_EQ(mdlElement_rewrite(header, nullptr, position), ustation::kSuccess);
  std::unique_ptr<MSElementDescr> back;
  ASSERT_EQ(mdlElmdscr_read(&back, mdlModelRef_getActive(), position), ustation::kSuccess);
  EXPECT_EQ(back->components.size(), 3u);
  EXPECT_EQ(back->el.id, id);
  ASSERT_EQ(back->el.linkages.size(), 1u);

  MSElement otherType = line(0, 0, 1, 1);
  EXPECT_EQ(mdlElement_rewrite(otherType, nullptr, position), ustation::kError);
}

TEST_F(ElementTest, TransformMovesTurnsAndScalesACell) {
  auto cell = cellWith(1);
  RotMatrix r;
  mdlRMatrix_fromAngle(&r, std::numbers::pi / 2);
  Transform t;
  mdlTMatrix_fromRMatrix(&t, &r);
  mdlTMatrix_scale(&t, &t, 2, 2, 1);
  const DPoint3d origin{100, 0, 0};
  mdlTMatrix_setTranslation(&t, &origin);
  ASSERT_EQ(mdlElmdscr_transform(cell.get(), t), ustation::kSuccess);
  DPoint3d cellOrigin, scale;
  RotMatrix rotation;
  ASSERT_EQ(mdlCell_extract(&cellOrigin, nullptr, &rotation, &scale, nullptr, *cell),
            ustation::kSuccess);
  EXPECT_EQ(cellOrigin, origin);
  EXPECT_NEAR(mdlRMatrix_toAngle(&rotation), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(scale.x, 2, 1e-12);
  EXPECT_NEAR(scale.y, 2, 1e-12);
  const auto &end = cell->components[0]->el.points[1];
  EXPECT_NEAR(end.x, 100, 1e-9);
  EXPECT_NEAR(end.y, 20, 1e-9);
}

TEST_F(ElementTest, TransformTurnsEachComponentByItsOwnRotation) {
  // Texts at 0, 90, 0 and -90 degrees in one cell: each must come out as if it were turned alone.
  auto cell = cellWith(0);
  for (double angle : {0.0, std::numbers::pi / 2, 0.0, -std::numbers::pi / 2}) {
    RotMatrix rotation;
    mdlRMatrix_fromAngle(&rotation, angle);
    MSElement text;
    ASSERT_EQ(mdlText_createWide(&text, nullptr, u"Text", DPoint3d{1, 2, 0}, &rotation,
                                 TextSizeParam{1, 3, 4}, TextParam{}),
              ustation::kSuccess);
    mdlElmdscr_appendElement(cell.get(), text);
  }
  RotMatrix r;
  mdlRMatrix_fromAngle(&r, std::numbers::pi / 6);
  Transform t;
  mdlTMatrix_fromRMatrix(&t, &r);
  mdlTMatrix_scale(&t, &t, 2, 3, 1);
  const auto expected = cell->clone();
  for (auto &component : expected->components)
    ustation::transformElement(component->el, t);
  ASSERT_EQ(mdlElmdscr_transform(cell.get(), t), ustation::kSuccess);
  for (std::size_t i = 0; i < expected->components.size(); ++i)
    EXPECT_EQ(cell->components[i]->el, expected->components[i]->el) << "text " << i;
  EXPECT_NE(cell->components[0]->el.rotation, cell->components[1]->el.rotation);
}

TEST_F(ElementTest, CellNameOnlyFromCellHeaders) {
  auto cell = cellWith(0);
  std::u16string name;
  ASSERT_EQ(mdlCell_extractName(&name, cell->el), ustation::kSuccess);
  EXPECT_EQ(name, u"Cell_Gridmarq");
  EXPECT_EQ(mdlCell_extractName(&name, line(0, 0, 1, 0)), ustation::kError);
}

TEST_F(ElementTest, ScanDeliversPositionsOfOneTypeWithBufferFull) {
  std::vector<FilePos> cells;
  for (int i = 0; i < 5; ++i) {
    auto cell = cellWith(0);
    cells.push_back(mdlElmdscr_add(cell.get()));
    std::unique_ptr<MSElementDescr> lone;
    mdlElmdscr_new(&lone, nullptr, line(0, 0, 1, 1));
    mdlElmdscr_add(lone.get());
  }
  mdlElement_undoableDelete(nullptr, cells[2], false);

  auto criteria = mdlScanCriteria_create();
  mdlScanCriteria_addSingleElementTypeTest(criteria.get(), CELL_HEADER_ELM);
  mdlScanCriteria_setModel(criteria.get(), mdlModelRef_getActive());
  mdlScanCriteria_setReturnType(criteria.get(), 1, 0, 0);
  std::vector<FilePos> found;
  FilePos buffer[2];
  FilePos next = 0;
  std::size_t delivered = 0;
  int status;
  int rounds = 0;
  do {
    status = mdlScanCriteria_scan(criteria.get(), buffer, &delivered, &next);
    found.insert(found.end(), buffer, buffer + delivered);
    ++rounds;
  } while (status == ustation::kBufferFull);
  EXPECT_EQ(status, kScanEndOfModel);
  EXPECT_EQ(found, (std::vector<FilePos>{cells[0], cells[1], cells[3], cells[4]}));
  EXPECT_EQ(rounds, 2);
  mdlScanCriteria_free(criteria);
}

class LinkageTest : public ElementTest {};

TEST_F(LinkageTest, AppendSetAndExtract) {
  MSElement cell;
  mdlCell_create(&cell, u"c", nullptr, false);
  ASSERT_EQ(mdlLinkage_appendStringLinkage(&cell, 2, u"$A$1:$B$2"), ustation::kSuccess);
  ASSERT_EQ(mdlLinkage_appendStringLinkage(&cell, 51, u"first"), ustation::kSuccess);
  ASSERT_EQ(mdlLinkage_appendStringLinkage(&cell, 51, u"second"), ustation::kSuccess);
  ASSERT_EQ(mdlLinkage_setStringLinkage(&cell, 2, u"$C$3"), ustation::kSuccess);
  ASSERT_EQ(mdlLinkage_setStringLinkage(&cell, 4, u"book"), ustation::kSuccess);

  std::uint16_t key = 0;
  std::u16string text;
  const std::vector<std::pair<std::uint16_t, std::u16string>> expected = {
      {2, u"$C$3"}, {51, u"first"}, {51, u"second"}, {4, u"book"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(mdlLinkage_extractStringLinkageByIndex(&key, &text, 511, cell, static_cast<int>(i)),
              ustation::kSuccess);
    EXPECT_EQ(key, expected[i].first);
    EXPECT_EQ(text, expected[i].second);
  }
  EXPECT_EQ(mdlLinkage_extractStringLinkageByIndex(&key, nullptr, 511, cell, 4), ustation::kError);
  EXPECT_EQ(mdlLinkage_extractStringLinkageByIndex(&key, nullptr, 511, cell, -1), ustation::kError);

  ASSERT_EQ(mdlLinkage_extractNamedStringLinkageByIndex(&text, 511, 51, 1, cell),
            ustation::kSuccess);
  EXPECT_EQ(text, u"second");
  EXPECT_EQ(mdlLinkage_extractNamedStringLinkageByIndex(&text, 511, 51, 2, cell), ustation::kError);
  EXPECT_EQ(mdlLinkage_extractNamedStringLinkageByIndex(&text, 511, 7, 0, cell), ustation::kError);
}

TEST_F(LinkageTest, TextsAreCutToTheBufferWithoutSplittingAPair) {
  MSElement cell;
  mdlCell_create(&cell, u"c", nullptr, false);
  mdlLinkage_appendStringLinkage(&cell, 1, u"ab\U0001F600cd");
  std::u16string text;
  mdlLinkage_extractNamedStringLinkageByIndex(&text, 4, 1, 0, cell); // room for 3 units
  EXPECT_EQ(text, u"ab");
  mdlLinkage_extractNamedStringLinkageByIndex(&text, 5, 1, 0, cell);
  EXPECT_EQ(text, u"ab\U0001F600");
}

TEST_F(LinkageTest, AnAppendBeyondTheElementSizeIsRefused) {
  MSElement cell;
  mdlCell_create(&cell, u"c", nullptr, false);
  const std::u16string big(kMaxElementBytes / 4, u'x');
  ASSERT_EQ(mdlLinkage_appendStringLinkage(&cell, 20, big), ustation::kSuccess);
  EXPECT_EQ(mdlLinkage_appendStringLinkage(&cell, 21, big), ustation::kError);
  EXPECT_EQ(cell.linkages.size(), 1u);
  EXPECT_EQ(mdlLinkage_setStringLinkage(&cell, 20, big + big), ustation::kError);
  EXPECT_EQ(cell.linkages[0].text, big);
}

TEST_F(ElementTest, HatchFarFromTheOriginEnds) {
  const double y = 1e17;
  const DPoint3d box[4] = {{0, y, 0}, {10, y, 0}, {10, y + 64, 0}, {0, y + 64, 0}};
  MSElement templateLine = line(0, 0, 1, 0);
  std::unique_ptr<MSElementDescr> hatch;
  mdlPattern_hatch(&hatch, nullptr, nullptr, &templateLine, 0.0, 1.0, 0, 0, box);
  if (hatch) {
    EXPECT_LE(hatch->components.size(), 65u);
  }

  const double big = 1.7e308;
  const DPoint3d wide[4] = {{big, -big, 0}, {big, big, 0}, {-big, big, 0}, {-big, -big, 0}};
  std::unique_ptr<MSElementDescr> none;
  EXPECT_EQ(mdlPattern_hatch(&none, nullptr, nullptr, &templateLine, std::numbers::pi / 4, 1.0, 0,
                             0, wide),
            ustation::kError);
}

TEST_F(ElementTest, HighlightedElementsShowSoUntilDrawnNormally) {
  auto cell = cellWith(1);
  const FilePos position = mdlElmdscr_add(cell.get());
  MSElement header;
  ASSERT_EQ(mdlElement_read(&header, mdlModelRef_getActive(), position), ustation::kSuccess);
  const std::string normal = ustation::svgView(*mdlModelRef_getActive());

  ASSERT_EQ(mdlElement_display(header, 2), ustation::kSuccess);
  const std::string highlighted = ustation::svgView(*mdlModelRef_getActive());
  EXPECT_NE(highlighted.find("stroke=\"#ff00ff\""), std::string::npos);
  EXPECT_EQ(mdlElement_display(header, 1), ustation::kSuccess); // other modes leave no trace
  EXPECT_EQ(ustation::svgView(*mdlModelRef_getActive()), highlighted);
  ASSERT_EQ(mdlElement_display(header, 0), ustation::kSuccess);
  EXPECT_EQ(ustation::svgView(*mdlModelRef_getActive()), normal);

  const std::string id = std::to_string(header.id);
  EXPECT_EQ(win::ObservableLog::instance().textsOf("elementDisplay"),
            (std::vector<std::string>{id + " highlighted", id + " normal"}));
  ASSERT_EQ(mdlElement_undoableDelete(nullptr, position, false), ustation::kSuccess);
  EXPECT_EQ(mdlElement_display(header, 2), ustation::kError) << "no longer in the model";
}

} // namespace
