/*
 * Checks how font map entries turn into display names and back, and how a map is saved to, loaded
 * from and merged through those names. A display name carries a type prefix and a font name; the
 * number is looked up again when the name is read. In the registry the value name joins Excel font
 * and style with a star, and the data is the display name. The fixture fixes the active font and
 * supplies the registry helper for the tests that need fonts or stored values.
 */
#include "src/model/font_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ustation/fonts.h"
#include "platform/ustation/session.h"
#include "src/model/registry_store.h"
#include "tests/model/registry_values.h"
#include "tests/support/scoped_platform_root.h"

namespace {

using modeltest::storedValue;

constexpr const char *kFontMapSection = "Gridmarq\\FontMap";

ExcelFontMap mapped(std::string name, std::string style, std::string msName, int number, int type) {
  ExcelFontMap entry(std::move(name), std::move(style));
  entry.SetMSFont(std::move(msName), number, type);
  return entry;
}

// Looked up at run time because the cases need whatever number Arial has in the session; -1 stands
// for a missing font.
int arialNumber() {
  const MSFont *arial = ustation::findFont("Arial");
  return arial != nullptr ? static_cast<int>(arial->number) : -1;
}

class FontMapRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test compares against a
    // number of -1 for Arial.
    ASSERT_GE(arialNumber(), static_cast<int>(kFirstTrueTypeFontNumber));
    // The "*Active Font*" token is expected to yield this 3. ENGINEERING resolves to 3 too, so the
    // cases tell the two apart by name and type.
    ustation::Session::instance().setActiveParam(ACTIVEPARAM_FONT, 3);
  }

  static void setValue(const std::string &name, const std::string &data) {
    // The company key is chosen before the write, which itself names just section, value and data.
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileString(kFontMapSection, name, data);
  }

  testsupport::ScopedPlatformRoot root;
};

// Types 1 and 3 have prefixes of their own, while 0, 2 and 5 all read as TrueType. The name shown
// is the mapped font, not the Excel font, and an empty one leaves the bare prefix.
TEST(FontDisplayNameTest, PrefixByType) {
  const struct {
    int type;
    const char *name;
    const char *display;
  } cases[] = {{1, "ENGINEERING", "(DGN) ENGINEERING"}, {3, "simplex", "(SHX) simplex"},
               {2, "Arial", "(TrueType) Arial"},        {5, "Arial", "(TrueType) Arial"},
               {0, "Arial", "(TrueType) Arial"},        {1, "", "(DGN) "}};
  for (const auto &c : cases) {
    EXPECT_EQ(mapped("Arial", "Bold", c.name, 7, c.type).GetDisplayName(), c.display) << c.type;
  }
}

struct DisplayNameCase {
  const char *display;
  const char *name;
  int number;
  int type;
};

// The prefix matches in any case but needs its one space; what follows is taken as it stands, so a
// second space ends up in the name and the lookup gives -1. A recognised prefix sets name and type
// even when no number is found. The number is sought among fonts of that type, which is why "(DGN)
// Arial" gets -1.
TEST_F(FontMapRegistryTest, SetFromDisplayName) {
  const DisplayNameCase cases[] = {
      {"(DGN) ENGINEERING", "ENGINEERING", 3, 1},
      {"(dgn) ENGINEERING", "ENGINEERING", 3, 1},
      {"(SHX) simplex", "simplex", 101, 3},
      {"(truetype) Arial", "Arial", arialNumber(), 2},
      {"(TrueType) No Such Font", "No Such Font", -1, 2},
      {"(TrueType)  Arial", " Arial", -1, 2},
      {"(TrueType) arial", "arial", -1, 2},
      {"(DGN) Arial", "Arial", -1, 1},
      {"(SHX) ", "", -1, 3},
      // Unrecognised: the entry keeps what it had.
      {"(DGN)ENGINEERING", "Old", 9, 3},
      {"Arial", "Old", 9, 3},
      {"", "Old", 9, 3},
      // The token sets the active font's number alone.
      {"*Active Font*", "Old", 3, 3},
      {"*ACTIVE FONT*", "Old", 3, 3},
      {"*Active Font* ", "Old", 9, 3},
  };
  for (const DisplayNameCase &c : cases) {
    // Starting from Old, 9 and 3 shows which fields a display name changed and which it left.
    ExcelFontMap entry = mapped("Arial", "Bold", "Old", 9, 3);
    entry.SetFromDisplayName(c.display);
    EXPECT_EQ(entry.msFontName, c.name) << '"' << c.display << '"';
    EXPECT_EQ(entry.fontNumber, c.number) << '"' << c.display << '"';
    EXPECT_EQ(entry.fontType, c.type) << '"' << c.display << '"';
  }
}

