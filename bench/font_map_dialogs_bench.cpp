/*
 * Times two dialogs against 1,000 installed fonts and 1,000 map entries: the font map manager
 * loading a file, and a table's own font map dialog opening. Each dialog is worked by the shared
 * DialogDriver instead of a user. Its answers have to be queued before DoModal, which does not
 * return until the dialog has closed. Fonts, file and map are prepared once, before the loops.
 */
#include <benchmark/benchmark.h>

#include "platform/classlib/dialog_driver.h"
#include "platform/ustation/fonts.h"
#include "platform/win/fonts.h"
#include "src/drawing/font_map_dlg.h"
#include "src/drawing/font_map_file.h"
#include "src/drawing/font_map_option_dlg.h"
#include "tests/support/scoped_platform_root.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using classlib::DialogAction;

constexpr int kEntries = 1000;

std::string fontName(int i) { return "Font " + std::to_string(i); }

// A machine with 1,000 TrueType fonts in MicroStation and in Windows.
void installFonts() {
  std::vector<MSFont> fonts;
  std::vector<win::LOGFONTA> faces;
  for (int i = 0; i < kEntries; ++i) {
    MSFont font;
    // Numbers run on from the first TrueType number, so no two fonts share one.
    font.number = kFirstTrueTypeFontNumber + static_cast<std::uint32_t>(i);
    font.name = fontName(i);
    font.kind = FONTKIND_TRUETYPE;
    fonts.push_back(font);
    // The same name goes into both lists, so each font is known to MicroStation and to Windows
    // alike.
    faces.push_back(win::EnumeratedFace(win::ANSI_CHARSET, fontName(i)));
  }
  ustation::setAvailableFonts(std::move(fonts));
  win::SetEnumeratedFonts(std::move(faces));
}

ExcelFontMapArray thousandEntries() {
  ExcelFontMapArray map;
  for (int i = 0; i < kEntries; ++i) {
    ExcelFontMap entry("Excel " + std::to_string(i), "Regular");
    // Entries name the fonts in reverse order: entry 0 gets Font 999 and entry 999 gets Font 0. No
    // entry has the same position as its font.
    entry.SetFromDisplayName("(TrueType) " + fontName(kEntries - 1 - i));
    map.add(entry);
  }
  return map;
}

// The manager opened, a 1,000-entry file loaded (every entry to the registry), closed.
void BM_ManagerLoadsAFile(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  installFonts();
  const auto bytes = FontMapFileBytes(thousandEntries());
  root.writeFile("Z:" + (root.folder() / "fonts.gfm").string(),
                 std::string(bytes.begin(), bytes.end()));
  const std::string path = "Z:" + (root.folder() / "fonts.gfm").string();
  for (auto _ : state) {
    auto &driver = classlib::DialogDriver::instance();
    // The escape comes last, to close the dialog and let DoModal return.
    driver.answerDialog("Font Map", {DialogAction::press(263), DialogAction::esc()});
    driver.answerFile(path);
    CFontMapOptionDlg dialog(0);
    dialog.DoModal();
    // Failures collected by the driver mark the benchmark as failed, with the first one as the
    // message, so that an incomplete load does not pass as a valid time.
    if (!driver.failures().empty())
      state.SkipWithError(driver.failures().front().c_str());
  }
  state.counters["entries/s"] =
      benchmark::Counter(static_cast<double>(kEntries) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// The table's font map dialog opened over 1,000 fonts and a 1,000-entry map, and closed.
void BM_FontMapDlgOpens(benchmark::State &state) {
  testsupport::ScopedPlatformRoot root;
  installFonts();
  const ExcelFontMapArray map = thousandEntries();
  // Saved once, before the loop, so writing the registry here is not timed.
  map.SaveToRegistry();
  for (auto _ : state) {
    classlib::DialogDriver::instance().answerDialog("Font Map", {DialogAction::esc()});
    CFontMapDlg dialog(0);
    // Constructing the dialog and copying the 1,000 entries into it are part of the measured time.
    dialog.m_fontMap = map;
    dialog.DoModal();
  }
  state.counters["entries/s"] =
      benchmark::Counter(static_cast<double>(kEntries) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ManagerLoadsAFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontMapDlgOpens)->Unit(benchmark::kMillisecond);

} // namespace
