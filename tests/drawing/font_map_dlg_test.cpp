/*
 * Runs the font map dialog from start to end with scripted actions and compares the rows it shows,
 * the map it hands back, and what it leaves in the registry and in files. These change at
 * different moments: Update writes the registry at once, OK writes the preferences, and Esc undoes
 * nothing already written. The scripts must be queued before the dialog opens, and the controls
 * are read in a callback on OK, while they still exist.
 */
#include "src/drawing/font_map_dlg.h"

#include "platform/classlib/message_box.h"
#include "src/drawing/font_map_file.h"
#include "tests/drawing/font_map_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace drawingtest;

// The driver finds the dialog to answer by this caption, so it has to agree with the one the
// dialog shows.
constexpr char kCaption[] = "Font Map";

// Control ids of the dialog, by which the scripts press, choose and read; they have to agree with
// the dialog's own.
enum : int {
  kList = 244,
  kLoad = 245,
  kSave = 246,
  kCombo = 247,
  kUpdate = 248,
  kShowFlag = 250,
  kSameFlag = 251,
  kSameName = 265,
  kBold = 2001,
};

// Goes through the display name, so that the number and type come from the platform's fonts and an
// expected entry compares equal to one the dialog resolved.
ExcelFontMap resolved(const char *font, const char *style, const char *display) {
  ExcelFontMap entry(font, style);
  entry.SetFromDisplayName(display);
  return entry;
}

// The table's fonts: three unresolved entries.
ExcelFontMapArray tableFonts() {
  ExcelFontMapArray map;
  map.add(ExcelFontMap("Arial", "Regular"));
  map.add(ExcelFontMap("Arial", "Bold"));
  map.add(ExcelFontMap("Calibri", "Italic"));
  return map;
}

class FontMapDlgTest : public FontMapFixture {
protected:
  // Runs the dialog over the map; answers the map handed back.
  ExcelFontMapArray run(ExcelFontMapArray map, std::vector<Action> actions,
                        std::function<void(classlib::CDialog &)> onOk = {}) {
    // Queued before DoModal, which does not return until the dialog closes. Answers for the file
    // and message boxes opened from within it are queued after its own.
    driver().answerDialog(kCaption, std::move(actions));
    if (nestedAnswers)
      nestedAnswers();
    Observed<CFontMapDlg> dialog(0);
    dialog.onOk = std::move(onOk);
    dialog.m_fontMap = std::move(map);
    result = dialog.DoModal();
    // Read after the dialog has closed, so it shows what OK or Esc left in the map; the exit code
    // is kept in result.
    return dialog.m_fontMap;
  }

  int result = 0;
  // Queues the answers of the runs the dialog opens.
  std::function<void()> nestedAnswers;
};

// Arial Bold has a saved entry and keeps it; the other two have none and fall to the
// DefaultTextStyle preference. No same font has been stored, so its label names the active font.
TEST_F(FontMapDlgTest, OpensOnTheTablesFontsWithTheRegistryMerged) {
  ExcelFontMapArray::SaveEntry("Arial", "Bold", "(TrueType) Arial");
  setPreference("DefaultTextStyle", "(SHX) txt");
  Rows rows;
  std::string same;
  bool listEnabled = false;
  run(tableFonts(), {Action::enter()}, [&](classlib::CDialog &d) {
    rows = rowsOf(d, kList);
    same = textOf(d, kSameName);
    listEnabled = enabled(d, kList);
    EXPECT_EQ(textOf(d, kCombo), "(DGN) STANDARD") << "the active font";
    EXPECT_EQ(textOf(d, kBold), "ByLevel");
  });
  EXPECT_EQ(rows, (Rows{{"Arial", "Regular", "(SHX) txt"},
                        {"Arial", "Bold", "(TrueType) Arial"},
                        {"Calibri", "Italic", "(SHX) txt"}}));
  EXPECT_EQ(same, "*Active Font*");
  EXPECT_TRUE(listEnabled);
  expectNoFailures();
}

