#pragma once

#include "platform/office/excel_interfaces.h"

#include <cstdint>
#include <string>

namespace classlib {
class Archive;
}

// Style word of a double border; double borders are recognised by it.
inline constexpr const char *kDoubleStyleWord = "Double";

// Excel border indexes.

// One edge of a cell: Excel's codes as received and the MicroStation terms made from them.
class CGmBorder {
public:
  CGmBorder() = default;
  CGmBorder(const CGmBorder &) = default;
  CGmBorder &operator=(const CGmBorder &) = default;
  virtual ~CGmBorder() = default;

  // MicroStation weight, style word and line style from the Excel Weight and LineStyle; reads
  // the border weights of the current options, which must be set.
  void ConvertExcelStyle();
  // Same colour, weight and style word (without regard to case).
  bool IsSameLook(const CGmBorder &other) const;
  bool isDouble() const;
  // 0 no border, 1 single, 4 double.
  int kind() const;

  // Colour, LineStyle, Weight; reading converts the style again.
  virtual void Serialize(classlib::Archive &archive);

  std::string styleWord; // empty: no border
  std::int32_t msLineStyle = 0;
  std::uint32_t colour = 0xFFFFFF;
  std::int32_t msWeight = 0;
  std::int32_t excelLineStyle = 1;
  std::int32_t excelWeight = 2;
};

// The six borders of a cell.
class CGmBorders {
public:
  // The border of an Excel border index (5 to 10); none for any other index.
  CGmBorder *GetBorder(int edge);
  const CGmBorder *GetBorder(int edge) const;

  virtual ~CGmBorders() = default;
  virtual void Serialize(classlib::Archive &archive);

  CGmBorder diagonalDown;
  CGmBorder diagonalUp;
  CGmBorder top;
  CGmBorder bottom;
  CGmBorder left;
  CGmBorder right;
};
