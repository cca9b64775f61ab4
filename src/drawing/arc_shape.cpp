#include "src/drawing/arc_shape.h"

#include <cmath>
#include <cstdio>

#include "platform/ustation/element_create.h"
#include "platform/ustation/output.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/shape_element.h"
#include "src/model/uti_func.h"

namespace {

constexpr double kOneOver180 = 0.005555555555555556;

double radians(double degrees) { return degrees * kPi * kOneOver180; }

bool allFinite(std::initializer_list<double> values) {
  for (double value : values)
    if (!std::isfinite(value))
      return false;
  return true;
}

// The arc's end angle minus its start, by whole turns into (0, 2pi].
double sweepOf(double start, double end) {
  const double turn = 2 * kPi;
  double sweep = std::fmod(end - start, turn);
  if (sweep <= 0)
    sweep += turn;
  return sweep;
}

} // namespace

CArcShape::CArcShape(double left, double top, double width, double height, double rotation,
                     double start, double end, int horizontalFlip, int verticalFlip) {
  this->rotation = rotation;
  turnCentre = {left + width * 0.5, -top - height * 0.5, 0};
  CUtiFunc::Swap(start, end);
  if (horizontalFlip) {
    start = -start;
    end = -end;
    CUtiFunc::Swap(start, end);
  }
  if (verticalFlip) {
    start = start > 0 ? 180 - start : -180 - start;
    end = end > 0 ? 180 - end : -180 - end;
    CUtiFunc::Swap(start, end);
  }
  FitEllipse(left, top, width, height, start, end);
  startAngle = start;
  endAngle = end;
  SetEllipse(left, top, width, height, rotation);
}

int CArcShape::GetQuadrant(double angle) {
  double a = angle;
  if (std::isfinite(a)) {
    // Whole turns off first, so that huge angles end; then the bounds shifted by the tolerance.
    a = std::fmod(a, 360.0);
    while (CUtiFunc::IsGreaterOrEqual(a, 180))
      a -= 360;
    while (CUtiFunc::IsLess(a, -180))
      a += 360;
    if (CUtiFunc::IsGreaterOrEqual(a, 0) && CUtiFunc::IsLess(a, 90))
      return 1;
    if (CUtiFunc::IsGreaterOrEqual(a, 90) && CUtiFunc::IsLess(a, 180))
      return 2;
    if (CUtiFunc::IsGreaterOrEqual(a, -180) && CUtiFunc::IsLess(a, -90))
      return 3;
    if (CUtiFunc::IsGreaterOrEqual(a, -90) && CUtiFunc::IsLess(a, 0))
      return 4;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Failed to round the angle: %f.", a);
  mdlOutput_message(text);
  return -1;
}

void CArcShape::FitEllipse(double &left, double &top, double &width, double &height, double &start,
                           double &end) {
  const int qs = GetQuadrant(start);
  const int qe = GetQuadrant(end);
  const double L = left, T = top, W = width, H = height;
  const double cS = std::fabs(std::cos(radians(start))), sS = std::fabs(std::sin(radians(start)));
  const double cE = std::fabs(std::cos(radians(end))), sE = std::fabs(std::sin(radians(end)));
  const bool endAbove = CUtiFunc::IsGreater(end, start);
  double a = 0, b = 0, cx = 0, cy = 0;
  auto whole = [&] {
    a = W / 2;
    b = H / 2;
    cx = L + a;
    cy = T + b;
  };
  if (qs == -1 || qe == -1) {
    // no quadrant: everything stays zero
  } else if (qs == qe && !endAbove) {
    whole();
  } else {
    switch (qs * 10 + qe) {
    case 11:
      a = W / cS, b = H / sE, cx = L, cy = T + H;
      break;
    case 12:
      a = W / (cS + cE), b = H, cx = L + cE * a, cy = T + H;
      break;
    case 13:
      a = W / (cS + 1), b = H / (sE + 1), cx = L + a, cy = T + b;
      break;
    case 14: {
      const double m = std::max(cS, cE);
      a = W / (m + 1), b = H / 2, cx = L + a, cy = T + b;
      break;
    }
    case 21: {
      const double m = std::max(sS, sE);
      a = W / 2, b = H / (m + 1), cx = L + a, cy = T + m * b;
      break;
    }
    case 22:
      a = W / cE, b = H / sS, cx = L + W, cy = T + H;
      break;
    case 23:
      a = W, b = H / (sE + sS), cx = L + W, cy = T + sS * b;
      break;
    case 24:
      a = W / (cE + 1), b = H / (sS + 1), cx = L + a, cy = T + sS * b;
      break;
    case 31:
      a = W / (cS + 1), b = H / (sE + 1), cx = L + cS * a, cy = T + sE * b;
      break;
    case 32: {
      const double m = std::max(cS, cE);
      a = W / (m + 1), b = H / 2, cx = L + m * a, cy = T + b;
      break;
    }
    case 33:
      a = W / cS, b = H / sE, cx = L + W, cy = T;
      break;
    case 34:
      a = W / (cE + cS), b = H, cx = L + cS * a, cy = T;
      break;
    case 41:
      a = W, b = H / (sS + sE), cx = L, cy = T + sE * b;
      break;
    case 42:
      a = W / (cE + 1), b = H / (sS + 1), cx = L + cE * a, cy = T + b;
      break;
    case 43: {
      const double m = std::max(sS, sE);
      a = W / 2, b = H / (m + 1), cx = L + a, cy = T + b;
      break;
    }
    case 44:
      a = W / cE, b = H / sS, cx = L, cy = T;
      break;
    }
  }
  left = cx - a;
  top = cy - b;
  width = 2 * a;
  height = 2 * b;
  for (double *angle : {&start, &end}) {
    const double d = *angle;
    const double r = radians(d);
    double u = std::atan((std::sin(r) * b) / (std::cos(r) * a));
    if (CUtiFunc::IsLess(d, -90))
      u -= kPi;
    else if (CUtiFunc::IsGreater(d, 90))
      u += kPi;
    *angle = u;
  }
}

void CArcShape::SetEllipse(double left, double top, double width, double height,
                           double /*rotation*/) {
  centre = {left + width * 0.5, -top - height * 0.5, 0};
  xRadius = width * 0.5;
  yRadius = height * 0.5;
}

int CArcShape::Draw(MSElementDescr *parent) {
  if (!ShapesImported())
    return 1;
  if (!allFinite({centre.x, centre.y, xRadius, yRadius, startAngle, endAngle, rotation,
                  turnCentre.x, turnCentre.y}) ||
      CUtiFunc::IsEqual(xRadius, 0) || CUtiFunc::IsEqual(yRadius, 0))
    return 0;
  if (!lineVisible)
    return 1;
  MSElement arc;
  if (mdlArc_create(&arc, nullptr, centre, xRadius, yRadius, nullptr, startAngle,
                    sweepOf(startAngle, endAngle)) != ustation::kSuccess)
    return 1;
  AppendShapeElement(parent, arc, {DrawingColorIndex(lineColour), 0, std::nullopt}, turnCentre,
                     rotation);
  return 1;
}
