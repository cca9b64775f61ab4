// The drawing objects the companion sends, as Excel loads it from the user's add-in entry, seen
// by a recording window that decodes the drawing-object record itself.

#include "platform/office/companion/install/companion_install.h"
#include "platform/office/excel_interfaces.h"
#include "platform/office/excel_registration.h"
#include "platform/office/excel_user.h"
#include "platform/office/xlsx/zip_archive.h"
#include "platform/win/com_class_table.h"
#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"
#include "platform/win/registry.h"
#include "platform/win/registry_values.h"
#include "platform/win/text.h"
#include "platform/win/window.h"
#include "tests/support/packed_parts.h"
#include "tests/support/scoped_platform_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace office {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char *kProductKey = "Software\\Quandrel\\QuandrelV8\\Gridmarq";

// The drawing-object record as its layout gives it, decoded here on its own.
struct DecodedShape {
  double left, top, width, height, rotation, fontSize, lineWeight, fillTransparency;
  double adjustment1, adjustment2;
  std::int32_t lineShown, lineColor, dashStyle, beginStyle, beginLength, beginWidth, endStyle,
      endLength, endWidth, fillColor, fillShown, horizontalFlip, verticalFlip, shapeType,
      autoShapeType, horizontalAlignment, verticalAlignment, underline, textColor, connector,
      connectorType;
  bool bold, italic;
  std::string pictureFile, fontName;
  std::u16string text;

  explicit DecodedShape(const std::string &block) {
    const auto f64 = [&](std::size_t at) {
      std::uint64_t bits = 0;
      for (int i = 7; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(block[at + static_cast<std::size_t>(i)]);
      return std::bit_cast<double>(bits);
    };
    const auto i32 = [&](std::size_t at) {
      std::uint32_t bits = 0;
      for (int i = 3; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(block[at + static_cast<std::size_t>(i)]);
      return static_cast<std::int32_t>(bits);
    };
    const auto text8 = [&](std::size_t at, std::size_t size) {
      const std::string field = block.substr(at, size);
      return field.substr(0, field.find('\0'));
    };
    left = f64(8), top = f64(16), width = f64(24), height = f64(32), rotation = f64(40);
    fontSize = f64(48), lineWeight = f64(56), fillTransparency = f64(72);
    adjustment1 = f64(80), adjustment2 = f64(88);
    lineShown = i32(96), lineColor = i32(100), dashStyle = i32(104);
    beginStyle = i32(108), beginLength = i32(112), beginWidth = i32(116);
    endStyle = i32(120), endLength = i32(124), endWidth = i32(128);
    fillColor = i32(132), fillShown = i32(136), horizontalFlip = i32(140), verticalFlip = i32(144);
    shapeType = i32(148), autoShapeType = i32(152);
    horizontalAlignment = i32(156), verticalAlignment = i32(160), underline = i32(164);
    textColor = i32(168), connector = i32(172), connectorType = i32(176);
    bold = block[180] != 0, italic = block[181] != 0;
    pictureFile = text8(182, 260), fontName = text8(442, 128);
    for (std::size_t at = 570; at + 1 < 1096; at += 2) {
      const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(block[at]) |
                                                  static_cast<unsigned char>(block[at + 1]) << 8);
      if (unit == 0)
        break;
      text += unit;
    }
  }
};

std::string readBytes(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a fixture workbook holds beside its drawing part.
struct FixtureBook {
  std::string sheetName = "Sheet1";
  std::string definedNames;   // the <definedNames> element, or nothing
  std::string text = "Title"; // of A1
};

// A one-sheet workbook whose drawing part is the given XML, and pictures.
std::string workbookWithDrawing(const std::string &drawing,
                                const std::vector<std::pair<std::string, std::string>> &media = {},
                                const FixtureBook &book = {}) {
  static const std::string types =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";
  static const std::string rootRels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
  const std::string workbook =
      R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name=")" +
      book.sheetName + R"(" sheetId="1" r:id="rId1"/></sheets>)" + book.definedNames +
      "</workbook>";
  static const std::string workbookRels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
  const std::string sheet =
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>)" +
      book.text + R"(</t></is></c></row></sheetData><drawing r:id="rId1"/></worksheet>)";
  static const std::string sheetRels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing" Target="../drawings/drawing1.xml"/></Relationships>)";
  std::string drawingRels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  std::vector<std::string> names;
  for (std::size_t i = 0; i < media.size(); ++i) {
    drawingRels += "<Relationship Id=\"" + media[i].first +
                   "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                   "image\" Target=\"../media/image" +
                   std::to_string(i + 1) + ".bin\"/>";
    names.push_back("xl/media/image" + std::to_string(i + 1) + ".bin");
  }
  drawingRels += "</Relationships>";
  std::vector<testsupport::Part> parts = {
      {"[Content_Types].xml", types},        {"_rels/.rels", rootRels},
      {"xl/workbook.xml", workbook},         {"xl/_rels/workbook.xml.rels", workbookRels},
      {"xl/worksheets/sheet1.xml", sheet},   {"xl/worksheets/_rels/sheet1.xml.rels", sheetRels},
      {"xl/drawings/drawing1.xml", drawing}, {"xl/drawings/_rels/drawing1.xml.rels", drawingRels}};
  for (std::size_t i = 0; i < media.size(); ++i)
    parts.push_back({names[i], media[i].second});
  return testsupport::packParts(parts);
}

