#include "platform/ustation/element.h"

#include <cmath>
#include <cstring>

std::unique_ptr<MSElementDescr> MSElementDescr::clone() const {
  auto copy = std::make_unique<MSElementDescr>();
  copy->el = el;
  for (const auto &component : components)
    copy->components.push_back(component->clone());
  return copy;
}

bool operator==(const MSElementDescr &a, const MSElementDescr &b) {
  if (!(a.el == b.el) || a.components.size() != b.components.size())
    return false;
  for (std::size_t i = 0; i < a.components.size(); ++i)
    if (!(*a.components[i] == *b.components[i]))
      return false;
  return true;
}

namespace ustation {

namespace {

// Fixed part of an element by kind, in bytes, and what each point or character adds.
constexpr std::size_t kHeaderBytes = 36;
constexpr std::size_t kPointBytes = 24;
constexpr std::size_t kConicBytes = 120;
constexpr std::size_t kTextBytes = 96;
constexpr std::size_t kCellBytes = 184;

std::size_t linkageBytes(const StringLinkage &linkage) {
  // Header word pair, key, then the text with its terminator, padded to 8 bytes.
  const std::size_t raw = 8 + 2 * (linkage.text.size() + 1);
  return (raw + 7) / 8 * 8;
}

// Unit x axis of a rotation about z; a zero vector keeps the old direction.
double angleOf(const DPoint3d &axis, double fallback) {
  if (std::hypot(axis.x, axis.y) < fc_nearZeroP)
    return fallback;
  return std::atan2(axis.y, axis.x);
}

RotMatrix rotationFromAngle(double radians) {
  RotMatrix r;
  mdlRMatrix_fromAngle(&r, radians);
  return r;
}

DPoint3d column(const RotMatrix &m, int j) {
  return {m.form3d[0][j], m.form3d[1][j], m.form3d[2][j]};
}

double length(const DPoint3d &v) { return std::hypot(v.x, v.y, v.z); }

} // namespace

std::size_t elementSize(const MSElement &element) {
  std::size_t size = kHeaderBytes + element.points.size() * kPointBytes;
  switch (element.type) {
  case ELLIPSE_ELM:
  case ARC_ELM:
    size += kConicBytes;
    break;
  case TEXT_ELM:
    size += kTextBytes + 2 * element.text.size();
    break;
  case TEXT_NODE_ELM:
    size += kTextBytes;
    break;
  case CELL_HEADER_ELM:
    size += kCellBytes + 2 * element.cellName.size();
    break;
  default:
    break;
  }
  for (const auto &linkage : element.linkages)
    size += linkageBytes(linkage);
  return size;
}

bool storable(const MSElement &e) {
  auto finitePoint = [](const DPoint3d &p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  };
  auto finiteMatrix = [](const RotMatrix &m) {
    for (const auto &row : m.form3d)
      for (double v : row)
        if (!std::isfinite(v))
          return false;
    return true;
  };
  if (e.color < -1 || e.color > 255 || e.weight < -1 || e.weight > 31 || e.style < 0 || e.style > 7)
    return false;
  for (const auto &p : e.points)
    if (!finitePoint(p))
      return false;
  switch (e.type) {
  case LINE_ELM:
  case LINE_STRING_ELM:
  case SHAPE_ELM:
    return true;
  case ELLIPSE_ELM:
  case ARC_ELM:
    return finitePoint(e.origin) && finiteMatrix(e.rotation) && std::isfinite(e.primaryAxis) &&
           std::isfinite(e.secondaryAxis) && e.primaryAxis >= 0 && e.secondaryAxis >= 0 &&
           std::isfinite(e.startAngle) && std::isfinite(e.sweepAngle);
  case TEXT_ELM:
  case TEXT_NODE_ELM:
    return finitePoint(e.origin) && finiteMatrix(e.rotation) && e.textSize.mode >= 0 &&
           e.textSize.mode <= 255 && std::isfinite(e.textSize.width) &&
           std::isfinite(e.textSize.height) && e.textParam.font >= 0 && e.textParam.just >= 0 &&
           e.textParam.just <= 14 && std::isfinite(e.textParam.underlineSpacing) &&
           std::isfinite(e.textParam.lineSpacing);
  case CELL_HEADER_ELM:
    return finitePoint(e.origin) && finiteMatrix(e.rotation) && finitePoint(e.scale);
  default:
    return false;
  }
}

ElementTransformer::ElementTransformer(const Transform &transform)
    : transform_(transform), linear_(rotationOf(transform)) {}

const ElementTransformer::Frame &ElementTransformer::frameOf(const RotMatrix &rotation) {
  if (last_ && std::memcmp(&last_->rotation, &rotation, sizeof rotation) == 0)
    return *last_;
  Frame frame;
  frame.rotation = rotation;
  const double oldAngle = mdlRMatrix_toAngle(&rotation);
  const DPoint3d xAxis = multiply(linear_, column(rotation, 0));
  const DPoint3d yAxis = multiply(linear_, column(rotation, 1));
  const double newAngle = angleOf(xAxis, oldAngle);
  const DPoint3d yUnit{-std::sin(newAngle), std::cos(newAngle), 0.0};
  frame.mirrored = yAxis.x * yUnit.x + yAxis.y * yUnit.y < 0.0;
  frame.xFactor = length(xAxis);
  frame.yFactor = length(yAxis);
  frame.zFactor = length(multiply(linear_, column(rotation, 2)));
  frame.turned = rotationFromAngle(newAngle);
  return last_.emplace(frame);
}

void ElementTransformer::apply(MSElement &element) {
  for (auto &point : element.points)
    point = multiply(transform_, point);
  if (element.type == LINE_ELM || element.type == LINE_STRING_ELM || element.type == SHAPE_ELM)
    return;

  const Frame &frame = frameOf(element.rotation);
  element.origin = multiply(transform_, element.origin);
  element.rotation = frame.turned;
  switch (element.type) {
  case ELLIPSE_ELM:
  case ARC_ELM:
    element.primaryAxis *= frame.xFactor;
    element.secondaryAxis *= frame.yFactor;
    if (frame.mirrored) {
      element.startAngle = -element.startAngle;
      element.sweepAngle = -element.sweepAngle;
    }
    break;
  case TEXT_ELM:
  case TEXT_NODE_ELM:
    element.textSize.width *= frame.xFactor;
    element.textSize.height *= frame.yFactor;
    element.textParam.lineSpacing *= frame.yFactor;
    element.textParam.underlineSpacing *= frame.yFactor;
    break;
  case CELL_HEADER_ELM:
    element.scale.x *= frame.xFactor;
    element.scale.y *= frame.mirrored ? -frame.yFactor : frame.yFactor;
    element.scale.z *= frame.zFactor;
    break;
  default:
    break;
  }
}

void transformElement(MSElement &element, const Transform &transform) {
  ElementTransformer(transform).apply(element);
}

} // namespace ustation
