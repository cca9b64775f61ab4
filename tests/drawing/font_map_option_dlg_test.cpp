/*
 * Drives the font map manager through its buttons and checks what it shows and stores. Each test
 * queues dialog actions and the answers to message boxes and file dialogs first, because DoModal
 * uses them up while it runs. Add, Remove and Load change the registry at once, whereas the
 * preferences wait for OK, so many tests leave with Esc to show which button did the writing. A
 * second manager is then opened to see what a later user would find. The file tests build on the
 * same fixture and add two stored mappings, a save and a load.
 */
#include "src/drawing/font_map_option_dlg.h"

#include "platform/classlib/message_box.h"
#include "src/drawing/font_map_file.h"
#include "src/model/font_map.h"
#include "tests/drawing/font_map_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace drawingtest;
using classlib::kIdNo;
using classlib::kIdYes;

constexpr char kCaption[] = "Font Map";
constexpr char kReplaceQuestion[] =
    "The font map already contains a same font. Would you like to replace it?";
constexpr char kRemoveQuestion[] = "Are you sure you want to remove this font?";
constexpr char kNotValid[] = "This is not a valid font map file.";

// These are the dialog's control numbers. The driver names a control by its number in failure
// messages, so 257 in an expected message is the Add button.
enum : int {
  kList = 244,
  kShowFlag = 250,
  kSameFlag = 251,
  kWindowsFont = 253,
  kStyle = 254,
  kMsFont = 255,
  kAdd = 257,
  kRemove = 258,
  kSameFont = 261,
  kSave = 262,
  kLoad = 263,
  kBold = 2001,
  kWidth = 2005,
  kRegular = 2006,
};

class OptionDlgTest : public FontMapFixture {
protected:
  // Runs the manager with these actions (Esc closes it when they leave it open).
  int run(std::vector<Action> actions, std::function<void(classlib::CDialog &)> onOk = {}) {
    driver().answerDialog(kCaption, std::move(actions));
    Observed<CFontMapOptionDlg> dialog(0);
    dialog.onOk = std::move(onOk);
    return dialog.DoModal();
  }

  // The manager's rows as they stand after opening.
  Rows rowsWhenOpened() {
    // Enter presses OK, so calling this also stores the preferences. Checks that a preference is
    // missing have to come before it.
    Rows rows;
    run({Action::enter()}, [&](classlib::CDialog &d) { rows = rowsOf(d, kList); });
    return rows;
  }

  // Builds the actions without running them, so a caller can append how the dialog is to be
  // closed.
  static std::vector<Action> add(const char *font, const char *style, const char *display) {
    return {Action::choose(kWindowsFont, font), Action::choose(kStyle, style),
            Action::type(kMsFont, display), Action::press(kAdd)};
  }

  static std::vector<Action> then(std::vector<Action> first, std::vector<Action> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  }
};