// A drawing part of absolute anchors at (10, 20) points, 100 by 50, around each object's XML.
std::string drawingOf(const std::vector<std::string> &objects) {
  std::string xml =
      R"(<x:wsDr xmlns:x="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:d="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
  for (const std::string &object : objects)
    xml += R"(<x:absoluteAnchor><x:pos x="127000" y="254000"/><x:ext cx="1270000" cy="635000"/>)" +
           object + "<x:clientData/></x:absoluteAnchor>";
  return xml + "</x:wsDr>";
}

// An sp (or another element) with the given shape properties inside.
std::string shapeXml(const std::string &properties, const std::string &element = "sp",
                     const std::string &extra = "") {
  const std::string nv = element == "cxnSp" ? "nvCxnSpPr" : element == "pic" ? "nvPicPr" : "nvSpPr";
  return "<x:" + element + "><x:" + nv + R"(><x:cNvPr id="2" name="Object"/></x:)" + nv + ">" +
         extra + "<x:spPr>" + properties + "</x:spPr></x:" + element + ">";
}

constexpr const char *kFrame =
    R"(<d:xfrm><d:off x="127000" y="254000"/><d:ext cx="1270000" cy="635000"/></d:xfrm>)";

std::string preset(const std::string &name, const std::string &guides = "") {
  return std::string(kFrame) + "<d:prstGeom prst=\"" + name + "\"><d:avLst>" + guides +
         "</d:avLst></d:prstGeom>";
}

class CompanionDrawingTest : public testing::Test {
protected:
  void SetUp() override {
    drive_ = root_.mapDrive('D');
    fs::create_directories(drive_ / "plans");
    ASSERT_TRUE(installExcel());
    const auto installed = installCompanionAddin();
    ASSERT_TRUE(installed);
    ASSERT_TRUE(
        win::registerClassKeys(*win::CLSIDFromString("{385761CF-171B-4284-86E7-42824E4947CD}"),
                               "Gridmarq.GridmarqXlV8", *win::toWindowsPath(*installed)));
    ASSERT_TRUE(win::writeDwordValue(
        win::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\Excel\\Addins\\Gridmarq.GridmarqXlV8",
        "LoadBehavior", 3));
    writeString("CurDrawingFolder", "D:\\plans\\");
    receiver_ = win::CreateWindowA(
        "", "2815DA81-AD05-4739-A2AA-3929B1E3CF56", 0, nullptr,
        [this](win::HWND, win::UINT message, win::WPARAM, win::LPARAM lParam) -> win::LRESULT {
          if (message == win::WM_COPYDATA) {
            const auto bytes = win::CopyDataBytes(lParam);
            if (bytes.size() == 1096)
              shapes_.emplace_back(
                  std::string(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
            else
              ++cells_;
          } else if (message == 0x466) {
            ends_.push_back(lParam);
          }
          return 0;
        });
    win::CLSID clsid;
    ASSERT_EQ(win::CLSIDFromProgID("Excel.Application", clsid), win::S_OK);
    excel_ = win::CoCreateInstance<_Application>(clsid).object;
    ASSERT_TRUE(excel_);
    excel_->SetVisible(true);
  }
  void TearDown() override {
    if (excel_)
      excel_->Quit();
  }

  static void writeString(const char *name, const std::string &text) {
    win::HKEY key;
    ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_CURRENT_USER, kProductKey, win::KEY_WRITE, key),
              win::ERROR_SUCCESS);
    std::vector<win::BYTE> bytes(text.begin(), text.end());
    bytes.push_back(0);
    win::RegSetValueExA(key, name, win::REG_SZ, bytes);
    win::RegCloseKey(key);
  }

