/*
 * Answers what cell texts ask about fonts and preferences, from the latest live CellTextCache or,
 * without one, by reading anew for each call. Live caches form a chain through outer_:
 * construction puts a cache in front and destruction puts its predecessor back, so they must end
 * in the reverse order of their creation.
 */
#include "src/drawing/cell_text_cache.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/element.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/session.h"
#include "src/drawing/cell_text.h"

namespace {

CellTextCache *currentCache = nullptr;

std::optional<int> numberInList(ListModel *list, const std::string &faceName) {
  const int row = mdlListModel_search(list, NormalizeFontFaceName(faceName), 0, 0);
  if (row < 0)
    return std::nullopt;
  long number = 0;
  if (mdlListCell_getValue(mdlListModel_getCellAtIndexes(list, row, 0), &number) !=
      ustation::kSuccess)
    return std::nullopt;
  return static_cast<int>(number);
}

} // namespace

CellTextCache::CellTextCache()
    : outer_(currentCache), preferences_(ReadTextPreferences()),
      fontNames_(mdlText_getFontNameListModel(mdlModelRef_getActive())) {
  currentCache = this;
}

CellTextCache::~CellTextCache() {
  mdlListModel_destroy(fontNames_);
  currentCache = outer_;
}

TextPreferences CurrentTextPreferences() {
  return currentCache ? currentCache->preferences_ : ReadTextPreferences();
}

std::optional<int> FontNumberOfFace(const std::string &faceName) {
  if (!currentCache) {
    auto list = mdlText_getFontNameListModel(mdlModelRef_getActive());
    const std::optional<int> number = numberInList(list.get(), faceName);
    mdlListModel_destroy(list);
    return number;
  }
  // A face that the list lacks is stored as nullopt, so a repeated miss does not search the list
  // again.
  auto [entry, added] = currentCache->numbersByFace_.try_emplace(faceName);
  if (added)
    entry->second = numberInList(currentCache->fontNames_.get(), faceName);
  return entry->second;
}
