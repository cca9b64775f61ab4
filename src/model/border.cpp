/*
 * Holds the Excel borders of a cell and turns their codes into the weight, style word and line
 * style used for drawing. Only Excel's codes and the colour are archived; the drawing terms are
 * made again from CurrentSetup on reading, so the weights follow the options in force at that
 * time.
 */
#include "src/model/border.h"

#include <algorithm>
#include <string_view>

#include "platform/classlib/archive.h"
#include "platform/win/text.h"
#include "src/model/command_state.h"
#include "src/model/options.h"

void CGmBorder::ConvertExcelStyle() {
  const GridmarqSetup &options = *CurrentSetup;
  switch (excelWeight) {
  case office::kXlThin:
    msWeight = options.BorderThinWeight;
    break;
  case office::kXlMedium:
    msWeight = options.BorderMediumWeight;
    break;
  case office::kXlThick:
    msWeight = options.BorderThickWeight;
    break;
  default:
    msWeight = 0;
    break;
  }

  // A style not listed leaves the word and line style as they were, so a new border stays empty
  // and counts as none; a double border sets only the word.
  switch (excelLineStyle) {
  case office::kXlContinuous:
    styleWord = "CONTINUOUS";
    msLineStyle = 0;
    break;
  case office::kXlDot:
    styleWord = "DOT";
    msLineStyle = 1;
    break;
  case office::kXlDash:
    styleWord = "DASHED";
    msLineStyle = 3;
    break;
  case office::kXlDashDot:
    styleWord = "DASHDOT";
    msLineStyle = 4;
    break;
  case office::kXlDashDotDot:
    styleWord = "DIVIDE";
    msLineStyle = 6;
    break;
  case office::kXlDouble:
    styleWord = kDoubleStyleWord;
    break;
  default:
    break;
  }
}

// msLineStyle is not compared: the style word decides.
bool CGmBorder::IsSameLook(const CGmBorder &other) const {
  return colour == other.colour && msWeight == other.msWeight &&
         win::equalsNoCase(styleWord, other.styleWord);
}

bool CGmBorder::isDouble() const {
  // Asked at every corner of a table: only the six ASCII letters in either case fold to them,
  // so an ASCII comparison gives what equalsNoCase would.
  const std::string_view word = kDoubleStyleWord;
  return styleWord.size() == word.size() &&
         std::equal(styleWord.begin(), styleWord.end(), word.begin(),
                    [](char c, char letter) { return (c | 0x20) == (letter | 0x20); });
}

// The border line builder adds up the kinds meeting at a corner, which works because a double
// outweighs three singles: 1 + 1 + 1 = 3, while one double gives at least 4 and two give at least
// 8.
int CGmBorder::kind() const {
  if (styleWord.empty()) {
    return 0;
  }
  return isDouble() ? 4 : 1;
}

void CGmBorder::Serialize(classlib::Archive &archive) {
  if (archive.isStoring()) {
    archive << colour << excelLineStyle << excelWeight;
  } else {
    archive >> colour >> excelLineStyle >> excelWeight;
    // The weights come from the current options; without them the border cannot be read.
    if (CurrentSetup == nullptr)
      throw classlib::ArchiveException(classlib::ArchiveCause::BadFormat);
    ConvertExcelStyle();
  }
}

CGmBorder *CGmBorders::GetBorder(int edge) {
  return const_cast<CGmBorder *>(std::as_const(*this).GetBorder(edge));
}

const CGmBorder *CGmBorders::GetBorder(int edge) const {
  switch (edge) {
  case office::kXlDiagonalDown:
    return &diagonalDown;
  case office::kXlDiagonalUp:
    return &diagonalUp;
  case office::kXlEdgeLeft:
    return &left;
  case office::kXlEdgeTop:
    return &top;
  case office::kXlEdgeBottom:
    return &bottom;
  case office::kXlEdgeRight:
    return &right;
  default:
    return nullptr;
  }
}

// The order is the stored layout for writing and reading alike, so changing it would misread
// existing archives.
void CGmBorders::Serialize(classlib::Archive &archive) {
  diagonalDown.Serialize(archive);
  diagonalUp.Serialize(archive);
  top.Serialize(archive);
  bottom.Serialize(archive);
  left.Serialize(archive);
  right.Serialize(archive);
}