  // Sends a range of a workbook: a corpus file, or bytes written to D:\plans\<name>.
  void send(const std::string &path, const std::string &reference) {
    ASSERT_TRUE(ExcelUser::openWorkbook(path));
    ASSERT_TRUE(ExcelUser::select(reference));
    ASSERT_TRUE(ExcelUser::press("Send"));
  }
  void sendCorpus(const std::string &name, const std::string &reference) {
    send(*win::toWindowsPath(fs::path(GRIDMARQ_CORPUS_DIR) / name), reference);
  }
  void sendBytes(const std::string &bytes, const std::string &reference = "A1:D10") {
    std::ofstream(drive_ / "plans" / "fixture.xlsx", std::ios::binary) << bytes;
    send("D:\\plans\\fixture.xlsx", reference);
  }
  void sendObjects(const std::vector<std::string> &objects,
                   const std::vector<std::pair<std::string, std::string>> &media = {}) {
    sendBytes(workbookWithDrawing(drawingOf(objects), media));
  }
  static std::vector<std::string> shown(const char *kind) {
    return win::ObservableLog::instance().textsOf(kind);
  }

  testsupport::ScopedPlatformRoot root_;
  fs::path drive_;
  win::HWND receiver_ = nullptr;
  std::shared_ptr<_Application> excel_;
  std::vector<DecodedShape> shapes_;
  int cells_ = 0;
  std::vector<win::LPARAM> ends_;
};

TEST_F(CompanionDrawingTest, ATextBoxOfTheCorpusGoesAsTheDrawingMlGivesIt) {
  sendCorpus("excel-made/textbox01.xlsx", "A1:J20");
  ASSERT_EQ(shapes_.size(), 1u);
  const DecodedShape &box = shapes_[0];
  // From E9 to H15 over 48-point columns and 15-point rows.
  EXPECT_DOUBLE_EQ(box.left, 192);
  EXPECT_DOUBLE_EQ(box.top, 120);
  EXPECT_DOUBLE_EQ(box.width, 144);
  EXPECT_DOUBLE_EQ(box.height, 90);
  EXPECT_EQ(box.shapeType, 17);
  EXPECT_EQ(box.autoShapeType, 1);
  EXPECT_EQ(box.fillShown, 1);
  EXPECT_EQ(box.fillColor, 0xFFFFFF); // lt1
  EXPECT_EQ(box.lineShown, 1);
  EXPECT_EQ(box.lineColor, 0xBCBCBC); // lt1 with a 50% shade
  EXPECT_DOUBLE_EQ(box.lineWeight, 0.75);
  EXPECT_EQ(box.text, u"This is some text");
  EXPECT_EQ(box.fontName, "Calibri");
  EXPECT_DOUBLE_EQ(box.fontSize, 11);
  EXPECT_EQ(box.horizontalAlignment, -4131);
  EXPECT_EQ(box.verticalAlignment, -4160);
  EXPECT_EQ(cells_, 200);
  EXPECT_THAT(ends_, ElementsAre(1));
}

