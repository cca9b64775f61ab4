/*
 * Turns a design model into SVG text in two passes. The first gathers the extent of the live
 * elements and rasters and records each text's width; the second writes the background, the
 * rasters and then the elements. The widths are found again by element address and in the order
 * measured, so the model must not change between the passes. Cells and text nodes with many
 * components are cut into runs, written into separate parts and joined in order. The text is
 * either returned whole or handed piece by piece to a sink that fills a file.
 */
#include "platform/ustation/svg_view.h"

#include "platform/ustation/element_create.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/ordered_runs.h"
#include "platform/ustation/output.h"
#include "platform/ustation/pieced_text.h"
#include "platform/ustation/repeated_text.h"
#include "platform/ustation/sink_thread.h"
#include "platform/ustation/svg_number.h"
#include "platform/ustation/text_metrics.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <span>
#include <unordered_map>

namespace ustation {

namespace {

// The views' highlight colour, in place of an element's own.
constexpr const char *kHighlightColor = "#ff00ff";

void putNum(PiecedText &out, double value) {
  out.done(writeSvgNumber(out.room(kSvgNumberRoom), value));
}

// The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out of
// room and its error code is not looked at.
void putInt(PiecedText &out, long long value) {
  constexpr std::size_t kRoom = 24;
  char *at = out.room(kRoom);
  out.done(std::to_chars(at, at + kRoom, value).ptr);
}

// Serves both element content and attribute values. Apostrophes pass unchanged, so attributes must
// be written in double quotes. Going byte by byte is enough for UTF-8, whose multibyte characters
// contain no ASCII bytes.
void putEscaped(PiecedText &out, std::string_view text) {
  for (char c : text) {
    switch (c) {
    case '&':
      out.add("&amp;");
      break;
    case '<':
      out.add("&lt;");
      break;
    case '>':
      out.add("&gt;");
      break;
    case '"':
      out.add("&quot;");
      break;
    default:
      out.add(c);
    }
  }
}

// The mask keeps the index within the table for larger styles: style 9 draws as style 1.
const char *dashes(int style) {
  static const char *const patterns[8] = {"",         "1 3", "6 3",          "10 4",
                                          "10 3 1 3", "3 3", "10 3 1 3 1 3", "6 3 3 3"};
  return patterns[style & 7];
}

// A large cell's components are measured and written in runs on worker threads, each run
// into a part of its own, taken in their order: the same text as one after the other.
constexpr std::size_t kComponentsInRun = 128;

// Both passes ask this about the same element and must get the same answer, since writeStored
// looks up the run starts that rangeOf left. Exactly 128 components still count as uncut.
bool cutInRuns(const MSElementDescr &d) {
  return (d.el.type == CELL_HEADER_ELM || d.el.type == TEXT_NODE_ELM) &&
         d.components.size() > kComponentsInRun;
}

// The last run may be short: of 300 components, run 2 starts at 256 and holds 44. The run must be
// below runsOf(d), or the subtraction wraps round.
std::span<const std::unique_ptr<MSElementDescr>> runOf(const MSElementDescr &d, std::size_t run) {
  const std::span<const std::unique_ptr<MSElementDescr>> all(d.components);
  const std::size_t first = run * kComponentsInRun;
  return all.subspan(first, std::min(kComponentsInRun, all.size() - first));
}

// Rounds up: 300 components give 427 / 128 = 3 runs.
std::size_t runsOf(const MSElementDescr &d) {
  return (d.components.size() + kComponentsInRun - 1) / kComponentsInRun;
}

// The texts' widths, measured for the range, in the order the range meets them.
using TextWidths = std::vector<std::pair<const MSElement *, double>>;

// Looks texts up in the widths from a point on: the texts a view writes are those its range
// measured, in the same order, some perhaps skipped.
class WidthsFrom {
public:
  // The list is kept by reference, so it must outlive this object and may still be filled after
  // this object is made.
  WidthsFrom(const TextWidths &widths, std::size_t next) : widths_(widths), next_(next) {}

