#pragma once

#include "platform/ustation/geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Elements of the design model and the descriptors that chain them. Coordinates are kept in
// master units.

using LevelId = std::uint32_t;
using ElementId = std::uint64_t;
using FilePos = std::uint32_t;

namespace ustation {
// Status answers of the host's functions.
inline constexpr int kSuccess = 0;
inline constexpr int kError = 32768;
inline constexpr int kBufferFull = 11;
} // namespace ustation

// Element types, with the host's numbers.
inline constexpr int CELL_HEADER_ELM = 2;
inline constexpr int LINE_ELM = 3;
inline constexpr int LINE_STRING_ELM = 4;
inline constexpr int SHAPE_ELM = 6;
inline constexpr int TEXT_NODE_ELM = 7;
inline constexpr int ELLIPSE_ELM = 15;
inline constexpr int ARC_ELM = 16;
inline constexpr int TEXT_ELM = 17;

// Colour and weight that follow the element's level.
inline constexpr int COLOR_BYLEVEL = -1;
inline constexpr int WEIGHT_BYLEVEL = -1;

// Largest element the model stores, linkages included: 65,535 16-bit words.
inline constexpr std::size_t kMaxElementBytes = 131070;

struct StringLinkage {
  std::uint16_t key = 0;
  std::u16string text;

  friend bool operator==(const StringLinkage &, const StringLinkage &) = default;
};

struct TextSizeParam {
  int mode = 1; // 1: width and height are given
  double width = 0.0;
  double height = 0.0;

  friend bool operator==(const TextSizeParam &, const TextSizeParam &) = default;
};

struct TextParam {
  int font = 0;
  int just = 0; // justification code: 6 x horizontal (left, centre, right) + vertical (top,
                // centre, bottom)
  bool bold = false;
  bool italic = false;
  bool underline = false;
  double underlineSpacing = 0.0;
  double lineSpacing = 0.0;

  friend bool operator==(const TextParam &, const TextParam &) = default;
};

// One element: its header (type, identity, symbology, level), its geometry by kind, its
// string linkages. The flags come after the type, where they take no room of their own.
struct MSElement {
  int type = 0;
  bool filled = false;      // shapes and ellipses: solid fill in the element colour
  bool pointCell = false;   // cell header
  bool patternCell = false; // cell header made by the hatching
  ElementId id = 0;         // given when the element is added to a model
  LevelId level = 0;
  int color = 0;
  int weight = 0;
  int style = 0;

  std::vector<DPoint3d> points; // lines, line strings, shapes (shapes closed)

  // Ellipse, arc, text, text node and cell: the centre or the origin (for texts the
  // justification point).
  DPoint3d origin;
  RotMatrix rotation;
  double primaryAxis = 0.0; // ellipse and arc radii
  double secondaryAxis = 0.0;
  double startAngle = 0.0; // arc, radians
  double sweepAngle = 0.0;

  std::u16string text; // text element
  TextSizeParam textSize;
  TextParam textParam;

  std::u16string cellName; // cell header
  DPoint3d scale{1, 1, 1}; // cell header

  std::vector<StringLinkage> linkages;

  friend bool operator==(const MSElement &, const MSElement &) = default;
};

// An element with its components (cells and text nodes), owned.
struct MSElementDescr {
  MSElement el;
  std::vector<std::unique_ptr<MSElementDescr>> components;

  std::unique_ptr<MSElementDescr> clone() const;
  friend bool operator==(const MSElementDescr &a, const MSElementDescr &b);
};

namespace ustation {

// Bytes the element takes in the model, linkages included.
std::size_t elementSize(const MSElement &element);

// Every element of a descriptor, the header first, depth first.
template <typename Visit> void forEachElement(MSElementDescr &descr, Visit &&visit) {
  visit(descr.el);
  for (auto &component : descr.components)
    forEachElement(*component, visit);
}
template <typename Visit> void forEachElement(const MSElementDescr &descr, Visit &&visit) {
  visit(descr.el);
  for (const auto &component : descr.components)
    forEachElement(static_cast<const MSElementDescr &>(*component), visit);
}

// Whether the design file can hold the element as it is: a known type, finite numbers,
// symbology and text codes in their ranges, radii of 0 or more.
bool storable(const MSElement &element);

// Applies a transform to elements' geometry in place, one element after another; elements turned
// alike share the work of turning them.
class ElementTransformer {
public:
  explicit ElementTransformer(const Transform &transform);
  void apply(MSElement &element);

private:
  // What the transform makes of one rotation.
  struct Frame {
    RotMatrix rotation;
    RotMatrix turned;
    double xFactor = 1.0;
    double yFactor = 1.0;
    double zFactor = 1.0;
    bool mirrored = false;
  };
  const Frame &frameOf(const RotMatrix &rotation);

  Transform transform_;
  RotMatrix linear_;
  std::optional<Frame> last_;
};

// Applies a transform to an element's geometry in place.
void transformElement(MSElement &element, const Transform &transform);

} // namespace ustation