// Boxes from the anchors over 48-point columns and 15-point rows, or the frame's size where the
// anchor agrees with it.
TEST_F(CompanionDrawingTest, CorpusObjectsGoWithTheBoxesTheirDrawingMlGives) {
  struct Case {
    const char *workbook;
    std::int32_t shapeType;
    double left, top, width, height; // negative: not worked out from the file
  };
  const Case cases[] = {
      {"excel-made/image01.xlsx", 13, 192, 120, 24, 24},
      {"excel-made/textbox12.xlsx", 17, 192, 120, 144, 90},
      {"real-world/WithTextBox.xlsx", 17, -1, -1, 261.75, 61.5},
      {"real-world/WithTextBox2.xlsx", 17, -1, -1, 381, 205.5},
      {"real-world/picture.xlsx", 13, -1, -1, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.workbook);
    shapes_.clear();
    sendCorpus(c.workbook, "A1:Z60");
    ASSERT_EQ(shapes_.size(), 1u);
    const DecodedShape &shape = shapes_[0];
    EXPECT_EQ(shape.shapeType, c.shapeType);
    EXPECT_EQ(shape.autoShapeType, 1);
    const double expected[] = {c.left, c.top, c.width, c.height};
    const double got[] = {shape.left, shape.top, shape.width, shape.height};
    for (int i = 0; i < 4; ++i) {
      if (expected[i] >= 0) {
        EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
      }
    }
    if (c.shapeType == 13) {
      EXPECT_EQ(shape.fillShown, 0);
      EXPECT_THAT(shape.pictureFile,
                  testing::MatchesRegex(R"(D:\\plans\\\w+_[0-9a-f]{16}\.(png|jpg))"));
    }
    excel_->GetActiveWorkbook()->Close();
  }
}

TEST_F(CompanionDrawingTest, ChartsSendNothing) {
  for (const char *name :
       {"object_position04", "object_position05", "object_position08", "object_position09"}) {
    SCOPED_TRACE(name);
    sendCorpus(std::string("excel-made/") + name + ".xlsx", "A1:Z40");
  }
  for (const DecodedShape &shape : shapes_)
    EXPECT_NE(shape.shapeType, 3);
}

TEST_F(CompanionDrawingTest, PicturesAreWrittenToTheDrawingFolderAndMetafilesLeftOut) {
  sendCorpus("real-world/WithDrawing.xlsx", "A1:L20");
  std::vector<std::string> files;
  for (const DecodedShape &shape : shapes_)
    if (shape.shapeType == 13)
      files.push_back(shape.pictureFile);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_THAT(files[0], testing::MatchesRegex(R"(D:\\plans\\WithDrawing_[0-9a-f]{16}\.jpg)"));
  EXPECT_THAT(files[1], testing::MatchesRegex(R"(D:\\plans\\WithDrawing_[0-9a-f]{16}\.png)"));
  ZipArchive corpus = ZipArchive::openFile(
      (fs::path(GRIDMARQ_CORPUS_DIR) / "real-world/WithDrawing.xlsx").string(), "WithDrawing");
  EXPECT_EQ(readBytes(root_.hostPath(files[0])), corpus.read("xl/media/image1.jpeg"));
  EXPECT_EQ(readBytes(root_.hostPath(files[1])), corpus.read("xl/media/image3.png"));
  EXPECT_EQ(shapes_.size(), 3u); // the two pictures and the text box
  const auto boxes = shown("excelMessageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], HasSubstr("Gridmarq left out the picture \"Picture 2\": EMF and WMF "
                                  "pictures are not sent."));
  EXPECT_THAT(boxes[0], HasSubstr("\"Picture 7\""));
  // Sent again, the same files serve.
  shapes_.clear();
  ASSERT_TRUE(ExcelUser::press("Send"));
  ASSERT_EQ(shapes_.size(), 3u);
  EXPECT_EQ(shapes_[0].pictureFile, files[0]);
}

