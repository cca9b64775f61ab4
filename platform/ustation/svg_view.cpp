#include "platform/ustation/svg_view.h"

#include "platform/ustation/element_create.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/output.h"
#include "platform/ustation/text_metrics.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace ustation {

namespace {

// The views' highlight colour, in place of an element's own.
constexpr const char *kHighlightColor = "#ff00ff";

// Twelve digits keep a millionth of a unit at a million units from the origin.
std::string num(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.12g", std::abs(value) < 1e-12 ? 0.0 : value);
  return buffer;
}

std::string escape(const std::string &text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

const char *dashes(int style) {
  static const char *const patterns[8] = {"",         "1 3", "6 3",          "10 4",
                                          "10 3 1 3", "3 3", "10 3 1 3 1 3", "6 3 3 3"};
  return patterns[style & 7];
}

class SvgWriter {
public:
  explicit SvgWriter(const DesignModel &model) : model_(model) {}

  std::string write() {
    Range range;
    for (const auto &stored : model_.elements())
      if (!stored.deleted)
        range = merge(range, rangeOf(*stored.descr));
    for (const auto &raster : model_.rasters()) {
      const auto corners = rasterCorners(*raster);
      for (const auto &c : corners)
        range.extend(c);
    }
    if (range.empty)
      range.extend({0, 0, 0});
    const double margin =
        std::max({range.high.x - range.low.x, range.high.y - range.low.y, 1.0}) * 0.05;
    const double x = range.low.x - margin;
    const double y = -range.high.y - margin;
    const double w = range.high.x - range.low.x + 2 * margin;
    const double h = range.high.y - range.low.y + 2 * margin;
    out_ +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "viewBox=\"" +
        num(x) + " " + num(y) + " " + num(w) + " " + num(h) + "\" width=\"1200\" height=\"" +
        num(std::max(1.0, std::round(1200 * h / w))) + "\">\n";
    out_ += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
            num(h) + "\" fill=\"black\"/>\n";
    for (const auto &raster : model_.rasters())
      writeRaster(*raster);
    for (const auto &stored : model_.elements())
      if (!stored.deleted) {
        highlighted_ = stored.highlighted;
        writeDescr(*stored.descr, stored.filePos);
      }
    out_ += "</svg>\n";
    return out_;
  }

private:
  static Range merge(Range a, const Range &b) {
    if (!b.empty) {
      a.extend(b.low);
      a.extend(b.high);
    }
    return a;
  }

  std::array<DPoint3d, 2> rasterCorners(const RasterAttachment &r) const {
    const double f = model_.uorPerMaster();
    return {DPoint3d{r.geoReference.originX / f, r.geoReference.originY / f, 0},
            DPoint3d{(r.geoReference.originX + r.geoReference.extentX) / f,
                     (r.geoReference.originY + r.geoReference.extentY) / f, 0}};
  }

  std::string color(const MSElement &e) const {
    if (highlighted_)
      return kHighlightColor;
    const auto &c = model_.colorTable()[static_cast<std::size_t>(e.color < 0 ? 0 : e.color)];
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red, c.green, c.blue);
    return buffer;
  }

  std::string stroke(const MSElement &e) const {
    std::string s = " stroke=\"" + color(e) + "\" stroke-width=\"" +
                    std::to_string(std::max(0, e.weight) + 1) +
                    "\" vector-effect=\"non-scaling-stroke\"";
    if (e.style > 0)
      s += " stroke-dasharray=\"" + std::string(dashes(e.style)) + "\"";
    return s;
  }

  static std::string pt(const DPoint3d &p) { return num(p.x) + "," + num(-p.y); }

  void writeDescr(const MSElementDescr &d, FilePos filePos) {
    const MSElement &e = d.el;
    const std::string id = filePos ? " id=\"e" + std::to_string(filePos) + "\"" : "";
    switch (e.type) {
    case CELL_HEADER_ELM:
    case TEXT_NODE_ELM:
      out_ += "<g" + id + " class=\"" +
              (e.type == TEXT_NODE_ELM ? "textnode"
               : e.patternCell         ? "pattern"
                                       : "cell") +
              "\"";
      if (e.type == CELL_HEADER_ELM && !e.cellName.empty())
        out_ += " data-name=\"" + escape(win::wideToAnsi(e.cellName)) + "\"";
      out_ += ">\n";
      for (const auto &c : d.components)
        writeDescr(*c, 0);
      out_ += "</g>\n";
      return;
    case LINE_ELM:
      out_ += "<line" + id + " x1=\"" + num(e.points[0].x) + "\" y1=\"" + num(-e.points[0].y) +
              "\" x2=\"" + num(e.points[1].x) + "\" y2=\"" + num(-e.points[1].y) + "\"" +
              stroke(e) + "/>\n";
      return;
    case LINE_STRING_ELM:
    case SHAPE_ELM: {
      std::string points;
      for (const auto &p : e.points) {
        if (!points.empty())
          points += ' ';
        points += pt(p);
      }
      const bool shape = e.type == SHAPE_ELM;
      out_ += std::string("<") + (shape ? "polygon" : "polyline") + id + " points=\"" + points +
              "\" fill=\"" + (shape && e.filled ? color(e) : "none") + "\"" + stroke(e) + "/>\n";
      return;
    }
    case ELLIPSE_ELM:
      out_ += "<ellipse" + id + " cx=\"" + num(e.origin.x) + "\" cy=\"" + num(-e.origin.y) +
              "\" rx=\"" + num(e.primaryAxis) + "\" ry=\"" + num(e.secondaryAxis) +
              "\" transform=\"rotate(" + num(-degrees(e.rotation)) + " " + pt(e.origin) +
              ")\" fill=\"" + (e.filled ? color(e) : "none") + "\"" + stroke(e) + "/>\n";
      return;
    case ARC_ELM:
      writeArc(e, id);
      return;
    case TEXT_ELM:
      writeText(e, id);
      return;
    default:
      return;
    }
  }

  static double degrees(const RotMatrix &m) {
    return mdlRMatrix_toAngle(&m) * 180.0 / std::numbers::pi;
  }

  void writeArc(const MSElement &e, const std::string &id) {
    const double a = mdlRMatrix_toAngle(&e.rotation);
    auto at = [&](double t) {
      const double lx = e.primaryAxis * std::cos(t);
      const double ly = e.secondaryAxis * std::sin(t);
      return DPoint3d{e.origin.x + lx * std::cos(a) - ly * std::sin(a),
                      e.origin.y + lx * std::sin(a) + ly * std::cos(a), 0};
    };
    // Short steps keep every sweep, full circles included, exact enough.
    const int steps = std::max(8, static_cast<int>(std::ceil(std::abs(e.sweepAngle) / 0.05)));
    std::string points;
    for (int i = 0; i <= steps; ++i) {
      if (i)
        points += ' ';
      points += pt(at(e.startAngle + e.sweepAngle * i / steps));
    }
    out_ += "<polyline" + id + " class=\"arc\" points=\"" + points + "\" fill=\"none\"" +
            stroke(e) + "/>\n";
  }

  void writeText(const MSElement &e, const std::string &id) {
    const MSFont *font = findFont(static_cast<std::uint32_t>(e.textParam.font));
    std::string family = font ? font->name : "monospace";
    if (font && !font->substituteFamily.empty())
      family = font->substituteFamily;
    if (!font || font->kind != FONTKIND_TRUETYPE)
      family = "monospace";
    std::u16string shown = e.text;
    if (!shown.empty() && shown.front() == u'\uFEFF')
      shown.erase(0, 1);
    const int horizontal = e.textParam.just / 6;
    const int vertical = e.textParam.just % 6;
    const char *anchor = horizontal == 1 ? "middle" : horizontal == 2 ? "end" : "start";
    // The baseline, placed from the justification point in the text's own frame.
    const double drop = vertical == 0   ? e.textSize.height
                        : vertical == 1 ? e.textSize.height / 2
                                        : 0;
    const double width = textWidth(e.text, e.textSize, e.textParam);
    const double stretch = e.textSize.height > 0 ? e.textSize.width / e.textSize.height : 1.0;
    out_ += "<text" + id + " transform=\"translate(" + pt(e.origin) + ") rotate(" +
            num(-degrees(e.rotation)) + ") translate(0," + num(drop) + ") scale(" + num(stretch) +
            ",1)\" font-family=\"" + escape(family) + "\" font-size=\"" + num(e.textSize.height) +
            "\" text-anchor=\"" + anchor + "\" textLength=\"" + num(width / stretch) +
            "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + color(e) + "\"" +
            (e.textParam.bold ? " font-weight=\"bold\"" : "") +
            (e.textParam.italic ? " font-style=\"italic\"" : "") +
            (e.textParam.underline ? " text-decoration=\"underline\"" : "") + ">" +
            escape(win::wideToAnsi(shown)) + "</text>\n";
  }

  void writeRaster(const RasterAttachment &r) {
    const auto corners = rasterCorners(r);
    const auto hostPath = win::toHostPath(r.fullPath);
    const std::string href = hostPath ? "file://" + hostPath->string() : r.fullPath;
    out_ += "<image class=\"raster\" data-name=\"" + escape(r.extendedInfo.name) + "\" x=\"" +
            num(corners[0].x) + "\" y=\"" + num(-corners[1].y) + "\" width=\"" +
            num(corners[1].x - corners[0].x) + "\" height=\"" + num(corners[1].y - corners[0].y) +
            "\" transform=\"rotate(" + num(-r.geoReference.angle) + " " + pt(corners[0]) +
            ")\" preserveAspectRatio=\"none\" xlink:href=\"" + escape(href) + "\"/>\n";
  }

  const DesignModel &model_;
  std::string out_;
  bool highlighted_ = false; // the element being written is drawn highlighted
};

} // namespace

std::string svgView(const DesignModel &model) { return SvgWriter(model).write(); }

bool saveSvgView(const DesignModel &model, const std::string &windowsPath) {
  const auto hostPath = win::toHostPath(windowsPath);
  if (hostPath) {
    std::ofstream out(*hostPath, std::ios::binary | std::ios::trunc);
    const std::string content = svgView(model);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (out)
      return true;
  }
  mdlOutput_error("The view \"" + windowsPath + "\" cannot be written.");
  return false;
}

} // namespace ustation
