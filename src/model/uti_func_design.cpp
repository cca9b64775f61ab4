#include "src/model/base64.h"
#include "src/model/font_map.h"
#include "src/model/uti_func.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/session.h"
#include "platform/win/text.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr std::size_t kMaxLevelNameUnits = 259;
constexpr std::size_t kLengthLinkageChars = 260;
constexpr int kStopTraversal = 32768;

int fontTypeOf(const MSFont &font) {
  int type = kFontTypeTrueType;
  if (mdlFontMgr_isTrueTypeFont(font))
    type = kFontTypeTrueType;
  if (mdlFontMgr_isShxFont(font))
    type = kFontTypeShx;
  if (mdlFontMgr_isUstnFont(font))
    type = kFontTypeDgn;
  return type;
}

} // namespace

int CUtiFunc::GetOrCreateLevel(std::uint32_t &levelId, const std::string &levelName) {
  const std::u16string name = win::mbstowcs(levelName, kMaxLevelNameUnits);
  DgnModelRef *model = mdlModelRef_getActive();
  LevelId found = 0;
  if (mdlLevel_getIdFromName(&found, model, static_cast<LevelId>(-1), name) == ustation::kSuccess ||
      mdlLevel_getIdFromName(&found, mdlLevelLibrary_getModelRefEx(model), static_cast<LevelId>(-1),
                             name) == ustation::kSuccess ||
      mdlLevel_create(&found, model, name, -1) == ustation::kSuccess ||
      mdlParams_getActive(&found, ACTIVEPARAM_LEVEL) == ustation::kSuccess)
    levelId = found;
  return 1;
}

void CUtiFunc::GetActiveFontInfo(ExcelFontMap &entry) {
  std::uint32_t active = 0;
  const int number = mdlParams_getActive(&active, ACTIVEPARAM_FONT) == ustation::kSuccess
                         ? static_cast<int>(active)
                         : -1;
  std::string name;
  int type = kFontTypeTrueType;
  GetFontNameAndType(number, name, type);
  entry.SetMSFont(name, number, type);
}

void CUtiFunc::CollectAvailableFonts(ExcelFontMapArray &fontMap) {
  mdlFontMgr_traverseAvailableFonts([&](const MSFont &font) {
    int type = 0;
    if (mdlFontMgr_isUstnFont(font))
      type = kFontTypeDgn;
    else if (mdlFontMgr_isTrueTypeFont(font) && mdlCapability_isEnabled(CAPABILITY_TRUETYPE_FONTS))
      type = kFontTypeTrueType;
    else if (mdlFontMgr_isShxFont(font) && mdlCapability_isEnabled(CAPABILITY_SHX_FONTS))
      type = kFontTypeShx;
    if (type != 0) {
      ExcelFontMap entry;
      entry.SetMSFont(font.name, static_cast<int>(font.number), type);
      fontMap.add(std::move(entry));
    }
    return 0;
  });
}

int CUtiFunc::FindFontNumber(const std::string &msFontName, int fontType) {
  int number = -1;
  mdlFontMgr_traverseAvailableFonts([&](const MSFont &font) {
    if (font.name != msFontName)
      return 0;
    const bool sameKind = (fontType == kFontTypeDgn && mdlFontMgr_isUstnFont(font)) ||
                          (fontType == kFontTypeTrueType && mdlFontMgr_isTrueTypeFont(font)) ||
                          (fontType == kFontTypeShx && mdlFontMgr_isShxFont(font));
    if (sameKind)
      number = static_cast<int>(font.number);
    return kStopTraversal;
  });
  return number;
}

int CUtiFunc::GetFontNameAndType(int fontNumber, std::string &name, int &type) {
  bool found = false;
  type = kFontTypeTrueType;
  mdlFontMgr_traverseAvailableFonts([&](const MSFont &font) {
    if (fontNumber < 0 || font.number != static_cast<std::uint32_t>(fontNumber))
      return 0;
    name = font.name;
    type = fontTypeOf(font);
    found = true;
    return kStopTraversal;
  });
  return found ? 1 : 0;
}

int CUtiFunc::WriteBlobLinkages(MSElement &element, std::span<const std::uint8_t> bytes,
                                std::uint16_t lengthKey, std::uint16_t dataKey) {
  std::u16string text;
  CBase64::encode(bytes, text);
  MSElement changed = element;
  if (mdlLinkage_appendStringLinkage(&changed, lengthKey,
                                     win::mbstowcs(std::to_string(text.size()), 32)) !=
          ustation::kSuccess ||
      mdlLinkage_appendStringLinkage(&changed, dataKey, text) != ustation::kSuccess)
    return 0;
  element = std::move(changed);
  return 1;
}

int CUtiFunc::ReadBlobLinkages(const MSElement &element, std::vector<std::uint8_t> &bytes,
                               std::uint16_t lengthKey, std::uint16_t dataKey) {
  bytes.clear();
  std::u16string lengthText;
  if (mdlLinkage_extractNamedStringLinkageByIndex(&lengthText, kLengthLinkageChars, lengthKey, 0,
                                                  element) != ustation::kSuccess)
    return 0;
  const long long length = std::atoll(win::wideToAnsi(lengthText).c_str());
  if (length <= 0)
    return 0;
  // The stored length only bounds the read; the text found is what gets decoded.
  std::u16string data;
  if (mdlLinkage_extractNamedStringLinkageByIndex(&data, static_cast<std::size_t>(length) + 1,
                                                  dataKey, 0, element) != ustation::kSuccess)
    return 0;
  std::vector<std::uint8_t> decoded;
  if (!CBase64::decode(data, decoded))
    return 0;
  bytes = std::move(decoded);
  return 1;
}

int NearestColorIndex(std::uint32_t rgb) {
  if (rgb == 0)
    return 0;
  const int red = static_cast<int>(rgb & 0xFF);
  const int green = static_cast<int>((rgb >> 8) & 0xFF);
  const int blue = static_cast<int>((rgb >> 16) & 0xFF);
  const bool grey = red == green && green == blue;
  std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
  int bestIndex = 0;
  for (int index = 0; index < 256; ++index) {
    RgbColorDef entry;
    if (mdlColor_elementColorToRGB(&entry, mdlModelRef_getActive(), index) != ustation::kSuccess)
      continue;
    const bool entryGrey = entry.red == entry.green && entry.green == entry.blue;
    if (entryGrey != grey)
      continue;
    const int dr = entry.red - red;
    const int dg = entry.green - green;
    const int db = entry.blue - blue;
    const auto distance = static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
    if (distance < best) {
      best = distance;
      bestIndex = index;
    }
  }
  return bestIndex;
}