// Each kind on its own, at (10, 20) points, 100 by 50, in a fixture of its own.
TEST_F(CompanionDrawingTest, EachKindGoesWithItsGeometryAndAdjustments) {
  const std::string red = R"(<d:solidFill><d:srgbClr val="FF0000"/></d:solidFill>)";
  sendObjects({
      // A line flipped left to right, 2 points wide, dashed, with arrowheads.
      shapeXml(
          R"(<d:xfrm flipH="1"><d:off x="127000" y="254000"/><d:ext cx="1270000" cy="635000"/></d:xfrm><d:prstGeom prst="line"><d:avLst/></d:prstGeom><d:ln w="25400">)" +
          red +
          R"(<d:prstDash val="dash"/><d:headEnd type="triangle" w="lg" len="sm"/><d:tailEnd type="oval"/></d:ln>)"),
      // An elbow connector with its bend at a quarter, and one of two legs.
      shapeXml(preset("bentConnector3", R"(<d:gd name="adj1" fmla="val 25000"/>)") + "<d:ln>" +
                   red + "</d:ln>",
               "cxnSp"),
      shapeXml(preset("bentConnector2") + "<d:ln>" + red + "</d:ln>", "cxnSp"),
      // An arc from 0 to 90 degrees clockwise: the lower right quarter.
      shapeXml(preset("arc",
                      R"(<d:gd name="adj1" fmla="val 0"/><d:gd name="adj2" fmla="val 5400000"/>)") +
               "<d:ln>" + red + "</d:ln>"),
      shapeXml(preset("rightArrow") + red),
      shapeXml(preset("upArrow", R"(<d:gd name="adj2" fmla="val 100000"/>)") + red),
      // A rounded rectangle turned a quarter, its frame 50 by 100.
      shapeXml(
          R"(<d:xfrm rot="5400000"><d:off x="0" y="0"/><d:ext cx="635000" cy="1270000"/></d:xfrm><d:prstGeom prst="roundRect"><d:avLst><d:gd name="adj" fmla="val 25000"/></d:avLst></d:prstGeom>)"),
      // An oval half transparent, its line off.
      shapeXml(
          preset("ellipse") +
          R"(<d:solidFill><d:hslClr hue="0" sat="100000" lum="50000"><d:alpha val="50000"/></d:hslClr></d:solidFill><d:ln><d:noFill/></d:ln>)"),
  });
  ASSERT_EQ(shapes_.size(), 8u);
  const DecodedShape &line = shapes_[0];
  EXPECT_EQ(line.shapeType, 9);
  EXPECT_EQ(line.autoShapeType, -2);
  EXPECT_EQ(line.horizontalFlip, 0);
  EXPECT_EQ(line.verticalFlip, 1); // the file's flipH
  EXPECT_DOUBLE_EQ(line.left, 10);
  EXPECT_DOUBLE_EQ(line.top, 20);
  EXPECT_DOUBLE_EQ(line.lineWeight, 2);
  EXPECT_EQ(line.lineColor, 0x0000FF);
  EXPECT_EQ(line.dashStyle, 4);
  EXPECT_EQ(std::vector({line.beginStyle, line.beginLength, line.beginWidth}),
            std::vector({2, 1, 3}));
  EXPECT_EQ(std::vector({line.endStyle, line.endLength, line.endWidth}), std::vector({6, 2, 2}));

  const DecodedShape &elbow = shapes_[1];
  EXPECT_EQ(
      std::vector({elbow.shapeType, elbow.autoShapeType, elbow.connector, elbow.connectorType}),
      std::vector({1, -2, 1, 2}));
  EXPECT_DOUBLE_EQ(elbow.adjustment1, 0.25);
  EXPECT_DOUBLE_EQ(shapes_[2].adjustment1, 1);

  const DecodedShape &arc = shapes_[3];
  EXPECT_EQ(arc.autoShapeType, 25);
  EXPECT_DOUBLE_EQ(arc.adjustment1, 0);
  EXPECT_DOUBLE_EQ(arc.adjustment2, -90);
  // The shown quarter and the centre: from (60, 45) to (110, 70).
  EXPECT_DOUBLE_EQ(arc.left, 60);
  EXPECT_DOUBLE_EQ(arc.top, 45);
  EXPECT_DOUBLE_EQ(arc.width, 50);
  EXPECT_DOUBLE_EQ(arc.height, 25);

  // Head 25 of 100 along, shaft 25 of 50 across.
  EXPECT_EQ(shapes_[4].autoShapeType, 33);
  EXPECT_DOUBLE_EQ(shapes_[4].adjustment1, 0.75);
  EXPECT_DOUBLE_EQ(shapes_[4].adjustment2, 0.25);
  EXPECT_EQ(shapes_[4].fillColor, 0x0000FF);
  // Head the whole 50 of the height, shaft 50 of 100 across.
  EXPECT_EQ(shapes_[5].autoShapeType, 35);
  EXPECT_DOUBLE_EQ(shapes_[5].adjustment1, 1);
  EXPECT_DOUBLE_EQ(shapes_[5].adjustment2, 0.25);

  const DecodedShape &rounded = shapes_[6];
  EXPECT_EQ(rounded.autoShapeType, 5);
  EXPECT_DOUBLE_EQ(rounded.adjustment1, 0.25);
  EXPECT_DOUBLE_EQ(rounded.rotation, 90);
  // The anchor box's centre (60, 45) and the frame's size.
  EXPECT_DOUBLE_EQ(rounded.left, 35);
  EXPECT_DOUBLE_EQ(rounded.top, -5);
  EXPECT_DOUBLE_EQ(rounded.width, 50);
  EXPECT_DOUBLE_EQ(rounded.height, 100);

  const DecodedShape &oval = shapes_[7];
  EXPECT_EQ(oval.autoShapeType, 9);
  EXPECT_EQ(oval.fillColor, 0x0000FF);
  EXPECT_DOUBLE_EQ(oval.fillTransparency, 0.5);
  EXPECT_EQ(oval.lineShown, 0);
}

