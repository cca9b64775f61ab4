/*
 * Builds design models through the element and raster calls, writes them as indented JSON and as
 * SVG, and checks what comes back. buildModel supplies one model of many element kinds; several
 * tests save it, reload it or change a single piece of its text to see a refusal. Reloading after
 * a restart proves that a file alone carries the model, and comparing texts stands in for
 * comparing models. Other tests write long runs of similar elements, or feed the reader small
 * pieces, and require the same result as for single elements or the whole text. The log and the
 * active model belong to the session, so tests clear or restart them where earlier state would
 * interfere.
 */
#include "platform/ustation/design_file.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/pieced_text.h"
#include "platform/ustation/raster.h"
#include "platform/ustation/session.h"
#include "platform/ustation/svg_view.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>

namespace {

// Opened in binary so that comparisons are of exact bytes. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class DesignFileTest : public ::testing::Test {
protected:
  // The drive is mapped before the picture is written. The design file's name is set without
  // creating the file, since its folder is what relative raster paths are resolved against.
  void SetUp() override {
    root_.mapDrive('D');
    tcbP->dgnfilenm = "D:\\plans\\site.dgn.json";
    writePng("D:\\plans\\pictures\\chart.png", 4, 3);
  }

  void writePng(const std::string &windowsPath, int width, int height) {
    const auto host = root_.hostPath(windowsPath);
    std::filesystem::create_directories(host.parent_path());
    // Three bytes a pixel: the 4 by 3 picture takes 36 bytes, with rows 12 bytes apart, which is
    // the last argument of the write call.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3), 200);
    ASSERT_TRUE(stbi_write_png(host.c_str(), width, height, 3, pixels.data(), width * 3));
  }

  // A model with one element of every kind, linkages, levels, a deleted element and a raster.
  void buildModel() {
    DgnModelRef *model = mdlModelRef_getActive();
    LevelId borders = 0;
    ASSERT_EQ(mdlLevel_create(&borders, model, u"Borders", -1), ustation::kSuccess);

    // The linkages are put on the header before the descriptor is made from it; their text holds
    // backslashes and letters outside ASCII, so saving has to escape and encode them.
    MSElement header;
    mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
    mdlLinkage_appendStringLinkage(&header, 4, u"Z:\\books\\plan \u00e9t\u00e9.xlsx");
    mdlLinkage_appendStringLinkage(&header, 2, u"$A$1:$C$4");
    std::unique_ptr<MSElementDescr> cell;
    mdlElmdscr_new(&cell, nullptr, header);

    // Used again for each component, so it must be appended to the cell before the next create
    // call overwrites it.
    MSElement element;
    const DPoint3d twoPoints[2] = {{0, 0, 0}, {30, 0, 0}};
    mdlLine_create(&element, nullptr, twoPoints);
    // Later tests search the saved text for pieces such as "color": 3 and replace them. Changing
    // values in this model can leave those tests with nothing to find.
    mdlElement_setSymbology(&element, 3, 2, 0);
    mdlElement_setProperties(&element, borders);
    mdlElmdscr_appendElement(cell.get(), element);

    const DPoint3d path[3] = {{0, -5, 0}, {10, -10, 0}, {20, -5, 0}};
    mdlLineString_create(&element, nullptr, path);
    mdlElement_setSymbology(&element, 2, 0, 2);
    mdlElmdscr_appendElement(cell.get(), element);

    // The fifth point repeats the first and closes the shape. The same box bounds the hatch
    // further down.
    const DPoint3d box[5] = {{0, -20, 0}, {30, -20, 0}, {30, -12, 0}, {0, -12, 0}, {0, -20, 0}};
    mdlShape_create(&element, nullptr, box, 1);
    mdlElement_setSymbology(&element, 4, 0, std::nullopt);
    mdlElmdscr_appendElement(cell.get(), element);

    RotMatrix turn;
    // Thirty degrees, shared by the ellipse and the text node.
    mdlRMatrix_fromAngle(&turn, std::numbers::pi / 6);
    mdlEllipse_create(&element, nullptr, {45, -10, 0}, 8, 4, &turn, 1);
    mdlElement_setSymbology(&element, 5, 1, 0);
    mdlElmdscr_appendElement(cell.get(), element);

    // Equal axes and a sweep of pi make half a circle of radius 6.
    mdlArc_create(&element, nullptr, {45, -30, 0}, 6, 6, nullptr, 0, std::numbers::pi);
    mdlElement_setSymbology(&element, 7, 1, 0);
    mdlElmdscr_appendElement(cell.get(), element);

    TextParam params;
    params.font = static_cast<int>(ustation::findFont("Arial")->number);
    params.just = 7;
    params.bold = true;
    params.underline = true;
    params.underlineSpacing = 0.8;
    // The text begins with a byte order mark, which the SVG view must leave out, and holds the
    // three characters that markup has to escape.
    mdlText_createWide(&element, nullptr, u"\uFEFFTotal <&>", {15, -16, 0}, nullptr, {1, 4, 4},
                       params);
    mdlElement_setSymbology(&element, 1, 0, std::nullopt);
    mdlElmdscr_appendElement(cell.get(), element);

    std::unique_ptr<MSElementDescr> node;
    // The node reuses the parameters of the text above, so bold and underline stay set.
    params.just = 0;
    params.lineSpacing = 1;
    mdlTextNode_createWithStringsWide(&node, {u"First line", u"Second"}, {0, -35, 0}, &turn,
                                      {1, 3, 3}, params);
    // The node and later the hatch are moved into the cell, so both pointers are given up here.
    mdlElmdscr_appendDscr(cell.get(), std::move(node));

    MSElement hatchTemplate;
    mdlLine_create(&hatchTemplate, nullptr, twoPoints);
    mdlElement_setSymbology(&hatchTemplate, 6, 0, 1);
    std::unique_ptr<MSElementDescr> hatch;
    ASSERT_EQ(mdlPattern_hatch(&hatch, nullptr, nullptr, &hatchTemplate, std::numbers::pi / 4, 2, 0,
                               0, box),
              ustation::kSuccess);
    mdlElmdscr_appendDscr(cell.get(), std::move(hatch));

    // The whole cell takes one file position, 1; its components take none, which is why the line
    // added next is number 2.
    ASSERT_NE(mdlElmdscr_add(cell.get()), 0u);

    std::unique_ptr<MSElementDescr> gone;
    mdlLine_create(&element, nullptr, twoPoints);
    mdlElmdscr_new(&gone, nullptr, element);
    const FilePos deleted = mdlElmdscr_add(gone.get());
    // The line stays in the model marked as deleted, so a save has to carry it and a view has to
    // skip it.
    ASSERT_EQ(mdlElement_undoableDelete(nullptr, deleted, true), ustation::kSuccess);

    DgnRasterP raster = nullptr;
    ASSERT_EQ(mdlRaster_fileOpen(&raster, "pictures\\chart.png", model, 1, 1), ustation::kSuccess);
    RasterExtendedInfo info;
    // Reads the record first, so that setting it back changes only the two fields assigned here.
    mdlRaster_extendedInfoGet(&info, raster);
    info.state = 3;
    info.name = "1F3_A";
    mdlRaster_extendedInfoSet(&info, raster, 1);
    GeoReferenceInfo geo;
    mdlRaster_geoReferenceInfoGet(&geo, raster);
    // The georeference is kept in the file's own units, so the readable master units are converted
    // first.
    geo.originX = mdlCnv_masterUnitsToUors(60);
    geo.originY = mdlCnv_masterUnitsToUors(-40);
    geo.extentX = mdlCnv_masterUnitsToUors(20);
    geo.extentY = mdlCnv_masterUnitsToUors(15);
    mdlRaster_geoReferenceInfoSet(&geo, raster, 14);
  }