TEST_F(FontMapDlgTest, UpdateWritesEverySelectedRowAtOnce) {
  // Optional values, so that a mapping missing from the registry shows up as a failed comparison.
  std::vector<std::optional<std::string>> beforeOk;
  const ExcelFontMapArray map =
      run(tableFonts(),
          {Action::selectRows(kList, {0, 1, 2}), Action::choose(kCombo, "(SHX) txt"),
           Action::press(kUpdate), Action::enter()},
          [&](classlib::CDialog &) {
            for (const char *name : {"Arial*Regular", "Arial*Bold", "Calibri*Italic"})
              beforeOk.push_back(mapping(name));
          });
  EXPECT_EQ(beforeOk, (std::vector<std::optional<std::string>>(3, "(SHX) txt")));
  ASSERT_EQ(map.size(), 3u);
  for (const ExcelFontMap &entry : map)
    EXPECT_EQ(entry.fontNumber, 100) << entry.excelFontName;
  expectNoFailures();
}

// With the flag on, Update sets the one shared font and leaves the row mappings alone, and the
// list and Load are disabled. After OK the handed-back entries carry that font's number, 101,
// although the registry has no row for them.
TEST_F(FontMapDlgTest, UpdateWithTheSameFontFlagSetsTheSameFont) {
  std::string shown;
  const ExcelFontMapArray map =
      run(tableFonts(),
          {Action::check(kSameFlag, true), Action::choose(kCombo, "(SHX) simplex"),
           Action::press(kUpdate), Action::enter()},
          [&](classlib::CDialog &d) {
            shown = textOf(d, kSameName);
            EXPECT_FALSE(enabled(d, kList));
            EXPECT_FALSE(enabled(d, kLoad));
            EXPECT_TRUE(enabled(d, kUpdate));
          });
  EXPECT_EQ(shown, "(SHX) simplex");
  EXPECT_EQ(preference("SameTextStyle")->text, "(SHX) simplex");
  EXPECT_FALSE(mapping("Arial*Regular")) << "no row is written";
  for (const ExcelFontMap &entry : map)
    EXPECT_EQ(entry.fontNumber, 101);
  EXPECT_EQ(preference("UseSameTextStyle")->number, 1u);
}

// The entry arrives with number 1234 and comes back with -1, but its font name survives, without
// the mark that the list puts in front of it.
TEST_F(FontMapDlgTest, FontsThisMicroStationLacksAreMarkedAndStayUnresolved) {
  ExcelFontMapArray map;
  ExcelFontMap foreign("Arial", "Regular");
  foreign.SetMSFont("Helvetica Neue", 1234, kFontTypeTrueType);
  map.add(foreign);
  setPreference("SameTextStyle", "(TrueType) Helvetica Neue");
  Rows rows;
  std::string same;
  const ExcelFontMapArray back = run(map, {Action::enter()}, [&](classlib::CDialog &d) {
    rows = rowsOf(d, kList);
    same = textOf(d, kSameName);
  });
  EXPECT_EQ(rows, (Rows{{"Arial", "Regular", "*Not Found*(TrueType) Helvetica Neue"}}));
  EXPECT_EQ(same, "*Not Found*(TrueType) Helvetica Neue");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].fontNumber, -1);
  EXPECT_EQ(back[0].msFontName, "Helvetica Neue");
}

// Controls the script does not touch are written as well, here the text weight and the width
// factor. The same font is absent because it is stored by Update, which is not pressed.
TEST_F(FontMapDlgTest, OkWritesThePreferencesButNotTheSameFont) {
  run(tableFonts(), {Action::check(kShowFlag, false), Action::type(kBold, "7"), Action::enter()});
  EXPECT_EQ(result, classlib::kIdOk);
  EXPECT_EQ(preference("ShowFontMap")->number, 0u);
  EXPECT_EQ(preference("BoldLineWeight")->text, "7");
  EXPECT_EQ(preference("DefaultTextWeight")->text, "-1");
  EXPECT_EQ(preference("TextWFactor")->text, "0.9");
  EXPECT_FALSE(preference("SameTextStyle"));
}