  // Texts are told apart by address, not by content. With A, B and C measured, asking for B first
  // passes over A and leaves the search at C. A miss leaves the place unchanged and measures the
  // text afresh, so a lost order costs time but not correctness.
  double of(const MSElement &text) {
    for (std::size_t i = next_; i < widths_.size(); ++i)
      if (widths_[i].first == &text) {
        next_ = i + 1;
        return widths_[i].second;
      }
    return textWidth(text.text, text.textSize, text.textParam);
  }
  // Needed when other writers have written the texts in between.
  void skipTo(std::size_t next) { next_ = next; }

private:
  const TextWidths &widths_;
  std::size_t next_; // where the next text is looked for
};

// Writes elements into a text.
class ElementWriter {
public:
  // Takes its own copy of the place in the widths, so several writers can read one list at once,
  // each from its own start.
  ElementWriter(const DesignModel &model, PiecedText &out, WidthsFrom widths)
      : model_(model), out_(out), widths_(widths) {}

  WidthsFrom &widths() { return widths_; }

  // Stays in force for nested components and later elements until it is set again.
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  void put(std::string_view text) { out_.add(text); }
  void num(double value) { putNum(out_, value); }
  void escaped(std::string_view text) { putEscaped(out_, text); }
  // A number, then the text that follows it.
  void num(double value, std::string_view then) {
    num(value);
    put(then);
  }
  // The model's y grows upwards and SVG's downwards, so each y is negated: (3, 4) becomes "3,-4".
  // Angles change sign for the same reason.
  void pt(const DPoint3d &p) {
    num(p.x, ",");
    num(-p.y);
  }

  // The element's tag, then its components unless the caller writes them, then its end.
  void openDescr(const MSElementDescr &d, FilePos filePos) {
    const MSElement &e = d.el;
    open("g", filePos);
    put(" class=\"");
    put(e.type == TEXT_NODE_ELM ? "textnode" : e.patternCell ? "pattern" : "cell");
    put("\"");
    if (e.type == CELL_HEADER_ELM && !e.cellName.empty()) {
      put(" data-name=\"");
      escaped(win::wideToAnsi(e.cellName));
      put("\"");
    }
    put(">\n");
  }
  void closeDescr() {
    put("</g>\n");
    // Comes after a finished element, so the text is not handed on in the middle of a tag.
    out_.pass();
  }

  // Cells and text nodes recurse through writeComponents; the other types are a single tag. Types
  // not listed write nothing. The early return is there because closeDescr has already passed the
  // text on.
  void writeDescr(const MSElementDescr &d, FilePos filePos) {
    const MSElement &e = d.el;
    switch (e.type) {
    case CELL_HEADER_ELM:
    case TEXT_NODE_ELM:
      openDescr(d, filePos);
      writeComponents(d.components);
      closeDescr();
      return;
    case LINE_ELM:
      open("line", filePos);
      put(" x1=\"");
      // A line element must hold two points.
      num(e.points[0].x, "\" y1=\"");
      num(-e.points[0].y, "\" x2=\"");
      num(e.points[1].x, "\" y2=\"");
      num(-e.points[1].y, "\"");
      stroke(e);
      put("/>\n");
      break;
    case LINE_STRING_ELM:
    case SHAPE_ELM: {
      const bool shape = e.type == SHAPE_ELM;
      open(shape ? "polygon" : "polyline", filePos);
      put(" points=\"");
      points(e.points);
      put("\"");
      fillAndStroke(e, shape && e.filled);
      break;
    }
    case ELLIPSE_ELM:
      open("ellipse", filePos);
      put(" cx=\"");
      num(e.origin.x, "\" cy=\"");
      num(-e.origin.y, "\" rx=\"");
      num(e.primaryAxis, "\" ry=\"");
      num(e.secondaryAxis, "\" transform=\"rotate(");
      // The ellipse is drawn unturned and then rotated about its own centre, which is why the
      // origin is repeated inside rotate().
      num(-degrees(e.rotation), " ");
      pt(e.origin);
      put(")\"");
      fillAndStroke(e, e.filled);
      break;
    case ARC_ELM:
      writeArc(e, filePos);
      break;
    case TEXT_ELM:
      writeText(e, filePos);
      break;
    default:
      break;
    }
    out_.pass();
  }

