#include "src/drawing/drawing_cache.h"

#include <memory>
#include <unordered_map>

#include "src/model/uti_func.h"

namespace {

struct DrawingCache {
  std::unordered_map<std::uint32_t, int> colorIndexes;
};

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
