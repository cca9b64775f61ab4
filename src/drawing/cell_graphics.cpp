#include "src/drawing/cell_graphics.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/session.h"
#include "platform/win/text.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/table_elements.h"
#include "src/model/cell.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "src/model/uti_func.h"

namespace {

constexpr HatchVariant kHatchVariants[] = {
    {"LINE", 0, 0, false},
    {"PLAST", 2, 0, false},
    {"DOTS", 0, 1, true},
    {"NET", 0, 0, true},
};

double halfGap() { return CurrentSetup->DoubleLineGap / 2.0; }

// The box the cell draws: its own (true), its merged area's as the area's first cell (false), or
// none.
std::optional<bool> ownBox(const CGmCell &cell) {
  const std::string &address = cell.GetAddress();
  const std::string &area = cell.GetMergeArea();
  if (win::equalsNoCase(address, area))
    return true;
  const std::size_t found = area.find(address);
  if (found == std::string::npos || found > area.find(':'))
    return std::nullopt;
  return false;
}

// Width the border takes across a diagonal's end: the gap of a double border, the weight of
// another, nothing without a border.
double borderWidth(const CGmBorder &border) {
  if (border.styleWord.empty())
    return 0.0;
  if (border.isDouble())
    return CurrentSetup->DoubleLineGap;
  return ElementWeight(border.msWeight);
}

int diagonalColour(const CGmBorder &diagonal) {
  switch (CurrentSetup->LineClrOpt) {
  case 1:
    return DrawingColorIndex(diagonal.colour);
  case 2:
    return OptionColorIndex(CurrentSetup->ThinColorIndex);
  default:
    return COLOR_BYLEVEL;
  }
}

// A line from start to end, x rising; 0 when the ends meet or cross, on either axis, the way the
// unpulled diagonal runs (y falling or rising).
int drawDiagonal(const CGmBorder &diagonal, DPoint3d start, DPoint3d end, bool falling,
                 MSElementDescr *descriptor) {
  const double rise = falling ? start.y - end.y : end.y - start.y;
  if (CUtiFunc::IsLessOrEqual(end.x - start.x, 0.0) || CUtiFunc::IsLessOrEqual(rise, 0.0))
    return 0;
  const DPoint3d ends[2] = {start, end};
  MSElement line;
  if (mdlLine_create(&line, nullptr, ends) != ustation::kSuccess)
    return 0;
  const GridmarqSetup &options = *CurrentSetup;
  return AppendElement(descriptor, line,
                       {diagonalColour(diagonal), ElementWeight(diagonal.msWeight), std::nullopt,
                        LayerLevel(options.BorderLayer, options.BorderLayerId)});
}

struct CellEdges {
  double left;
  double right;
  double top;
  double bottom;
};

// The merged box's edges pulled in by half of each border's width.
CellEdges pulledEdges(const CGmCell &cell) {
  const CGmBorders &borders = *cell.GetBorders();
  const double left = cell.GetLeft();
  const double top = -cell.GetTop();
  return {left + borderWidth(borders.left) / 2.0,
          left + cell.GetMergeWidth() - borderWidth(borders.right) / 2.0,
          top - borderWidth(borders.top) / 2.0,
          top - cell.GetMergeHeight() + borderWidth(borders.bottom) / 2.0};
}

// The five closed points of the cell's box; none for a cell hidden in its merged area.
std::optional<std::array<DPoint3d, 5>> cellRectangle(const CGmCell &cell) {
  const std::optional<bool> own = ownBox(cell);
  if (!own)
    return std::nullopt;
  const double w = *own ? cell.GetWidth() : cell.GetMergeWidth();
  const double h = *own ? cell.GetHeight() : cell.GetMergeHeight();
  const CGmBorders &borders = *cell.GetBorders();
  const double gap = halfGap();
  double left = cell.GetLeft();
  double right = left + w;
  double top = -cell.GetTop();
  double bottom = top - h;
  if (borders.top.isDouble())
    top += gap;
  if (borders.bottom.isDouble())
    bottom -= gap;
  if (borders.left.isDouble())
    left -= gap;
  if (borders.right.isDouble())
    right += gap;
  return std::array<DPoint3d, 5>{DPoint3d{left, top, 0}, DPoint3d{right, top, 0},
                                 DPoint3d{right, bottom, 0}, DPoint3d{left, bottom, 0},
                                 DPoint3d{left, top, 0}};
}

// The variant of a hatch kind word, ignoring case; none for an unknown word.
const HatchVariant *findHatchVariant(const std::string &kindWord) {
  for (const HatchVariant &variant : kHatchVariants)
    if (win::equalsNoCase(kindWord, variant.kindWord))
      return &variant;
  return nullptr;
}

} // namespace