  // Components have no file position of their own here; the 0 makes open leave out the ID.
  void writeComponents(std::span<const std::unique_ptr<MSElementDescr>> components) {
    for (const auto &c : components)
      writeDescr(*c, 0);
  }

private:
  void color(const MSElement &e) {
    // Takes the place of fill colours as well as strokes.
    if (highlighted_) {
      put(kHighlightColor);
      return;
    }
    static const char digits[] = "0123456789abcdef";
    // Negative colours fall back to entry 0; other values index the table directly.
    const auto &c = model_.colorTable()[static_cast<std::size_t>(e.color < 0 ? 0 : e.color)];
    out_.add('#');
    // Two hex digits for each part, high half first: 200 gives "c8".
    for (std::uint8_t v : {c.red, c.green, c.blue}) {
      out_.add(digits[v >> 4]);
      out_.add(digits[v & 15]);
    }
  }

  // Weight 0 draws one pixel wide, and negative weights count as 0. The vector effect keeps the
  // width in screen pixels however far the viewBox is scaled; without it, lines would thicken with
  // the scale.
  void stroke(const MSElement &e) {
    put(" stroke=\"");
    color(e);
    put("\" stroke-width=\"");
    putInt(out_, std::max(0, e.weight) + 1);
    put("\" vector-effect=\"non-scaling-stroke\"");
    if (e.style > 0) {
      put(" stroke-dasharray=\"");
      put(dashes(e.style));
      put("\"");
    }
  }

  // The fill, in the element's colour or none, the stroke and the tag's end.
  void fillAndStroke(const MSElement &e, bool filled) {
    // "none" has to be written out, because SVG fills a shape with black when the attribute is
    // absent.
    put(" fill=\"");
    if (filled)
      color(e);
    else
      put("none");
    put("\"");
    stroke(e);
    put("/>\n");
  }

  // The tag's name and, for a model's element, its ID attribute.
  void open(std::string_view tag, FilePos filePos) {
    put("<");
    put(tag);
    // The letter before the number is needed because an XML ID cannot begin with a digit.
    if (filePos) {
      put(" id=\"e");
      putInt(out_, filePos);
      put("\"");
    }
  }

  void points(const std::vector<DPoint3d> &all) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (i)
        put(" ");
      pt(all[i]);
    }
  }

  // Counterclockwise in the model's frame; callers negate it for SVG.
  static double degrees(const RotMatrix &m) {
    return mdlRMatrix_toAngle(&m) * 180.0 / std::numbers::pi;
  }

  // Draws the arc as a polyline. Each point is found on the unturned ellipse, then turned by the
  // element's angle and moved to its origin.
  void writeArc(const MSElement &e, FilePos filePos) {
    const double a = mdlRMatrix_toAngle(&e.rotation);
    auto at = [&](double t) {
      const double lx = e.primaryAxis * std::cos(t);
      const double ly = e.secondaryAxis * std::sin(t);
      return DPoint3d{e.origin.x + lx * std::cos(a) - ly * std::sin(a),
                      e.origin.y + lx * std::sin(a) + ly * std::cos(a), 0};
    };
    // Short steps keep every sweep, full circles included, exact enough.
    const int steps = std::max(8, static_cast<int>(std::ceil(std::abs(e.sweepAngle) / 0.05)));
    std::vector<DPoint3d> along;
    // Both ends are included, so there is one more point than steps. Each angle is worked out from
    // the start, so rounding does not add up along the arc.
    for (int i = 0; i <= steps; ++i)
      along.push_back(at(e.startAngle + e.sweepAngle * i / steps));
    open("polyline", filePos);
    put(" class=\"arc\" points=\"");
    points(along);
    put("\"");
    fillAndStroke(e, false);
  }