  // The text with the first occurrence of one part replaced.
  static std::string replacedOnce(std::string text, const std::string &from,
                                  const std::string &to) {
    // The part must occur in the text. A miss is recorded with the part's name, and replace then
    // throws, because npos is past the end.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  }

  testsupport::ScopedPlatformRoot root_;
};

TEST_F(DesignFileTest, SavesLoadsBackEqualAndSavesTheSameBytes) {
  buildModel();
  const std::string path = "D:\\plans\\site.dgn.json";
  ASSERT_TRUE(ustation::saveDesignFile(path));
  const std::string first = readFile(root_.hostPath(path));
  const std::string before = ustation::designFileText(*mdlModelRef_getActive());

  auto saved = std::make_unique<ustation::DesignModel>();
  auto parsed = ustation::readDesignFileText(first);
  ASSERT_TRUE(parsed) << parsed.refusal().reason;
  // Compared while the original model is still active, so this checks the reader alone, without
  // any file being opened.
  EXPECT_TRUE((*parsed)->sameContent(*mdlModelRef_getActive()));

  // Forgets the model in memory, so what follows can only come from the file.
  root_.restart();
  ASSERT_TRUE(ustation::openDesignFile(path));
  EXPECT_EQ(ustation::designFileText(*mdlModelRef_getActive()), before);
  ASSERT_TRUE(ustation::saveDesignFile("D:\\plans\\again.dgn.json"));
  // Saving under another name gives the same bytes, so the content does not depend on the file's
  // name or on how often it was loaded.
  EXPECT_EQ(readFile(root_.hostPath("D:\\plans\\again.dgn.json")), first);

  // IDs go on from where the file left them.
  const ElementId next = mdlModelRef_getActive()->nextElementId();
  MSElement header;
  mdlCell_create(&header, u"x", nullptr, false);
  std::unique_ptr<MSElementDescr> cell;
  mdlElmdscr_new(&cell, nullptr, header);
  mdlElmdscr_add(cell.get());
  EXPECT_EQ(cell->el.id, next);
  // The deleted line is still found after loading, with its mark.
  EXPECT_TRUE(mdlModelRef_getActive()->find(2)->deleted);
}

// The text is written without building the document; it is the document's own indented form.
TEST_F(DesignFileTest, TextIsTheDocumentsIndentedForm) {
  buildModel();
  const std::string text = ustation::designFileText(*mdlModelRef_getActive());
  // The JSON library keeps members sorted by name and writes one space per level here, so the
  // hand-written text must follow the same order, spacing and number format. The final line break
  // is added because dump leaves it out.
  EXPECT_EQ(nlohmann::json::parse(text).dump(1) + "\n", text);
}

TEST_F(DesignFileTest, DamagedOrForeignFilesAreRefusedAndKept) {
  buildModel();
  const std::string good = ustation::designFileText(*mdlModelRef_getActive());
  struct Case {
    const char *name;
    std::string content;
  };
  auto replaced = [&](const std::string &from, const std::string &to) {
    return replacedOnce(good, from, to);
  };
  // The first four are not design files at all or only part of one. The others change a single
  // place in a good text, so each is refused for that one reason.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"foreign", "{\"hello\": 1}"},
      {"not json", "\x89PNG\r\n"},
      {"empty", ""},
      {"newer version", replaced("\"version\": 1", "\"version\": 2")},
      {"colour out of range", replaced("\"color\": 3", "\"color\": 300")},
      {"unknown type", replaced("\"type\": 3", "\"type\": 99")},
      {"repeated id", replaced("\"id\": 3,", "\"id\": 2,")},
      {"short colour table", replaced("\"#ffffff\",", "")},
      {"nan", replaced("\"primaryAxis\": 8.0", "\"primaryAxis\": null")},
  };
  for (const auto &c : cases) {
    const std::string windowsPath = std::string("D:\\plans\\") + c.name + ".dgn.json";
    root_.writeFile(windowsPath, c.content);
    // Cleared for each case, so that the count of one error below belongs to this file.
    win::ObservableLog::instance().clear();
    const std::string activeBefore = ustation::designFileText(*mdlModelRef_getActive());
    EXPECT_FALSE(ustation::openDesignFile(windowsPath)) << c.name;
    // A refused file must be neither rewritten nor removed, and the model that was active must
    // stay exactly as it was.
    EXPECT_EQ(readFile(root_.hostPath(windowsPath)), c.content) << c.name;
    EXPECT_EQ(ustation::designFileText(*mdlModelRef_getActive()), activeBefore) << c.name;
    const auto errors = win::ObservableLog::instance().textsOf("error");
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(windowsPath), std::string::npos) << errors[0];
  }
  EXPECT_FALSE(ustation::openDesignFile("D:\\plans\\missing.dgn.json"));
}