TEST_F(OptionDlgTest, OpensWithTheFontsTheMappingsAndThePreferences) {
  ExcelFontMapArray::SaveEntry("Arial", "Bold", "(TrueType) Arial");
  // This display name matches no known font, so the mapping stays in the registry but gets no row.
  ExcelFontMapArray::SaveEntry("Gone", "Regular", "(TrueType) No Such Font");
  // A negative weight is shown as ByLevel, while 3 is shown as it is.
  setPreference("BoldLineWeight", "-4");
  setPreference("DefaultTextWeight", "3");
  setPreference("TextWFactor", "1.1");
  setPreference("ShowFontMap", 0);
  // The checks sit in a callback; without this flag the test would pass if OK were never reached.
  bool seen = false;
  run({Action::enter()}, [&](classlib::CDialog &d) {
    seen = true;
    // Six enumerated faces shrink to four: the Greek Arial and the small-letter arial both fold
    // into Arial.
    EXPECT_EQ(comboItems(d, kWindowsFont),
              (std::vector<std::string>{"Arial", "Arial Black", "Calibri", "Tahoma"}))
        << "each face once, whatever its sets and case";
    EXPECT_EQ(textOf(d, kWindowsFont), "Arial");
    EXPECT_EQ(comboItems(d, kStyle),
              (std::vector<std::string>{"Regular", "Italic", "Bold", "Bold Italic"}));
    EXPECT_EQ(textOf(d, kStyle), "Regular");
    const auto msFonts = comboItems(d, kMsFont);
    EXPECT_NE(std::ranges::find(msFonts, "(TrueType) Arial"), msFonts.end());
    EXPECT_NE(std::ranges::find(msFonts, "(DGN) STANDARD"), msFonts.end());
    EXPECT_NE(std::ranges::find(msFonts, "*Active Font*"), msFonts.end());
    EXPECT_EQ(comboItems(d, kSameFont), msFonts);
    EXPECT_EQ(textOf(d, kMsFont), "(DGN) STANDARD") << "the active font";
    EXPECT_EQ(textOf(d, kSameFont), "*Active Font*");
    EXPECT_EQ(rowsOf(d, kList), (Rows{{"Arial", "Bold", "(TrueType) Arial"}}))
        << "a mapping to a missing font is not loaded";
    EXPECT_EQ(textOf(d, kBold), "ByLevel");
    EXPECT_EQ(textOf(d, kRegular), "3");
    EXPECT_EQ(textOf(d, kWidth), "1.1");
    EXPECT_TRUE(enabled(d, kAdd));
    EXPECT_FALSE(enabled(d, kSameFont));
  });
  EXPECT_TRUE(seen);
  expectNoFailures();
}

TEST_F(OptionDlgTest, AddWritesTheMappingAtOnce) {
  EXPECT_EQ(run(then(add("Tahoma", "Bold Italic", "(TrueType) Arial"), {Action::esc()})),
            classlib::kIdCancel);
  EXPECT_EQ(mapping("Tahoma*Bold Italic"), "(TrueType) Arial");
  // Has to stand before the next line, whose reopened manager is closed with OK and writes this
  // preference.
  EXPECT_FALSE(preference("ShowFontMap")) << "Cancel writes no preference";
  EXPECT_EQ(rowsWhenOpened(), (Rows{{"Tahoma", "Bold Italic", "(TrueType) Arial"}}));
  expectNoFailures();
}

TEST_F(OptionDlgTest, AddAsksBeforeReplacingAndNeverAddsASecondRow) {
  ExcelFontMapArray::SaveEntry("Arial", "Bold", "(DGN) STANDARD");
  // No comes first on purpose. It leaves the stored mapping as it was, which the Yes round then
  // replaces; in the other order the No round would find the new name already there.
  for (const int answer : {kIdNo, kIdYes}) {
    Rows rows;
    driver().answerDialog(kCaption,
                          then(add("arial", "Bold", "(TrueType) Arial"), {Action::enter()}));
    driver().answerBox(kReplaceQuestion, answer);
    Observed<CFontMapOptionDlg> dialog(0);
    dialog.onOk = [&](classlib::CDialog &d) { rows = rowsOf(d, kList); };
    dialog.DoModal();
    const char *expected = answer == kIdYes ? "(TrueType) Arial" : "(DGN) STANDARD";
    // The font was chosen as "arial", yet the row keeps the spelling "Arial", so the match ignores
    // case and replacing changes the display name alone.
    EXPECT_EQ(rows, (Rows{{"Arial", "Bold", expected}}));
    EXPECT_EQ(mapping("Arial*Bold"), expected);
  }
  expectNoFailures();
}

struct RefusedAdd {
  const char *name;
  std::vector<win::LOGFONTA> windowsFonts;
  const char *display;
  const char *message;
};

class RefusedAddTest : public OptionDlgTest, public testing::WithParamInterface<RefusedAdd> {};