  // Fonts measured by fixed advances are shown in a monospace family. For a TrueType font the view
  // points into the font's own strings, so it is to be used at once.
  static std::string_view familyOf(const TextParam &params) {
    const MSFont *font = findFont(static_cast<std::uint32_t>(params.font));
    if (!font || font->kind != FONTKIND_TRUETYPE)
      return "monospace";
    return font->substituteFamily.empty() ? std::string_view(font->name)
                                          : std::string_view(font->substituteFamily);
  }

  void writeText(const MSElement &e, FilePos filePos) {
    std::u16string_view shown = e.text;
    // The mark takes no room when measured, so it must not be shown either.
    if (!shown.empty() && shown.front() == u'\uFEFF')
      shown.remove_prefix(1);
    // Code 8, for example, splits into 1 and 2: centred along the line, with the origin on the
    // baseline.
    const int horizontal = e.textParam.just / 6;
    const int vertical = e.textParam.just % 6;
    // The baseline, placed from the justification point in the text's own frame.
    const double drop = vertical == 0   ? e.textSize.height
                        : vertical == 1 ? e.textSize.height / 2
                                        : 0;
    const double width = widths_.of(e);
    // The font size carries the height alone, so the character width becomes a horizontal scale:
    // width 3 and height 2 give 1.5. A height of 0 gives 1 rather than a division by zero.
    const double stretch = e.textSize.height > 0 ? e.textSize.width / e.textSize.height : 1.0;
    open("text", filePos);
    put(" transform=\"translate(");
    pt(e.origin);
    // From the turn to the length, the text of a table's texts mostly repeats the one before.
    const RepeatedText<7>::Numbers look = {
        bitsOf(e.rotation.form3d[0][0]),
        bitsOf(e.rotation.form3d[1][0]),
        bitsOf(drop),
        bitsOf(stretch),
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.textParam.font)),
        bitsOf(e.textSize.height),
        static_cast<std::uint64_t>(horizontal)};
    // Everything written between mark and keep must depend only on the numbers in the key.
    // Vertical justification enters through drop; the width, colour and bold, italic and underline
    // marks are written after that part because they are not in the key.
    if (const std::string *repeated = look_.find(look)) {
      put(*repeated);
    } else {
      // From here to the end of the text is the part to keep, so nothing else may be written, or
      // passed on, before keep.
      const std::size_t mark = out_.text().size();
      const char *anchor = horizontal == 1 ? "middle" : horizontal == 2 ? "end" : "start";
      // SVG applies the list from the right: glyphs are stretched, lowered to the baseline,
      // turned, and last moved to the origin. Another order would skew or misplace the text.
      put(") rotate(");
      num(-degrees(e.rotation), ") translate(0,");
      num(drop, ") scale(");
      num(stretch, ",1)\" font-family=\"");
      escaped(familyOf(e.textParam));
      put("\" font-size=\"");
      num(e.textSize.height, "\" text-anchor=\"");
      put(anchor);
      put("\" textLength=\"");
      look_.keep(look, out_.text().substr(mark));
    }
    // The length is read inside the scaled frame, so the stretch is divided out: width 30 at
    // stretch 1.5 is written as 20 and shows as 30. This makes the drawn text fill the measured
    // width whatever font the viewer picks.
    num(width / stretch, "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"");
    color(e);
    put("\"");
    if (e.textParam.bold)
      put(" font-weight=\"bold\"");
    if (e.textParam.italic)
      put(" font-style=\"italic\"");
    if (e.textParam.underline)
      put(" text-decoration=\"underline\"");
    put(">");
    escaped(win::wideToAnsi(shown));
    put("</text>\n");
  }

  const DesignModel &model_;
  PiecedText &out_;
  WidthsFrom widths_;
  // What the part of a text's tag from its turn to its length is written from, to the bit, and
  // that part as last written.
  RepeatedText<7> look_;
  bool highlighted_ = false; // the element being written is drawn highlighted
};