TEST_F(DesignFileTest, SvgViewShowsEveryElement) {
  buildModel();
  const std::string svg = ustation::svgView(*mdlModelRef_getActive());
  // Only the presence of each piece is checked, not the order. Arial appears under the name of the
  // font that stands in for it, and the text's special characters appear escaped.
  for (const char *expected :
       {"<line", "<polyline", "<polygon", "<ellipse", "class=\"arc\"", "class=\"textnode\"",
        "class=\"pattern\"", "data-name=\"Cell_Gridmarq\"", ">Total &lt;&amp;&gt;</text>",
        "font-family=\"Liberation Sans\"", "text-anchor=\"middle\"", "font-weight=\"bold\"",
        ">First line</text>", "class=\"raster\"", "data-name=\"1F3_A\"", "chart.png",
        "fill=\"#ffff00\"", "stroke=\"#ff0000\"", "stroke-dasharray"})
    EXPECT_NE(svg.find(expected), std::string::npos) << expected;
  // The deleted line (file position 2) is not drawn.
  EXPECT_EQ(svg.find("id=\"e2\""), std::string::npos);
  // The same model gives the same view each time.
  EXPECT_EQ(svg, ustation::svgView(*mdlModelRef_getActive()));
  ASSERT_TRUE(ustation::saveSvgView(*mdlModelRef_getActive(), "D:\\plans\\site.svg"));
  // Setting this variable to a path keeps the drawing for looking at; the test's own result does
  // not depend on the variable.
  if (const char *keep = std::getenv("GRIDMARQ_KEEP_SVG"))
    std::filesystem::copy_file(root_.hostPath("D:\\plans\\site.svg"), keep,
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(DesignFileTest, SvgViewKeepsFarCoordinatesExact) {
  // The ends are only 10 apart but millions from the origin, so losing digits would move or
  // flatten the line. SVG's y axis points down, hence -7654321.5 is written as 7654321.5.
  const DPoint3d ends[2] = {{1234567.25, -7654321.5, 0}, {1234577.25, -7654321.5, 0}};
  MSElement line;
  ASSERT_EQ(mdlLine_create(&line, nullptr, ends), ustation::kSuccess);
  std::unique_ptr<MSElementDescr> lone;
  mdlElmdscr_new(&lone, nullptr, line);
  ASSERT_NE(mdlElmdscr_add(lone.get()), 0u);
  const std::string svg = ustation::svgView(*mdlModelRef_getActive());
  EXPECT_NE(svg.find("x1=\"1234567.25\" y1=\"7654321.5\" x2=\"1234577.25\""), std::string::npos)
      << svg;
}

// Twelve significant digits, trailing zeros dropped, exponents past twelve digits, tiny values 0.
TEST_F(DesignFileTest, SvgNumbersHaveTwelveSignificantDigits) {
  // 0.1 + 0.2 is slightly more than 0.3 and the excess falls beyond the twelfth digit.
  // 999999999999.5 rounds up to thirteen digits and so turns into 1e+12.
  const struct {
    double x;
    const char *text;
  } cases[] = {{0.1 + 0.2, "0.3"},
               {1.0 / 3, "0.333333333333"},
               {-2.5, "-2.5"},
               {1e-5, "1e-05"},
               {1e-13, "0"},
               {123456789012345.0, "1.23456789012e+14"},
               {999999999999.5, "1e+12"}};
  for (const auto &c : cases) {
    const DPoint3d ends[2] = {{c.x, 0, 0}, {0, 0, 0}};
    MSElement line;
    ASSERT_EQ(mdlLine_create(&line, nullptr, ends), ustation::kSuccess);
    // A model of its own for each number, so that the searched text cannot come from an earlier
    // case.
    ustation::DesignModel model;
    std::unique_ptr<MSElementDescr> lone;
    mdlElmdscr_new(&lone, nullptr, line);
    model.add(std::move(lone));
    // The zeros must be written without a sign, even for a y that is turned over.
    const std::string expected = std::string("x1=\"") + c.text + "\" y1=\"0\" x2=\"0\"";
    EXPECT_NE(ustation::svgView(model).find(expected), std::string::npos) << c.text;
  }
}

// Files far larger than the pieces they are written in hold the same bytes as the texts: many
// elements, and one cell of many components.
TEST_F(DesignFileTest, SavedFilesHoldTheWholeTexts) {
  // The ordinary model comes first, so the large run is written after elements of other kinds.
  buildModel();
  MSElement header;
  mdlCell_create(&header, u"Large", nullptr, false);
  std::unique_ptr<MSElementDescr> cell;
  mdlElmdscr_new(&cell, nullptr, header);
  TextParam params;
  params.font = static_cast<int>(ustation::findFont("Arial")->number);
  for (int i = 0; i < 1500; ++i) {
    MSElement element;
    // Every fifth element is a text, 300 in all, and the other 1200 are lines. Dividing by 3 gives
    // long fractions, and the texts vary in length from none to six added letters, so piece ends
    // fall at varied places.
    if (i % 5 == 0) {
      const std::u16string text = u"Text " + std::u16string(static_cast<std::size_t>(i % 7), u'w');
      ASSERT_EQ(
          mdlText_createWide(&element, nullptr, text, {i / 3.0, -2, 0}, nullptr, {1, 2, 2}, params),
          ustation::kSuccess);
    } else {
      const DPoint3d ends[2] = {{i / 3.0, 0, 0}, {i * 7.0, 1, 0}};
      ASSERT_EQ(mdlLine_create(&element, nullptr, ends), ustation::kSuccess);
    }
    std::unique_ptr<MSElementDescr> lone;
    mdlElmdscr_new(&lone, nullptr, element);
    ASSERT_NE(mdlElmdscr_add(lone.get()), 0u);
    // The same element goes into the file alone and into the cell, in the same order; the
    // comparison at the end relies on this.
    mdlElmdscr_appendElement(cell.get(), element);
  }
  // Added last, so the cell's group follows directly after the 1500 lone elements in the view.
  ASSERT_NE(mdlElmdscr_add(cell.get()), 0u);
  const auto &model = *mdlModelRef_getActive();
  const std::string text = ustation::designFileText(model);
  const std::string svg = ustation::svgView(model);
  // Makes sure that the texts really span several pieces; otherwise the comparisons below would
  // prove little.
  ASSERT_GT(text.size(), 4 * ustation::PiecedText::kPieceBytes);
  ASSERT_GT(svg.size(), 2 * ustation::PiecedText::kPieceBytes);
  ASSERT_TRUE(ustation::saveDesignFile("D:\\plans\\large.dgn.json"));
  ASSERT_TRUE(ustation::saveSvgView(model, "D:\\plans\\large.svg"));
  EXPECT_EQ(readFile(root_.hostPath("D:\\plans\\large.dgn.json")), text);
  EXPECT_EQ(readFile(root_.hostPath("D:\\plans\\large.svg")), svg);

  // Written in runs, the components keep their order: the text loads back as the model, and the
  // view draws the cell's lines and texts as it draws the lone ones, one after the other.
  auto parsed = ustation::readDesignFileText(text);
  ASSERT_TRUE(parsed) << parsed.refusal().reason;
  EXPECT_TRUE((*parsed)->sameContent(model));
  std::vector<std::string> lines;
  std::istringstream svgLines(svg);
  for (std::string line; std::getline(svgLines, line);)
    lines.push_back(line);
  const auto group = std::find_if(lines.begin(), lines.end(), [](const std::string &line) {
    return line.find("data-name=\"Large\"") != std::string::npos;
  });
  // These bounds keep the indexing below inside the list: 1500 lines before the group, and from
  // the group on its opening line, 1500 components and the closing tag.
  ASSERT_GE(group - lines.begin(), 1500);
  ASSERT_GE(lines.end() - group, 1502);
  // Lone elements carry an id and components do not, so the id is cut out before comparing. In
  // <line id="e7" x1=... the cut starts at the space, position 5, and takes 8 characters up to the
  // closing quote, leaving <line x1=...
  const auto withoutId = [](std::string line) {
    const auto id = line.find(" id=\"e");
    return id == std::string::npos ? line : line.erase(id, line.find('"', id + 6) + 1 - id);
  };
  // The first component, group[1], is matched with the lone element at group[-1500]; the last,
  // group[1500], with the one just before the group.
  for (int i = 0; i < 1500; ++i)
    ASSERT_EQ(group[1 + i], withoutId(group[i - 1500])) << i;
  EXPECT_EQ(group[1501], "</g>");
}

// Texts that share their parameters, turn and size, and texts that differ from the one before in
// one of them (a signed zero in the turn included), at three depths: each is written from its
// own numbers, bit for bit, in the document's indented form.
TEST_F(DesignFileTest, TextsSharingTheirSettingsAreWrittenEachFromItsOwn) {
  std::vector<MSElement> texts;
  TextParam params;
  params.font = static_cast<int>(ustation::findFont("Arial")->number);
  const auto add = [&](const TextParam &p, const TextSizeParam &size, double turnedEntry) {
    MSElement element;
    ASSERT_EQ(mdlText_createWide(&element, nullptr, u"T", {1, 2, 0}, nullptr, size, p),
              ustation::kSuccess);
    // Set directly in the element, so that a turn can differ from another by nothing but the sign
    // of a zero.
    element.rotation.form3d[0][1] = turnedEntry;
    texts.push_back(element);
  };
  const TextSizeParam size{1, 2, 3};
  // Covers a repeat, a change to negative zero, a repeat of that and the change back. The two
  // zeros compare equal, so a writer that reuses earlier output after a plain comparison would
  // lose the sign.
  for (double entry : {0.0, 0.0, -0.0, -0.0, 0.0})
    add(params, size, entry);
  // Each changed text is followed by an unchanged one, so both the step away from the shared
  // settings and the step back are written.
  for (int field = 0; field < 7; ++field) {
    TextParam changed = params;
    switch (field) {
    case 0:
      changed.bold = true;
      break;
    case 1:
      ++changed.font;
      break;
    case 2:
      changed.italic = true;
      break;
    case 3:
      changed.just = 4;
      break;
    case 4:
      changed.lineSpacing = -0.0;
      break;
    case 5:
      changed.underline = true;
      break;
    default:
      changed.underlineSpacing = 0.5;
    }
    add(changed, size, 0.0);
    add(params, size, 0.0);
  }
  // Then the three parts of the size change in turn, and the last text returns to the first
  // settings.
  add(params, {2, 2, 3}, 0.0);
  add(params, {1, 2.5, 3}, 0.0);
  add(params, {1, 2, 3.5}, 0.0);
  add(params, size, 0.0);

  MSElement header;
  mdlCell_create(&header, u"Outer", nullptr, false);
  std::unique_ptr<MSElementDescr> outer;
  mdlElmdscr_new(&outer, nullptr, header);
  mdlCell_create(&header, u"Inner", nullptr, false);
  std::unique_ptr<MSElementDescr> inner;
  mdlElmdscr_new(&inner, nullptr, header);
  // Each of the 23 texts is placed three times: alone, inside the outer cell and inside the inner
  // one, where the indentation differs.
  for (const auto &text : texts) {
    std::unique_ptr<MSElementDescr> lone;
    mdlElmdscr_new(&lone, nullptr, text);
    ASSERT_NE(mdlElmdscr_add(lone.get()), 0u);
    mdlElmdscr_appendElement(outer.get(), text);
    mdlElmdscr_appendElement(inner.get(), text);
  }
  // Joined only after the loop, because the move gives up the pointer that the loop still fills.
  mdlElmdscr_appendDscr(outer.get(), std::move(inner));
  ASSERT_NE(mdlElmdscr_add(outer.get()), 0u);

  const auto &model = *mdlModelRef_getActive();
  const std::string text = ustation::designFileText(model);
  const auto document = nlohmann::json::parse(text);
  EXPECT_EQ(document.dump(1) + "\n", text);
  // Ordinary equality treats 0.0 and -0.0 as the same, so the signs are compared as well.
  const auto same = [](const nlohmann::json &number, double expected) {
    const double written = number.get<double>();
    return written == expected && std::signbit(written) == std::signbit(expected);
  };
  // A std::function, because the check calls itself for the components.
  std::function<void(const nlohmann::json &, const MSElementDescr &)> check =
      [&](const nlohmann::json &written, const MSElementDescr &descr) {
        const MSElement &e = descr.el;
        if (e.type == TEXT_ELM) {
          // The file holds the turn as nine numbers in a row: index 5 is row 1, column 2.
          for (int i = 0; i < 9; ++i)
            EXPECT_TRUE(same(written["rotation"][i], e.rotation.form3d[i / 3][i % 3])) << i;
          const auto &param = written["param"];
          EXPECT_EQ(param["bold"], e.textParam.bold);
          EXPECT_EQ(param["font"], e.textParam.font);
          EXPECT_EQ(param["italic"], e.textParam.italic);
          EXPECT_EQ(param["just"], e.textParam.just);
          EXPECT_TRUE(same(param["lineSpacing"], e.textParam.lineSpacing));
          EXPECT_EQ(param["underline"], e.textParam.underline);
          EXPECT_TRUE(same(param["underlineSpacing"], e.textParam.underlineSpacing));
          EXPECT_TRUE(same(written["size"]["height"], e.textSize.height));
          EXPECT_EQ(written["size"]["mode"], e.textSize.mode);
          EXPECT_TRUE(same(written["size"]["width"], e.textSize.width));
        }
        for (std::size_t i = 0; i < descr.components.size(); ++i)
          check(written["components"][i], *descr.components[i]);
      };
  const auto &elements = document["model"]["elements"];
  // Fatal, since the loop below uses one index for both lists.
  ASSERT_EQ(elements.size(), model.elements().size());
  for (std::size_t i = 0; i < elements.size(); ++i)
    check(elements[i]["element"], *model.elements()[i].descr);
}

// Texts one after another that differ from the one before in their turn, justification, size,
// stretch or font, or repeat it: each text's tag in the view is the one it has in a view of its
// own.
TEST_F(DesignFileTest, SvgTextsAfterOthersAreWrittenAsAlone) {
  TextParam params;
  params.font = static_cast<int>(ustation::findFont("Arial")->number);
  RotMatrix turned;
  mdlRMatrix_fromAngle(&turned, 0.5);
  struct Case {
    TextParam params;
    TextSizeParam size;
    // Null stands for no turn. The pointer leads to the local matrix above, which outlives the
    // cases.
    const RotMatrix *rotation;
  };
  TextParam centred = params;
  centred.just = 7;
  TextParam fixed = params;
  fixed.font = 0;
  // Neighbours differ in one respect or not at all, so each change and each repeat is met after a
  // text that could wrongly lend its output.
  const std::vector<Case> cases = {
      {params, {1, 2, 2}, nullptr}, {params, {1, 2, 2}, nullptr}, {params, {1, 2, 2}, &turned},
      {params, {1, 2, 2}, &turned}, {params, {1, 2, 2}, nullptr}, {centred, {1, 2, 2}, nullptr},
      {params, {1, 2, 2}, nullptr}, {params, {1, 3, 2}, nullptr}, {params, {1, 2, 3}, nullptr},
      {fixed, {1, 2, 3}, nullptr},  {params, {1, 2, 3}, nullptr}, {params, {1, 2, 3}, nullptr}};
  std::vector<std::string> alone;
  // Collects the text tags in order without their ids, since an element's id in a shared model
  // differs from the one it has alone. It relies on each text tag starting its own line and
  // carrying an id.
  const auto textTag = [](const std::string &view) {
    std::vector<std::string> tags;
    std::istringstream lines(view);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("<text")) {
        const auto id = line.find(" id=\"e");
        tags.push_back(line.erase(id, line.find('"', id + 6) + 1 - id));
      }
    return tags;
  };
  for (const auto &c : cases) {
    MSElement element;
    ASSERT_EQ(
        mdlText_createWide(&element, nullptr, u"Cell", {3, -4, 0}, c.rotation, c.size, c.params),
        ustation::kSuccess);
    std::unique_ptr<MSElementDescr> lone;
    mdlElmdscr_new(&lone, nullptr, element);
    ustation::DesignModel own;
    // The model takes ownership of what it is given, so it gets a clone and the original can still
    // join the active model.
    own.add(lone->clone());
    alone.push_back(textTag(ustation::svgView(own)).at(0));
    ASSERT_NE(mdlElmdscr_add(lone.get()), 0u);
  }
  // Compares whole lists, so a missing, extra or reordered text fails too.
  EXPECT_EQ(textTag(ustation::svgView(*mdlModelRef_getActive())), alone);
}

class RasterTest : public DesignFileTest {};

TEST_F(RasterTest, RelativePathsResolveAgainstTheDesignFolder) {
  DgnRasterP raster = nullptr;
  ASSERT_EQ(mdlRaster_fileOpen(&raster, "pictures\\chart.png", mdlModelRef_getActive(), 1, 1),
            ustation::kSuccess);
  // The resolved path is for opening the file; the path as given is kept beside it.
  EXPECT_EQ(raster->fullPath, "D:\\plans\\pictures\\chart.png");
  EXPECT_EQ(raster->path, "pictures\\chart.png");
  EXPECT_EQ(raster->pixelWidth, 4);
  EXPECT_EQ(raster->pixelHeight, 3);
  DgnRasterP missing = nullptr;
  EXPECT_EQ(mdlRaster_fileOpen(&missing, "pictures\\none.png", mdlModelRef_getActive(), 1, 1),
            kRasterOpenFailed);
  // The name ends in .png but the content is no picture, so it is refused like a missing file.
  // Neither attempt sets the pointer or leaves a raster in the model.
  root_.writeFile("D:\\plans\\fake.png", "not an image");
  EXPECT_EQ(mdlRaster_fileOpen(&missing, "D:\\plans\\fake.png", mdlModelRef_getActive(), 1, 1),
            kRasterOpenFailed);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(mdlModelRef_getActive()->rasters().size(), 1u);
}

TEST_F(RasterTest, ExtendedInfoNamesAreCutToTheRecord) {
  DgnRasterP raster = nullptr;
  mdlRaster_fileOpen(&raster, "D:\\plans\\pictures\\chart.png", mdlModelRef_getActive(), 1, 1);
  RasterExtendedInfo info;
  // Longer than the record's name field. The cut leaves one place fewer than the capacity, and the
  // last line demands that at least 26 characters still fit.
  info.name = std::string(70, 'A');
  mdlRaster_extendedInfoSet(&info, raster, 1);
  mdlRaster_extendedInfoGet(&info, raster);
  EXPECT_EQ(info.name.size(), RasterExtendedInfo::kNameCapacity - 1);
  EXPECT_GE(RasterExtendedInfo::kNameCapacity - 1, 26u);
}

// Closes the first and third raster while the iterator stands on them. The walk must still visit
// all three in order, and only the middle one may remain.
TEST_F(RasterTest, ContainerWalkAndCloseWhileWalking) {
  std::vector<DgnRasterP> rasters(3);
  for (auto &raster : rasters)
    mdlRaster_fileOpen(&raster, "pictures\\chart.png", mdlModelRef_getActive(), 1, 1);
  auto container = mdlRaster_systemRasterContainerGet();
  auto iterator = mdlCntr_iteratorCreate(container.get(), 1);
  std::vector<DgnRasterP> seen;
  // The state is a set of bits, so the valid bit is tested with a mask.
  while (mdlCntr_iteratorStateGet(iterator.get()) & kIteratorValid) {
    DgnRasterP raster = mdlCntr_valueGet(iterator.get());
    seen.push_back(raster);
    if (raster != rasters[1]) {
      mdlRaster_fileClose(raster, 14);
      mdlRaster_eventSynchronize(14);
    }
    mdlCntr_iteratorNext(iterator.get());
  }
  mdlCntr_iteratorDestroy(iterator);
  mdlCntr_release(container);
  EXPECT_EQ(seen, rasters);
  ASSERT_EQ(mdlModelRef_getActive()->rasters().size(), 1u);
  EXPECT_EQ(mdlModelRef_getActive()->rasters()[0].get(), rasters[1]);
  RasterExtendedInfo info;
  // The pointer belongs to a closed raster; the call must answer with an error, so callers may
  // still hold such a handle.
  EXPECT_EQ(mdlRaster_extendedInfoGet(&info, rasters[0]), ustation::kError);
}

// Everything the model accepts must come back from its own file.
class SavedModelReopensTest : public DesignFileTest {
protected:
  // Saves the active model, restarts and opens the file again; the text before and after must be
  // equal. Called last in a test, since it replaces the session's state.
  void expectReopens() {
    const std::string path = "D:\\plans\\reopen.dgn.json";
    ASSERT_TRUE(ustation::saveDesignFile(path));
    const std::string before = ustation::designFileText(*mdlModelRef_getActive());
    root_.restart();
    ASSERT_TRUE(ustation::openDesignFile(path));
    EXPECT_EQ(ustation::designFileText(*mdlModelRef_getActive()), before);
  }
};

TEST_F(SavedModelReopensTest, NonFiniteGeoreferenceIsRefused) {
  DgnRasterP raster = nullptr;
  ASSERT_EQ(mdlRaster_fileOpen(&raster, "pictures\\chart.png", mdlModelRef_getActive(), 1, 1),
            ustation::kSuccess);
  GeoReferenceInfo geo;
  mdlRaster_geoReferenceInfoGet(&geo, raster);
  // Kept to show that a refused setting changes nothing, not even its valid fields.
  const GeoReferenceInfo kept = geo;
  geo.originX = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(mdlRaster_geoReferenceInfoSet(&geo, raster, 14), ustation::kError);
  // Made finite again, so that the second refusal can only be due to the angle.
  geo.originX = 0;
  geo.angle = std::numeric_limits<double>::infinity();
  EXPECT_EQ(mdlRaster_geoReferenceInfoSet(&geo, raster, 14), ustation::kError);
  mdlRaster_geoReferenceInfoGet(&geo, raster);
  EXPECT_EQ(geo, kept);
  expectReopens();
}

TEST_F(SavedModelReopensTest, ElementsTheFileCannotHoldAreNotAdded) {
  MSElement header;
  mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
  std::unique_ptr<MSElementDescr> cell;
  mdlElmdscr_new(&cell, nullptr, header);
  const DPoint3d ends[2] = {{0, 0, 0}, {1, 1, 0}};
  MSElement line;
  mdlLine_create(&line, nullptr, ends);
  mdlElmdscr_appendElement(cell.get(), line);
  Transform huge;
  // Scaling x by infinity turns the line's 1 into infinity and its 0 into not-a-number. The
  // transform itself succeeds; the check comes when the element is added.
  mdlTMatrix_scale(&huge, &huge, std::numeric_limits<double>::infinity(), 1, 1);
  ASSERT_EQ(mdlElmdscr_transform(cell.get(), huge), ustation::kSuccess);
  EXPECT_EQ(mdlElmdscr_add(cell.get()), 0u);

  TextParam params;
  // Text creation accepts this justification, and adding the element to the model is what refuses
  // it.
  params.just = 15;
  MSElement text;
  ASSERT_EQ(mdlText_createWide(&text, nullptr, u"A", {0, 0, 0}, nullptr, {1, 1, 1}, params),
            ustation::kSuccess);
  std::unique_ptr<MSElementDescr> lone;
  mdlElmdscr_new(&lone, nullptr, text);
  EXPECT_EQ(mdlElmdscr_add(lone.get()), 0u);
  EXPECT_TRUE(mdlModelRef_getActive()->elements().empty());

  // The line itself was never scaled, only the cell's component, so it can still be added.
  mdlElmdscr_new(&lone, nullptr, line);
  const FilePos position = mdlElmdscr_add(lone.get());
  ASSERT_NE(position, 0u);
  MSElement moved = line;
  moved.points[1].x = std::numeric_limits<double>::quiet_NaN();
  // Rewriting applies the same rule as adding, and the good line stays in place, as the reopening
  // then confirms.
  EXPECT_EQ(mdlElement_rewrite(moved, nullptr, position), ustation::kError);
  expectReopens();
}

TEST_F(SavedModelReopensTest, ElementIdsNeverWrapAround) {
  // Leaves one usable id. The cell needs two, for itself and its line, so it is refused whole and
  // uses up none. The lone line then gets max - 1, and the next attempt is refused because the
  // counter has reached max.
  mdlModelRef_getActive()->setNextElementId(std::numeric_limits<ElementId>::max() - 1);
  const DPoint3d ends[2] = {{0, 0, 0}, {1, 1, 0}};
  MSElement line;
  mdlLine_create(&line, nullptr, ends);
  MSElement header;
  mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
  std::unique_ptr<MSElementDescr> cell;
  mdlElmdscr_new(&cell, nullptr, header);
  mdlElmdscr_appendElement(cell.get(), line);
  EXPECT_EQ(mdlElmdscr_add(cell.get()), 0u);
  std::unique_ptr<MSElementDescr> lone;
  mdlElmdscr_new(&lone, nullptr, line);
  ASSERT_NE(mdlElmdscr_add(lone.get()), 0u);
  EXPECT_EQ(lone->el.id, std::numeric_limits<ElementId>::max() - 1);
  EXPECT_EQ(mdlElmdscr_add(lone.get()), 0u);
  EXPECT_EQ(mdlModelRef_getActive()->elements().size(), 1u);
  expectReopens();
}

TEST_F(SavedModelReopensTest, RasterPathsThatAreNotUtf8) {
  // The byte e9 followed by a plain letter is not valid UTF-8, while JSON text has to be, so the
  // path needs a form in the file that gives the same bytes back.
  writePng("D:\\plans\\pictures\\b\xe9ton.png", 2, 2);
  DgnRasterP raster = nullptr;
  ASSERT_EQ(mdlRaster_fileOpen(&raster, "pictures\\b\xe9ton.png", mdlModelRef_getActive(), 1, 1),
            ustation::kSuccess);
  expectReopens();
}

TEST_F(DesignFileTest, HostileValuesAreRefused) {
  buildModel();
  const std::string good = ustation::designFileText(*mdlModelRef_getActive());
  auto replaced = [&](const std::string &from, const std::string &to) {
    return replacedOnce(good, from, to);
  };
  // The signed colour has the right length, and a lenient number parser would accept its pairs.
  // The nesting would exhaust the stack of a reader that recurses without a limit, so it has to be
  // refused with a reason instead.
  const std::pair<const char *, std::string> cases[] = {
      {"colour with a sign", replaced("\"#ffffff\"", "\"#-1-1-1\"")},
      {"colour with a space", replaced("\"#ffffff\"", "\"# f ffff\"")},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
  };
  for (const auto &[name, content] : cases) {
    const auto read = ustation::readDesignFileText(content);
    ASSERT_FALSE(read) << name;
    EXPECT_FALSE(read.refusal().reason.empty()) << name;
  }
}

// A file is read in pieces that end with line breaks; whatever their size, it gives what its
// whole text gives: the same model, or the same refusal.
TEST_F(DesignFileTest, FilesReadInPiecesGiveWhatTheirWholeTextGives) {
  buildModel();
  const std::string good = ustation::designFileText(*mdlModelRef_getActive());
  ASSERT_NE(good.find("\\\\"), std::string::npos); // an escaped text
  auto replaced = [&](const std::string &from, const std::string &to) {
    return replacedOnce(good, from, to);
  };
  using namespace std::string_literals;
  // Some of these load and some are refused; the whole-text reader decides which. The added line
  // breaks matter because pieces end at line breaks, so they put a boundary inside a member, a
  // string or a list. The s suffix keeps the zero byte, where a plain literal would end.
  const std::string texts[] = {good,
                               nlohmann::json::parse(good).dump(), // one line
                               "\xEF\xBB\xBF" + good,
                               good + "\0 after"s,
                               good.substr(0, good.size() / 3),
                               replaced("\"type\": 3", "\"type\": 3,\n \"type\": 3"),
                               replaced("\"filePos\": 2", "\"filePos\": 3"),
                               replaced("\"Borders\"", "\"Bor\nders\""),
                               replaced("\"components\": [", "\"components\": [\n1,"),
                               replaced("\"elements\": [", "\"elements\":\n["),
                               replaced("\"type\": 3", "\"type\"\n:\n3")};
  for (const std::string &text : texts) {
    const auto whole = ustation::readDesignFileText(text);
    // Goes from single bytes, where nearly everything is longer than a piece, to 4096.
    for (const std::size_t pieceBytes : {1, 2, 5, 64, 4096}) {
      // Reading uses the stream up, so each size gets a new one.
      std::istringstream in(text);
      const auto read = ustation::readDesignFile(in, text.size(), pieceBytes);
      ASSERT_EQ(static_cast<bool>(read), static_cast<bool>(whole)) << pieceBytes << text;
      if (read) {
        // A variant that loads must give the original model, whatever its layout was.
        EXPECT_EQ(ustation::designFileText(**read), good) << pieceBytes;
      } else {
        EXPECT_EQ(read.refusal().reason, whole.refusal().reason) << pieceBytes;
      }
    }
  }
  // A stream that ends before its size.
  std::istringstream cut(good.substr(0, 100));
  // The stream holds 100 bytes but is announced with the full size; the refusal must speak of
  // reading, not of broken JSON.
  const auto read = ustation::readDesignFile(cut, good.size(), 64);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.refusal().reason, "it cannot be read");
}

