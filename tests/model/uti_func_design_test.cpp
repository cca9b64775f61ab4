/*
 * Checks the CUtiFunc calls that work against the active design model and session: nearest colour,
 * level lookup and creation, font lookup, and bytes stored as string linkages on an element. A
 * test first sets the shared state through mdl calls or the Session singleton, then checks the
 * return value and the output arguments. The fixtures hold a platform root because that state is
 * global. A blob takes two linkages here, id 21 for the text length and id 20 for the Base64 text.
 */
#include "src/model/font_map.h"
#include "src/model/uti_func.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// gtest builds a new fixture object for each test, so root_ exists before the body touches the
// active model and is destroyed after it.
class UtiFuncDesignTest : public ::testing::Test {
protected:
  // Red goes in the lowest byte, then green, then blue, as in a Windows COLORREF. Nothing is
  // masked, so channels must lie in 0 to 255.
  static std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
  }
  static void setColors(std::initializer_list<std::pair<int, RgbColorDef>> entries) {
    // Every entry first a far, mid-grey colour that matches nothing closely.
    auto *model = mdlModelRef_getActive();
    // The filler has unequal channels, so it counts as coloured and a grey input can't match an
    // unlisted index. Refilling also wipes the entries of an earlier call.
    for (int i = 0; i < 256; ++i)
      model->setColor(i, {250, 0, 250});
    for (const auto &[index, color] : entries)
      model->setColor(index, color);
  }

  testsupport::ScopedPlatformRoot root_;
};

TEST_F(UtiFuncDesignTest, BlackIsIndexZeroWhateverTheTableHolds) {
  // Index 0 is white and the real black sits at 9, so a plain distance search would answer 9.
  setColors({{0, {255, 255, 255}}, {9, {0, 0, 0}}});
  EXPECT_EQ(NearestColorIndex(0), 0);
}

TEST_F(UtiFuncDesignTest, GreyMatchesOnlyGreyAndColourOnlyColour) {
  // Entry 10 is one step of red from the first input and entry 20 is 28 steps away in each
  // channel, yet 10 loses because its channels differ.
  setColors({{10, {129, 128, 128}}, {20, {100, 100, 100}}, {30, {200, 10, 10}}});
  EXPECT_EQ(NearestColorIndex(rgb(128, 128, 128)), 20); // nearer coloured 10 is passed over
  EXPECT_EQ(NearestColorIndex(rgb(120, 120, 121)), 10); // coloured input: no grey entry
  setColors({{30, {200, 10, 10}}});
  EXPECT_EQ(NearestColorIndex(rgb(5, 5, 5)), 0); // no grey entry at all
}

TEST_F(UtiFuncDesignTest, TiesGoToTheLowestIndex) {
  // All three are 10 steps of red from the input, and 12 is set last, so the index decides and not
  // the order of setting.
  setColors({{40, {10, 200, 10}}, {41, {30, 200, 10}}, {12, {30, 200, 10}}});
  EXPECT_EQ(NearestColorIndex(rgb(20, 200, 10)), 12);
}

TEST_F(UtiFuncDesignTest, DefaultTableMatchesPrimaries) {
  EXPECT_EQ(NearestColorIndex(rgb(255, 0, 0)), 3);
  EXPECT_EQ(NearestColorIndex(rgb(250, 250, 250)), 224); // grey 248, nearer than white
}