// Row 0 is changed to txt and Update pressed, yet after Esc the map has the number it got on
// opening. The registry keeps txt, so a later opening can pick it up.
TEST_F(FontMapDlgTest, EscHandsBackTheMapAsMergedAndWritesNoPreference) {
  ExcelFontMapArray::SaveEntry("Arial", "Bold", "(TrueType) Arial");
  const ExcelFontMapArray map =
      run(tableFonts(), {Action::selectRows(kList, {0}), Action::choose(kCombo, "(SHX) txt"),
                         Action::press(kUpdate), Action::esc()});
  EXPECT_EQ(result, classlib::kIdCancel);
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map[0].fontNumber, 0) << "the default, the active font: Update edits only the rows";
  EXPECT_EQ(map[1], resolved("Arial", "Bold", "(TrueType) Arial"));
  EXPECT_EQ(mapping("Arial*Regular"), "(SHX) txt") << "yet Update wrote the registry";
  EXPECT_FALSE(preference("ShowFontMap"));
}

// Arial Bold is not in the file, so its edit stays; Calibri Italic is, so its row takes simplex.
// Tahoma Bold has no row but still reaches the registry.
TEST_F(FontMapDlgTest, LoadKeepsUpdateEditsAndWritesTheWholeFile) {
  ExcelFontMapArray file;
  file.add(resolved("Calibri", "Italic", "(SHX) simplex"));
  file.add(resolved("Tahoma", "Bold", "(SHX) txt"));
  const auto bytes = FontMapFileBytes(file);
  writeBytes("D:\\maps\\in.gfm", bytes);
  nestedAnswers = [this] { driver().answerFile("D:\\maps\\in.gfm"); };
  Rows rows;
  run(tableFonts(),
      {Action::selectRows(kList, {1}), Action::choose(kCombo, "(SHX) txt"), Action::press(kUpdate),
       Action::press(kLoad), Action::enter()},
      [&](classlib::CDialog &d) { rows = rowsOf(d, kList); });
  EXPECT_EQ(rows, (Rows{{"Arial", "Regular", "(DGN) STANDARD"},
                        {"Arial", "Bold", "(SHX) txt"},
                        {"Calibri", "Italic", "(SHX) simplex"}}));
  EXPECT_EQ(mapping("Tahoma*Bold"), "(SHX) txt") << "also fonts the table does not use";
  // The folder of the chosen file is remembered, with its closing backslash.
  EXPECT_EQ(preference("FontMapDlgInitFolder")->text, "D:\\maps\\");
  expectNoFailures();
}

// The answered name has no extension and the file appears with .gfm added. The table's entries are
// unresolved, but the rows show the active font, and that is what the file holds, byte for byte.
TEST_F(FontMapDlgTest, SaveWritesTheRows) {
  nestedAnswers = [this] { driver().answerFile("D:\\maps\\table"); };
  run(tableFonts(), {Action::press(kSave), Action::enter()});
  ExcelFontMapArray expected;
  for (const ExcelFontMap &entry : tableFonts())
    expected.add(resolved(entry.excelFontName.c_str(), entry.styleWord.c_str(), "(DGN) STANDARD"));
  const auto bytes = FontMapFileBytes(expected);
  EXPECT_EQ(contentOf("D:\\maps\\table.gfm"), std::string(bytes.begin(), bytes.end()));
  expectNoFailures();
}

TEST_F(FontMapDlgTest, ANotValidFileChangesNothing) {
  root.writeFile("D:\\maps\\bad.gfm", "not a font map");
  // The order matters: the file is chosen first, and the message box follows once its content has
  // been rejected.
  nestedAnswers = [this] {
    driver().answerFile("D:\\maps\\bad.gfm");
    driver().answerBox("This is not a valid font map file.", classlib::kIdOk);
  };
  // Leaving by Esc keeps the writes of OK out of the check, so a mapping found below could only
  // have come from Load.
  const ExcelFontMapArray map = run(tableFonts(), {Action::press(kLoad), Action::esc()});
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(logged("wndMessageBoxCaption"), std::vector<std::string>{"Quandrel Gridmarq"});
  EXPECT_FALSE(mapping("Arial*Regular"));
  expectNoFailures();
}

} // namespace
