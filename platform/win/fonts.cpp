/*
 * Turns the faces that the font engine lists into families with one file for each of four styles,
 * then adds Office names as aliases of metric-compatible families. trueTypeFamilies ranks the
 * faces by weight and gathers character sets, familyOf fills in missing styles, and findFamilies
 * joins the aliases in name order. That result is built once per process, and the enumeration
 * walks a flat list made from it unless SetEnumeratedFonts has put another in its place.
 */
#include "platform/win/fonts.h"

#include "platform/win/font_engine.h"

#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

namespace win {

namespace {

// The best face offered so far; a score of -1 with no file means that none was taken.
struct FaceChoice {
  std::string file;
  int score = -1;
};

struct FamilyFaces {
  FaceChoice regular, bold, italic, boldItalic;
  // Joined over all faces of the family and kept in ascending order, which is also the order of
  // its enumeration.
  std::set<BYTE> charsets;
};

// A character each set needs, as a probe of a face's coverage.
struct CharsetProbe {
  BYTE charset;
  char32_t character;
};
constexpr std::array<CharsetProbe, 6> kCharsetProbes{{{ANSI_CHARSET, 0x00E9},
                                                      {EASTEUROPE_CHARSET, 0x0150},
                                                      {RUSSIAN_CHARSET, 0x0416},
                                                      {GREEK_CHARSET, 0x0394},
                                                      {TURKISH_CHARSET, 0x011E},
                                                      {BALTIC_CHARSET, 0x0156}}};

// How near a face is to the weight wanted.
int nearness(int weight, int wanted) { return 1000 - std::abs(weight - wanted); }

// Equal scores go to the file name that sorts first, so the pick does not hang on the order of
// fontconfig's list. An offer of -1 never wins against an empty choice, since no name sorts before
// the empty one.
void offer(FaceChoice &choice, const std::string &file, int score) {
  if (score > choice.score || (score == choice.score && file < choice.file))
    choice = {file, score};
}

std::map<std::string, FamilyFaces> trueTypeFamilies(FontEngine &engine) {
  std::u32string probes;
  for (const CharsetProbe &probe : kCharsetProbes)
    probes += probe.character;
  std::map<std::string, FamilyFaces> families;
  for (const InstalledFace &face : engine.installedFaces(probes)) {
    auto &faces = families[face.family];
    // Upright bold faces compete for regular too: weight 200 scores 1000 - 120 = 880, so it loses
    // to a face of weight 80 (1000) but serves when it is alone.
    offer(face.slanted ? faces.italic : faces.regular, face.file,
          nearness(face.weight, kRegularWeight));
    // Faces lighter than demibold are offered at -1 and so never become a bold file. A demibold of
    // 180 scores 980 and gives way to a bold of 200.
    offer(face.slanted ? faces.boldItalic : faces.bold, face.file,
          face.weight >= kDemiboldWeight ? nearness(face.weight, kBoldWeight) : -1);
    for (const CharsetProbe &probe : kCharsetProbes)
      if (face.covered.find(probe.character) != std::u32string::npos)
        faces.charsets.insert(probe.charset);
  }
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
  // Weight goes before slant: the bold file if there is one, else the italic file, which may
  // itself be the regular one.
  family.boldItalicFile = !faces.boldItalic.file.empty() ? faces.boldItalic.file
                          : !faces.bold.file.empty()     ? family.boldFile
                                                         : family.italicFile;
  family.charsets.assign(faces.charsets.begin(), faces.charsets.end());
  return family;
}

std::vector<FontFamily> findFamilies() {
  FontEngine &engine = FontEngine::instance();
  const auto families = trueTypeFamilies(engine);
  std::map<std::string, FontFamily> found;
  for (const auto &[name, faces] : families)
    found.emplace(name, familyOf(name, faces));
  for (const auto &office : kOfficeNames) {
    auto stand = families.find(office.metricCompatible);
    if (found.count(office.office) || stand == families.end() ||
        engine.matchFamily(office.office) != office.metricCompatible)
      continue;
    FontFamily alias = familyOf(office.office, stand->second);
    alias.substituteFamily = office.metricCompatible;
    found.emplace(office.office, std::move(alias));
  }
  std::vector<FontFamily> ordered;
  for (auto &[name, family] : found)
    ordered.push_back(std::move(family));
  return ordered;
}

// A family that covers none of the probe characters has no character set and so yields no entry.
std::vector<LOGFONTA> enumerationOf(const std::vector<FontFamily> &families) {
  std::vector<LOGFONTA> fonts;
  for (const FontFamily &family : families)
    for (const BYTE charset : family.charsets)
      fonts.push_back(EnumeratedFace(charset, family.name));
  return fonts;
}

// None: the installed families.
std::optional<std::vector<LOGFONTA>> &enumerated() {
  // An empty list that was set differs from none: the enumeration then has nothing to walk.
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
  // Stays 0 when no font passes the filter, the same answer as after a callback that stopped the
  // walk.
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
