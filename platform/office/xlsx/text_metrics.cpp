#include "platform/office/xlsx/text_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace office {

struct TextMetrics::Face {
  FT_Face face = nullptr;
  int pixels = 0;
  ~Face() {
    if (face != nullptr)
      FT_Done_Face(face);
  }
};

namespace {

constexpr std::size_t kMaxCachedFaces = 64;

// Like GDI, the em height in whole pixels (fractions dropped).
int pixelSize(double points) { return std::max(1, static_cast<int>(points * 96.0 / 72.0)); }

std::string fontFile(FcConfig *config, const std::string &fontName, bool bold, bool italic) {
  FcPattern *pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(fontName.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern *match = FcFontMatch(config, pattern, &result);
  std::string path;
  if (match != nullptr) {
    FcChar8 *file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
      path = reinterpret_cast<const char *>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// Next code point of UTF-8 text; malformed bytes count as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t &at) {
  const unsigned char lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80)
    return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0)
    return 0xFFFD;
  char32_t value = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
      return 0xFFFD;
    value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return value;
}

} // namespace

TextMetrics &TextMetrics::instance() {
  static TextMetrics metrics;
  return metrics;
}

TextMetrics::TextMetrics() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0)
    library_ = library;
  fontConfig_ = FcInitLoadConfigAndFonts();
}

TextMetrics::~TextMetrics() {
  faces_.clear();
  if (library_ != nullptr)
    FT_Done_FreeType(static_cast<FT_Library>(library_));
  if (fontConfig_ != nullptr)
    FcConfigDestroy(static_cast<FcConfig *>(fontConfig_));
}

TextMetrics::Face *TextMetrics::face(const std::string &fontName, double points, bool bold,
                                     bool italic) {
  const int pixels = pixelSize(points);
  auto key = std::make_tuple(fontName, pixels, bold, italic);
  auto found = faces_.find(key);
  if (found != faces_.end())
    return found->second.get();
  // Font names come from workbooks: keep the cache small whatever they hold.
  if (faces_.size() >= kMaxCachedFaces)
    faces_.clear();
  auto entry = std::make_unique<Face>();
  entry->pixels = pixels;
  const std::string path = fontConfig_ != nullptr ? fontFile(static_cast<FcConfig *>(fontConfig_),
                                                             fontName, bold, italic)
                                                  : std::string();
  if (library_ != nullptr && !path.empty() &&
      FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &entry->face) == 0) {
    FT_Set_Pixel_Sizes(entry->face, 0, static_cast<FT_UInt>(pixels));
  } else {
    entry->face = nullptr;
  }
  Face *result = entry.get();
  faces_.emplace(std::move(key), std::move(entry));
  return result;
}

int TextMetrics::maxDigitWidth(const std::string &fontName, double points) {
  std::lock_guard lock(mutex_);
  Face *entry = face(fontName, points, false, false);
  if (entry->face == nullptr)
    return std::max(1, static_cast<int>(std::lround(entry->pixels * 0.5)));
  long widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit)
    if (FT_Load_Char(entry->face, static_cast<FT_ULong>(digit), FT_LOAD_DEFAULT) == 0)
      widest = std::max<long>(widest, entry->face->glyph->advance.x);
  return std::max(1, static_cast<int>((widest + 32) >> 6));
}

int TextMetrics::textWidth(std::string_view utf8, const std::string &fontName, double points,
                           bool bold, bool italic) {
  std::lock_guard lock(mutex_);
  Face *entry = face(fontName, points, bold, italic);
  if (entry->face == nullptr)
    return static_cast<int>(utf8.size()) * std::max(1, entry->pixels / 2);
  long total = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t codePoint = nextCodePoint(utf8, at);
    if (FT_Load_Char(entry->face, codePoint, FT_LOAD_DEFAULT) == 0)
      total += entry->face->glyph->advance.x;
  }
  return static_cast<int>((total + 32) >> 6);
}

} // namespace office
