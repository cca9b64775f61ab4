#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The host's font table. Font numbers and kinds:
//   kind 1, the host's own fonts: 0 "STANDARD", 1 "WORKING", 3 "ENGINEERING";
//   kind 3, SHX fonts: 100 "txt", 101 "simplex";
//   kind 2, TrueType: from 1000 up, one per family that fontconfig lists with TrueType outlines,
//   together with the Office names that fontconfig maps to a metric-compatible family here
//   (Calibri, Arial, Times New Roman, Courier New), all in name order.
// Kinds 1 and 3 are measured with a fixed advance: every character, the space included, moves
// by kFixedAdvance times the text width; TrueType texts by their FreeType advances.

inline constexpr int FONTKIND_USTN = 1;
inline constexpr int FONTKIND_TRUETYPE = 2;
inline constexpr int FONTKIND_SHX = 3;

inline constexpr double kFixedAdvance = 1.0;
inline constexpr std::uint32_t kFirstTrueTypeFontNumber = 1000;

struct MSFont {
  std::uint32_t number = 0;
  std::string name;
  int kind = FONTKIND_USTN;
  // TrueType faces by style (host paths); a missing style falls back to the regular face.
  std::string regularFile;
  std::string boldFile;
  std::string italicFile;
  std::string boldItalicFile;
  // For an Office name: the family that stands in for it.
  std::string substituteFamily;
};

namespace ustation {

// The machine's fonts, found once per process, unless this platform session has its own.
const std::vector<MSFont> &availableFonts();
// Replaces the font table for this platform session, in number order.
void setAvailableFonts(std::vector<MSFont> fonts);
const MSFont *findFont(std::uint32_t number);
const MSFont *findFont(const std::string &name);

} // namespace ustation

// Calls back once per font in number order; a non-zero answer stops the walk (32768 by
// convention). Answers the callback's last answer.
int mdlFontMgr_traverseAvailableFonts(const std::function<int(const MSFont &font)> &callback);
bool mdlFontMgr_isUstnFont(const MSFont &font);
bool mdlFontMgr_isTrueTypeFont(const MSFont &font);
bool mdlFontMgr_isShxFont(const MSFont &font);

// A list of the available font names with their numbers as values.
struct ListCell {
  std::string stringValue;
  long value = 0;
};
struct ListModel {
  std::vector<std::vector<ListCell>> rows;
};

namespace ustation {
class DesignModel;
}
std::unique_ptr<ListModel> mdlText_getFontNameListModel(ustation::DesignModel *model);
// The first row from startRow whose cell in column equals text exactly, or -1.
int mdlListModel_search(const ListModel *list, const std::string &text, int startRow, int column);
ListCell *mdlListModel_getCellAtIndexes(ListModel *list, int row, int column);
int mdlListCell_getValue(const ListCell *cell, long *value);
void mdlListModel_destroy(std::unique_ptr<ListModel> &list);
