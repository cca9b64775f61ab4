#pragma once

#include "src/drawing/text_preferences.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct ListModel;

// While one lives, cell texts read the text preferences and the active model's font name list
// once instead of at every text: neither can change while one table is drawn. Caches nest; the
// latest serves until it ends.
class CellTextCache {
public:
  CellTextCache();
  ~CellTextCache();
  CellTextCache(const CellTextCache &) = delete;
  CellTextCache &operator=(const CellTextCache &) = delete;

private:
  friend TextPreferences CurrentTextPreferences();
  friend std::optional<int> FontNumberOfFace(const std::string &faceName);

  CellTextCache *outer_;
  TextPreferences preferences_;
  std::unique_ptr<ListModel> fontNames_;
  std::unordered_map<std::string, std::optional<int>> numbersByFace_;
};

// The text preferences: the cache's, or read now.
TextPreferences CurrentTextPreferences();
// The number of the font of the face name, normalised, in the active model's font name list;
// none when the list is missing or lacks the name.
std::optional<int> FontNumberOfFace(const std::string &faceName);
