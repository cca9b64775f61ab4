#pragma once

#include "platform/ustation/element.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Element creators. Each fills the element buffer and answers ustation::kSuccess, or leaves the
// buffer untouched and answers an error. A template element gives the new element its level and
// symbology; without one the element is on the active level with the active colour, weight and
// style.

inline constexpr std::size_t kMaxVertices = 5000;

int mdlLine_create(MSElement *out, const MSElement *templateElement,
                   std::span<const DPoint3d> points);
int mdlLineString_create(MSElement *out, const MSElement *templateElement,
                         std::span<const DPoint3d> points);
// A closed outline (closed here when the last point is not the first); fillMode 1 fills it
// solid in the element colour.
int mdlShape_create(MSElement *out, const MSElement *templateElement,
                    std::span<const DPoint3d> points, int fillMode);
// Radii and a rotation (null: none); fillMode 1 fills it.
int mdlEllipse_create(MSElement *out, const MSElement *templateElement, const DPoint3d &centre,
                      double primaryAxis, double secondaryAxis, const RotMatrix *rotation,
                      int fillMode);
// Angles in radians; the sweep is counter-clockwise when positive.
int mdlArc_create(MSElement *out, const MSElement *templateElement, const DPoint3d &centre,
                  double primaryAxis, double secondaryAxis, const RotMatrix *rotation,
                  double startAngle, double sweepAngle);
// A circular arc from points[0] to points[2] about the centre points[1], the shorter way round;
// refused when the radius is zero or the two ends are not equally far from the centre.
int mdlArc_createByCenter(MSElement *out, const MSElement *templateElement,
                          std::span<const DPoint3d, 3> points, int view);
// A text element; the origin is the justification point. Refused when the text holds nothing
// but a leading U+FEFF.
int mdlText_createWide(MSElement *out, const MSElement *templateElement, const std::u16string &text,
                       const DPoint3d &origin, const RotMatrix *rotation, const TextSizeParam &size,
                       const TextParam &params);
// A text node of several lines around the origin by the justification; each non-empty line is a
// text component, line after line at the text height plus the line spacing. Refused, with a
// message, when there are no lines, a line holds only spaces, or no line holds text.
int mdlTextNode_createWithStringsWide(std::unique_ptr<MSElementDescr> *out,
                                      const std::vector<std::u16string> &lines,
                                      const DPoint3d &origin, const RotMatrix *rotation,
                                      const TextSizeParam &size, const TextParam &params);

int mdlCell_create(MSElement *out, const std::u16string &name, const DPoint3d *origin,
                   bool pointCell);
// Any out argument may be null; shape receives the cell's range (lower and upper corner).
int mdlCell_extract(DPoint3d *origin, DPoint3d shape[2], RotMatrix *rotation, DPoint3d *scale,
                    std::u16string *name, const MSElementDescr &cell);
int mdlCell_extractName(std::u16string *name, const MSElement &cell);

// Parallel lines across a closed outline at a spacing and angle (radians), with the template's
// symbology, as a pattern cell. Without lines (degenerate outline or spacing) nothing is made and
// the answer is an error.
int mdlPattern_hatch(std::unique_ptr<MSElementDescr> *out, const MSElementDescr *outline,
                     const void *reserved, const MSElement *templateElement, double angle,
                     double spacing, int view, int options, std::span<const DPoint3d> points);

namespace ustation {

// Lower and upper corners of everything a descriptor draws, in master units.
struct Range {
  DPoint3d low;
  DPoint3d high;
  bool empty = true;

  void extend(const DPoint3d &point);
  // By another range's corners.
  void extend(const Range &other);
  // By one element's own extent, without its components; a text's width asked of widthOf.
  void extend(const MSElement &element,
              const std::function<double(const MSElement &text)> &widthOf);
};
Range rangeOf(const MSElementDescr &descr);
// The same, each text's width asked of widthOf.
Range rangeOf(const MSElementDescr &descr,
              const std::function<double(const MSElement &text)> &widthOf);

} // namespace ustation
