#include "platform/ustation/fonts.h"

#include "platform/ustation/element.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>

namespace ustation {

namespace {

struct FaceChoice {
  std::string file;
  int score = -1;
};

struct FamilyFaces {
  FaceChoice regular, bold, italic, boldItalic;
};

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

std::map<std::string, FamilyFaces> trueTypeFamilies(FcConfig *config) {
  std::map<std::string, FamilyFaces> families;
  FcPattern *pattern = FcPatternCreate();
  FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, FC_FONTFORMAT,
                                          FC_OUTLINE, static_cast<char *>(nullptr));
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

MSFont trueTypeFont(const std::string &name, const FamilyFaces &faces) {
  MSFont font;
  font.name = name;
  font.kind = FONTKIND_TRUETYPE;
  font.regularFile = faces.regular.file;
  font.boldFile = faces.bold.file.empty() ? font.regularFile : faces.bold.file;
  font.italicFile = faces.italic.file.empty() ? font.regularFile : faces.italic.file;
  font.boldItalicFile = !faces.boldItalic.file.empty() ? faces.boldItalic.file
                        : !faces.bold.file.empty()     ? font.boldFile
                                                       : font.italicFile;
  return font;
}

std::vector<MSFont> buildFontTable() {
  std::vector<MSFont> fonts = {{0, "STANDARD", FONTKIND_USTN, {}, {}, {}, {}, {}},
                               {1, "WORKING", FONTKIND_USTN, {}, {}, {}, {}, {}},
                               {3, "ENGINEERING", FONTKIND_USTN, {}, {}, {}, {}, {}},
                               {100, "txt", FONTKIND_SHX, {}, {}, {}, {}, {}},
                               {101, "simplex", FONTKIND_SHX, {}, {}, {}, {}, {}}};
  // A configuration of our own, so that nothing of fontconfig stays behind.
  FcConfig *config = FcInitLoadConfigAndFonts();
  if (!config)
    return fonts;
  const auto families = trueTypeFamilies(config);
  std::map<std::string, MSFont> trueType;
  for (const auto &[family, faces] : families)
    trueType.emplace(family, trueTypeFont(family, faces));
  for (const auto &office : kOfficeNames) {
    auto found = families.find(office.metricCompatible);
    if (trueType.count(office.office) || found == families.end() ||
        matchedFamily(config, office.office) != office.metricCompatible)
      continue;
    MSFont alias = trueTypeFont(office.office, found->second);
    alias.substituteFamily = office.metricCompatible;
    trueType.emplace(office.office, std::move(alias));
  }
  FcConfigDestroy(config);
  std::uint32_t number = kFirstTrueTypeFontNumber;
  for (auto &[name, font] : trueType) {
    font.number = number++;
    fonts.push_back(std::move(font));
  }
  return fonts;
}

} // namespace

const std::vector<MSFont> &availableFonts() {
  static const std::vector<MSFont> fonts = buildFontTable();
  return fonts;
}

const MSFont *findFont(std::uint32_t number) {
  const auto &fonts = availableFonts();
  auto found =
      std::find_if(fonts.begin(), fonts.end(), [&](const MSFont &f) { return f.number == number; });
  return found == fonts.end() ? nullptr : &*found;
}

const MSFont *findFont(const std::string &name) {
  const auto &fonts = availableFonts();
  auto found =
      std::find_if(fonts.begin(), fonts.end(), [&](const MSFont &f) { return f.name == name; });
  return found == fonts.end() ? nullptr : &*found;
}

} // namespace ustation

int mdlFontMgr_traverseAvailableFonts(const std::function<int(const MSFont &font)> &callback) {
  int answer = 0;
  for (const auto &font : ustation::availableFonts()) {
    answer = callback(font);
    if (answer != 0)
      break;
  }
  return answer;
}

bool mdlFontMgr_isUstnFont(const MSFont &font) { return font.kind == FONTKIND_USTN; }

bool mdlFontMgr_isTrueTypeFont(const MSFont &font) { return font.kind == FONTKIND_TRUETYPE; }

bool mdlFontMgr_isShxFont(const MSFont &font) { return font.kind == FONTKIND_SHX; }

std::unique_ptr<ListModel> mdlText_getFontNameListModel(ustation::DesignModel *model) {
  if (!model)
    return nullptr;
  auto list = std::make_unique<ListModel>();
  for (const auto &font : ustation::availableFonts())
    list->rows.push_back({ListCell{font.name, static_cast<long>(font.number)}});
  return list;
}

int mdlListModel_search(const ListModel *list, const std::string &text, int startRow, int column) {
  if (!list || startRow < 0 || column < 0)
    return -1;
  for (std::size_t row = static_cast<std::size_t>(startRow); row < list->rows.size(); ++row) {
    const auto &cells = list->rows[row];
    if (static_cast<std::size_t>(column) < cells.size() &&
        cells[static_cast<std::size_t>(column)].stringValue == text)
      return static_cast<int>(row);
  }
  return -1;
}

ListCell *mdlListModel_getCellAtIndexes(ListModel *list, int row, int column) {
  if (!list || row < 0 || column < 0 || static_cast<std::size_t>(row) >= list->rows.size())
    return nullptr;
  auto &cells = list->rows[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= cells.size())
    return nullptr;
  return &cells[static_cast<std::size_t>(column)];
}

int mdlListCell_getValue(const ListCell *cell, long *value) {
  if (!cell || !value)
    return ustation::kError;
  *value = cell->value;
  return ustation::kSuccess;
}

void mdlListModel_destroy(std::unique_ptr<ListModel> &list) { list.reset(); }