TEST_P(RefusedAddTest, SaysWhyAndChangesNothing) {
  // Replaces the fixture's fonts before the dialog opens. The actions choose no font or style, so
  // Add works with what the dialog selects by itself, and an empty list means no font name.
  win::SetEnumeratedFonts(GetParam().windowsFonts);
  driver().answerDialog(
      kCaption, {Action::type(kMsFont, GetParam().display), Action::press(kAdd), Action::esc()});
  driver().answerBox(GetParam().message, classlib::kIdOk);
  CFontMapOptionDlg dialog(0);
  dialog.DoModal();
  EXPECT_EQ(boxes(), std::vector<std::string>{GetParam().message});
  EXPECT_EQ(rowsWhenOpened(), Rows{});
  expectNoFailures();
}

// A star is refused because it separates font and style in the registry value name: "Arial*Star"
// with a style would hold two. Each case has one bad field and keeps the other usable, so the
// message shows which check fired.
INSTANTIATE_TEST_SUITE_P(
    Adds, RefusedAddTest,
    testing::Values(
        RefusedAdd{"StarInName",
                   {win::EnumeratedFace(0, "Arial*Star")},
                   "(TrueType) Arial",
                   "Invalid font name."},
        RefusedAdd{"NoFontName", {}, "(TrueType) Arial", "Invalid font name."},
        RefusedAdd{"NoDisplayName", {win::EnumeratedFace(0, "Arial")}, "", "Invalid text style."}),
    [](const auto &info) { return info.param.name; });

// Add doesn't check that the typed name leads to a font. The value is stored as typed, and the
// lookup happens when a manager next loads the map.
TEST_F(OptionDlgTest, AnUnresolvableDisplayNameIsWrittenUnchanged) {
  run(then(add("Tahoma", "Regular", "Nonsense"), {Action::esc()}));
  EXPECT_EQ(mapping("Tahoma*Regular"), "Nonsense");
  EXPECT_EQ(rowsWhenOpened(), Rows{}) << "skipped when the registry map loads";
}

// An empty selection means that no row is selected before Remove is pressed; removed says whether
// the Arial mapping should be gone afterwards.
struct RemoveCase {
  const char *name;
  int answer;
  std::vector<int> selected;
  bool removed;
};

class RemoveTest : public OptionDlgTest, public testing::WithParamInterface<RemoveCase> {};

// The question appears even with no row selected, and a Yes then removes nothing. Row 0 is the
// Arial mapping. The count on reopening shows that the Tahoma mapping survives: one row after a
// removal, two otherwise.
TEST_P(RemoveTest, AsksFirstThenRemovesTheSelectedRowAndItsValue) {
  ExcelFontMapArray::SaveEntry("Arial", "Bold", "(TrueType) Arial");
  ExcelFontMapArray::SaveEntry("Tahoma", "Regular", "(DGN) STANDARD");
  std::vector<Action> actions;
  if (!GetParam().selected.empty())
    actions.push_back(Action::selectRows(kList, GetParam().selected));
  actions.push_back(Action::press(kRemove));
  actions.push_back(Action::esc());
  driver().answerDialog(kCaption, actions);
  driver().answerBox(kRemoveQuestion, GetParam().answer);
  CFontMapOptionDlg dialog(0);
  dialog.DoModal();
  EXPECT_EQ(boxes(), std::vector<std::string>{kRemoveQuestion});
  EXPECT_EQ(mapping("Arial*Bold").has_value(), !GetParam().removed);
  EXPECT_EQ(rowsWhenOpened().size(), GetParam().removed ? 1u : 2u)
      << "a removed mapping stays removed";
  expectNoFailures();
}

INSTANTIATE_TEST_SUITE_P(Removes, RemoveTest,
                         testing::Values(RemoveCase{"YesWithARow", kIdYes, {0}, true},
                                         RemoveCase{"YesWithoutARow", kIdYes, {}, false},
                                         RemoveCase{"No", kIdNo, {0}, false}),
                         [](const auto &info) { return info.param.name; });

