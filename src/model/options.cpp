#include "src/model/options.h"

#include <cmath>

namespace {

bool countsAsZero(double value) { return std::fabs(value) <= fc_nearZeroP; }

} // namespace

void GridmarqSetup::Reset() { *this = GridmarqSetup(); }

double GridmarqSetup::ScaleFactor() const {
  if (countsAsZero(FontDrawingUnits) || countsAsZero(FontExcelPoints)) {
    return 1.0;
  }
  double factor = 1.0;
  if (CellScaleOpt == 0) {
    if (countsAsZero(TextHeightRatio)) {
      return 1.0;
    }
    factor = (1.0 / TextHeightRatio) * FontDrawingUnits / FontExcelPoints;
  } else {
    // A zero cell ratio can come from the registry or a snapshot.
    if (countsAsZero(CellExcelPoints)) {
      return 1.0;
    }
    factor = CellDrawingUnits / CellExcelPoints;
  }
  return std::isfinite(factor) ? factor : 1.0;
}

double GridmarqSetup::TextSizeFactor() const {
  if (FontScaleOpt == 0 || countsAsZero(FontDrawingUnits) || countsAsZero(FontExcelPoints)) {
    return TextHeightRatio;
  }
  const double scale = ScaleFactor();
  if (countsAsZero(scale)) {
    return TextHeightRatio;
  }
  const double factor = (FontDrawingUnits / FontExcelPoints) / scale;
  return std::isfinite(factor) ? factor : TextHeightRatio;
}
