#pragma once

#include <cstdint>

// What cannot change while one table is drawn, looked up once for that drawing. Scopes nest: the
// outermost one holds the values, so each drawing call may open one of its own.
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