// With the flag set, one font serves for everything, so the eight mapping controls go grey and the
// single combo becomes active. The last entry of seen belongs to that combo.
TEST_F(OptionDlgTest, TheSameFontFlagSwitchesTheControls) {
  std::vector<bool> seen;
  run({Action::check(kSameFlag, true), Action::choose(kSameFont, "(DGN) STANDARD"),
       Action::enter()},
      [&](classlib::CDialog &d) {
        for (const int id : {kWindowsFont, kStyle, kMsFont, kList, kAdd, kRemove, kLoad, kSave})
          seen.push_back(enabled(d, id));
        seen.push_back(enabled(d, kSameFont));
      });
  EXPECT_EQ(seen,
            (std::vector<bool>{false, false, false, false, false, false, false, false, true}));
  EXPECT_EQ(preference("SameTextStyle")->text, "(DGN) STANDARD");
  EXPECT_EQ(preference("UseSameTextStyle")->number, 1u);

  // Pressing a disabled button is something the driver reports as a failure, so here that report
  // is the expected result and the usual check for no failures is left out.
  run({Action::check(kSameFlag, true), Action::press(kAdd)});
  EXPECT_EQ(driver().takeFailures(), std::vector<std::string>{"Font Map: control 257 is disabled"});
}

// The first three texts are typed into the dialog, and the three stored ones are what the registry
// must hold after OK.
struct OkCase {
  const char *name;
  const char *bold;
  const char *regular;
  const char *width;
  const char *storedBold;
  const char *storedRegular;
  const char *storedWidth;
};

class OkTest : public OptionDlgTest, public testing::WithParamInterface<OkCase> {};

// Weights and the width factor are stored as text, the two flags as numbers. Opening starts
// without stored preferences, so each value read here comes from this OK.
TEST_P(OkTest, WritesThePreferencesInTheirStoredForms) {
  const auto &param = GetParam();
  EXPECT_EQ(
      run({Action::type(kBold, param.bold), Action::type(kRegular, param.regular),
           Action::type(kWidth, param.width), Action::check(kShowFlag, false), Action::enter()}),
      classlib::kIdOk);
  EXPECT_EQ(preference("BoldLineWeight")->text, param.storedBold);
  EXPECT_EQ(preference("DefaultTextWeight")->text, param.storedRegular);
  EXPECT_EQ(preference("TextWFactor")->text, param.storedWidth);
  EXPECT_EQ(preference("ShowFontMap")->type, win::REG_DWORD);
  EXPECT_EQ(preference("ShowFontMap")->number, 0u);
  EXPECT_EQ(preference("UseSameTextStyle")->number, 0u);
  EXPECT_FALSE(preference("SameTextStyle")) << "written only with the flag set";
  expectNoFailures();
}

// Weights: ByLevel in any case and negative numbers become -1, "heavy" becomes 0, "12abc" keeps
// its leading 12, and 99 is cut to the limit of 31. Factors: 1.2 is kept, while 0, 0.000001, text,
// nan and inf all fall back to 0.9.
INSTANTIATE_TEST_SUITE_P(
    Preferences, OkTest,
    testing::Values(OkCase{"ByLevelInSmallLetters", "bylevel", "5", "1.2", "-1", "5", "1.2"},
                    OkCase{"Negative", "-7", "ByLevel", "0", "-1", "-1", "0.9"},
                    OkCase{"Letters", "heavy", "12abc", "wide", "0", "12", "0.9"},
                    OkCase{"AboveTheDrawingsLimit", "99", "31", "0.000001", "31", "31", "0.9"},
                    OkCase{"NotANumberFactor", "1", "2", "nan", "1", "2", "0.9"},
                    OkCase{"InfiniteFactor", "1", "2", "inf", "1", "2", "0.9"}),
    [](const auto &info) { return info.param.name; });

