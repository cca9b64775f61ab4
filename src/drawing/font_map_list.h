#pragma once

// The font list of the two font map dialogs: three columns (Excel font, style word, display
// name of the MicroStation font), one row per mapping.

#include <string>

namespace classlib {
class CComboBox;
class CListCtrl;
} // namespace classlib

class ExcelFontMapArray;

inline constexpr const char *kNotFoundMarker = "*Not Found*";

// The three columns, the last this wide, with grid lines and full-row selection.
void InsertFontListColumns(classlib::CListCtrl &list, int displayNameWidth);

// The rows of the map in index order. With known fonts given, a display name that they do not
// hold exactly (without regard to case) is shown after kNotFoundMarker.
void FillList(classlib::CListCtrl &list, const ExcelFontMapArray &map,
              const classlib::CComboBox *knownFonts);

// Appends one entry per row, resolved from its display name without the marker.
void CollectRows(const classlib::CListCtrl &list, ExcelFontMapArray &map);

// Collects the rows and, when there are any, writes them to the font map file the user chooses.
void SaveRowsToFile(const classlib::CListCtrl &list);

// The text without a leading kNotFoundMarker (without regard to case) when it is longer.
std::string StripNotFound(const std::string &text);