// Every colour kind, with modifiers: the theme's accent 1 as Excel's palette shows it darker and
// lighter, preset and system colours.
TEST_F(CompanionDrawingTest, ColoursOfEveryKindAndModifier) {
  const auto filled = [](const std::string &color) {
    return shapeXml(preset("rect") + "<d:solidFill>" + color + "</d:solidFill>");
  };
  sendObjects({
      filled(R"(<d:srgbClr val="4F81BD"><d:lumMod val="75000"/></d:srgbClr>)"),
      filled(
          R"(<d:srgbClr val="4F81BD"><d:lumMod val="60000"/><d:lumOff val="40000"/></d:srgbClr>)"),
      filled(R"(<d:prstClr val="dkBlue"/>)"),
      filled(R"(<d:sysClr val="windowText" lastClr="123456"/>)"),
      filled(R"(<d:scrgbClr r="100000" g="0" b="0"/>)"),
      filled(R"(<d:srgbClr val="336699"><d:inv/></d:srgbClr>)"),
      filled(R"(<d:srgbClr val="FF0000"><d:comp/></d:srgbClr>)"),
      filled(R"(<d:srgbClr val="FFFFFF"><d:shade val="50000"/></d:srgbClr>)"),
  });
  std::vector<std::int32_t> colors;
  for (const DecodedShape &shape : shapes_)
    colors.push_back(shape.fillColor);
  // Records hold 0x00BBGGRR.
  EXPECT_THAT(colors, ElementsAre(0x926037, 0xD7B395, 0x8B0000, 0x563412, 0x0000FF, 0x6699CC,
                                  0xFFFF00, 0xBCBCBC));
}

TEST_F(CompanionDrawingTest, GroupsSendTheirMembersPlacedThroughTheChildFrame) {
  sendObjects(
      {R"(<x:grpSp><x:nvGrpSpPr><x:cNvPr id="3" name="Group"/><x:cNvGrpSpPr/></x:nvGrpSpPr><x:grpSpPr><d:xfrm><d:off x="127000" y="254000"/><d:ext cx="1270000" cy="635000"/><d:chOff x="0" y="0"/><d:chExt cx="2540000" cy="1270000"/></d:xfrm></x:grpSpPr>)" +
       shapeXml(
           R"(<d:xfrm><d:off x="1270000" y="0"/><d:ext cx="1270000" cy="1270000"/></d:xfrm><d:prstGeom prst="rect"><d:avLst/></d:prstGeom>)") +
       "</x:grpSp>"});
  ASSERT_EQ(shapes_.size(), 1u);
  EXPECT_DOUBLE_EQ(shapes_[0].left, 60);
  EXPECT_DOUBLE_EQ(shapes_[0].top, 20);
  EXPECT_DOUBLE_EQ(shapes_[0].width, 50);
  EXPECT_DOUBLE_EQ(shapes_[0].height, 50);
}

