/*
 * Keeps the table of fonts that text can use and offers it for lookup, traversal and as a list
 * model. The table is either built once from the installed TrueType families plus five fixed
 * entries, or replaced for the session by setAvailableFonts. Lookups and the list all go through
 * availableFonts, so a replacement takes effect for them at once. The list functions search and
 * read rows of text and number cells and work on any such list.
 */
#include "platform/ustation/fonts.h"

#include "platform/ustation/element.h"
#include "platform/win/fonts.h"
#include "platform/win/platform_root.h"

#include <algorithm>
#include <optional>

namespace ustation {

namespace {

// The DGN and SHX fonts, then the machine's TrueType families numbered in name order.
std::vector<MSFont> buildFontTable() {
  // These numbers are fixed and have gaps, so a font's number is not its index in the table:
  // ENGINEERING is number 3 at index 2.
  std::vector<MSFont> fonts = {{0, "STANDARD", FONTKIND_USTN, {}, {}, {}, {}, {}},
                               {1, "WORKING", FONTKIND_USTN, {}, {}, {}, {}, {}},
                               {3, "ENGINEERING", FONTKIND_USTN, {}, {}, {}, {}, {}},
                               {100, "txt", FONTKIND_SHX, {}, {}, {}, {}, {}},
                               {101, "simplex", FONTKIND_SHX, {}, {}, {}, {}, {}}};
  // Numbers run on by one per family, so a TrueType font's number depends on which families are
  // installed and may differ on another machine.
  std::uint32_t number = kFirstTrueTypeFontNumber;
  for (const win::FontFamily &family : win::InstalledFontFamilies())
    fonts.push_back({number++, family.name, FONTKIND_TRUETYPE, family.regularFile, family.boldFile,
                     family.italicFile, family.boldItalicFile, family.substituteFamily});
  return fonts;
}

} // namespace

namespace {

// None: the machine's table.
std::optional<std::vector<MSFont>> &sessionFonts() {
  static win::PerMachine<std::optional<std::vector<MSFont>>> fonts;
  return fonts.get();
}

} // namespace

const std::vector<MSFont> &availableFonts() {
  // Built on the first call and kept while the program runs; fonts installed later do not appear.
  static const std::vector<MSFont> machine = buildFontTable();
  const auto &session = sessionFonts();
  return session ? *session : machine;
}

// An empty table also counts as set: no fonts are then available, and the machine's table does not
// come back. Pointers and references into an earlier session table become invalid.
void setAvailableFonts(std::vector<MSFont> fonts) { sessionFonts() = std::move(fonts); }

// The result points into the current table, so it must not be kept across a call of
// setAvailableFonts.
const MSFont *findFont(std::uint32_t number) {
  const auto &fonts = availableFonts();
  auto found =
      std::find_if(fonts.begin(), fonts.end(), [&](const MSFont &f) { return f.number == number; });
  return found == fonts.end() ? nullptr : &*found;
}

// The name must match exactly, including case: Standard does not find STANDARD.
const MSFont *findFont(const std::string &name) {
  const auto &fonts = availableFonts();
  auto found =
      std::find_if(fonts.begin(), fonts.end(), [&](const MSFont &f) { return f.name == name; });
  return found == fonts.end() ? nullptr : &*found;
}

} // namespace ustation

int mdlFontMgr_traverseAvailableFonts(const std::function<int(const MSFont &font)> &callback) {
  int answer = 0;
  for (const auto &font : ustation::availableFonts()) {
    answer = callback(font);
    // The first nonzero answer ends the traversal and becomes the result; 0 means that every font
    // was visited or there were none. The callback must not replace a session table while the loop
    // runs over it.
    if (answer != 0)
      break;
  }
  return answer;
}

bool mdlFontMgr_isUstnFont(const MSFont &font) { return font.kind == FONTKIND_USTN; }

bool mdlFontMgr_isTrueTypeFont(const MSFont &font) { return font.kind == FONTKIND_TRUETYPE; }

bool mdlFontMgr_isShxFont(const MSFont &font) { return font.kind == FONTKIND_SHX; }

std::unique_ptr<ListModel> mdlText_getFontNameListModel(ustation::DesignModel *model) {
  // The model is only tested for null; the fonts come from the shared table.
  if (!model)
    return nullptr;
  auto list = std::make_unique<ListModel>();
  // One row per font with a single cell: the name as text, the font number as value. A row index
  // is therefore not a font number, which has to be read with mdlListCell_getValue.
  for (const auto &font : ustation::availableFonts())
    list->rows.push_back({ListCell{font.name, static_cast<long>(font.number)}});
  return list;
}

int mdlListModel_search(const ListModel *list, const std::string &text, int startRow, int column) {
  if (!list || startRow < 0 || column < 0)
    return -1;
  // The start row is included, so to find the next match the caller passes the last result plus
  // one. A start beyond the end gives -1.
  for (std::size_t row = static_cast<std::size_t>(startRow); row < list->rows.size(); ++row) {
    const auto &cells = list->rows[row];
    // Rows may differ in length; one too short for the column is passed over.
    if (static_cast<std::size_t>(column) < cells.size() &&
        cells[static_cast<std::size_t>(column)].stringValue == text)
      return static_cast<int>(row);
  }
  return -1;
}

ListCell *mdlListModel_getCellAtIndexes(ListModel *list, int row, int column) {
  if (!list || row < 0 || column < 0 || static_cast<std::size_t>(row) >= list->rows.size())
    return nullptr;
  auto &cells = list->rows[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= cells.size())
    return nullptr;
  // Points into the list itself, so it is valid only until the rows change or the list is
  // destroyed.
  return &cells[static_cast<std::size_t>(column)];
}

int mdlListCell_getValue(const ListCell *cell, long *value) {
  if (!cell || !value)
    return ustation::kError;
  *value = cell->value;
  return ustation::kSuccess;
}

void mdlListModel_destroy(std::unique_ptr<ListModel> &list) { list.reset(); }
