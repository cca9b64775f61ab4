#pragma once

#include <future>
#include <vector>

#include "platform/ustation/output.h"
#include "src/model/border_line.h"

struct MSElement;
struct MSElementDescr;
class CGridmarq;

// The table's graphics appended to its cell's descriptor, which must be given. Every coordinate is
// an Excel point as one master unit, y upwards; the options are those of CurrentSetup.

// Fills, cell texts, then the patterns and diagonals of each cell, in three passes over the cells
// with a completion bar. A large table's texts are drawn on threads of their own beside the fills;
// elements, messages and the bar come as they would one cell after another. Returns 1.
int DrawTableContents(const CGridmarq &table, MSElementDescr *descriptor);
// The border lines, with a completion bar; 0 when the options leave borders out, else 1.
int DrawTableBorders(const CGridmarq &table, MSElementDescr *descriptor);

// A table's border lines built on a thread of their own from the moment this is made, beside the
// drawing of its contents; the table must not change until they are drawn. Nothing is built when
// the options leave borders out.
class BorderLinesBuild {
public:
  explicit BorderLinesBuild(const CGridmarq &table);
  // Waits for the lines; the bar then shows the progress of their building as it came.
  std::vector<CGmLine> take(ustation::CompletionBar *bar);

private:
  ustation::KeptCompletionBar progress_;
  std::vector<CGmLine> lines_;
  std::future<void> building_;
};
// DrawTableBorders with the lines so built.
int DrawTableBorders(BorderLinesBuild &build, MSElementDescr *descriptor);
// The drawing objects other than pictures (attached once the table is placed), then the texts of
// drawing objects. Returns 1.
int DrawTableShapes(const CGridmarq &table, MSElementDescr *descriptor);
// Colour, weight and line style of one border line element under LineClrOpt. Returns 1.
int SetBorderSymbology(MSElement *element, const CGmLine &line);
