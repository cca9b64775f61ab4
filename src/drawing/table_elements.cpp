#include "src/drawing/table_elements.h"

#include <algorithm>
#include <utility>

#include "platform/ustation/element_descriptor.h"

int ElementWeight(int weight) { return std::clamp(weight, 0, kMaxElementWeight); }

int OptionColorIndex(int index) { return index >= 0 && index < 256 ? index : COLOR_BYLEVEL; }

std::optional<LevelId> LayerLevel(const std::string &layerName, LevelId levelId) {
  if (layerName.empty())
    return std::nullopt;
  return levelId;
}

void ApplyLook(MSElement &element, const ElementLook &look) {
  mdlElement_setSymbology(&element, look.colour, look.weight, look.style);
  mdlElement_setProperties(&element, look.level);
}

int AppendElement(MSElementDescr *descriptor, MSElement &element, const ElementLook &look) {
  ApplyLook(element, look);
  return mdlElmdscr_appendElement(descriptor, std::move(element)) == ustation::kSuccess ? 1 : 0;
}
