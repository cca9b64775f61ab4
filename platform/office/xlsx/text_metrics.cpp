#include "platform/office/xlsx/text_metrics.h"

#include "platform/win/font_engine.h"
#include "platform/win/text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace office {
namespace {

constexpr std::size_t kMaxCachedFaces = 64;

// Like GDI, the em height in whole pixels (fractions dropped).
int pixelSize(double points) { return std::max(1, static_cast<int>(points * 96.0 / 72.0)); }

} // namespace

TextMetrics &TextMetrics::instance() {
  static TextMetrics metrics;
  return metrics;
}

win::FontFace *TextMetrics::face(const std::string &fontName, bool bold, bool italic) {
  std::lock_guard lock(mutex_);
  // Cell after cell mostly asks for the face it asked for last.
  const auto key = std::forward_as_tuple(fontName, bold, italic);
  if (last_ != faces_.end() && last_->first == key)
    return last_->second;
  if (auto found = faces_.find(key); found != faces_.end()) {
    last_ = found;
    return found->second;
  }
  // Font names come from workbooks: keep the cache small whatever they hold.
  if (faces_.size() >= kMaxCachedFaces) {
    faces_.clear();
    last_ = faces_.end();
  }
  win::FontEngine &engine = win::FontEngine::instance();
  win::FontFace *face = engine.face(engine.matchFile(fontName, bold, italic));
  last_ = faces_.emplace(std::make_tuple(fontName, bold, italic), face).first;
  return face;
}

int TextMetrics::maxDigitWidth(const std::string &fontName, double points) {
  const int pixels = pixelSize(points);
  win::FontFace *found = face(fontName, false, false);
  if (!found)
    return std::max(1, static_cast<int>(std::lround(pixels * 0.5)));
  long widest = 0;
  for (char32_t digit = U'0'; digit <= U'9'; ++digit)
    widest = std::max(widest, found->pixelAdvances(std::u32string_view(&digit, 1), pixels));
  return std::max(1, static_cast<int>((widest + 32) >> 6));
}

int TextMetrics::textWidth(std::string_view utf8, const std::string &fontName, double points,
                           bool bold, bool italic) {
  const int pixels = pixelSize(points);
  win::FontFace *found = face(fontName, bold, italic);
  if (!found)
    return static_cast<int>(utf8.size()) * std::max(1, pixels / 2);
  const auto width = [&](std::u32string_view text) {
    return static_cast<int>((found->pixelAdvances(text, pixels) + 32) >> 6);
  };
  // A cell's short ASCII text is its own code points: no conversion.
  constexpr std::size_t kShortText = 64;
  if (utf8.size() <= kShortText &&
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) {
    std::array<char32_t, kShortText> units;
    std::copy(utf8.begin(), utf8.end(), units.begin());
    return width({units.data(), utf8.size()});
  }
  return width(win::codePoints(utf8));
}

} // namespace office
