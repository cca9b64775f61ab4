/*
 * Converts between a font map and the three-column list that both font map dialogs show. FillList
 * puts the marker before unknown display names and CollectRows takes it off again, so a trip
 * through the list does not make it part of a font name. SaveRowsToFile builds a map from the rows
 * and passes it to the file functions.
 */
#include "src/drawing/font_map_list.h"

#include "platform/classlib/combo_box.h"
#include "platform/classlib/list_ctrl.h"
#include "platform/win/text.h"
#include "src/drawing/font_map_file.h"
#include "src/model/font_map.h"

#include <string_view>

namespace {

// The dialogs address these columns by the plain numbers 0, 1 and 2, so the order must not change
// here alone.
enum Column { kExcelFont = 0, kStyleWord = 1, kDisplayName = 2 };

} // namespace

void InsertFontListColumns(classlib::CListCtrl &list, int displayNameWidth) {
  list.InsertColumn(kExcelFont, "Font used in Excel", 100);
  list.InsertColumn(kStyleWord, "Font Style", 60);
  list.InsertColumn(kDisplayName, "Font in MicroStation", displayNameWidth);
  list.SetExtendedStyle(list.GetExtendedStyle() | classlib::LVS_EX_GRIDLINES |
                        classlib::LVS_EX_FULLROWSELECT);
}

void FillList(classlib::CListCtrl &list, const ExcelFontMapArray &map,
              const classlib::CComboBox *knownFonts) {
  list.DeleteAllItems();
  for (const ExcelFontMap &entry : map) {
    const int row = list.InsertItem(list.GetItemCount(), entry.excelFontName);
    list.SetItemText(row, kStyleWord, entry.styleWord);
    std::string displayName = entry.GetDisplayName();
    // Without a combo the names are not checked and no marker is added.
    if (knownFonts != nullptr && knownFonts->FindStringExact(-1, displayName) == classlib::CB_ERR)
      displayName = kNotFoundMarker + displayName;
    list.SetItemText(row, kDisplayName, displayName);
  }
}

void CollectRows(const classlib::CListCtrl &list, ExcelFontMapArray &map) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    ExcelFontMap entry(list.GetItemText(row, kExcelFont), list.GetItemText(row, kStyleWord));
    // The marker must go before the name is resolved, or the lookup would search for a font called
    // "*Not Found*Arial".
    entry.SetFromDisplayName(StripNotFound(list.GetItemText(row, kDisplayName)));
    map.add(std::move(entry));
  }
}

void SaveRowsToFile(const classlib::CListCtrl &list) {
  ExcelFontMapArray rows;
  CollectRows(list, rows);
  // With no rows the file dialog is not opened.
  if (rows.empty())
    return;
  if (const auto path = ChooseFontMapFile(false))
    SaveFontMapFile(*path, rows);
}

std::string StripNotFound(const std::string &text) {
  const std::string_view marker = kNotFoundMarker;
  // The marker has 11 characters: "*Not Found*Arial" gives "Arial", while the bare marker is
  // returned unchanged rather than as an empty name.
  if (text.size() > marker.size() &&
      win::equalsNoCase(std::string_view(text).substr(0, marker.size()), marker))
    return text.substr(marker.size());
  return text;
}
