#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "src/drawing/text_preferences.h"

class ExcelFontMapArray;

// What cannot change while one table is drawn, looked up once for that drawing. Scopes nest: the
// outermost one holds the values, so each drawing call may open one of its own. Threads that draw
// while it is open share its values.
class ScopedDrawingCache {
public:
  ScopedDrawingCache();
  ~ScopedDrawingCache();
  ScopedDrawingCache(const ScopedDrawingCache &) = delete;
  ScopedDrawingCache &operator=(const ScopedDrawingCache &) = delete;

private:
  bool outermost_;
};

// NearestColorIndex of the active model, remembered per RGB value while a drawing is open.
int DrawingColorIndex(std::uint32_t rgb);
// The text preferences, read once while a drawing is open.
TextPreferences DrawingTextPreferences();
// The number of the font of a face name (normalised) in the active model's font name list,
// remembered per face name while a drawing is open; none when the list is missing or lacks it.
std::optional<int> DrawingFontNumber(const std::string &faceName);
// The font map's number for an Excel font and style (-1 when it maps none), remembered per font
// and style while a drawing is open; the map must stay the same while it is.
int DrawingMappedFontNumber(const ExcelFontMapArray &map, const std::string &excelFontName,
                            bool bold, bool italic);
