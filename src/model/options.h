#pragma once

#include <cstdint>
#include <string>

#include "platform/ustation/geometry.h"
#include "src/model/font_map.h"

// Bits of GridmarqSetup::ImportObj: the kinds of content drawn.
inline constexpr int kImportBorders = 1;
inline constexpr int kImportTexts = 2;
inline constexpr int kImportPatterns = 4;
inline constexpr int kImportFills = 8;
inline constexpr int kImportShapes = 16;
inline constexpr int kImportPictures = 32;
inline constexpr int kImportCharts = 64;

// The drawing options of one table.
class GridmarqSetup {
public:
  GridmarqSetup() = default;
  GridmarqSetup(const GridmarqSetup &) = delete;
  GridmarqSetup &operator=(const GridmarqSetup &) = delete;
  virtual ~GridmarqSetup() = default;

  // Every field back to its default, the font map emptied.
  void Reset();

  // Drawing units per Excel point of the placed table.
  double ScaleFactor() const;
  // Text height per point of Excel font size as stored in the model.
  double TextSizeFactor() const;

  std::int32_t EditedFilePos = -1;
  DPoint3d Scale{1, 1, 1};
  RotMatrix Rotation;
  double CellExcelPoints = 1.0;
  double CellDrawingUnits = 1.0;
  std::int32_t CellScaleIndex = 1;
  double TextWFactor = 0.9;
  double FontExcelPoints = 1.0;
  double FontDrawingUnits = 1.0;
  std::int32_t FontScaleIndex = 1;
  std::int32_t CellScaleOpt = 1;
  std::int32_t FontScaleOpt = 0;
  std::int32_t BorderThinWeight = 0;
  std::int32_t BorderMediumWeight = 2;
  std::int32_t BorderThickWeight = 4;
  std::int32_t DoubleLineGap = 1;
  double TextHeightRatio = 0.69;
  double LeftMargin = 3.0;
  double IndentStep = 9.0;
  double TopMargin = 3.0;
  std::int32_t ThinColorIndex = -1;
  std::int32_t ThickColorIndex = -1;
  std::int32_t RegularColorIndex = -1;
  std::int32_t BoldColorIndex = -1;
  std::int32_t LineClrOpt = 1;
  std::int32_t TextClrOpt = 1;
  std::int32_t UseFontOpt = 1;
  std::int32_t OnlyPrintArea = 0;
  std::int32_t ImportObj = 255;
  std::string BorderLayer;
  std::string TextLayer;
  std::string AutoShapeLayer;
  std::string ImageLayer;
  std::uint32_t BorderLayerId = 0;
  std::uint32_t TextLayerId = 0;
  std::uint32_t AutoShapeLayerId = 0;
  std::uint32_t ImageLayerId = 0;
  std::string RasterPrefix;
  ExcelFontMapArray FontMap;

private:
  GridmarqSetup &operator=(GridmarqSetup &&) = default;
};