int DrawCellFill(const CGmCell &cell, MSElementDescr *descriptor) {
  const CGmInterior &interior = *cell.GetInterior();
  if (IsNoFillColorIndex(interior.colorIndex))
    return 0;
  const auto rectangle = cellRectangle(cell);
  if (!rectangle)
    return 0;
  MSElement shape;
  if (mdlShape_create(&shape, nullptr, *rectangle, 1) != ustation::kSuccess)
    return 0;
  const GridmarqSetup &options = *CurrentSetup;
  return AppendElement(descriptor, shape,
                       {DrawingColorIndex(interior.fillColour), 0, std::nullopt,
                        LayerLevel(options.TextLayer, options.TextLayerId)});
}

int DrawDiagonalDown(const CGmCell &cell, MSElementDescr *descriptor) {
  const CGmBorder &diagonal = cell.GetBorders()->diagonalDown;
  if (diagonal.styleWord.empty())
    return 0;
  const CellEdges edges = pulledEdges(cell);
  return drawDiagonal(diagonal, {edges.left, edges.top, 0}, {edges.right, edges.bottom, 0}, true,
                      descriptor);
}

int DrawDiagonalUp(const CGmCell &cell, MSElementDescr *descriptor) {
  const CGmBorder &diagonal = cell.GetBorders()->diagonalUp;
  if (diagonal.styleWord.empty())
    return 0;
  const CellEdges edges = pulledEdges(cell);
  return drawDiagonal(diagonal, {edges.left, edges.bottom, 0}, {edges.right, edges.top, 0}, false,
                      descriptor);
}

int DrawCellPattern(const CGmCell &cell, MSElementDescr *descriptor) {
  const CGmInterior &interior = *cell.GetInterior();
  if (interior.hatchKind.empty())
    return 0;
  const int colour = DrawingColorIndex(interior.patternColour);
  const auto rectangle = cellRectangle(cell);
  if (!rectangle)
    return 0;
  if (const HatchVariant *variant = findHatchVariant(interior.hatchKind))
    HatchArea(*variant, *rectangle, interior.spacing, interior.angle, colour,
              CurrentSetup->ImageLayerId, descriptor);
  return 1;
}

int HatchArea(const HatchVariant &variant, std::span<const DPoint3d> points, double spacing,
              double angle, int colour, LevelId levelId, MSElementDescr *parent) {
  const int view = measuringView != -1 ? measuringView : tcbP->currentView;
  const DPoint3d unit[2] = {{0, 0, 0}, {1, 0, 0}};
  MSElement lineTemplate;
  MSElement outlineShape;
  std::unique_ptr<MSElementDescr> outline;
  if (mdlLine_create(&lineTemplate, nullptr, unit) != ustation::kSuccess ||
      mdlShape_create(&outlineShape, nullptr, points, 0) != ustation::kSuccess ||
      mdlElmdscr_new(&outline, nullptr, outlineShape) != ustation::kSuccess)
    return 1;
  ApplyLook(lineTemplate, {colour, variant.weight, variant.lineStyle, std::nullopt});
  for (const double passAngle : {angle, angle + fc_piover2P}) {
    std::unique_ptr<MSElementDescr> hatch;
    if (mdlPattern_hatch(&hatch, outline.get(), nullptr, &lineTemplate, passAngle, spacing, view, 0,
                         points) == ustation::kSuccess &&
        hatch) {
      mdlElmdscr_setProperties(hatch.get(), levelId);
      mdlElmdscr_appendDscr(parent, std::move(hatch));
    }
    if (!variant.crossed)
      break;
  }
  mdlElmdscr_freeAll(&outline);
  return 1;
}
