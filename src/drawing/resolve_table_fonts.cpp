/*
 * Fills the table's font map by the first way that applies: the dialog, one font for all entries,
 * or the mappings stored in the registry.
 */
#include "src/drawing/resolve_table_fonts.h"

#include "src/drawing/font_map_dlg.h"
#include "src/drawing/font_preferences.h"
#include "src/model/command_state.h"
#include "src/model/table.h"

void ResolveTableFonts(CGridmarq &table) {
  if (table.options.UseFontOpt != 0)
    return;
  ExcelFontMapArray &fontMap = table.options.FontMap;
  const FontPreferences preferences = ReadFontPreferences();
  // An update never opens the dialog; it goes on to the two ways below.
  if (preferences.showFontMap != 0 && FuncState != kFuncUpdate) {
    CFontMapDlg dialog(0);
    dialog.m_fontMap = fontMap;
    dialog.DoModal();
    fontMap = dialog.m_fontMap;
    return;
  }
  if (preferences.useSameTextStyle != 0) {
    // With no font name stored, the active font's token stands in.
    const std::string sameFont =
        preferences.sameTextStyle.empty() ? kActiveFontToken : preferences.sameTextStyle;
    for (ExcelFontMap &entry : fontMap)
      entry.SetFromDisplayName(sameFont);
    return;
  }
  ExcelFontMapArray stored;
  stored.LoadFromRegistry();
  fontMap.MergeFrom(stored, kActiveFontToken);
}