// The stored name is not in the combo, so nothing is selected and OK is refused although the
// same-font flag is off. The dialog stays open, which is why a second action, Esc, is needed and
// DoModal returns Cancel.
TEST_F(OptionDlgTest, OkRefusesAnEmptySameFontCombo) {
  setPreference("SameTextStyle", "(TrueType) Gone");
  // A start value that no combo shows tells an empty combo apart from a callback that never ran.
  std::string shown = "unread";
  driver().answerDialog(kCaption, {Action::enter(), Action::esc()});
  driver().answerBox("Invalid text style.", classlib::kIdOk);
  Observed<CFontMapOptionDlg> dialog(0);
  dialog.onOk = [&](classlib::CDialog &d) { shown = textOf(d, kSameFont); };
  EXPECT_EQ(dialog.DoModal(), classlib::kIdCancel);
  EXPECT_EQ(shown, "") << "a stored name the combo lacks shows nothing";
  EXPECT_FALSE(preference("ShowFontMap"));
  expectNoFailures();
}

// Files of the manager: saved from its rows, loaded into them and the registry.
class OptionDlgFileTest : public OptionDlgTest {
protected:
  // Runs after the base fixture has set up its root, so both mappings are in the registry before a
  // test opens a manager.
  OptionDlgFileTest() {
    ExcelFontMapArray::SaveEntry("Arial", "Bold", "(TrueType) Arial");
    ExcelFontMapArray::SaveEntry("Tahoma", "Regular", "(DGN) STANDARD");
  }

  // Leaves with Esc, so whatever is on disk or in the registry afterwards comes from the Save
  // button and not from OK.
  void save(const std::string &answer) {
    driver().answerDialog(kCaption, {Action::press(kSave), Action::esc()});
    driver().answerFile(answer);
    CFontMapOptionDlg dialog(0);
    dialog.DoModal();
  }
  // Closes with Esc for the same reason. A message box raised by the load needs no queued answer
  // here; tests read its text from the log.
  void load(const std::string &answer) {
    driver().answerDialog(kCaption, {Action::press(kLoad), Action::esc()});
    driver().answerFile(answer);
    CFontMapOptionDlg dialog(0);
    dialog.DoModal();
  }

  // Takes font, style and display name for each entry and resolves the name as the program does,
  // so the bytes carry the font numbers valid here.
  static std::vector<std::uint8_t> fileOf(std::vector<std::array<const char *, 3>> entries) {
    ExcelFontMapArray map;
    for (const auto &[font, style, display] : entries) {
      ExcelFontMap entry(font, style);
      entry.SetFromDisplayName(display);
      map.add(entry);
    }
    return FontMapFileBytes(map);
  }
};

TEST_F(OptionDlgFileTest, SavesTheRowsAndRemembersTheFolder) {
  save("D:\\maps\\fonts");
  // The manager fills its rows from the registry, so a map loaded from there has the same entries
  // in the same order as the saved file.
  ExcelFontMapArray rows;
  rows.LoadFromRegistry();
  const auto expected = FontMapFileBytes(rows);
  EXPECT_EQ(contentOf("D:\\maps\\fonts.gfm"), std::string(expected.begin(), expected.end()));
  // The folder is kept with its closing backslash. The bare name "other" below lands in the same
  // folder, which shows that the stored value is used.
  EXPECT_EQ(preference("FontMapDlgInitFolder")->text, "D:\\maps\\");
  EXPECT_EQ(logged("fileDialog")[0],
            "Save As: Font Map Files (*.gfm)|*.gfm|All Files (*.*)|*.*||, name Untitled");
  save("other");
  EXPECT_TRUE(std::filesystem::exists(root.hostPath("D:\\maps\\other.gfm")))
      << "the next dialog starts in the folder";
  expectNoFailures();
}

