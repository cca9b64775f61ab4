#pragma once

#include <optional>
#include <string>

#include "platform/ustation/element.h"

// Weights handed to the design model lie within 0 to 31.
inline constexpr int kMaxElementWeight = 31;

// A weight within 0 to 31: a larger one as 31, a negative one as 0.
int ElementWeight(int weight);
// A colour index of the options as handed to the design model: 0 to 255, anything else by level.
int OptionColorIndex(int index);
// The level of a named layer of the options; none, so that the active level stays, without a name.
std::optional<LevelId> LayerLevel(const std::string &layerName, LevelId levelId);

// What a drawing operation sets on an element it made; members not given stay as made.
struct ElementLook {
  std::optional<int> colour;
  std::optional<int> weight;
  std::optional<int> style;
  std::optional<LevelId> level;
};

void ApplyLook(MSElement &element, const ElementLook &look);
// Gives a made element its look and appends it to the descriptor, which takes it over; 1 when
// appended.
int AppendElement(MSElementDescr *descriptor, MSElement &element, const ElementLook &look);
