#pragma once

// The drawing part of a worksheet: its anchored objects, each resolved against the theme's
// format scheme and fonts. Elements and attributes are known by their namespace, whatever prefix
// a writer gives them.

#include "platform/office/xlsx/drawing_data.h"
#include "platform/office/xlsx/excel_colors.h"
#include "platform/office/xlsx/zip_archive.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace office {

// The theme as drawings use it: colours, the format scheme's line and fill styles, the fonts.
class DrawingTheme {
public:
  DrawingTheme(const std::string &themeBytes, const std::string &file, const ColorContext &colors);
  ~DrawingTheme();

  const ColorContext &colors() const { return colors_; }
  // "minor" or "major"; Calibri and Cambria when the theme says nothing.
  std::string font(const std::string &which) const;

  struct Styles;
  const Styles &styles() const { return *styles_; }

private:
  ColorContext colors_;
  std::unique_ptr<Styles> styles_;
};

struct DrawingReadResult {
  std::vector<DrawingObject> objects;
  std::vector<std::string> faults; // objects left out: "name from /part (why)"
};

// partName: the drawing part within the archive; pictures are read from it through the part's
// relationships. A part that cannot be read at all raises a workbook error; a damaged object is
// left out and named in faults.
DrawingReadResult readDrawing(ZipArchive &archive, const std::string &partName,
                              const DrawingTheme &theme,
                              const std::function<std::string(const std::string &)> &target);

} // namespace office
