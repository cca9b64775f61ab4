#pragma once

#include "platform/office/excel_interfaces.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "src/model/border.h"
#include "src/model/font.h"
#include "src/model/interior.h"

namespace classlib {
class Archive;
}

// Excel codes of cell formats.

// Byte-order mark that leads every stored cell text.
inline constexpr char16_t kTextMark = u'\uFEFF';

// One cell of a table: its place, merge area, text and formats. Copies are deep.
class CGmCell {
public:
  CGmCell() = default;
  CGmCell(const CGmCell &) = default;
  CGmCell(CGmCell &&) noexcept = default;
  CGmCell &operator=(const CGmCell &) = default;
  CGmCell &operator=(CGmCell &&) noexcept = default;
  virtual ~CGmCell() = default;

  int GetHorizontalAlignment() const { return horizontalAlignment_; }
  int GetVerticalAlignment() const { return verticalAlignment_; }
  const std::string &GetAddress() const { return address_; }
  const std::string &GetMergeArea() const { return mergeArea_; }
  // The stored text, U+FEFF first and 0-terminated; none when the cell has no text.
  const char16_t *GetText() const { return text_.empty() ? nullptr : text_.c_str(); }
  std::string GetAuxText1() const { return auxText1_; }
  std::string GetAuxText2() const { return auxText2_; }
  double GetWidth() const { return width_; }
  double GetHeight() const { return height_; }
  double GetLeft() const { return left_; }
  double GetTop() const { return top_; }
  double GetMergeWidth() const { return mergeWidth_; }
  double GetMergeHeight() const { return mergeHeight_; }
  int GetIndentLevel() const { return indentLevel_; }
  int GetWrapText() const { return wrapText_; }
  int GetOrientation() const { return orientation_; }

  void SetWidth(double value) { width_ = value; }
  void SetHeight(double value) { height_ = value; }
  void SetLeft(double value) { left_ = value; }
  void SetTop(double value) { top_ = value; }
  void SetMergeWidth(double value) { mergeWidth_ = value; }
  void SetMergeHeight(double value) { mergeHeight_ = value; }
  void SetHorizontalAlignment(int value) { horizontalAlignment_ = value; }
  void SetVerticalAlignment(int value) { verticalAlignment_ = value; }
  void SetWrapText(int value) { wrapText_ = value; }
  void SetIndentLevel(int value) { indentLevel_ = value; }
  void SetAddress(std::string value) { address_ = std::move(value); }
  void SetMergeArea(std::string value) { mergeArea_ = std::move(value); }
  void SetAuxText1(std::string value) { auxText1_ = std::move(value); }
  void SetAuxText2(std::string value) { auxText2_ = std::move(value); }
  // Stores U+FEFF and the text; an empty text leaves the cell without text.
  void SetText(std::u16string_view value);
  // Upward and downward are kept; every other value becomes horizontal.
  void SetOrientation(int value);

  CGmBorders *GetBorders() { return &borders_; }
  const CGmBorders *GetBorders() const { return &borders_; }
  CGmFont *GetFont() { return &font_; }
  const CGmFont *GetFont() const { return &font_; }
  CGmInterior *GetInterior() { return &interior_; }
  const CGmInterior *GetInterior() const { return &interior_; }

  // Only the anchor of a merged area keeps its text and diagonals; borders inside the area go.
  void NormaliseMergedCell();
  // Kind of the border of an Excel border index: 0 none, 1 single, 4 double.
  int GetBorderKind(int edge) const;

  // Every field but the text.
  virtual void Serialize(classlib::Archive &archive);

private:
  std::string address_;
  std::string mergeArea_;
  std::int32_t orientation_ = office::kXlHorizontal;
  std::string auxText1_;
  std::string auxText2_;
  std::u16string text_; // empty, or U+FEFF and the text
  std::int32_t wrapText_ = 0;
  double height_ = 0;
  double width_ = 0;
  double mergeWidth_ = 0;
  double mergeHeight_ = 0;
  double left_ = 0;
  double top_ = 0;
  std::int32_t horizontalAlignment_ = office::kXlLeft;
  std::int32_t indentLevel_ = 0;
  std::int32_t verticalAlignment_ = office::kXlBottom;
  CGmBorders borders_;
  CGmFont font_;
  CGmInterior interior_;
};
