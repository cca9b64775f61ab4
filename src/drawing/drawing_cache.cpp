#include "src/drawing/drawing_cache.h"

#include <memory>
#include <unordered_map>

#include "platform/ustation/element.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/session.h"
#include "src/drawing/cell_text.h"
#include "src/model/font_map.h"
#include "src/model/uti_func.h"

namespace {

std::unique_ptr<ListModel> fontNameList() {
  return mdlText_getFontNameListModel(mdlModelRef_getActive());
}

std::optional<int> fontNumberInList(ListModel *list, const std::string &faceName) {
  const int row = mdlListModel_search(list, NormalizeFontFaceName(faceName), 0, 0);
  if (row < 0)
    return std::nullopt;
  long number = 0;
  if (mdlListCell_getValue(mdlListModel_getCellAtIndexes(list, row, 0), &number) !=
      ustation::kSuccess)
    return std::nullopt;
  return static_cast<int>(number);
}

struct DrawingCache {
  DrawingCache() = default;
  DrawingCache(const DrawingCache &) = delete;
  DrawingCache &operator=(const DrawingCache &) = delete;
  ~DrawingCache() { mdlListModel_destroy(fontNames); }

  std::unordered_map<std::uint32_t, int> colorIndexes;
  std::optional<TextPreferences> textPreferences;
  bool fontNamesListed = false;
  std::unique_ptr<ListModel> fontNames;
  std::unordered_map<std::string, std::optional<int>> fontNumbers;
  std::unordered_map<std::string, int> mappedFontNumbers; // by the bold and italic flags, then name
  // The entries asked last: cell after cell mostly asks the same again.
  const std::pair<const std::string, std::optional<int>> *lastFontNumber = nullptr;
  const std::pair<const std::string, int> *lastMappedFontNumber = nullptr;
};

std::string mappedFontKey(const std::string &excelFontName, bool bold, bool italic) {
  std::string key = {bold ? 'B' : '-', italic ? 'I' : '-'};
  key += excelFontName;
  return key;
}

bool isMappedFontKey(const std::string &key, const std::string &excelFontName, bool bold,
                     bool italic) {
  return key.size() == excelFontName.size() + 2 && key[0] == (bold ? 'B' : '-') &&
         key[1] == (italic ? 'I' : '-') && key.compare(2, std::string::npos, excelFontName) == 0;
}

// The open drawing's values; none outside a drawing.
std::unique_ptr<DrawingCache> &openCache() {
  static std::unique_ptr<DrawingCache> cache;
  return cache;
}

} // namespace

ScopedDrawingCache::ScopedDrawingCache() : outermost_(!openCache()) {
  if (outermost_)
    openCache() = std::make_unique<DrawingCache>();
}

ScopedDrawingCache::~ScopedDrawingCache() {
  if (outermost_)
    openCache().reset();
}

int DrawingColorIndex(std::uint32_t rgb) {
  DrawingCache *cache = openCache().get();
  if (!cache)
    return NearestColorIndex(rgb);
  const auto [entry, added] = cache->colorIndexes.try_emplace(rgb, 0);
  if (added)
    entry->second = NearestColorIndex(rgb);
  return entry->second;
}

TextPreferences DrawingTextPreferences() {
  DrawingCache *cache = openCache().get();
  if (!cache)
    return ReadTextPreferences();
  if (!cache->textPreferences)
    cache->textPreferences = ReadTextPreferences();
  return *cache->textPreferences;
}

std::optional<int> DrawingFontNumber(const std::string &faceName) {
  DrawingCache *cache = openCache().get();
  if (!cache) {
    auto list = fontNameList();
    const std::optional<int> number = fontNumberInList(list.get(), faceName);
    mdlListModel_destroy(list);
    return number;
  }
  if (!cache->fontNamesListed) {
    cache->fontNames = fontNameList();
    cache->fontNamesListed = true;
  }
  if (cache->lastFontNumber && cache->lastFontNumber->first == faceName)
    return cache->lastFontNumber->second;
  const auto [entry, added] = cache->fontNumbers.try_emplace(faceName);
  if (added)
    entry->second = fontNumberInList(cache->fontNames.get(), faceName);
  cache->lastFontNumber = &*entry;
  return entry->second;
}

int DrawingMappedFontNumber(const ExcelFontMapArray &map, const std::string &excelFontName,
                            bool bold, bool italic) {
  DrawingCache *cache = openCache().get();
  if (!cache)
    return map.GetFontNumber(excelFontName, bold, italic);
  if (cache->lastMappedFontNumber &&
      isMappedFontKey(cache->lastMappedFontNumber->first, excelFontName, bold, italic))
    return cache->lastMappedFontNumber->second;
  const auto [entry, added] =
      cache->mappedFontNumbers.try_emplace(mappedFontKey(excelFontName, bold, italic), -1);
  if (added)
    entry->second = map.GetFontNumber(excelFontName, bold, italic);
  cache->lastMappedFontNumber = &*entry;
  return entry->second;
}