// Deleting the section removes the mappings the fixture stored, so the list is empty. Save then
// returns before it opens a file dialog, and no file answer is queued.
TEST_F(OptionDlgFileTest, SavingNothingAsksNothing) {
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  CRegistry::DeleteSection("Gridmarq\\FontMap");
  driver().answerDialog(kCaption, {Action::press(kSave), Action::esc()});
  CFontMapOptionDlg dialog(0);
  dialog.DoModal();
  EXPECT_TRUE(logged("fileDialog").empty());
  expectNoFailures();
}

// Two presses of Save, two ways to back out: the first picks the existing file and declines to
// replace it, the second cancels the file dialog. The old content must survive both.
TEST_F(OptionDlgFileTest, OverwriteNoAndCancelWriteNothing) {
  root.writeFile("D:\\maps\\fonts.gfm", "old");
  driver().answerDialog(kCaption, {Action::press(kSave), Action::press(kSave), Action::esc()});
  driver().answerFile("D:\\maps\\fonts.gfm");
  driver().answerBox("fonts.gfm already exists.\nDo you want to replace it?", kIdNo);
  driver().cancelFile();
  CFontMapOptionDlg dialog(0);
  dialog.DoModal();
  EXPECT_EQ(contentOf("D:\\maps\\fonts.gfm"), "old");
  expectNoFailures();
}

// Two saves fail for different reasons. The first path runs through a plain file as if it were a
// folder, so it can't be found. The second names a folder, which can't be replaced by a file even
// after Yes. The log isn't cleared in between, so boxes lists the messages of both runs, and no
// temporary file may remain next to the target.
TEST_F(OptionDlgFileTest, AFailedSaveReportsAndLeavesTheFileWhole) {
  root.writeFile("D:\\maps\\plain", "a file, not a folder");
  std::filesystem::create_directories(root.hostPath("D:\\maps\\taken.gfm"));
  save("D:\\maps\\plain\\fonts.gfm");
  driver().answerDialog(kCaption, {Action::press(kSave), Action::esc()});
  driver().answerFile("D:\\maps\\taken.gfm");
  driver().answerBox("taken.gfm already exists.\nDo you want to replace it?", kIdYes);
  CFontMapOptionDlg dialog(0);
  dialog.DoModal();
  EXPECT_EQ(boxes(),
            (std::vector<std::string>{"The file D:\\maps\\plain\\fonts.gfm was not found.",
                                      "taken.gfm already exists.\nDo you want to replace it?",
                                      "Access to the file D:\\maps\\taken.gfm was denied."}));
  EXPECT_TRUE(std::filesystem::is_directory(root.hostPath("D:\\maps\\taken.gfm")));
  EXPECT_FALSE(std::filesystem::exists(root.hostPath("D:\\maps\\taken.gfm.tmp")));
}

// The rows and the registry end up different. The rows become exactly the file's two entries, in
// file order. The registry is merged: Calibri is added, Arial is overwritten and Tahoma stays, so
// a reopened manager shows three rows.
TEST_F(OptionDlgFileTest, LoadingReplacesTheRowsAndWritesEveryEntry) {
  writeBytes("D:\\maps\\in.gfm",
             fileOf({{"Calibri", "Italic", "(TrueType) Arial"}, {"Arial", "Bold", "(SHX) txt"}}));
  Rows rows;
  driver().answerDialog(kCaption, {Action::press(kLoad), Action::enter()});
  // Given without an extension, the name is completed to in.gfm.
  driver().answerFile("D:\\maps\\in");
  Observed<CFontMapOptionDlg> dialog(0);
  dialog.onOk = [&](classlib::CDialog &d) { rows = rowsOf(d, kList); };
  dialog.DoModal();
  EXPECT_EQ(rows, (Rows{{"Calibri", "Italic", "(TrueType) Arial"}, {"Arial", "Bold", "(SHX) txt"}}))
      << "rows of fonts the file lacks are dropped";
  EXPECT_EQ(mapping("Calibri*Italic"), "(TrueType) Arial");
  EXPECT_EQ(mapping("Arial*Bold"), "(SHX) txt");
  EXPECT_EQ(mapping("Tahoma*Regular"), "(DGN) STANDARD") << "other values stay";
  EXPECT_EQ(rowsWhenOpened().size(), 3u);
  EXPECT_EQ(preference("FontMapDlgInitFolder")->text, "D:\\maps\\");
  expectNoFailures();
}

