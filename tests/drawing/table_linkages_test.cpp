#include "src/drawing/table_linkages.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "platform/win/text.h"
#include "src/model/base64.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/model/registry_store.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TableLinkagesTest : public ::testing::Test {
protected:
  TableLinkagesTest() {
    root_.mapDrive('D');
    root_.mapDrive('E');
    ustation::Session::instance().controlBlock().dgnfilenm = "D:\\p\\q\\t.dgn";
    CurrentSetup = &options_;
    FuncState = kFuncCreate;
    cell_ = newTableCell();
  }
  ~TableLinkagesTest() override {
    CurrentSetup = nullptr;
    FuncState = kFuncCreate;
  }

  static MSElement newTableCell() {
    MSElement header;
    EXPECT_EQ(mdlCell_create(&header, kTableCellName, nullptr, false), ustation::kSuccess);
    return header;
  }

  static void setPreference(const char *entry, int value) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileInt("Gridmarq", entry, value);
  }

  static xlslinkinfo link(std::string workbook, std::string sheet = "Sheet1",
                          std::string range = "$A$1:$C$4") {
    xlslinkinfo info;
    info.workbookPath = std::move(workbook);
    info.worksheet = std::move(sheet);
    info.range = std::move(range);
    info.time = classlib::OleDateTime(2024, 3, 5, 14, 7, 9);
    return info;
  }

  static std::vector<std::uint16_t> keysOf(const MSElement &element) {
    std::vector<std::uint16_t> keys;
    for (const StringLinkage &linkage : element.linkages)
      keys.push_back(linkage.key);
    return keys;
  }

  // The text of the last linkage with the key; empty when there is none.
  static std::string textOf(const MSElement &element, std::uint16_t key) {
    std::string text;
    for (const StringLinkage &linkage : element.linkages)
      if (linkage.key == key)
        text = win::wideToAnsi(linkage.text);
    return text;
  }

  static bool hasKey(const MSElement &element, std::uint16_t key) {
    for (const StringLinkage &linkage : element.linkages)
      if (linkage.key == key)
        return true;
    return false;
  }

  // Reads the cell into fresh options.
  xlslinkinfo readBack(GridmarqSetup &target) {
    xlslinkinfo read;
    CurrentSetup = &target;
    EXPECT_EQ(ReadLinkInfo(cell_, &read), 1);
    CurrentSetup = &options_;
    return read;
  }

  static void appendKey(MSElement &element, std::uint16_t key, const std::string &text) {
    ASSERT_EQ(mdlLinkage_appendStringLinkage(&element, key, win::ansiToWide(text)),
              ustation::kSuccess);
  }

  static std::vector<std::string> messages() {
    return win::ObservableLog::instance().textsOf("message");
  }

  static ExcelFontMapArray sampleFontMap() {
    ExcelFontMapArray map;
    ExcelFontMap entry("Arial", "Bold");
    entry.SetMSFont("Arial", 3, kFontTypeTrueType);
    map.add(entry);
    map.add(ExcelFontMap("Calibri", "Regular"));
    return map;
  }

  testsupport::ScopedPlatformRoot root_;
  GridmarqSetup options_;
  MSElement cell_;
};

std::vector<std::uint16_t> snapshotKeys() {
  std::vector<std::uint16_t> keys;
  for (std::uint16_t key = 50; key <= 75; ++key)
    keys.push_back(key);
  return keys;
}

