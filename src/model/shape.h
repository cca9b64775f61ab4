#pragma once

#include <cstdint>
#include <string>

#include "platform/ustation/geometry.h"

struct MSElement;
struct MSElementDescr;

// Base of the worksheet's drawing objects.
class CGmShape {
public:
  CGmShape() = default;
  CGmShape(const CGmShape &) = delete;
  CGmShape &operator=(const CGmShape &) = delete;
  virtual ~CGmShape() = default;

  // Appends the object's elements to the parent; non-zero when drawn or left out, 0 when
  // nothing is drawable. The base draws nothing.
  virtual int Draw(MSElementDescr *parent);

  // Line-style word and MicroStation line style from an Office dash style; others unchanged.
  void SetLineStyle(int dashStyle);

  // Turns a finished element in place about a centre by degrees, counter-clockwise.
  static void RotateAbout(MSElement *element, const DPoint3d &centre, double degrees);

  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double rotation = 0; // degrees
  double fillTransparency = 0;
  double lineWeight = 0; // points
  std::int32_t AutoShapeType = 0;
  std::uint32_t lineColour = 0;
  std::int32_t lineVisible = 1;
  std::string lineStyleWord;
  std::int32_t lineStyle = 0;
};
