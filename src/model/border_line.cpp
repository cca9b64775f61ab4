/*
 * Decides whether two border lines lie end to end with the same direction and look, and joins
 * them. CanMerge and Merge share touchingSide, so they cannot disagree.
 */
#include "src/model/border_line.h"

#include <cmath>

#include "platform/win/text.h"

namespace {

bool sameCoordinate(double a, double b) { return std::fabs(a - b) <= fc_nearZeroP; }

bool samePlace(const DPoint3d &a, const DPoint3d &b) {
  return sameCoordinate(a.x, b.x) && sameCoordinate(a.y, b.y);
}

enum class Side { None, Start, End };

Side touchingSide(const CGmLine &line, const CGmLine &other) {
  if (line.IsHorizontal()) {
    if (!other.IsHorizontal()) {
      return Side::None;
    }
  } else if (!line.IsVertical() || !other.IsVertical()) {
    return Side::None;
  }
  if (line.colour != other.colour || line.msWeight != other.msWeight ||
      (line.styleWord != other.styleWord && !win::equalsNoCase(line.styleWord, other.styleWord))) {
    return Side::None;
  }
  // Lines run one way, so a start is tested only against the other's end, and an end against its
  // start: (2,0)-(4,0) touches (0,0)-(2,0) at its start, and Merge makes it (0,0)-(4,0).
  if (samePlace(line.start, other.end)) {
    return Side::Start;
  }
  if (samePlace(line.end, other.start)) {
    return Side::End;
  }
  return Side::None;
}

} // namespace

bool CGmLine::IsHorizontal() const { return sameCoordinate(start.y, end.y); }

bool CGmLine::IsVertical() const { return sameCoordinate(start.x, end.x); }

bool CGmLine::CanMerge(const CGmLine &other) const {
  return touchingSide(*this, other) != Side::None;
}

bool CGmLine::Merge(const CGmLine &other) {
  switch (touchingSide(*this, other)) {
  case Side::Start:
    start = other.start;
    return true;
  case Side::End:
    end = other.end;
    return true;
  case Side::None:
    break;
  }
  return false;
}
