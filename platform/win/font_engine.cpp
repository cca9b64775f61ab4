#include "platform/win/font_engine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace win {

static_assert(kRegularWeight == FC_WEIGHT_REGULAR && kDemiboldWeight == FC_WEIGHT_DEMIBOLD &&
              kBoldWeight == FC_WEIGHT_BOLD);

namespace {

// Advances kept per face before the oldest are let go; workbooks choose the sizes and texts.
constexpr std::size_t kMaxKeptAdvances = std::size_t{1} << 20;

FcConfig *configOf(void *config) { return static_cast<FcConfig *>(config); }
FT_Face faceOf(void *face) { return static_cast<FT_Face>(face); }

std::string stringOf(FcPattern *pattern, const char *object) {
  FcChar8 *value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
    return {};
  return reinterpret_cast<const char *>(value);
}

int intOf(FcPattern *pattern, const char *object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// The best match of a pattern after fontconfig's substitutions; nullptr when none.
FcPattern *bestMatch(FcConfig *config, FcPattern *pattern) {
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  return FcFontMatch(config, pattern, &result);
}

} // namespace

FontEngine &FontEngine::instance() {
  static FontEngine engine;
  return engine;
}

FontEngine::FontEngine() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0)
    library_ = library;
  // A configuration of our own, so that nothing of fontconfig's global state is touched.
  fontConfig_ = FcInitLoadConfigAndFonts();
}

FontEngine::~FontEngine() {
  faces_.clear();
  if (library_)
    FT_Done_FreeType(static_cast<FT_Library>(library_));
  if (fontConfig_)
    FcConfigDestroy(configOf(fontConfig_));
}

std::vector<InstalledFace> FontEngine::installedFaces(std::u32string_view probes) {
  std::lock_guard lock(mutex_);
  std::vector<InstalledFace> faces;
  if (!fontConfig_)
    return faces;
  FcPattern *pattern = FcPatternCreate();
  FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, FC_FONTFORMAT,
                                          FC_OUTLINE, FC_CHARSET, static_cast<char *>(nullptr));
  FcFontSet *set = FcFontList(configOf(fontConfig_), pattern, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern *font = set->fonts[i];
    FcBool outline = FcFalse;
    if (stringOf(font, FC_FONTFORMAT) != "TrueType" ||
        FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
      continue;
    InstalledFace face{stringOf(font, FC_FAMILY),
                       stringOf(font, FC_FILE),
                       intOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR),
                       intOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN,
                       {}};
    FcCharSet *coverage = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage) == FcResultMatch && coverage)
      for (char32_t probe : probes)
        if (FcCharSetHasChar(coverage, probe))
          face.covered += probe;
    if (!face.family.empty() && !face.file.empty())
      faces.push_back(std::move(face));
  }
  if (set)
    FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return faces;
}

std::string FontEngine::matchFamily(const std::string &name) {
  std::lock_guard lock(mutex_);
  if (!fontConfig_)
    return {};
  FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(name.c_str()));
  if (!pattern)
    return {};
  FcPattern *match = bestMatch(configOf(fontConfig_), pattern);
  std::string family = match ? stringOf(match, FC_FAMILY) : std::string();
  if (match)
    FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

std::string FontEngine::matchFile(const std::string &family, bool bold, bool italic) {
  std::lock_guard lock(mutex_);
  if (!fontConfig_)
    return {};
  FcPattern *pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPattern *match = bestMatch(configOf(fontConfig_), pattern);
  std::string file = match ? stringOf(match, FC_FILE) : std::string();
  if (match)
    FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

FontFace *FontEngine::face(const std::string &file) {
  std::lock_guard lock(mutex_);
  auto found = faces_.find(file);
  if (found != faces_.end())
    return found->second.get();
  FT_Face face = nullptr;
  if (!library_ || file.empty() ||
      FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &face) != 0)
    face = nullptr;
  auto &entry = faces_[file];
  if (face)
    entry = std::make_unique<FontFace>(face, mutex_);
  return entry.get();
}

FontFace::FontFace(void *face, std::mutex &engineMutex) : face_(face), mutex_(engineMutex) {
  for (auto &advance : asciiUnitAdvances_)
    advance.store(kUnknown, std::memory_order_relaxed);
}

FontFace::~FontFace() { FT_Done_Face(faceOf(face_)); }

bool FontFace::scalable() const { return faceOf(face_)->units_per_EM != 0; }

long FontFace::pixelAdvance(char32_t c, int pixels) {
  // ASCII at the size asked for last is looked up before the map.
  std::optional<long> *ascii = nullptr;
  if (c < asciiAdvances_.size()) {
    if (pixels != asciiPixels_) {
      asciiAdvances_.fill(std::nullopt);
      asciiPixels_ = pixels;
    }
    ascii = &asciiAdvances_[c];
    if (ascii->has_value())
      return **ascii;
  }
  const long advance = mappedPixelAdvance(c, pixels);
  if (ascii != nullptr)
    *ascii = advance;
  return advance;
}

long FontFace::mappedPixelAdvance(char32_t c, int pixels) {
  const std::uint64_t key = static_cast<std::uint64_t>(pixels) << 32 | c;
  if (auto found = pixelAdvances_.find(key); found != pixelAdvances_.end())
    return found->second;
  FT_Face face = faceOf(face_);
  if (pixelsSet_ != pixels) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    pixelsSet_ = pixels;
  }
  const long advance = FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT) == 0
                           ? face->glyph->advance.x
                           : 0;
  if (pixelAdvances_.size() >= kMaxKeptAdvances)
    pixelAdvances_.clear();
  pixelAdvances_.emplace(key, advance);
  return advance;
}

long FontFace::pixelAdvances(std::u32string_view text, int pixels) {
  std::lock_guard lock(mutex_);
  long total = 0;
  for (char32_t c : text)
    total += pixelAdvance(c, pixels);
  return total;
}

long FontFace::unitAdvance(char32_t c) {
  if (auto found = unitAdvances_.find(c); found != unitAdvances_.end())
    return found->second;
  FT_Face face = faceOf(face_);
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &advance) != 0)
    advance = 0;
  if (unitAdvances_.size() >= kMaxKeptAdvances)
    unitAdvances_.clear();
  unitAdvances_.emplace(c, static_cast<long>(advance));
  if (c < asciiUnitAdvances_.size())
    asciiUnitAdvances_[c].store(static_cast<long>(advance), std::memory_order_relaxed);
  return static_cast<long>(advance);
}

double FontFace::emAdvances(std::u32string_view text) {
  // Whole numbers of font units, summed exactly either way.
  const double unitsPerEm = static_cast<double>(faceOf(face_)->units_per_EM);
  long known = 0;
  bool allKnown = true;
  for (char32_t c : text) {
    const long advance = c < asciiUnitAdvances_.size()
                             ? asciiUnitAdvances_[c].load(std::memory_order_relaxed)
                             : kUnknown;
    if (advance == kUnknown) {
      allKnown = false;
      break;
    }
    known += advance;
  }
  if (allKnown)
    return static_cast<double>(known) / unitsPerEm;
  std::lock_guard lock(mutex_);
  double units = 0.0;
  for (char32_t c : text)
    units += static_cast<double>(unitAdvance(c));
  return units / unitsPerEm;
}

} // namespace win