// A font number has a meaning only where the file was written. The registry keeps the display
// name, and the number is looked up again from it, so 77777 from the file must not appear after
// loading.
TEST_F(OptionDlgFileTest, FontNumbersOfAFileAreNotTrusted) {
  ExcelFontMap foreign("Calibri", "Regular");
  foreign.SetMSFont("Arial", 77777, kFontTypeTrueType);
  ExcelFontMapArray map;
  map.add(foreign);
  writeBytes("D:\\maps\\in.gfm", FontMapFileBytes(map));
  load("D:\\maps\\in.gfm");
  ExcelFontMapArray stored;
  stored.LoadFromRegistry();
  ExcelFontMap expected("Calibri", "Regular");
  expected.SetFromDisplayName("(TrueType) Arial");
  // Stops the test if the entry is missing, because a negative index cast to size_t would reach
  // far outside the array on the next line.
  ASSERT_EQ(stored.Find("Calibri", "Regular") >= 0, true);
  EXPECT_EQ(stored[static_cast<std::size_t>(stored.Find("Calibri", "Regular"))].fontNumber,
            expected.fontNumber);
}

// Pairs a way to create the damaged file with the exact text of the box that Load must show. Doing
// nothing in make stands for a missing file.
struct BadFile {
  const char *name;
  std::function<void(const testsupport::ScopedPlatformRoot &)> make; // D:\maps\bad.gfm, or nothing
  std::string box;
};

class BadFileTest : public OptionDlgFileTest, public testing::WithParamInterface<BadFile> {};

// Every failed load must leave rows and registry alone, but the chosen folder is still remembered,
// so it is stored regardless of how the reading ends.
TEST_P(BadFileTest, ChangesNothingButTheFolder) {
  GetParam().make(root);
  const Rows before = rowsWhenOpened();
  // Drops what opening the manager for the comparison logged, so boxes holds the messages of the
  // load alone.
  win::ObservableLog::instance().clear();
  Rows rows;
  driver().answerDialog(kCaption, {Action::press(kLoad), Action::enter()});
  driver().answerFile("D:\\maps\\bad.gfm");
  Observed<CFontMapOptionDlg> dialog(0);
  dialog.onOk = [&](classlib::CDialog &d) { rows = rowsOf(d, kList); };
  dialog.DoModal();
  EXPECT_EQ(boxes(), std::vector<std::string>{GetParam().box});
  EXPECT_EQ(rows, before);
  EXPECT_EQ(rowsWhenOpened(), before) << "the registry is as it was";
  EXPECT_EQ(preference("FontMapDlgInitFolder")->text, "D:\\maps\\");
  expectNoFailures();
}