// Meant for a single write, since the widths and run starts build up as the range is made. Its
// writer refers to its other members, so a copy would point into the original.
class SvgWriter {
public:
  SvgWriter(const DesignModel &model, TextSink sink)
      : model_(model), out_(std::move(sink)), writer_(model, out_, WidthsFrom(widths_, 0)) {}

  std::string write() {
    Range range;
    // Must visit the elements in the same order, with the same ones left out, as the writing loop
    // at the end.
    for (const auto &stored : model_.elements())
      if (!stored.deleted)
        range.extend(rangeOf(*stored.descr));
    for (const auto &raster : model_.rasters()) {
      const auto corners = rasterCorners(*raster);
      for (const auto &c : corners)
        range.extend(c);
    }
    // An empty model becomes a point at the origin, giving a picture of 0.1 by 0.1 units.
    if (range.empty)
      range.extend(DPoint3d{0, 0, 0});
    // A twentieth of the longer side, at least 0.05, so the width divided by below is above zero.
    // A range of 100 by 40 gets a margin of 5, a view of 110 by 50 and a height of 545 pixels.
    const double margin =
        std::max({range.high.x - range.low.x, range.high.y - range.low.y, 1.0}) * 0.05;
    const double x = range.low.x - margin;
    // The top edge in SVG is the highest model y, negated.
    const double y = -range.high.y - margin;
    const double w = range.high.x - range.low.x + 2 * margin;
    const double h = range.high.y - range.low.y + 2 * margin;
    put("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "viewBox=\"");
    num(x);
    put(" ");
    num(y);
    put(" ");
    num(w);
    put(" ");
    num(h);
    put("\" width=\"1200\" height=\"");
    // A very flat drawing would otherwise round to a height of 0.
    num(std::max(1.0, std::round(1200 * h / w)));
    put("\">\n<rect x=\"");
    num(x);
    put("\" y=\"");
    num(y);
    put("\" width=\"");
    num(w);
    put("\" height=\"");
    num(h);
    put("\" fill=\"black\"/>\n");
    // SVG paints in document order: the background first, rasters over it, elements on top.
    for (const auto &raster : model_.rasters())
      writeRaster(*raster);
    for (const auto &stored : model_.elements())
      if (!stored.deleted)
        writeStored(*stored.descr, stored.filePos, stored.highlighted);
    put("</svg>\n");
    return out_.finish();
  }

private:
  // The range of a live element, its texts measured; for one cut in runs, where each run's
  // widths start, and where they end.
  Range rangeOf(const MSElementDescr &d) {
    // Each measurement also lands in the list, so the order of measuring is the order of the list.
    const auto measure = [this](const MSElement &text) {
      const double width = measurer_.width(text);
      widths_.emplace_back(&text, width);
      return width;
    };
    if (!cutInRuns(d))
      return ustation::rangeOf(d, measure);
    Range range;
    range.extend(d.el, measure);
    // One entry more than there are runs: with 300 components of one text each, starting at 0, it
    // holds 0, 128, 256 and 300.
    auto &starts = runStarts_[&d];
    for (std::size_t run = 0; run < runsOf(d); ++run) {
      starts.push_back(widths_.size());
      for (const auto &c : runOf(d, run))
        forEachElement(*c, [&](const MSElement &element) { range.extend(element, measure); });
    }
    starts.push_back(widths_.size());
    return range;
  }