TEST_F(FontMapRegistryTest, SaveEntryWritesOneValueUnderItsOwnCompanyPath) {
  // Another company key is selected on purpose: the saved value must still be found where
  // storedValue looks.
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Microsoft\\Office\\Excel\\Addins");
  ExcelFontMapArray::SaveEntry("Arial", "Bold", "(TrueType) Arial");
  const auto stored = storedValue(kFontMapSection, "Arial*Bold");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, win::REG_SZ);
  EXPECT_EQ(stored->text, "(TrueType) Arial");

  ExcelFontMapArray::SaveEntry("Arial", "Bold", "(DGN) ENGINEERING");
  EXPECT_EQ(storedValue(kFontMapSection, "Arial*Bold")->text, "(DGN) ENGINEERING");

  // An empty font, style or display name makes the save do nothing, so no half-formed value name
  // appears.
  ExcelFontMapArray::SaveEntry("Arial", "", "(TrueType) Arial");
  ExcelFontMapArray::SaveEntry("", "Bold", "(TrueType) Arial");
  ExcelFontMapArray::SaveEntry("Times", "Bold", "");
  EXPECT_FALSE(storedValue(kFontMapSection, "Arial*").has_value());
  EXPECT_FALSE(storedValue(kFontMapSection, "*Bold").has_value());
  EXPECT_FALSE(storedValue(kFontMapSection, "Times*Bold").has_value());
}

TEST_F(FontMapRegistryTest, SavedMapLoadsBackItsResolvedEntries) {
  // Stored before the map is saved and expected after it, so saving adds to the section without
  // clearing it.
  setValue("Verdana*Regular", "(SHX) txt");
  ExcelFontMapArray map;
  map.add(mapped("Arial", "Bold", "Arial", arialNumber(), 2));
  map.add(mapped("Calibri", "Bold Italic", "ENGINEERING", 3, 1));
  map.add(mapped("Times", "Italic", "simplex", 101, 3));
  map.add(mapped("Unresolved", "Regular", "", -1, 2));
  map.SaveToRegistry();
  // An unresolved entry is still written, as a prefix with no name. It does not resolve on
  // loading, so four entries come back: Verdana and three of the map's four.
  EXPECT_EQ(storedValue(kFontMapSection, "Unresolved*Regular")->text, "(TrueType) ");

  ExcelFontMapArray loaded;
  // Loading replaces the map's contents, so this entry must be gone afterwards.
  loaded.add(mapped("Stale", "Regular", "Arial", 1, 2));
  loaded.LoadFromRegistry();
  ASSERT_EQ(loaded.size(), 4u);
  // The entries come back in the order they were written, not sorted by name, and the number 100
  // is found from "txt" during the load.
  EXPECT_EQ(loaded[0], mapped("Verdana", "Regular", "txt", 100, 3));
  EXPECT_EQ(loaded[1], map[0]);
  EXPECT_EQ(loaded[2], map[1]);
  EXPECT_EQ(loaded[3], map[2]);
}