// Calibri Bold is not among the fixture's mappings, so its presence in the registry proves that a
// load wrote it. The entry's texts start after byte 32, so the version at 21 and the count at 29
// keep the offsets of the reader's tests.
std::vector<std::uint8_t> validFile() {
  ExcelFontMapArray map;
  ExcelFontMap entry("Calibri", "Bold");
  entry.SetFromDisplayName("(TrueType) Arial");
  map.add(entry);
  return FontMapFileBytes(map);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    testing::Values(
        BadFile{"VersionTwo",
                [](const testsupport::ScopedPlatformRoot &r) {
                  auto bytes = validFile();
                  bytes[21] = 2;
                  r.writeFile("D:\\maps\\bad.gfm", std::string(bytes.begin(), bytes.end()));
                },
                kNotValid},
        BadFile{"NotAFontMap",
                [](const testsupport::ScopedPlatformRoot &r) {
                  // The first byte is read as a length: 'h' is 104, but four bytes follow, so no
                  // header can be read.
                  r.writeFile("D:\\maps\\bad.gfm", "hello");
                },
                kNotValid},
        BadFile{"CountPastTheData",
                [](const testsupport::ScopedPlatformRoot &r) {
                  auto bytes = validFile();
                  // Claims nine entries where one is present. This is reported as a bad format,
                  // unlike a file that simply ends too early.
                  bytes[29] = 9;
                  r.writeFile("D:\\maps\\bad.gfm", std::string(bytes.begin(), bytes.end()));
                },
                "D:\\maps\\bad.gfm: The archive is in a bad format."},
        BadFile{"Cut",
                [](const testsupport::ScopedPlatformRoot &r) {
                  auto bytes = validFile();
                  // Removes the last byte of the final four-byte number, so the header, version
                  // and count are still right and the data runs out in the last field.
                  bytes.pop_back();
                  r.writeFile("D:\\maps\\bad.gfm", std::string(bytes.begin(), bytes.end()));
                },
                "D:\\maps\\bad.gfm: Unexpected end of the archive."},
        BadFile{"TooLarge",
                [](const testsupport::ScopedPlatformRoot &r) {
                  auto bytes = validFile();
                  // Pads a valid file with zeros to one byte over the limit. Bytes after the map
                  // are otherwise ignored, so it is the size alone that gets it refused.
                  bytes.resize(kMaxFontMapFileBytes + 1);
                  r.writeFile("D:\\maps\\bad.gfm", std::string(bytes.begin(), bytes.end()));
                },
                "D:\\maps\\bad.gfm: The archive is in a bad format."},
        BadFile{"Missing", [](const testsupport::ScopedPlatformRoot &) {},
                "The file D:\\maps\\bad.gfm was not found."},
        BadFile{"AFolder",
                [](const testsupport::ScopedPlatformRoot &r) {
                  // Puts a folder under the file's name, so the path exists but can't be opened
                  // for reading.
                  std::filesystem::create_directories(r.hostPath("D:\\maps\\bad.gfm"));
                },
                "Access to the file D:\\maps\\bad.gfm was denied."}),
    [](const auto &info) { return info.param.name; });

TEST_F(OptionDlgFileTest, AFileCutAtAnyByteChangesNothing) {
  const auto whole = validFile();
  const Rows before = rowsWhenOpened();
  // Starts at 0, an empty file. Lengths below 25 fail as not being a font map and longer ones as
  // damaged archives, but each must give exactly one box. An entry written before the cut was
  // noticed would show up as a Calibri value.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    writeBytes("D:\\maps\\cut.gfm", {whole.begin(), whole.begin() + static_cast<long>(size)});
    // Cleared in every round, since the count of one box applies to a single load.
    win::ObservableLog::instance().clear();
    load("D:\\maps\\cut.gfm");
    EXPECT_EQ(boxes().size(), 1u) << size;
    EXPECT_FALSE(mapping("Calibri*Bold")) << size;
  }
  EXPECT_EQ(rowsWhenOpened(), before);
  expectNoFailures();
}

TEST_F(OptionDlgFileTest, SmallLettersAndVersionZeroLoad) {
  auto bytes = validFile();
  const std::string small = "gridmarq ms font map";
  // Overwrites bytes 1 to 20 and leaves the length in byte 0, which fits because both spellings
  // have 20 letters.
  std::copy(small.begin(), small.end(), bytes.begin() + 1);
  bytes[21] = 0;
  writeBytes("D:\\maps\\old.gfm", bytes);
  load("D:\\maps\\old.gfm");
  EXPECT_EQ(mapping("Calibri*Bold"), "(TrueType) Arial");
  EXPECT_TRUE(boxes().empty());
}

} // namespace
