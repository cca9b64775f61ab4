#include "platform/win/fonts.h"

#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

namespace win {

namespace {

struct FaceChoice {
  std::string file;
  int score = -1;
};

struct FamilyFaces {
  FaceChoice regular, bold, italic, boldItalic;
  std::set<BYTE> charsets;
};

// A character each set needs, as a probe of a face's coverage.
struct CharsetProbe {
  BYTE charset;
  FcChar32 character;
};
constexpr std::array<CharsetProbe, 6> kCharsetProbes{{{ANSI_CHARSET, 0x00E9},
                                                      {EASTEUROPE_CHARSET, 0x0150},
                                                      {RUSSIAN_CHARSET, 0x0416},
                                                      {GREEK_CHARSET, 0x0394},
                                                      {TURKISH_CHARSET, 0x011E},
                                                      {BALTIC_CHARSET, 0x0156}}};

// How near a face is to the weight wanted (fontconfig weights: 80 regular, 200 bold).
int nearness(int weight, int wanted) { return 1000 - std::abs(weight - wanted); }

void offer(FaceChoice &choice, const std::string &file, int score) {
  if (score > choice.score || (score == choice.score && file < choice.file))
    choice = {file, score};
}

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

void addCharsets(FcPattern *font, std::set<BYTE> &charsets) {
  FcCharSet *coverage = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage) != FcResultMatch || !coverage)
    return;
  for (const CharsetProbe &probe : kCharsetProbes)
    if (FcCharSetHasChar(coverage, probe.character))
      charsets.insert(probe.charset);
}

std::map<std::string, FamilyFaces> trueTypeFamilies(FcConfig *config) {
  std::map<std::string, FamilyFaces> families;
  FcPattern *pattern = FcPatternCreate();
  FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, FC_FONTFORMAT,
                                          FC_OUTLINE, FC_CHARSET, static_cast<char *>(nullptr));
  FcFontSet *set = FcFontList(config, pattern, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern *font = set->fonts[i];
    FcBool outline = FcFalse;
    if (stringOf(font, FC_FONTFORMAT) != "TrueType" ||
        FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
      continue;
    const std::string family = stringOf(font, FC_FAMILY);
    const std::string file = stringOf(font, FC_FILE);
    if (family.empty() || file.empty())
      continue;
    const int weight = intOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const bool slanted = intOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    auto &faces = families[family];
    offer(slanted ? faces.italic : faces.regular, file, nearness(weight, FC_WEIGHT_REGULAR));
    offer(slanted ? faces.boldItalic : faces.bold, file,
          weight >= FC_WEIGHT_DEMIBOLD ? nearness(weight, FC_WEIGHT_BOLD) : -1);
    addCharsets(font, faces.charsets);
  }
  if (set)
    FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  // A family without an upright regular face uses its best face for every style.
  for (auto it = families.begin(); it != families.end();) {
    auto &faces = it->second;
    if (faces.regular.file.empty())
      faces.regular = !faces.italic.file.empty() ? faces.italic : faces.bold;
    if (faces.regular.file.empty()) {
      it = families.erase(it);
      continue;
    }
    ++it;
  }
  return families;
}

// The family fontconfig gives for a name.
std::string matchedFamily(FcConfig *config, const std::string &name) {
  FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(name.c_str()));
  if (!pattern)
    return {};
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern *match = FcFontMatch(config, pattern, &result);
  std::string family = match ? stringOf(match, FC_FAMILY) : std::string();
  if (match)
    FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

struct OfficeName {
  const char *office;
  const char *metricCompatible;
};
constexpr OfficeName kOfficeNames[] = {{"Calibri", "Carlito"},
                                       {"Arial", "Liberation Sans"},
                                       {"Times New Roman", "Liberation Serif"},
                                       {"Courier New", "Liberation Mono"}};

FontFamily familyOf(const std::string &name, const FamilyFaces &faces) {
  FontFamily family;
  family.name = name;
  family.regularFile = faces.regular.file;
  family.boldFile = faces.bold.file.empty() ? family.regularFile : faces.bold.file;
  family.italicFile = faces.italic.file.empty() ? family.regularFile : faces.italic.file;
  family.boldItalicFile = !faces.boldItalic.file.empty() ? faces.boldItalic.file
                          : !faces.bold.file.empty()     ? family.boldFile
                                                         : family.italicFile;
  family.charsets.assign(faces.charsets.begin(), faces.charsets.end());
  return family;
}

std::vector<FontFamily> findFamilies() {
  // A configuration of our own, so that nothing of fontconfig stays behind.
  FcConfig *config = FcInitLoadConfigAndFonts();
  if (!config)
    return {};
  const auto families = trueTypeFamilies(config);
  std::map<std::string, FontFamily> found;
  for (const auto &[name, faces] : families)
    found.emplace(name, familyOf(name, faces));
  for (const auto &office : kOfficeNames) {
    auto stand = families.find(office.metricCompatible);
    if (found.count(office.office) || stand == families.end() ||
        matchedFamily(config, office.office) != office.metricCompatible)
      continue;
    FontFamily alias = familyOf(office.office, stand->second);
    alias.substituteFamily = office.metricCompatible;
    found.emplace(office.office, std::move(alias));
  }
  FcConfigDestroy(config);
  std::vector<FontFamily> ordered;
  for (auto &[name, family] : found)
    ordered.push_back(std::move(family));
  return ordered;
}

std::vector<LOGFONTA> enumerationOf(const std::vector<FontFamily> &families) {
  std::vector<LOGFONTA> fonts;
  for (const FontFamily &family : families)
    for (const BYTE charset : family.charsets)
      fonts.push_back({charset, 0, family.name});
  return fonts;
}

// None: the installed families.
std::optional<std::vector<LOGFONTA>> &enumerated() {
  static PerMachine<std::optional<std::vector<LOGFONTA>>> fonts;
  return fonts.get();
}

} // namespace

const std::vector<FontFamily> &InstalledFontFamilies() {
  static const std::vector<FontFamily> families = findFamilies();
  return families;
}

int EnumFontFamiliesExA(const LOGFONTA &filter, FONTENUMPROCA proc, LPARAM lParam) {
  static const std::vector<LOGFONTA> installed = enumerationOf(InstalledFontFamilies());
  const auto &chosen = enumerated();
  const std::vector<LOGFONTA> fonts = chosen ? *chosen : installed; // a callback may replace them
  int answer = 0;
  for (const LOGFONTA &font : fonts) {
    if (filter.lfCharSet != DEFAULT_CHARSET && filter.lfCharSet != font.lfCharSet)
      continue;
    if (!filter.lfFaceName.empty() && !equalsNoCase(filter.lfFaceName, font.lfFaceName))
      continue;
    answer = proc(&font, TRUETYPE_FONTTYPE, lParam);
    if (answer == 0)
      break;
  }
  return answer;
}

void SetEnumeratedFonts(std::vector<LOGFONTA> fonts) { enumerated() = std::move(fonts); }

} // namespace win
