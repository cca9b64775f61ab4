#pragma once

#include <span>

#include "platform/ustation/element.h"

class CGmCell;

// Fills and patterns cover the cell's box (the merged box for the first cell of a merged area,
// none for its other cells), widened to the outer line of double borders.

// One filled shape in the cell's fill colour; 0 without a fill (none, automatic, white) or box.
int DrawCellFill(const CGmCell &cell, MSElementDescr *descriptor);
// The hatch of the cell's fill pattern; 0 without a hatch kind or box. An unknown kind
// draws nothing and answers 1.
int DrawCellPattern(const CGmCell &cell, MSElementDescr *descriptor);
// One line each, its ends pulled in by the borders they meet; 0 without that diagonal or when the
// pulled ends meet or cross.
int DrawDiagonalDown(const CGmCell &cell, MSElementDescr *descriptor);
int DrawDiagonalUp(const CGmCell &cell, MSElementDescr *descriptor);

// How one hatch kind is drawn: the hatch lines' weight and style, hatched once or crosswise.
struct HatchVariant {
  const char *kindWord;
  int weight;
  int lineStyle;
  bool crossed;
};

// Hatches a closed outline into the parent: one pattern cell per pass, on the given level.
// Returns 1.
int HatchArea(const HatchVariant &variant, std::span<const DPoint3d> points, double spacing,
              double angle, int colour, LevelId levelId, MSElementDescr *parent);
