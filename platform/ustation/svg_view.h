#pragma once

#include "platform/ustation/design_model.h"

#include <string>

// An SVG picture of a model as the CAD view shows it: black background, y upwards, every live
// element with its colour-table colour (by-level colours draw as index 0), weight (weight + 1
// pixels) and line style, fills, texts with font, size, justification and rotation, text nodes,
// pattern lines, and rasters as images at their georeference; highlighted elements in magenta.

namespace ustation {

std::string svgView(const DesignModel &model);
// False, with a message naming the file, when it cannot be written.
bool saveSvgView(const DesignModel &model, const std::string &windowsPath);
// The same in two steps, for a caller that writes the view beside other work and speaks of it
// after: the writing (false when it fails, no message), then the message.
bool writeSvgView(const DesignModel &model, const std::string &windowsPath);
void reportSvgViewUnwritten(const std::string &windowsPath);

} // namespace ustation
