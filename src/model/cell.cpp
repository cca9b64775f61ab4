/*
 * Sets the cell values that need conversion or a check, and moves a cell to and from an archive.
 * Borders, font and interior go first, then the cell's own fields.
 */
#include "src/model/cell.h"

#include "platform/classlib/archive.h"

void CGmCell::SetText(std::u16string_view value) {
  // The old text is cleared before the copy, so the value must not be a view of this cell's own
  // text.
  text_.clear();
  if (!value.empty()) {
    text_.reserve(value.size() + 1);
    text_.push_back(kTextMark);
    text_.append(value);
  }
}

void CGmCell::SetOrientation(int value) {
  orientation_ =
      (value == office::kXlUpward || value == office::kXlDownward) ? value : office::kXlHorizontal;
}

int CGmCell::GetBorderKind(int edge) const {
  const CGmBorder *border = borders_.GetBorder(edge);
  return border == nullptr ? 0 : border->kind();
}

void CGmCell::Serialize(classlib::Archive &archive) {
  borders_.Serialize(archive);
  font_.Serialize(archive);
  interior_.Serialize(archive);
  if (archive.isStoring()) {
    archive << address_ << mergeArea_ << orientation_ << auxText1_ << auxText2_ << wrapText_
            << height_ << width_ << mergeWidth_ << mergeHeight_ << left_ << top_
            << horizontalAlignment_ << indentLevel_ << verticalAlignment_;
  } else {
    // Must read in the order written above, or later fields receive the wrong bytes.
    archive >> address_ >> mergeArea_ >> orientation_ >> auxText1_ >> auxText2_ >> wrapText_ >>
        height_ >> width_ >> mergeWidth_ >> mergeHeight_ >> left_ >> top_ >> horizontalAlignment_ >>
        indentLevel_ >> verticalAlignment_;
  }
}