// The value name is split at its first star, so "Arial*Bold*X" gives the style "Bold*X". The
// others drop out for an empty font or style, a missing star, a font that is not found or data
// without a prefix. The active font token gives a number but no name, which does not count as
// resolved.
TEST_F(FontMapRegistryTest, LoadSkipsWhatDoesNotResolve) {
  setValue("Arial*Bold*X", "(TrueType) Arial");
  setValue("Arial*Italic", "*Active Font*");
  setValue("Arial*Regular", "(TrueType) No Such Font");
  setValue("NoStar", "(TrueType) Arial");
  setValue("*Bold", "(TrueType) Arial");
  setValue("Arial*", "(TrueType) Arial");
  setValue("Courier*Bold", "Courier New");
  // A number stored where a display name belongs is skipped, not converted.
  CRegistry::WriteProfileInt(kFontMapSection, "Times*Bold", 3);
  ExcelFontMapArray loaded;
  loaded.LoadFromRegistry();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].excelFontName, "Arial");
  EXPECT_EQ(loaded[0].styleWord, "Bold*X");
  EXPECT_EQ(loaded[0].fontNumber, arialNumber());
}

TEST_F(FontMapRegistryTest, MissingKeyLoadsAnEmptyMap) {
  ExcelFontMapArray loaded;
  loaded.add(mapped("Arial", "Bold", "Arial", 1, 2));
  loaded.LoadFromRegistry();
  EXPECT_TRUE(loaded.empty());
}

// Font and style match without regard to case, and a pair that is not in the map is not added.
TEST_F(FontMapRegistryTest, SetMappingChangesTheMatchingEntry) {
  ExcelFontMapArray map;
  map.add(mapped("Arial", "Bold", "", -1, 2));
  map.SetMapping("ARIAL", "bold", "(DGN) ENGINEERING");
  map.SetMapping("Times", "Bold", "(DGN) WORKING");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map[0], mapped("Arial", "Bold", "ENGINEERING", 3, 1));
}

// Arial has two matches in the source and the later one wins. The unresolved Times of the source
// does not replace the resolved one in the map. Courier has no match and takes the default, and
// Verdana, which has a name but number -1, ends with 100. Extra is not added, since merging keeps
// to the entries the map already has.
TEST_F(FontMapRegistryTest, MergeTakesTheSourceOrTheDefault) {
  ExcelFontMapArray source;
  source.add(mapped("Arial", "Bold", "WORKING", 1, 1));
  source.add(mapped("arial", "BOLD", "ENGINEERING", 3, 1));
  source.add(mapped("Times", "Regular", "", -1, 2));
  source.add(mapped("Extra", "Regular", "simplex", 101, 3));

  ExcelFontMapArray map;
  map.add(mapped("Arial", "Bold", "", -1, 2));
  map.add(mapped("Times", "Regular", "simplex", 101, 3));
  map.add(mapped("Courier", "Italic", "", -1, 2));
  map.add(mapped("Verdana", "Regular", "txt", -1, 3));
  map.MergeFrom(source, "(SHX) txt");

  ASSERT_EQ(map.size(), 4u);
  EXPECT_EQ(map[0], mapped("Arial", "Bold", "ENGINEERING", 3, 1));
  EXPECT_EQ(map[1], mapped("Times", "Regular", "simplex", 101, 3));
  EXPECT_EQ(map[2], mapped("Courier", "Italic", "txt", 100, 3));
  EXPECT_EQ(map[3], mapped("Verdana", "Regular", "txt", 100, 3));
}

// The token sets the number alone, so the entry gets 3 but keeps its empty name and type 2.
TEST_F(FontMapRegistryTest, MergeWithTheActiveFontDefault) {
  ExcelFontMapArray map;
  map.add(mapped("Arial", "Bold", "", -1, 2));
  map.MergeFrom(ExcelFontMapArray(), "*Active Font*");
  EXPECT_EQ(map[0], mapped("Arial", "Bold", "", 3, 2));
}

} // namespace