TEST_F(CompanionDrawingTest, ObjectsLeftOutSendNothing) {
  sendObjects(
      {
          shapeXml(preset("star5")),                       // another preset
          shapeXml(std::string(kFrame) + "<d:custGeom/>"), // custom geometry
          R"(<x:sp><x:nvSpPr><x:cNvPr id="4" name="Hidden" hidden="1"/></x:nvSpPr><x:spPr>)" +
              preset("rect") + "</x:spPr></x:sp>",
          shapeXml(std::string(kFrame) + R"(<d:prstGeom prst="rect"/>)", "pic",
                   R"(<x:blipFill><d:blip rel:embed="rId1"/></x:blipFill>)"), // not an image
      },
      {{"rId1", "not an image at all"}});
  EXPECT_THAT(shapes_, IsEmpty());
  EXPECT_THAT(shown("excelMessageBox"),
              ElementsAre("Gridmarq left out the picture \"Object\": it is not a PNG, JPEG, GIF "
                          "or BMP image."));
  EXPECT_THAT(ends_, ElementsAre(1));
}

// A damaged object is left out with Excel's repair message; a damaged part loses its objects
// only: the cells still go.
TEST_F(CompanionDrawingTest, DamagedDrawingsNeverStopTheOpen) {
  std::string drawing = drawingOf({shapeXml(preset("rect")), shapeXml(preset("ellipse"))});
  drawing.replace(drawing.find("<x:pos x=\"127000\""), 17, "<x:pos x=\"ten\"");
  sendBytes(workbookWithDrawing(drawing));
  ASSERT_EQ(shapes_.size(), 1u);
  EXPECT_EQ(shapes_[0].autoShapeType, 9);
  EXPECT_THAT(shown("excel"),
              testing::Contains(HasSubstr("Excel repaired D:\\plans\\fixture.xlsx: removed Object "
                                          "from /xl/drawings/drawing1.xml")));

  ASSERT_TRUE(excel_->GetActiveWorkbook());
  excel_->GetActiveWorkbook()->Close();
  shapes_.clear();
  cells_ = 0;
  sendBytes(workbookWithDrawing("<x:wsDr"));
  EXPECT_THAT(shapes_, IsEmpty());
  EXPECT_EQ(cells_, 40);
  EXPECT_THAT(shown("excel"),
              testing::Contains(HasSubstr("removed the drawing part /xl/drawings/drawing1.xml")));
}

// The failures the update's request reports as 5, and cut texts told after a sent exchange.
TEST_F(CompanionDrawingTest, ReadingFailuresAndCutTexts) {
  const win::HWND companion = win::FindWindowA("", "EE31D9CE-5075-4dd4-B3B9-431D727FADD0");
  ASSERT_NE(companion, nullptr);
  const auto request = [&](const FixtureBook &book) {
    std::ofstream(drive_ / "plans" / "fixture.xlsx", std::ios::binary)
        << workbookWithDrawing(drawingOf({}), {}, book);
    EXPECT_TRUE(ExcelUser::openWorkbook("D:\\plans\\fixture.xlsx"));
    EXPECT_TRUE(ExcelUser::select("A1:B2"));
    const win::LRESULT answer = win::SendMessageA(companion, 0x468, 0, 1);
    excel_->GetActiveWorkbook()->Close();
    return answer;
  };
  ASSERT_TRUE(win::writeDwordValue(win::HKEY_CURRENT_USER, kProductKey, "OnlyPrintArea", 1));
  FixtureBook badPrintArea;
  badPrintArea.definedNames =
      R"(<definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">Sheet1!$A$0</definedName></definedNames>)";
  EXPECT_EQ(request(badPrintArea), 5);
  // An area whose reference was lost: its sheet is before the first "!".
  badPrintArea.definedNames =
      R"(<definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">Sheet1!#REF!</definedName></definedNames>)";
  EXPECT_EQ(request(badPrintArea), 5);
  FixtureBook longName;
  longName.sheetName = std::string(140, 'S');
  EXPECT_EQ(request(longName), 5);
  EXPECT_THAT(ends_, IsEmpty()); // refused before the begin message

  FixtureBook longText;
  longText.text = std::string(5000, 'x');
  EXPECT_EQ(request(longText), 0);
  EXPECT_THAT(
      shown("excelMessageBox"),
      testing::Contains("Gridmarq cut 2 texts to fit its records.")); // the text and the value
  EXPECT_THAT(shown("excelMessageBox"),
              testing::Contains(HasSubstr("The sheet name \"" + std::string(140, 'S'))));
}

} // namespace
} // namespace office
