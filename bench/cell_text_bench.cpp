/*
 * Times SplitCellText on one paragraph, over each combination of two lengths, two kinds of text
 * and two fonts. The cell, the size and the font parameters are built once, and only the split is
 * repeated. It reports the number of lines and the time per character; comparing the latter at 400
 * and 4,000 characters shows whether the cost grows faster than the text.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ustation/fonts.h"
#include "src/drawing/cell_text.h"
#include "src/model/cell.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "tests/support/scoped_platform_root.h"

namespace {

enum Font { kTrueType, kDgn }; // Arial (as Liberation Sans) or STANDARD
enum Paragraph { kWords, kUnbrokenRun };

// Words of three to nine letters between single spaces, or one run of letters.
std::u16string paragraphOf(int characters, Paragraph kind) {
  std::u16string text;
  int word = 0;
  while (static_cast<int>(text.size()) < characters) {
    // The word number sets both the length and the first letter: word 0 is abc, word 1 is bcde,
    // and word 7 has three letters again.
    const int length = 3 + word % 7;
    for (int i = 0; i < length && static_cast<int>(text.size()) < characters; ++i)
      text += static_cast<char16_t>(u'a' + (word + i) % 26);
    // The space counts towards the length and is added only while there is room, so the text has
    // exactly the number of characters asked for.
    if (kind == kWords && static_cast<int>(text.size()) < characters)
      text += u' ';
    ++word;
  }
  return text;
}

// Word wrap of one paragraph in a cell 100 points wide at size 10.
void BM_SplitCellText(benchmark::State &state) {
  const int characters = static_cast<int>(state.range(0));
  const auto kind = static_cast<Paragraph>(state.range(1));
  const auto font = static_cast<Font>(state.range(2));
  testsupport::ScopedPlatformRoot root;
  GridmarqSetup options;
  CurrentSetup = &options;
  CGmCell cell;
  cell.SetText(paragraphOf(characters, kind));
  cell.SetMergeWidth(100);
  cell.SetMergeHeight(15);
  cell.SetWrapText(1);
  const TextSizeParam size{1, 10 * options.TextWFactor, 10};
  TextParam params;
  if (font == kTrueType) {
    const MSFont *arial = ustation::findFont(std::string("Arial"));
    if (!arial) {
      state.SkipWithError("no TrueType font for Arial");
      return;
    }
    // The kDgn case leaves params as constructed.
    params.font = static_cast<int>(arial->number);
  }
  std::size_t lines = 0;
  for (auto _ : state) {
    const std::vector<std::u16string> split = SplitCellText(cell, size, params, false);
    lines = split.size();
    benchmark::DoNotOptimize(split.data());
  }
  CurrentSetup = nullptr;
  state.counters["lines"] = static_cast<double>(lines);
  // Rate and invert together give seconds per character: 400 characters in 2 microseconds read as
  // 5 nanoseconds.
  state.counters["per char"] =
      benchmark::Counter(static_cast<double>(characters) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SplitCellText)
    ->ArgNames({"chars", "run", "dgn"})
    ->ArgsProduct({{400, 4000}, {kWords, kUnbrokenRun}, {kTrueType, kDgn}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
