/*
 * Remembers colour indexes, text preferences and font numbers while a drawing is open, so that
 * each is worked out once for all its cells. The outermost ScopedDrawingCache creates the shared
 * cache and removes it at its end. A lookup first tries the calling thread's last answer, then the
 * shared maps under the mutex, and fills a missing entry while still holding it. Outside a drawing
 * the same functions compute their answer directly.
 */
#include "src/drawing/drawing_cache.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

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

// Drawing threads share it: the maps are used under the mutex, their entries never move.
struct DrawingCache {
  DrawingCache() = default;
  DrawingCache(const DrawingCache &) = delete;
  DrawingCache &operator=(const DrawingCache &) = delete;
  ~DrawingCache() { mdlListModel_destroy(fontNames); }

  // Tells one drawing's cache from the next, even if both are allocated at the same address.
  // Serials start at 1, so a thread's fresh LastAnswers with serial 0 matches no cache.
  const std::uint64_t serial = nextSerial();
  std::mutex mutex;
  std::unordered_map<std::uint32_t, int> colorIndexes;
  std::optional<TextPreferences> textPreferences;
  // Kept apart from fontNames because the list itself may be null; a missing list is then not
  // asked for again.
  bool fontNamesListed = false;
  std::unique_ptr<ListModel> fontNames;
  std::unordered_map<std::string, std::optional<int>> fontNumbers;
  std::unordered_map<std::string, int> mappedFontNumbers; // by the bold and italic flags, then name

private:
  static std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serials{0};
    return ++serials;
  }
};

// What one thread had last from the drawing of that serial: cell after cell mostly asks the same
// again, answered without the mutex.
struct LastAnswers {
  std::uint64_t serial = 0;
  std::optional<std::pair<std::uint32_t, int>> colorIndex;
  std::optional<TextPreferences> textPreferences;
  // Points at an entry of the cache's map rather than copying the name. Entries are not erased or
  // changed once filled, and they stay in place when the map grows, so reading one needs no lock.
  const std::pair<const std::string, std::optional<int>> *fontNumber = nullptr;
  const std::pair<const std::string, int> *mappedFontNumber = nullptr;
};

// Drops the answers of an earlier drawing before use, as their pointers lead into maps that are
// gone.
LastAnswers &lastAnswersOf(const DrawingCache &cache) {
  thread_local LastAnswers last;
  if (last.serial != cache.serial) {
    last = LastAnswers();
    last.serial = cache.serial;
  }
  return last;
}

// The flags take a fixed two characters in front, so keys cannot run into each other: bold Arial
// gives "B-Arial", plain Arial "--Arial".
std::string mappedFontKey(const std::string &excelFontName, bool bold, bool italic) {
  std::string key = {bold ? 'B' : '-', italic ? 'I' : '-'};
  key += excelFontName;
  return key;
}

// Compares piece by piece, so the quick path builds no key string.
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

// An inner scope finds a cache open and leaves it alone, both here and at its end. The pointer in
// openCache is read without a lock, so the outermost scope must begin before drawing threads start
// and end after they finish.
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
  LastAnswers &last = lastAnswersOf(*cache);
  if (last.colorIndex && last.colorIndex->first == rgb)
    return last.colorIndex->second;
  std::lock_guard lock(cache->mutex);
  const auto [entry, added] = cache->colorIndexes.try_emplace(rgb, 0);
  if (added)
    entry->second = NearestColorIndex(rgb);
  last.colorIndex = *entry;
  return entry->second;
}

TextPreferences DrawingTextPreferences() {
  DrawingCache *cache = openCache().get();
  if (!cache)
    return ReadTextPreferences();
  LastAnswers &last = lastAnswersOf(*cache);
  if (!last.textPreferences) {
    // The shared value is tested again under the lock, since another thread may have read the
    // preferences meanwhile.
    std::lock_guard lock(cache->mutex);
    if (!cache->textPreferences)
      cache->textPreferences = ReadTextPreferences();
    last.textPreferences = cache->textPreferences;
  }
  return *last.textPreferences;
}

std::optional<int> DrawingFontNumber(const std::string &faceName) {
  DrawingCache *cache = openCache().get();
  if (!cache) {
    auto list = fontNameList();
    const std::optional<int> number = fontNumberInList(list.get(), faceName);
    mdlListModel_destroy(list);
    return number;
  }
  LastAnswers &last = lastAnswersOf(*cache);
  if (last.fontNumber && last.fontNumber->first == faceName)
    return last.fontNumber->second;
  std::lock_guard lock(cache->mutex);
  if (!cache->fontNamesListed) {
    cache->fontNames = fontNameList();
    cache->fontNamesListed = true;
  }
  // A new entry starts as nullopt and stays so when the name is not found, which remembers misses
  // as well.
  const auto [entry, added] = cache->fontNumbers.try_emplace(faceName);
  if (added)
    entry->second = fontNumberInList(cache->fontNames.get(), faceName);
  last.fontNumber = &*entry;
  return entry->second;
}

int DrawingMappedFontNumber(const ExcelFontMapArray &map, const std::string &excelFontName,
                            bool bold, bool italic) {
  DrawingCache *cache = openCache().get();
  if (!cache)
    return map.GetFontNumber(excelFontName, bold, italic);
  LastAnswers &last = lastAnswersOf(*cache);
  if (last.mappedFontNumber &&
      isMappedFontKey(last.mappedFontNumber->first, excelFontName, bold, italic))
    return last.mappedFontNumber->second;
  std::lock_guard lock(cache->mutex);
  // The key does not include the map, so one drawing must use the same font map throughout.
  // Negative results are kept like others; GetCellFontNumber replaces them with the active font.
  const auto [entry, added] =
      cache->mappedFontNumbers.try_emplace(mappedFontKey(excelFontName, bold, italic), -1);
  if (added)
    entry->second = map.GetFontNumber(excelFontName, bold, italic);
  last.mappedFontNumber = &*entry;
  return entry->second;
}