TEST_F(UtiFuncDesignTest, LevelFoundInModelLibraryCreatedOrActive) {
  std::uint32_t id = 0;
  EXPECT_EQ(CUtiFunc::GetOrCreateLevel(id, "Default"), 1);
  EXPECT_EQ(id, 64u);

  auto library = std::make_unique<ustation::DesignModel>();
  // The id is taken before the library moves into the session, which then owns it.
  const auto shared = library->createLevel(u"Shared");
  ustation::Session::instance().setLevelLibrary(std::move(library));
  EXPECT_EQ(CUtiFunc::GetOrCreateLevel(id, "Shared"), 1);
  EXPECT_EQ(id, *shared);
  // A hit in the library returns its id without copying the level into the active model.
  EXPECT_EQ(mdlModelRef_getActive()->findLevel(std::u16string_view(u"Shared")), nullptr);

  // Found in neither place, so the level is created in the active model. The UTF-8 bytes C3 A9
  // become the one UTF-16 unit U+00E9.
  EXPECT_EQ(CUtiFunc::GetOrCreateLevel(id, "Gridmarq Borders \xC3\xA9"), 1);
  const auto *made = mdlModelRef_getActive()->findLevel(id);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, u"Gridmarq Borders \u00e9");

  mdlParams_setActive(64, ACTIVEPARAM_LEVEL);
  // Cleared so that the 64 below must come from the active level.
  id = 0;
  EXPECT_EQ(CUtiFunc::GetOrCreateLevel(id, ""), 1); // no level can have an empty name
  EXPECT_EQ(id, 64u);
}

TEST_F(UtiFuncDesignTest, LongLevelNamesAreCutBeforeTheLookup) {
  std::uint32_t id = 0;
  const std::string longName(300, 'L');
  CUtiFunc::GetOrCreateLevel(id, longName);
  EXPECT_EQ(mdlModelRef_getActive()->findLevel(id)->name, std::u16string(259, u'L'));
}

TEST_F(UtiFuncDesignTest, CollectAvailableFontsFollowsCapabilities) {
  // Returns the entry count beside the set of kinds, since a set alone would hide repeated
  // entries.
  auto kinds = [] {
    ExcelFontMapArray fonts;
    CUtiFunc::CollectAvailableFonts(fonts);
    std::set<int> types;
    for (const auto &entry : fonts)
      types.insert(entry.fontType);
    return std::make_pair(fonts.size(), types);
  };
  const auto all = kinds();
  EXPECT_EQ(all.first, ustation::availableFonts().size());
  EXPECT_EQ(all.second, (std::set<int>{kFontTypeDgn, kFontTypeTrueType, kFontTypeShx}));
  ustation::Session::instance().setCapability(CAPABILITY_TRUETYPE_FONTS, false);
  EXPECT_EQ(kinds().second, (std::set<int>{kFontTypeDgn, kFontTypeShx}));
  // TrueType is still off from the step above, so one kind remains.
  ustation::Session::instance().setCapability(CAPABILITY_SHX_FONTS, false);
  EXPECT_EQ(kinds().second, (std::set<int>{kFontTypeDgn}));
}

TEST_F(UtiFuncDesignTest, FindFontNumberNeedsTheExactNameAndKind) {
  EXPECT_EQ(CUtiFunc::FindFontNumber("STANDARD", kFontTypeDgn), 0);
  // Both letter case and kind must match. Since 0 is a valid font number, failure has to be tested
  // as -1.
  EXPECT_EQ(CUtiFunc::FindFontNumber("standard", kFontTypeDgn), -1);
  EXPECT_EQ(CUtiFunc::FindFontNumber("STANDARD", kFontTypeTrueType), -1);
  EXPECT_EQ(CUtiFunc::FindFontNumber("Arial", kFontTypeTrueType),
            static_cast<int>(ustation::findFont("Arial")->number));
  EXPECT_EQ(CUtiFunc::FindFontNumber("No Such Font", kFontTypeTrueType), -1);
}

TEST_F(UtiFuncDesignTest, FontNameAndTypeByNumberAndTheActiveFont) {
  std::string name;
  int type = 0;
  EXPECT_NE(CUtiFunc::GetFontNameAndType(100, name, type), 0);
  EXPECT_EQ(name, "txt");
  EXPECT_EQ(type, kFontTypeShx);
  // Clearing the name shows that the failed lookup fills in none, while the kind changes from SHX
  // to TrueType although the result is 0.
  name.clear();
  EXPECT_EQ(CUtiFunc::GetFontNameAndType(77777, name, type), 0);
  EXPECT_EQ(type, kFontTypeTrueType);
  EXPECT_TRUE(name.empty());

  mdlParams_setActive(3, ACTIVEPARAM_FONT);
  ExcelFontMap entry("Arial", "Bold");
  CUtiFunc::GetActiveFontInfo(entry);
  EXPECT_EQ(entry.fontNumber, 3);
  EXPECT_EQ(entry.msFontName, "ENGINEERING");
  EXPECT_EQ(entry.fontType, kFontTypeDgn);
  EXPECT_EQ(entry.excelFontName, "Arial");
}

