#pragma once

#include <vector>

#include "src/model/border_line.h"
#include "src/model/cell.h"

namespace ustation {
class CompletionBar;
}

// Appends the lines of the cell's left edge to the vertical list and of its top edge to the
// horizontal list; double borders become two lines cut or extended where they meet other
// borders. A missing neighbour is a cell without borders. Returns 1.
int ParseCellBorders(std::vector<CGmLine> &horizontal, std::vector<CGmLine> &vertical, int row,
                     int column, const CGmCell &cell, const CGmCell &leftNeighbour,
                     const CGmCell &rightNeighbour, const CGmCell &upperNeighbour,
                     const CGmCell &lowerNeighbour);

// Joins touching lines of a row (horizontal) or of a column (vertical) and moves every kept
// line to the output: horizontal lines from the last row up, then vertical lines column by
// column. Returns 1.
int ProcessBorderLines(std::vector<CGmLine> &output, std::vector<CGmLine> &horizontal,
                       std::vector<CGmLine> &vertical, ustation::CompletionBar *bar);