std::vector<std::uint16_t> concat(std::vector<std::uint16_t> head,
                                  const std::vector<std::uint16_t> &middle,
                                  const std::vector<std::uint16_t> &tail = {}) {
  head.insert(head.end(), middle.begin(), middle.end());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(TableLinkagesTest, ANewTableCellReadsBackItsLinkAndOptions) {
  setPreference("SaveFontMapToCell", 1);
  options_.TextWFactor = 0.123456789;
  options_.CellScaleOpt = 0;
  options_.CellScaleIndex = 4;
  options_.CellDrawingUnits = 25.4;
  options_.CellExcelPoints = 72;
  options_.FontScaleOpt = 1;
  options_.FontScaleIndex = 3;
  options_.FontDrawingUnits = 1e-7;
  options_.FontExcelPoints = 123456789.0;
  options_.LineClrOpt = 2;
  options_.TextClrOpt = 2;
  options_.ThinColorIndex = 0;
  options_.ThickColorIndex = 255;
  options_.RegularColorIndex = 7;
  options_.BoldColorIndex = -1;
  options_.UseFontOpt = 0;
  options_.ImportObj = 42;
  options_.BorderLayer = "Borders";
  options_.TextLayer = "Texts";
  options_.AutoShapeLayer = "Shapes";
  options_.ImageLayer = "Patterns";
  options_.BorderThinWeight = 1;
  options_.BorderMediumWeight = 3;
  options_.BorderThickWeight = 6;
  options_.OnlyPrintArea = 1;
  options_.FontMap = sampleFontMap();

  const xlslinkinfo written = link("D:\\p\\book.xlsx");
  ASSERT_EQ(WriteLinkInfo(&cell_, &written), 1);
  EXPECT_EQ(keysOf(cell_), concat({2, 5, 3, 4}, snapshotKeys(), {21, 20}));
  EXPECT_EQ(textOf(cell_, 3), "3/5/2024 2:07:09 PM");
  EXPECT_EQ(textOf(cell_, 50), "1");
  EXPECT_EQ(textOf(cell_, 51), "0.123457");
  EXPECT_EQ(textOf(cell_, 58), "1e-07");
  EXPECT_EQ(textOf(cell_, 59), "1.23457e+08");

  GridmarqSetup target;
  const xlslinkinfo read = readBack(target);
  EXPECT_EQ(read.range, "$A$1:$C$4");
  EXPECT_EQ(read.worksheet, "Sheet1");
  EXPECT_EQ(read.workbookPath, "D:\\p\\book.xlsx");
  EXPECT_EQ(read.time, written.time);

  EXPECT_DOUBLE_EQ(target.TextWFactor, 0.123457);
  EXPECT_DOUBLE_EQ(target.CellDrawingUnits, 25.4);
  EXPECT_DOUBLE_EQ(target.CellExcelPoints, 72);
  EXPECT_DOUBLE_EQ(target.FontDrawingUnits, 1e-7);
  EXPECT_DOUBLE_EQ(target.FontExcelPoints, 123457000.0);
  EXPECT_EQ(target.CellScaleOpt, 0);
  EXPECT_EQ(target.CellScaleIndex, 4);
  EXPECT_EQ(target.FontScaleOpt, 1);
  EXPECT_EQ(target.FontScaleIndex, 3);
  EXPECT_EQ(target.LineClrOpt, 2);
  EXPECT_EQ(target.TextClrOpt, 2);
  EXPECT_EQ(target.ThinColorIndex, 0);
  EXPECT_EQ(target.ThickColorIndex, 255);
  EXPECT_EQ(target.RegularColorIndex, 7);
  EXPECT_EQ(target.BoldColorIndex, -1);
  EXPECT_EQ(target.UseFontOpt, 0);
  EXPECT_EQ(target.ImportObj, 42);
  EXPECT_EQ(target.BorderThinWeight, 1);
  EXPECT_EQ(target.BorderMediumWeight, 3);
  EXPECT_EQ(target.BorderThickWeight, 6);
  EXPECT_EQ(target.OnlyPrintArea, 1);
  EXPECT_EQ(target.FontMap, options_.FontMap);

  DgnModelRef *model = mdlModelRef_getActive();
  struct Level {
    const std::string &name;
    std::uint32_t id;
    const char16_t *expected;
  };
  for (const Level level : {Level{target.BorderLayer, target.BorderLayerId, u"Borders"},
                            Level{target.TextLayer, target.TextLayerId, u"Texts"},
                            Level{target.AutoShapeLayer, target.AutoShapeLayerId, u"Shapes"},
                            Level{target.ImageLayer, target.ImageLayerId, u"Patterns"}}) {
    EXPECT_EQ(win::ansiToWide(level.name), level.expected);
    const ustation::Level *found = model->findLevel(level.expected);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(level.id, found->id);
  }
}

TEST_F(TableLinkagesTest, EmptyFieldsWriteNoKeys) {
  xlslinkinfo unsaved = link("", "", "");
  unsaved.time.setStatus(classlib::OleDateTime::Status::Null);
  ASSERT_EQ(WriteLinkInfo(&cell_, &unsaved), 1);
  EXPECT_EQ(keysOf(cell_), concat({3}, snapshotKeys()));
  EXPECT_EQ(textOf(cell_, 3), "");

  GridmarqSetup target;
  const xlslinkinfo read = readBack(target);
  EXPECT_EQ(read.range, "");
  EXPECT_EQ(read.worksheet, "");
  EXPECT_EQ(read.workbookPath, "");
  EXPECT_EQ(read.time.status(), classlib::OleDateTime::Status::Null);
  EXPECT_EQ(IsLinkedTableCell(cell_, LinkMessage::Silent), 0);
}

TEST_F(TableLinkagesTest, TheWorkbookPathTakesTheFormOfLinkPathType) {
  struct Case {
    int linkPathType;
    const char *workbook;
    const char *stored;
  };
  for (const Case c : {
           Case{1, "D:\\p\\q\\book.xlsx", ".\\book.xlsx"},
           Case{1, "D:\\p\\q\\data\\book.xlsx", ".\\data\\book.xlsx"},
           Case{1, "D:\\p\\data\\book.xlsx", "..\\data\\book.xlsx"},
           Case{1, "E:\\x\\book.xlsx", "E:\\x\\book.xlsx"}, // no relative path to another drive
           Case{2, "D:\\p\\data\\book.xlsx", "book.xlsx"},
           Case{2, "\\\\srv\\share\\book", "book"},
           Case{0, "D:\\p\\data\\book.xlsx", "D:\\p\\data\\book.xlsx"},
           Case{7, "D:\\p\\data\\book.xlsx", "D:\\p\\data\\book.xlsx"},
       }) {
    setPreference("LinkPathType", c.linkPathType);
    MSElement header = newTableCell();
    const xlslinkinfo info = link(c.workbook);
    ASSERT_EQ(WriteLinkInfo(&header, &info), 1);
    EXPECT_EQ(textOf(header, kLinkWorkbookKey), c.stored)
        << "LinkPathType " << c.linkPathType << ", " << c.workbook;
  }
}

TEST_F(TableLinkagesTest, AnUpdateKeepsTheStoredWorkbookPath) {
  setPreference("LinkPathType", 2);
  FuncState = kFuncUpdate;
  const xlslinkinfo relative = link("..\\data\\book.xlsx");
  ASSERT_EQ(WriteLinkInfo(&cell_, &relative), 1);
  EXPECT_EQ(textOf(cell_, kLinkWorkbookKey), "..\\data\\book.xlsx");

  MSElement unsavedCell = newTableCell();
  const xlslinkinfo unsaved = link("");
  ASSERT_EQ(WriteLinkInfo(&unsavedCell, &unsaved), 1);
  EXPECT_EQ(keysOf(unsavedCell), concat({2, 5, 3, 4}, snapshotKeys()));
  EXPECT_EQ(textOf(unsavedCell, kLinkWorkbookKey), "");
}

TEST_F(TableLinkagesTest, ARefusedLinkAppendsNothing) {
  const xlslinkinfo folder = link("D:\\p\\");
  EXPECT_EQ(WriteLinkInfo(&cell_, &folder), 0);
  EXPECT_EQ(WriteLinkInfo(&cell_, nullptr), 0);
  EXPECT_TRUE(cell_.linkages.empty());
}

TEST_F(TableLinkagesTest, TheWorkbookPathEndsBeforeABarAndTheLastKeyWins) {
  appendKey(cell_, kLinkWorkbookKey, "D:\\first.xlsx");
  appendKey(cell_, kLinkWorksheetKey, "Old");
  appendKey(cell_, kLinkWorksheetKey, "New");
  appendKey(cell_, kLinkWorkbookKey, "D:\\book.xlsx|Sheet1|more");
  GridmarqSetup target;
  const xlslinkinfo read = readBack(target);
  EXPECT_EQ(read.workbookPath, "D:\\book.xlsx");
  EXPECT_EQ(read.worksheet, "New");

  MSElement second = newTableCell();
  appendKey(second, kLinkWorkbookKey, "D:\\first.xlsx");
  appendKey(second, kLinkWorkbookKey, "D:\\second.xlsx");
  xlslinkinfo fromSecond;
  ASSERT_EQ(ReadLinkInfo(second, &fromSecond), 1);
  EXPECT_EQ(fromSecond.workbookPath, "D:\\second.xlsx");
}

TEST_F(TableLinkagesTest, AReadFillsOnlyTheFieldsItFinds) {
  appendKey(cell_, kLinkWorkbookKey, "D:\\book.xlsx");
  xlslinkinfo read;
  read.range = "kept";
  ASSERT_EQ(ReadLinkInfo(cell_, &read), 1);
  EXPECT_EQ(read.range, "kept");
  EXPECT_EQ(read.workbookPath, "D:\\book.xlsx");
  EXPECT_EQ(ReadLinkInfo(cell_, nullptr), 0);
}

TEST_F(TableLinkagesTest, ANewerSnapshotVersionStopsTheOptionsThatFollowIt) {
  appendKey(cell_, 52, "0"); // before the version: applied
  appendKey(cell_, kSnapshotVersionKey, "2");
  appendKey(cell_, 60, "2");
  appendKey(cell_, 51, "0.5");
  GridmarqSetup target;
  readBack(target);
  EXPECT_EQ(target.CellScaleOpt, 0);
  EXPECT_EQ(target.LineClrOpt, 1);
  EXPECT_DOUBLE_EQ(target.TextWFactor, 0.9);

  MSElement withoutVersion = newTableCell();
  appendKey(withoutVersion, 60, "2");
  appendKey(withoutVersion, 62, "-1");
  appendKey(withoutVersion, 63, "5");
  GridmarqSetup other;
  other.ThinColorIndex = 9;
  CurrentSetup = &other;
  xlslinkinfo read;
  ReadLinkInfo(withoutVersion, &read);
  EXPECT_EQ(other.LineClrOpt, 2);
  EXPECT_EQ(other.ThinColorIndex, -1); // by level, not shifted as in the registry
  EXPECT_EQ(other.ThickColorIndex, 5);
}

TEST_F(TableLinkagesTest, SnapshotLevelsAreFoundOrCreatedByName) {
  DgnModelRef *model = mdlModelRef_getActive();
  ASSERT_EQ(model->findLevel(u"Table texts"), nullptr);
  options_.TextLayerId = 77;
  const std::u16string name = u"Table texts";
  ASSERT_EQ(ReadOptionLinkage(69, &name), 1);
  const ustation::Level *created = model->findLevel(u"Table texts");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(options_.TextLayer, "Table texts");
  EXPECT_EQ(options_.TextLayerId, created->id);

  options_.TextLayerId = 77;
  const std::u16string empty;
  ASSERT_EQ(ReadOptionLinkage(69, &empty), 1);
  EXPECT_EQ(options_.TextLayer, "");
  EXPECT_EQ(options_.TextLayerId, 77u);
}

// Integers read as atoi does; a real that is no number gives the field's default (0.9 for key 51).
TEST_F(TableLinkagesTest, SnapshotTextsReadAsAtoiAndAtofDo) {
  struct Case {
    std::uint16_t key;
    const char16_t *text;
    double expected;
  };
  for (const Case c : {
           Case{52, u"  12abc", 12},
           Case{52, u"abc", 0},
           Case{52, u"+7", 7},
           Case{52, u"99999999999", 2147483647},
           Case{52, u"-99999999999", -2147483648.0},
           Case{51, u" 2.5e1x", 25},
           Case{51, u"+0.25", 0.25},
           Case{51, u"", 0.9},
           Case{51, u"x1", 0.9},
           Case{51, u"0", 0},
       }) {
    const std::u16string text = c.text;
    ASSERT_EQ(ReadOptionLinkage(c.key, &text), 1);
    const double value =
        c.key == 51 ? options_.TextWFactor : static_cast<double>(options_.CellScaleOpt);
    EXPECT_DOUBLE_EQ(value, c.expected) << win::wideToAnsi(text);
  }
}

TEST_F(TableLinkagesTest, OptionLinkagesNeedATextAndCurrentOptions) {
  const std::u16string text = u"3";
  EXPECT_EQ(ReadOptionLinkage(52, nullptr), 0);
  EXPECT_EQ(ReadOptionLinkage(76, &text), 1);
  EXPECT_EQ(ReadOptionLinkage(50, &text), 1);
  EXPECT_EQ(ReadOptionLinkage(2, &text), 1);
  EXPECT_EQ(options_.CellScaleOpt, 1);
  EXPECT_EQ(WriteOptionLinkages(nullptr), 0);

  CurrentSetup = nullptr;
  EXPECT_EQ(ReadOptionLinkage(52, &text), 0);
  EXPECT_EQ(WriteOptionLinkages(&cell_), 0);
  EXPECT_EQ(SaveFontMapBlob(&cell_), 0);
  EXPECT_EQ(LoadFontMapBlob(&cell_), 0);
  EXPECT_TRUE(cell_.linkages.empty());
}

TEST_F(TableLinkagesTest, WithoutCurrentOptionsOnlyTheLinkIsRead) {
  setPreference("SaveFontMapToCell", 1);
  options_.UseFontOpt = 0;
  options_.FontMap = sampleFontMap();
  const xlslinkinfo written = link("D:\\book.xlsx");
  ASSERT_EQ(WriteLinkInfo(&cell_, &written), 1);
  appendKey(cell_, kRasterPrefixKey, "PIC");

  CurrentSetup = nullptr;
  xlslinkinfo read;
  ASSERT_EQ(ReadLinkInfo(cell_, &read), 1);
  EXPECT_EQ(read.workbookPath, "D:\\book.xlsx");
  EXPECT_EQ(read.worksheet, "Sheet1");
  EXPECT_EQ(read.time, written.time);
}

TEST_F(TableLinkagesTest, KeyTenGivesTheRasterPrefix) {
  appendKey(cell_, kRasterPrefixKey, "PIC_");
  xlslinkinfo read;
  ASSERT_EQ(ReadLinkInfo(cell_, &read), 1);
  EXPECT_EQ(options_.RasterPrefix, "PIC_");
}

TEST_F(TableLinkagesTest, TheTimeTextReadsAsADateOrNull) {
  struct Case {
    const char *text;
    classlib::OleDateTime::Status status;
  };
  for (const Case c : {Case{"3/5/2024 2:07:09 PM", classlib::OleDateTime::Status::Valid},
                       Case{"", classlib::OleDateTime::Status::Null},
                       Case{"5. März 2024", classlib::OleDateTime::Status::Null}}) {
    MSElement header = newTableCell();
    appendKey(header, kLinkTimeKey, c.text);
    xlslinkinfo read;
    ASSERT_EQ(ReadLinkInfo(header, &read), 1);
    EXPECT_EQ(read.time.status(), c.status) << c.text;
  }
  MSElement withoutTime = newTableCell();
  xlslinkinfo read;
  ASSERT_EQ(ReadLinkInfo(withoutTime, &read), 1);
  EXPECT_EQ(read.time.status(), classlib::OleDateTime::Status::Null);
}

TEST_F(TableLinkagesTest, TheFontMapBlobFollowsSaveFontMapToCellAndUseFontOpt) {
  options_.FontMap = sampleFontMap();
  const xlslinkinfo info = link("D:\\book.xlsx");

  options_.UseFontOpt = 0;
  setPreference("SaveFontMapToCell", 0);
  ASSERT_EQ(WriteLinkInfo(&cell_, &info), 1);
  EXPECT_FALSE(hasKey(cell_, kFontMapBlobKey));
  EXPECT_FALSE(hasKey(cell_, kFontMapBlobLengthKey));

  setPreference("SaveFontMapToCell", 1);
  options_.UseFontOpt = 1;
  MSElement byFaceName = newTableCell();
  ASSERT_EQ(WriteLinkInfo(&byFaceName, &info), 1);
  EXPECT_FALSE(hasKey(byFaceName, kFontMapBlobKey));

  options_.UseFontOpt = 0;
  MSElement withBlob = newTableCell();
  ASSERT_EQ(WriteLinkInfo(&withBlob, &info), 1);
  EXPECT_TRUE(hasKey(withBlob, kFontMapBlobKey));

  // Switched off, a stored blob is ignored.
  setPreference("SaveFontMapToCell", 0);
  GridmarqSetup target;
  target.FontMap.add(ExcelFontMap("Kept", "Regular"));
  CurrentSetup = &target;
  xlslinkinfo read;
  ASSERT_EQ(ReadLinkInfo(withBlob, &read), 1);
  ASSERT_EQ(target.FontMap.size(), 1u);
  EXPECT_EQ(target.FontMap[0].excelFontName, "Kept");

  // The table's own UseFontOpt decides: a snapshot of 1 leaves the map alone.
  setPreference("SaveFontMapToCell", 1);
  appendKey(withBlob, 66, "1");
  ASSERT_EQ(ReadLinkInfo(withBlob, &read), 1);
  EXPECT_EQ(target.FontMap[0].excelFontName, "Kept");
}

TEST_F(TableLinkagesTest, TheFontMapBlobIsTheArchiveInBase64) {
  options_.UseFontOpt = 0;
  ExcelFontMapArray map;
  ExcelFontMap entry("Arial", "Bold");
  entry.SetMSFont("Arial", 3, kFontTypeTrueType);
  map.add(entry);
  options_.FontMap = map;
  ASSERT_EQ(SaveFontMapBlob(&cell_), 1);
  EXPECT_EQ(keysOf(cell_), (std::vector<std::uint16_t>{21, 20}));
  const std::vector<std::uint8_t> expected = {1,   0,   0,   0, 1,   0,   0,   0,   5, 'A', 'r',
                                              'i', 'a', 'l', 4, 'B', 'o', 'l', 'd', 5, 'A', 'r',
                                              'i', 'a', 'l', 3, 0,   0,   0,   2,   0, 0,   0};
  std::string base64;
  CBase64::encode(expected, base64);
  EXPECT_EQ(textOf(cell_, kFontMapBlobKey), base64);
  EXPECT_EQ(textOf(cell_, kFontMapBlobLengthKey), std::to_string(base64.size()));
}

TEST_F(TableLinkagesTest, ADamagedFontMapBlobKeepsTheMapAndTheLink) {
  setPreference("SaveFontMapToCell", 1);
  const std::vector<std::uint8_t> truncated = {1, 0, 0, 0, 2, 0, 0, 0, 5, 'A', 'r'};
  std::string truncatedText;
  CBase64::encode(truncated, truncatedText);
  struct Case {
    const char *what;
    std::string length;
    std::string data;
  };
  for (const Case &c :
       {Case{"archive ends early", std::to_string(truncatedText.size()), truncatedText},
        Case{"bad Base64", "3", "QUJ"}, Case{"no length", "0", "QUJD"}, Case{"no data", "4", ""}}) {
    MSElement header = newTableCell();
    appendKey(header, kLinkWorkbookKey, "D:\\book.xlsx");
    appendKey(header, kSnapshotVersionKey, "1");
    appendKey(header, 66, "0");
    appendKey(header, kFontMapBlobLengthKey, c.length);
    if (!c.data.empty())
      appendKey(header, kFontMapBlobKey, c.data);
    std::unique_ptr<MSElementDescr> descr;
    mdlElmdscr_new(&descr, nullptr, header);
    const FilePos position = mdlElmdscr_add(descr.get());
    ASSERT_EQ(mdlElement_read(&header, mdlModelRef_getActive(), position), ustation::kSuccess);

    GridmarqSetup target;
    target.FontMap.add(ExcelFontMap("Kept", "Regular"));
    CurrentSetup = &target;
    win::ObservableLog::instance().clear();
    xlslinkinfo read;
    ASSERT_EQ(ReadLinkInfo(header, &read), 1) << c.what;
    EXPECT_EQ(read.workbookPath, "D:\\book.xlsx") << c.what;
    ASSERT_EQ(target.FontMap.size(), 1u) << c.what;
    EXPECT_EQ(target.FontMap[0].excelFontName, "Kept") << c.what;
    EXPECT_EQ(messages(), std::vector<std::string>{"The font map stored in table " +
                                                   std::to_string(mdlElement_getID(header)) +
                                                   " is damaged and was not loaded.\n"})
        << c.what;
    CurrentSetup = &options_;
  }
}

TEST_F(TableLinkagesTest, AMissingBlobLeavesTheMapWithoutAMessage) {
  setPreference("SaveFontMapToCell", 1);
  appendKey(cell_, 66, "0");
  GridmarqSetup target;
  target.FontMap.add(ExcelFontMap("Kept", "Regular"));
  CurrentSetup = &target;
  xlslinkinfo read;
  ASSERT_EQ(ReadLinkInfo(cell_, &read), 1);
  EXPECT_EQ(target.FontMap.size(), 1u);
  EXPECT_TRUE(messages().empty());
}

TEST_F(TableLinkagesTest, LongTextsAreCut) {
  const std::string longRange(600, 'R');
  const std::string longLevel(300, 'L');
  options_.BorderLayer = longLevel;
  const xlslinkinfo info = link("D:\\book.xlsx", std::string(520, 'S'), longRange);
  ASSERT_EQ(WriteLinkInfo(&cell_, &info), 1);
  EXPECT_EQ(textOf(cell_, kLinkRangeKey), std::string(511, 'R'));
  EXPECT_EQ(textOf(cell_, kLinkWorksheetKey), std::string(511, 'S'));
  EXPECT_EQ(textOf(cell_, 68), std::string(259, 'L'));

  // A cut never splits a character.
  MSElement wide = newTableCell();
  const xlslinkinfo umlauts =
      link("D:\\book.xlsx", "Sheet1", std::string(510, 'x') + "\xF0\x9F\x98\x80");
  ASSERT_EQ(WriteLinkInfo(&wide, &umlauts), 1);
  EXPECT_EQ(textOf(wide, kLinkRangeKey), std::string(510, 'x'));
}

} // namespace