class BlobLinkageTest : public UtiFuncDesignTest {
protected:
  MSElement cell() {
    MSElement header;
    mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
    return header;
  }
};

TEST_F(BlobLinkageTest, RoundTrip) {
  MSElement element = cell();
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 250, 251, 252, 253};
  // Seven bytes make three Base64 groups of four, so the length linkage reads 12: it counts
  // characters, not bytes.
  ASSERT_EQ(CUtiFunc::WriteBlobLinkages(element, bytes, 21, 20), 1);
  std::u16string length;
  mdlLinkage_extractNamedStringLinkageByIndex(&length, 260, 21, 0, element);
  EXPECT_EQ(length, u"12");
  std::vector<std::uint8_t> back;
  ASSERT_EQ(CUtiFunc::ReadBlobLinkages(element, back, 21, 20), 1);
  EXPECT_EQ(back, bytes);
}

TEST_F(BlobLinkageTest, MissingOrNonPositiveLengthFails) {
  // The old content shows that a failed read empties the output.
  std::vector<std::uint8_t> back = {9};
  MSElement element = cell();
  EXPECT_EQ(CUtiFunc::ReadBlobLinkages(element, back, 21, 20), 0);
  EXPECT_TRUE(back.empty());
  for (const char16_t *length : {u"0", u"-4", u"abc"}) {
    MSElement e = cell();
    mdlLinkage_appendStringLinkage(&e, 21, length);
    // The data is valid, so the length alone causes the failure; noData below has the reverse, a
    // good length without data.
    mdlLinkage_appendStringLinkage(&e, 20, u"AAEC");
    EXPECT_EQ(CUtiFunc::ReadBlobLinkages(e, back, 21, 20), 0);
  }
  MSElement noData = cell();
  mdlLinkage_appendStringLinkage(&noData, 21, u"4");
  EXPECT_EQ(CUtiFunc::ReadBlobLinkages(noData, back, 21, 20), 0);
}

TEST_F(BlobLinkageTest, AStoredLengthBeyondTheTextReadsOnlyTheText) {
  MSElement element = cell();
  mdlLinkage_appendStringLinkage(&element, 21, u"2000000000");
  mdlLinkage_appendStringLinkage(&element, 20, u"AAEC");
  std::vector<std::uint8_t> back;
  // The length is limited to the four characters present, which decode to three bytes.
  ASSERT_EQ(CUtiFunc::ReadBlobLinkages(element, back, 21, 20), 1);
  EXPECT_EQ(back, (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST_F(BlobLinkageTest, AShorterStoredLengthCutsTheTextAndFailsTheDecode) {
  MSElement element = cell();
  mdlLinkage_appendStringLinkage(&element, 21, u"3");
  mdlLinkage_appendStringLinkage(&element, 20, u"AAEC");
  std::vector<std::uint8_t> back;
  // Length 3 cuts AAEC to AAE, which is no whole group of four, so the decode reports an error.
  EXPECT_EQ(CUtiFunc::ReadBlobLinkages(element, back, 21, 20), 0);
  EXPECT_TRUE(back.empty());
  EXPECT_TRUE(win::ObservableLog::instance().contains(
      "afxMessageBox", "Miscalculated data length in CBase64::decode."));
}

TEST_F(BlobLinkageTest, AFailedAppendAnswersZeroAndLeavesTheElement) {
  MSElement element = cell();
  // Base64 turns 3 bytes into 4 characters, so half the limit becomes text of two thirds of it in
  // characters, or four thirds in bytes as char16_t.
  const std::vector<std::uint8_t> big(kMaxElementBytes / 2, 7);
  const MSElement before = element;
  EXPECT_EQ(CUtiFunc::WriteBlobLinkages(element, big, 21, 20), 0);
  // Comparing the whole element would also reveal a length linkage left behind without its data.
  EXPECT_EQ(element, before);
}

} // namespace
