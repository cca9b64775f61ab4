/*
 * Runs the dialog in which the user gives the Excel fonts of one table their MicroStation fonts.
 * On opening, the registry's mappings are merged into the caller's m_fontMap and shown as rows;
 * from then on the rows are the working copy, and both loading a file and OK rebuild the map from
 * them. Update writes its choice to the registry at once, while the flags, weights and width
 * factor wait for OK. Handlers call UpdateData(true) before they read m_preferences, because the
 * controls hold the newer values.
 */
#include "src/drawing/font_map_dlg.h"

#include "platform/ustation/native_window.h"
#include "src/drawing/font_map_file.h"
#include "src/drawing/font_map_list.h"
#include "src/drawing/font_preferences.h"
#include "src/model/options_registry.h"
#include "src/model/registry_store.h"
#include "src/model/uti_func.h"
#include "src/resources/font_map_templates.h"

namespace {

enum ControlId : int {
  kFontList = 244,
  kLoadButton = 245,
  kSaveButton = 246,
  kFontCombo = 247,
  kUpdateButton = 248,
  kSameFontFlag = 251,
  kSameFontName = 265,
};

} // namespace

CFontMapDlg::CFontMapDlg(int reserved)
    : CDialog(kFontMapDlgTemplate, mdlNativeWindow_getMainHandle(reserved)) {
  RegisterFontMapTemplates();
}

CFontMapDlg::~CFontMapDlg() = default;

void CFontMapDlg::DoDataExchange(classlib::CDataExchange &exchange) {
  CDialog::DoDataExchange(exchange);
  classlib::DDX_Control(exchange, kFontCombo, m_fontCombo);
  classlib::DDX_Control(exchange, kFontList, m_fontList);
  ExchangeFontPreferences(exchange, m_preferences);
  classlib::DDX_Text(exchange, kSameFontName, m_sameFontName);
}

const classlib::MessageMap &CFontMapDlg::GetMessageMap() const {
  static const classlib::MessageMap map{
      &CDialog::GetMessageMap(),
      {classlib::onBnClicked(kUpdateButton, &CFontMapDlg::OnUpdateClicked),
       classlib::onBnClicked(kSaveButton, &CFontMapDlg::OnSaveToFileClicked),
       classlib::onBnClicked(kLoadButton, &CFontMapDlg::OnLoadFromFileClicked),
       classlib::onBnClicked(kSameFontFlag, &CFontMapDlg::OnUseSameFontClicked)}};
  return map;
}

bool CFontMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InsertFontListColumns(m_fontList, 200);

  ExcelFontMapArray available;
  CUtiFunc::CollectAvailableFonts(available);
  for (const ExcelFontMap &font : available)
    m_fontCombo.AddString(font.GetDisplayName());
  m_fontCombo.AddString(kActiveFontToken);
  if (m_fontCombo.GetCount() > 0)
    m_fontCombo.SetCurSel(0);
  ExcelFontMap active;
  CUtiFunc::GetActiveFontInfo(active);
  // A search that finds nothing leaves the first entry, chosen above, selected.
  m_fontCombo.SelectString(-1, active.GetDisplayName());

  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  m_defaultDisplayName =
      CRegistry::GetProfileString(kProductSection, "DefaultTextStyle", active.GetDisplayName());

  ExcelFontMapArray stored;
  stored.LoadFromRegistry();
  m_fontMap.MergeFrom(stored, m_defaultDisplayName);
  // The combo serves as the set of known fonts, so it must be filled before this call; otherwise
  // rows would be marked as not found.
  FillList(m_fontList, m_fontMap, &m_fontCombo);

  m_preferences = ReadFontPreferences();
  const std::string &same = m_preferences.sameTextStyle;
  // A stored name "Foo" that the combo lacks is shown as "*Not Found*Foo"; OnOK strips the marker
  // again.
  m_sameFontName =
      m_fontCombo.FindStringExact(-1, same) != classlib::CB_ERR ? same : kNotFoundMarker + same;
  // The controls must get the values before the next call, which reads them back into
  // m_preferences and would otherwise overwrite what the registry gave.
  UpdateData(false);
  OnUseSameFontClicked();
  return true;
}

void CFontMapDlg::OnUseSameFontClicked() {
  UpdateData(true);
  // The font combo and the Update button are left out here, since they serve both modes.
  const bool mappingsEnabled = m_preferences.useSameTextStyle == 0;
  for (const int id : {kFontList, kLoadButton, kSaveButton})
    win::EnableWindow(GetDlgItem(id), mappingsEnabled);
}

void CFontMapDlg::OnUpdateClicked() {
  const int selection = m_fontCombo.GetCurSel();
  if (selection == classlib::CB_ERR || !UpdateData(true))
    return;
  std::string chosen;
  m_fontCombo.GetLBText(selection, chosen);
  if (m_preferences.useSameTextStyle != 0) {
    m_sameFontName = chosen;
    WriteSameTextStyle(chosen);
    UpdateData(false);
    return;
  }
  // GetNextSelectedItem moves the position on and sets it to 0 after the last selected row.
  for (classlib::POSITION position = m_fontList.GetFirstSelectedItemPosition(); position != 0;) {
    const int row = m_fontList.GetNextSelectedItem(position);
    m_fontList.SetItemText(row, 2, chosen);
    ExcelFontMapArray::SaveEntry(m_fontList.GetItemText(row, 0), m_fontList.GetItemText(row, 1),
                                 chosen);
  }
}

void CFontMapDlg::OnSaveToFileClicked() { SaveRowsToFile(m_fontList); }

void CFontMapDlg::OnLoadFromFileClicked() {
  const auto loaded = LoadChosenFontMapFile(*this);
  if (!loaded)
    return;
  // CollectRows appends, so the map is emptied first. The rows are collected again because Update
  // changes them and not the map.
  m_fontMap.clear();
  CollectRows(m_fontList, m_fontMap);
  m_fontMap.MergeFrom(*loaded, m_defaultDisplayName);
  FillList(m_fontList, m_fontMap, &m_fontCombo);
  // Stores the entries of the file alone, not the merged map with the table's other rows.
  loaded->SaveToRegistry();
}

void CFontMapDlg::OnOK() {
  if (!UpdateData(true))
    return;
  m_fontMap.clear();
  CollectRows(m_fontList, m_fontMap);
  if (m_preferences.useSameTextStyle != 0) {
    const std::string sameFont = StripNotFound(m_sameFontName);
    // Each Excel font and style stays in the map handed back, but all of them get the one font.
    for (ExcelFontMap &entry : m_fontMap)
      entry.SetFromDisplayName(sameFont);
  }
  WriteFontPreferences(m_preferences);
  EndDialog(classlib::kIdOk);
}