  void writeStored(const MSElementDescr &d, FilePos filePos, bool highlighted) {
    writer_.setHighlighted(highlighted);
    if (!cutInRuns(d)) {
      writer_.writeDescr(d, filePos);
      return;
    }
    writer_.openDescr(d, filePos);
    // Keyed by address; at() throws for an element that the range pass did not cut.
    const auto &starts = runStarts_.at(&d);
    std::vector<PiecedText> parts(kRunParts);
    makeRunsInOrder(
        runsOf(d),
        [&](std::size_t run, std::size_t part) {
          // A fresh writer for each run, with its own place in the widths; the model and the list
          // are only read, so runs can go on side by side. The highlight has to be set on each
          // one.
          ElementWriter into(model_, parts[part], WidthsFrom(widths_, starts[run]));
          into.setHighlighted(highlighted);
          into.writeComponents(runOf(d, run));
        },
        [&](std::size_t, std::size_t part) {
          out_.addPiece(parts[part].text());
          // Emptied so that a later run can use the same part.
          parts[part].clear();
        });
    // The main writer wrote none of these texts, so it would otherwise search through all their
    // widths for the next one.
    writer_.widths().skipTo(starts.back());
    writer_.closeDescr();
  }

  // Lower left, then upper right, from database units to master units: with 1000 units per master,
  // an origin of 5000 and an extent of 2000 give 5 and 7.
  std::array<DPoint3d, 2> rasterCorners(const RasterAttachment &r) const {
    const double f = model_.uorPerMaster();
    return {DPoint3d{r.geoReference.originX / f, r.geoReference.originY / f, 0},
            DPoint3d{(r.geoReference.originX + r.geoReference.extentX) / f,
                     (r.geoReference.originY + r.geoReference.extentY) / f, 0}};
  }

  void put(std::string_view text) { writer_.put(text); }
  void num(double value) { writer_.num(value); }
  void num(double value, std::string_view then) { writer_.num(value, then); }

  void writeRaster(const RasterAttachment &r) {
    const auto corners = rasterCorners(r);
    const auto hostPath = win::toHostPath(r.fullPath);
    // A path with no host form is linked as it stands.
    const std::string href = hostPath ? "file://" + hostPath->string() : r.fullPath;
    put("<image class=\"raster\" data-name=\"");
    writer_.escaped(r.extendedInfo.name);
    put("\" x=\"");
    num(corners[0].x, "\" y=\"");
    // An SVG image hangs down from its y, so the upper corner is used here, while the turn below
    // is about the lower left one.
    num(-corners[1].y, "\" width=\"");
    num(corners[1].x - corners[0].x, "\" height=\"");
    num(corners[1].y - corners[0].y, "\" transform=\"rotate(");
    num(-r.geoReference.angle, " ");
    writer_.pt(corners[0]);
    put(")\" preserveAspectRatio=\"none\" xlink:href=\"");
    writer_.escaped(href);
    put("\"/>\n");
  }

  const DesignModel &model_;
  PiecedText out_;
  TextMeasurer measurer_;
  TextWidths widths_;
  // Of the elements cut in runs, where each run's widths start, and where the last ends.
  std::unordered_map<const MSElementDescr *, std::vector<std::size_t>> runStarts_;
  // Declared last because it keeps references to out_ and widths_, which must be built before it
  // and destroyed after it.
  ElementWriter writer_;
};

} // namespace

std::string svgView(const DesignModel &model) { return SvgWriter(model, {}).write(); }

bool writeSvgView(const DesignModel &model, const std::string &windowsPath) {
  const auto hostPath = win::toHostPath(windowsPath);
  if (!hostPath)
    return false;
  // Lives outside the block because the sink's thread uses it; its state is read only after the
  // SinkThread is gone.
  std::ofstream out;
  {
    // The file is opened, and an old view cut, on the sink's thread while the range is made.
    SinkThread writing([&] { out.open(*hostPath, std::ios::binary | std::ios::trunc); },
                       [&](std::string_view piece) {
                         out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
                       });
    // The returned string is dropped, as the text has gone to the sink.
    SvgWriter(model, [&](std::string_view piece) { writing.add(piece); }).write();
  }
  return static_cast<bool>(out);
}

void reportSvgViewUnwritten(const std::string &windowsPath) {
  mdlOutput_error("The view \"" + windowsPath + "\" cannot be written.");
}

bool saveSvgView(const DesignModel &model, const std::string &windowsPath) {
  if (writeSvgView(model, windowsPath))
    return true;
  reportSvgViewUnwritten(windowsPath);
  return false;
}

} // namespace ustation
