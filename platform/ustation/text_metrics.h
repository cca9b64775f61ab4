#pragma once

#include "platform/ustation/element.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace win {
class FontFace;
}

// Text extents. A text's box runs from its baseline up by the text height and along by the sum
// of its character advances (fonts.h says how each kind is measured; a leading U+FEFF takes no
// room, kerning is not applied). The justification code places the box about the origin:
// horizontal part just / 6 (0 left, 1 centre, 2 right), vertical part just % 6 (0 top,
// 1 centre, 2 bottom). The box then turns with the text about its origin.

namespace ustation {

double textWidth(const std::u16string &text, const TextSizeParam &size, const TextParam &params);

// Measures many texts with the fonts as they stand while it lives, the face of each font and
// style looked up once.
class TextMeasurer {
public:
  double width(const MSElement &text);

private:
  struct KnownFace {
    std::uint32_t font;
    bool bold;
    bool italic;
    win::FontFace *face; // nullptr when the text is measured in fixed advances
  };
  std::vector<KnownFace> faces_;
};

// Lower left, lower right, upper right, upper left and the lower left again.
std::array<DPoint3d, 5> textBox(const MSElement &text);
// The same for a text whose width is known.
std::array<DPoint3d, 5> textBox(const MSElement &text, double width);

} // namespace ustation

// The box of a text element as seen in a view (0 to 7; the box is the same in every view).
int mdlText_extractShape(std::array<DPoint3d, 5> *box, const MSElement &text, int view);
