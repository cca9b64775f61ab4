#pragma once

#include "platform/ustation/geometry.h"
#include "src/model/border.h"

// One border segment to draw: a border's look, its two ends (y upwards) and the cell that made
// it. Horizontal lines run left to right, vertical lines top to bottom.
class CGmLine : public CGmBorder {
public:
  CGmLine() = default;
  CGmLine(const CGmLine &) = default;
  CGmLine &operator=(const CGmLine &) = default;
  ~CGmLine() override = default;

  // The two ends' y (x) differ by no more than the host's near-zero value.
  bool IsHorizontal() const;
  bool IsVertical() const;

  // Whether Merge would extend this line by the other.
  bool CanMerge(const CGmLine &other) const;
  // Extends this line by a touching line of the same direction and look; the other is kept.
  bool Merge(const CGmLine &other);

  DPoint3d start;
  DPoint3d end;
  int row = -1;
  int column = -1;
};