// The reader turns each element into the model's form as it ends, so what it cannot hold that
// way is refused where it is met.
TEST_F(DesignFileTest, RepeatedMembersStrayItemsAndOversizedPartsAreRefused) {
  buildModel();
  const std::string good = ustation::designFileText(*mdlModelRef_getActive());
  auto replaced = [&](const std::string &from, const std::string &to) {
    return replacedOnce(good, from, to);
  };
  // Builds a list of 300001 zeros and ends with the "type": 3 it will replace, so the element
  // loses nothing and only its size can be the reason. The same text at the top of the file tests
  // the limit for the whole file.
  std::string manyValues = "\"extra\": [0";
  for (int i = 0; i < 300000; ++i)
    manyValues += ",0";
  manyValues += "], \"type\": 3";
  // The reason is matched as a part of the message. Elements and components are counted from 1 in
  // it, so the cell is element 1 and its line component 1.
  const struct {
    const char *name;
    std::string content;
    const char *reason;
  } cases[] = {
      {"repeated member", replaced("\"type\": 3", "\"type\": 3, \"type\": 3"),
       "component 1 repeats \"type\""},
      {"repeated list", replaced("\"levels\": [", "\"levels\": [], \"levels\": ["),
       "the model repeats \"levels\""},
      {"number for an element", replaced("\"elements\": [", "\"elements\": [1, "),
       "element 1 is not an object"},
      {"list for a component", replaced("\"components\": [", "\"components\": [[], "),
       "element 1 component 1 is not an object"},
      {"number for an entry's element", replaced("\"element\": {", "\"element\": 1, \"x\": {"),
       "element 1 is not an object"},
      {"too many values in an element", replaced("\"type\": 3", manyValues),
       "component 1 holds too many values"},
      {"too many values in the file", replaced("\"format\"", manyValues + ", \"format\""),
       "the file holds too many values"},
  };
  for (const auto &c : cases) {
    const auto read = ustation::readDesignFileText(c.content);
    ASSERT_FALSE(read) << c.name;
    EXPECT_NE(read.refusal().reason.find(c.reason), std::string::npos)
        << c.name << ": " << read.refusal().reason;
  }

  // Members the reader does not know are passed over, as before.
  const auto read =
      ustation::readDesignFileText(replaced("\"type\": 3", "\"note\": [1, {}], \"type\": 3"));
  // The unknown member holds a list and an object, so passing over it means skipping nested values
  // too.
  EXPECT_TRUE(read) << read.refusal().reason;
}

} // namespace
