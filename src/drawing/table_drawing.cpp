#include "src/drawing/table_drawing.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/output.h"
#include "src/drawing/cell_graphics.h"
#include "src/drawing/cell_text.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/picture_shape.h"
#include "src/drawing/table_elements.h"
#include "src/model/border_line.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "src/model/shape.h"
#include "src/model/table.h"

namespace {

// Per cent of done out of total, in 64 bits so that large tables do not overflow.
int percentOf(std::int64_t done, std::int64_t total) {
  return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

// A bar's text from the moment it shows it at 0 per cent, updated only when the per cent changes:
// an update to what the bar shows already shows nothing.
class BarPercent {
public:
  BarPercent(CompletionBarP bar, std::string text) : bar_(bar), text_(std::move(text)) {}

  void show(int percent) {
    if (percent == shown_)
      return;
    shown_ = percent;
    mdlDialog_updateCompletionBar(bar_, text_, percent);
  }

private:
  CompletionBarP bar_;
  std::string text_;
  int shown_ = 0;
};

// One pass of the contents over a cell.
void drawPass(int pass, const CGmCell &cell, MSElementDescr *descriptor) {
  const int importObj = CurrentSetup->ImportObj;
  switch (pass) {
  case 0:
    if (importObj & kImportFills)
      DrawCellFill(cell, descriptor);
    break;
  case 1:
    if (importObj & kImportTexts)
      DrawCellText(cell, *descriptor);
    break;
  default:
    if (importObj & kImportPatterns)
      DrawCellPattern(cell, descriptor);
    if (importObj & kImportBorders) {
      DrawDiagonalUp(cell, descriptor);
      DrawDiagonalDown(cell, descriptor);
    }
    break;
  }
}

// Each cell of rows first to end (the table's column count at most), with its index in the table.
template <typename Visit>
void forEachCell(const CGridmarq &table, std::int64_t first, std::int64_t end, Visit &&visit) {
  const std::int64_t columns = table.GetColumnCount();
  for (std::int64_t r = first; r < end; ++r) {
    const std::vector<CGmCell> &row = table.rows[static_cast<std::size_t>(r)].cells;
    const auto count = std::min(static_cast<std::int64_t>(row.size()), columns);
    for (std::int64_t k = 0; k < count; ++k)
      visit(row[static_cast<std::size_t>(k)], r * columns + k);
  }
}

// Tables of fewer cells have their texts drawn by the calling thread alone.
constexpr std::int64_t kCellsForTextThreads = 8192;
// Threads beside the calling one that draw texts.
constexpr std::int64_t kTextThreads = 2;

// The texts of a stretch of rows drawn on a thread of their own, into a header of their own, while
// the calling thread draws the rest; their messages are kept till their cells' turn comes.
class TextStretch {
public:
  TextStretch(const CGridmarq &table, std::int64_t first, std::int64_t end, int headerType)
      : table_(table), first_(first), end_(end) {
    texts_.el.type = headerType;
    drawing_ = std::async(std::launch::async, [this] {
      ustation::KeptOutput::Keeping keeping(output_);
      forEachCell(table_, first_, end_, [this](const CGmCell &cell, std::int64_t index) {
        output_.setMark(static_cast<std::size_t>(index));
        DrawCellText(cell, texts_);
      });
    });
  }

  std::int64_t first() const { return first_; }

  // Waits for the texts and appends them; for each cell its messages are shown, then done(index)
  // is called.
  template <typename Done> void finish(MSElementDescr *descriptor, Done &&done) {
    drawing_.get();
    forEachCell(table_, first_, end_, [&](const CGmCell &, std::int64_t index) {
      output_.showUpTo(static_cast<std::size_t>(index));
      done(index);
    });
    auto &components = descriptor->components;
    components.insert(components.end(), std::make_move_iterator(texts_.components.begin()),
                      std::make_move_iterator(texts_.components.end()));
  }

private:
  const CGridmarq &table_;
  std::int64_t first_;
  std::int64_t end_;
  MSElementDescr texts_;
  ustation::KeptOutput output_;
  std::future<void> drawing_;
};

// The stretches of the later rows of a large table, each drawing from now on; none when texts
// are left out.
std::vector<std::unique_ptr<TextStretch>> startTextStretches(const CGridmarq &table,
                                                             const MSElementDescr &descriptor) {
  std::vector<std::unique_ptr<TextStretch>> stretches;
  const std::int64_t rows = table.GetRowCount();
  if ((CurrentSetup->ImportObj & kImportTexts) == 0 ||
      rows * table.GetColumnCount() < kCellsForTextThreads)
    return stretches;
  // The calling thread draws the first share itself.
  for (std::int64_t share = 1; share <= kTextThreads; ++share)
    stretches.push_back(std::make_unique<TextStretch>(table, rows * share / (kTextThreads + 1),
                                                      rows * (share + 1) / (kTextThreads + 1),
                                                      descriptor.el.type));
  return stretches;
}

} // namespace

int DrawTableContents(const CGridmarq &table, MSElementDescr *descriptor) {
  ScopedDrawingCache drawing;
  const std::string text = "Drawing the contents:";
  CompletionBarP bar = mdlDialog_openCompletionBar(text);
  const std::int64_t rows = table.GetRowCount();
  const std::int64_t cells = rows * table.GetColumnCount();
  constexpr int kPasses = 3;
  BarPercent shown(bar, text);
  const auto done = [&](int pass, std::int64_t index) {
    shown.show(percentOf(pass * cells + index, kPasses * cells));
  };
  const auto drawRows = [&](int pass, std::int64_t first, std::int64_t end) {
    forEachCell(table, first, end, [&](const CGmCell &cell, std::int64_t index) {
      drawPass(pass, cell, descriptor);
      done(pass, index);
    });
  };
  std::vector<std::unique_ptr<TextStretch>> stretches = startTextStretches(table, *descriptor);
  drawRows(0, 0, rows);
  drawRows(1, 0, stretches.empty() ? rows : stretches.front()->first());
  for (const auto &stretch : stretches)
    stretch->finish(descriptor, [&](std::int64_t index) { done(1, index); });
  drawRows(2, 0, rows);
  mdlDialog_closeCompletionBar(bar);
  return 1;
}

namespace {

bool bordersImported() { return (CurrentSetup->ImportObj & kImportBorders) != 0; }

// The lines come from linesOf(bar), bar being the one that shows their building.
template <typename LinesOf> int drawBorders(MSElementDescr *descriptor, LinesOf &&linesOf) {
  const GridmarqSetup &options = *CurrentSetup;
  if (!bordersImported())
    return 0;
  ScopedDrawingCache drawing;
  CompletionBarP bar = mdlDialog_openCompletionBar("Parsing the borders:");
  const std::vector<CGmLine> lines = linesOf(bar);
  const std::string drawingText = "Drawing the borders:";
  mdlDialog_updateCompletionBar(bar, drawingText, 0);
  BarPercent shown(bar, drawingText);
  const std::optional<LevelId> level = LayerLevel(options.BorderLayer, options.BorderLayerId);
  const auto count = static_cast<std::int64_t>(lines.size());
  for (std::int64_t i = 0; i < count; ++i) {
    const CGmLine &line = lines[static_cast<std::size_t>(i)];
    const DPoint3d ends[2] = {line.start, line.end};
    MSElement element;
    if (mdlLine_create(&element, nullptr, ends) == ustation::kSuccess) {
      mdlElement_setProperties(&element, level);
      SetBorderSymbology(&element, line);
      mdlElmdscr_appendElement(descriptor, std::move(element));
    }
    shown.show(percentOf(i, count));
  }
  mdlDialog_closeCompletionBar(bar);
  return 1;
}

} // namespace

int DrawTableBorders(const CGridmarq &table, MSElementDescr *descriptor) {
  return drawBorders(descriptor, [&](CompletionBarP bar) {
    std::vector<CGmLine> lines;
    table.BuildBorderLines(lines, bar);
    return lines;
  });
}

BorderLinesBuild::BorderLinesBuild(const CGridmarq &table) {
  if (bordersImported())
    building_ = std::async(std::launch::async,
                           [this, &table] { table.BuildBorderLines(lines_, &progress_); });
}

std::vector<CGmLine> BorderLinesBuild::take(ustation::CompletionBar *bar) {
  if (building_.valid())
    building_.get();
  progress_.showOn(bar);
  return std::move(lines_);
}

int DrawTableBorders(BorderLinesBuild &build, MSElementDescr *descriptor) {
  return drawBorders(descriptor, [&](CompletionBarP bar) { return build.take(bar); });
}

int DrawTableShapes(const CGridmarq &table, MSElementDescr *descriptor) {
  ScopedDrawingCache drawing;
  for (const auto &shape : table.shapes)
    if (shape && !dynamic_cast<const CPictureShape *>(shape.get()))
      shape->Draw(descriptor);
  for (const CGmCell &shapeText : table.shapeTexts)
    DrawCellText(shapeText, *descriptor);
  return 1;
}

int SetBorderSymbology(MSElement *element, const CGmLine &line) {
  const GridmarqSetup &options = *CurrentSetup;
  int colour = COLOR_BYLEVEL;
  int weight = ElementWeight(line.msWeight);
  switch (options.LineClrOpt) {
  case 1:
    colour = DrawingColorIndex(line.colour);
    break;
  case 2:
    colour = OptionColorIndex(weight != 0 ? options.ThickColorIndex : options.ThinColorIndex);
    weight = 0;
    break;
  default:
    break;
  }
  mdlElement_setSymbology(element, colour, weight, line.msLineStyle);
  return 1;
}
