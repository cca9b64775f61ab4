#include "src/model/uti_func.h"

#include "src/model/cell_reference.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

constexpr double kTolerance = 1e-6;
constexpr unsigned kCadPlatformVersion = 0x850;

} // namespace

bool CUtiFunc::IsEqual(double a, double b) { return std::fabs(a - b) < kTolerance; }
bool CUtiFunc::IsGreaterOrEqual(double a, double b) { return a - b > -kTolerance; }
bool CUtiFunc::IsGreater(double a, double b) { return a - b > kTolerance; }
bool CUtiFunc::IsLess(double a, double b) { return b - a > kTolerance; }
bool CUtiFunc::IsLessOrEqual(double a, double b) { return b - a > -kTolerance; }
void CUtiFunc::Swap(double &a, double &b) { std::swap(a, b); }

DPoint3d CUtiFunc::PolarPoint(const DPoint3d &point, double angle, double distance) {
  return {point.x + std::cos(angle) * distance, point.y + std::sin(angle) * distance, point.z};
}

double CUtiFunc::GetAngle(const DPoint3d &from, const DPoint3d &to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  if (IsEqual(dx, 0.0) && IsEqual(dy, 0.0))
    return 0.0;
  const double angle = std::atan2(dy, dx);
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

double CUtiFunc::GetDistance(const DPoint3d &a, const DPoint3d &b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

int CUtiFunc::Split(std::string_view text, char separator, std::vector<std::string> &parts) {
  parts.clear();
  auto next = text.find(separator);
  if (next == std::string_view::npos) {
    parts.emplace_back(text);
    return 0;
  }
  while (next != std::string_view::npos) {
    parts.emplace_back(text.substr(0, next));
    text.remove_prefix(next + 1);
    next = text.find(separator);
  }
  if (!text.empty())
    parts.emplace_back(text);
  return 1;
}

int CUtiFunc::ParseCellRef(std::string_view reference, int &row, int &column) {
  if (!reference.starts_with('$'))
    return 0;
  return ParseRangeStart(reference, row, column);
}

int CUtiFunc::ParseFirstCell(std::string_view range, int &row, int &column) {
  if (range.find(':') == std::string_view::npos)
    return 0;
  return ParseRangeStart(range, row, column);
}

std::string CUtiFunc::GetCadPlatformString() {
  char text[32];
  std::snprintf(text, sizeof text, "MicroStation %X", kCadPlatformVersion);
  return text;
}
