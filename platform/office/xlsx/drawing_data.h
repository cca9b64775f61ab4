#pragma once

// The drawing objects of a worksheet as its drawing part gives them, styles resolved against the
// theme: positions stay in the file's units (EMU, 12,700 per point) and cell anchors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace office {

inline constexpr double kEmuPerPoint = 12700;

// A corner on the sheet: a cell (from 0, as the file counts) and an offset into it in EMU.
struct AnchorMarker {
  std::int32_t column = 0;
  std::int64_t columnOffset = 0;
  std::int32_t row = 0;
  std::int64_t rowOffset = 0;
};

struct DrawingAnchor {
  enum class Kind { TwoCell, OneCell, Absolute } kind = Kind::TwoCell;
  AnchorMarker from;  // TwoCell, OneCell
  AnchorMarker to;    // TwoCell
  std::int64_t x = 0; // Absolute: position in EMU
  std::int64_t y = 0;
  std::int64_t width = 0; // OneCell, Absolute: extent in EMU
  std::int64_t height = 0;
};

// A rectangle in EMU.
struct EmuBox {
  double x = 0, y = 0, width = 0, height = 0;
};

struct DrawingLine {
  bool visible = false;
  std::uint32_t rgb = 0; // 0x00RRGGBB
  double alpha = 1;
  double width = 0.75; // points
  std::string dash = "solid";
  std::string headType = "none", headWidth = "med", headLength = "med";
  std::string tailType = "none", tailWidth = "med", tailLength = "med";
};

struct DrawingFill {
  bool visible = false;
  std::uint32_t rgb = 0xFFFFFF;
  double alpha = 1;
};

struct DrawingText {
  std::string text; // paragraphs joined with "\n"
  std::string fontName;
  double fontSize = 11;
  bool bold = false, italic = false;
  std::string underline = "none"; // sng, dbl, ...
  std::uint32_t rgb = 0;
  std::string align = "l";          // of the first paragraph
  std::string verticalAnchor = "t"; // of the body
};

struct DrawingObject {
  enum class Kind { Shape, Connector, Picture, Group, Chart } kind = Kind::Shape;
  std::string name;
  bool hidden = false;
  bool textBox = false;
  std::string geometry;                               // preset; empty for custom geometry
  std::vector<std::pair<std::string, double>> guides; // avLst, by name
  EmuBox frame;                                       // xfrm off and ext
  EmuBox childFrame;                                  // groups: chOff and chExt
  double rotation = 0;                                // degrees, clockwise
  bool flipH = false, flipV = false;
  DrawingLine line;
  DrawingFill fill;
  std::optional<DrawingText> text;
  std::string picture;        // an embedded picture's bytes
  bool linkedPicture = false; // the picture lies outside the workbook
  std::vector<DrawingObject> members;
  DrawingAnchor anchor; // top-level objects only
};

} // namespace office
