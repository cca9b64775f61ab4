#pragma once

#include <string>

// The preferences of cell texts in the current user's product key.
struct TextPreferences {
  int hasShiftChar = 0;
  std::string shiftChar;
  double shiftPoints = 0.0;
  // Weights to give, -1 (by level) or 0 to 31.
  int boldWeight = -1;
  int regularWeight = -1;
};

// Missing values take their defaults; a shift that is no finite number is 0, a weight that is no
// number 0, a negative weight -1 and one above 31 is 31.
TextPreferences ReadTextPreferences();
