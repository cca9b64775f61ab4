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
  case 2:
    msWeight = options.BorderThinWeight;
    break;
  case -4138:
    msWeight = options.BorderMediumWeight;
    break;
  case 4:
    msWeight = options.BorderThickWeight;
    break;
  default:
    msWeight = 0;
    break;
  }

  switch (excelLineStyle) {
  case 1:
    styleWord = "CONTINUOUS";
    msLineStyle = 0;
    break;
  case -4118:
    styleWord = "DOT";
    msLineStyle = 1;
    break;
  case -4115:
    styleWord = "DASHED";
    msLineStyle = 3;
    break;
  case 4:
    styleWord = "DASHDOT";
    msLineStyle = 4;
    break;
  case 5:
    styleWord = "DIVIDE";
    msLineStyle = 6;
    break;
  case -4119:
    styleWord = kDoubleStyleWord;
    break;
  default:
    break;
  }
}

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
  case kEdgeDiagonalDown:
    return &diagonalDown;
  case kEdgeDiagonalUp:
    return &diagonalUp;
  case kEdgeLeft:
    return &left;
  case kEdgeTop:
    return &top;
  case kEdgeBottom:
    return &bottom;
  case kEdgeRight:
    return &right;
  default:
    return nullptr;
  }
}

void CGmBorders::Serialize(classlib::Archive &archive) {
  diagonalDown.Serialize(archive);
  diagonalUp.Serialize(archive);
  top.Serialize(archive);
  bottom.Serialize(archive);
  left.Serialize(archive);
  right.Serialize(archive);
}
