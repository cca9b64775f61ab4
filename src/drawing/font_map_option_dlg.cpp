/*
 * Runs the dialog that edits the stored font mappings and the font preferences. Opening fills the
 * combos, then loads mappings and preferences from the registry, and last enables the controls
 * that fit the same-font flag; each step needs the one before. Add, Remove and Load change the
 * list and the registry at once, without waiting for OK. The flags, weights, width factor and the
 * single font are written only by OK.
 */
#include "src/drawing/font_map_option_dlg.h"

#include "platform/classlib/message_box.h"
#include "platform/ustation/native_window.h"
#include "platform/win/text.h"
#include "src/drawing/font_map_file.h"
#include "src/drawing/font_map_list.h"
#include "src/drawing/font_preferences.h"
#include "src/model/font_map.h"
#include "src/model/uti_func.h"
#include "src/resources/font_map_templates.h"

namespace {

enum ControlId : int {
  kFontList = 244,
  // Must stay the id that ExchangeFontPreferences uses for this flag, or the click handler and the
  // exchanged value would belong to different controls.
  kSameFontFlag = 251,
  kWindowsFontCombo = 253,
  kStyleCombo = 254,
  kMsFontCombo = 255,
  kAddButton = 257,
  kRemoveButton = 258,
  kSameFontCombo = 261,
  kSaveButton = 262,
  kLoadButton = 263,
};

constexpr const char *kCaption = "Quandrel Gridmarq";
// These words become the style part of a mapping in the list and the registry, so a changed
// spelling would no longer match stored entries.
constexpr const char *kStyleWords[] = {"Regular", "Italic", "Bold", "Bold Italic"};

} // namespace

CFontMapOptionDlg::CFontMapOptionDlg(int reserved)
    : CDialog(kFontMapOptionDlgTemplate, mdlNativeWindow_getMainHandle(reserved)) {
  RegisterFontMapTemplates();
}

CFontMapOptionDlg::~CFontMapOptionDlg() = default;

void CFontMapOptionDlg::DoDataExchange(classlib::CDataExchange &exchange) {
  CDialog::DoDataExchange(exchange);
  classlib::DDX_Control(exchange, kWindowsFontCombo, m_windowsFontCombo);
  classlib::DDX_Control(exchange, kStyleCombo, m_styleCombo);
  classlib::DDX_Control(exchange, kMsFontCombo, m_msFontCombo);
  classlib::DDX_Control(exchange, kFontList, m_fontList);
  // Only the control is attached here. Its text is not exchanged with m_preferences.sameTextStyle;
  // LoadSettings and SaveSettings carry it over themselves.
  classlib::DDX_Control(exchange, kSameFontCombo, m_sameFontCombo);
  ExchangeFontPreferences(exchange, m_preferences);
}

const classlib::MessageMap &CFontMapOptionDlg::GetMessageMap() const {
  using Dlg = CFontMapOptionDlg;
  static const classlib::MessageMap map{
      &CDialog::GetMessageMap(),
      {classlib::onBnClicked(kSameFontFlag, &Dlg::OnUseSameFontClicked),
       classlib::onBnClicked(kAddButton, &Dlg::OnAddClicked),
       classlib::onBnClicked(kRemoveButton, &Dlg::OnRemoveClicked),
       classlib::onBnClicked(kSaveButton, &Dlg::OnSaveToFileClicked),
       classlib::onBnClicked(kLoadButton, &Dlg::OnLoadFromFileClicked)}};
  return map;
}

bool CFontMapOptionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InsertFontListColumns(m_fontList, 220);
  FillCombos();
  LoadSettings();
  OnUseSameFontClicked();
  return true;
}

// Static so that it can be passed as a plain callback; the dialog comes in through the LPARAM.
// Returning 0 ends the enumeration, 1 continues it.
int CFontMapOptionDlg::EnumFontFamilyProc(const win::LOGFONTA *font, win::DWORD,
                                          win::LPARAM dialog) {
  if (dialog == 0)
    return 0;
  auto &self = *reinterpret_cast<CFontMapOptionDlg *>(dialog);
  // Windows reports a font family once for each character set it supports, so the same face name
  // can arrive several times.
  if (self.m_windowsFontCombo.FindStringExact(-1, font->lfFaceName) == classlib::CB_ERR)
    self.m_windowsFontCombo.AddString(font->lfFaceName);
  return 1;
}

void CFontMapOptionDlg::FillCombos() {
  win::LOGFONTA all;
  // The callbacks run before this call returns, so the combo is filled by the time "Arial" is
  // selected below.
  win::EnumFontFamiliesExA(all, &CFontMapOptionDlg::EnumFontFamilyProc,
                           reinterpret_cast<win::LPARAM>(this));
  m_windowsFontCombo.SelectString(-1, "Arial");

  for (const char *style : kStyleWords)
    m_styleCombo.AddString(style);
  m_styleCombo.SetCurSel(0);

  ExcelFontMapArray available;
  CUtiFunc::CollectAvailableFonts(available);
  for (const ExcelFontMap &font : available) {
    m_msFontCombo.AddString(font.GetDisplayName());
    m_sameFontCombo.AddString(font.GetDisplayName());
  }
  m_msFontCombo.AddString(kActiveFontToken);
  m_sameFontCombo.AddString(kActiveFontToken);

  ExcelFontMap active;
  CUtiFunc::GetActiveFontInfo(active);
  m_msFontCombo.SetWindowText(active.GetDisplayName());
  // A first choice only: LoadSettings selects the stored name afterwards.
  m_sameFontCombo.SetCurSel(m_sameFontCombo.FindStringExact(-1, kActiveFontToken));
}

void CFontMapOptionDlg::LoadSettings() {
  ExcelFontMapArray stored;
  stored.LoadFromRegistry();
  // With no combo given, display names are shown as stored, without the not-found marker.
  FillList(m_fontList, stored, nullptr);
  m_preferences = ReadFontPreferences();
  // The combo has no editable field: a stored name it lacks shows nothing.
  m_sameFontCombo.SetCurSel(m_sameFontCombo.FindStringExact(-1, m_preferences.sameTextStyle));
  // Must come before OnInitDialog calls OnUseSameFontClicked, which reads the controls back into
  // m_preferences.
  UpdateData(false);
}

void CFontMapOptionDlg::SaveSettings() {
  // With the flag off, the single font stored earlier is left as it is and is there again when the
  // flag is next set.
  if (m_preferences.useSameTextStyle != 0)
    WriteSameTextStyle(m_sameFontCombo.GetWindowText());
  WriteFontPreferences(m_preferences);
}

void CFontMapOptionDlg::OnUseSameFontClicked() {
  UpdateData(true);
  // With the flag at 1 the eight mapping controls are disabled and the single-font combo is
  // enabled; with 0 it is the other way round.
  const bool mappingsEnabled = m_preferences.useSameTextStyle == 0;
  for (const int id : {kWindowsFontCombo, kStyleCombo, kMsFontCombo, kFontList, kAddButton,
                       kRemoveButton, kLoadButton, kSaveButton})
    win::EnableWindow(GetDlgItem(id), mappingsEnabled);
  win::EnableWindow(GetDlgItem(kSameFontCombo), !mappingsEnabled);
}

int CFontMapOptionDlg::ask(const std::string &text, unsigned type) {
  return MessageBox(text, kCaption, type);
}

void CFontMapOptionDlg::OnAddClicked() {
  const std::string fontName = m_windowsFontCombo.GetWindowText();
  const std::string styleWord = m_styleCombo.GetWindowText();
  const std::string displayName = m_msFontCombo.GetWindowText();
  // An empty name or one with an asterisk, such as "*Arial", is refused before the list or the
  // registry is touched.
  if (fontName.empty() || fontName.find('*') != std::string::npos) {
    ask("Invalid font name.", classlib::kMbOk);
    return;
  }
  if (displayName.empty()) {
    ask("Invalid text style.", classlib::kMbOk);
    return;
  }
  // Font name and style word together identify a mapping, without regard to case: "arial" with
  // "bold" meets the row "Arial", "Bold", but "Arial" with "Italic" is a different one.
  for (int row = 0; row < m_fontList.GetItemCount(); ++row) {
    if (!win::equalsNoCase(m_fontList.GetItemText(row, 0), fontName) ||
        !win::equalsNoCase(m_fontList.GetItemText(row, 1), styleWord))
      continue;
    if (ask("The font map already contains a same font. Would you like to replace it?",
            classlib::kMbYesNo) == classlib::kIdYes) {
      m_fontList.SetItemText(row, 2, displayName);
      ExcelFontMapArray::SaveEntry(fontName, styleWord, displayName);
    }
    // Reached for both answers: Yes has replaced the font in place, No changes nothing, and
    // neither adds a second row for the same pair.
    return;
  }
  const int row = m_fontList.InsertItem(m_fontList.GetItemCount(), fontName);
  m_fontList.SetItemText(row, 1, styleWord);
  m_fontList.SetItemText(row, 2, displayName);
  ExcelFontMapArray::SaveEntry(fontName, styleWord, displayName);
}

void CFontMapOptionDlg::OnRemoveClicked() {
  if (ask("Are you sure you want to remove this font?", classlib::kMbYesNo) != classlib::kIdYes)
    return;
  classlib::POSITION position = m_fontList.GetFirstSelectedItemPosition();
  if (position == 0)
    return;
  // Only the first selected row is removed.
  const int row = m_fontList.GetNextSelectedItem(position);
  // The registry entry is found by the texts of the row, so this must happen before the row is
  // deleted.
  ExcelFontMapArray::DeleteEntry(m_fontList.GetItemText(row, 0), m_fontList.GetItemText(row, 1));
  m_fontList.DeleteItem(row);
}

void CFontMapOptionDlg::OnSaveToFileClicked() { SaveRowsToFile(m_fontList); }

void CFontMapOptionDlg::OnLoadFromFileClicked() {
  const auto loaded = LoadChosenFontMapFile(*this);
  if (!loaded)
    return;
  // FillList empties the list first, so the rows of the file replace those shown instead of
  // joining them.
  FillList(m_fontList, *loaded, nullptr);
  loaded->SaveToRegistry();
}

void CFontMapOptionDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // The text is empty when LoadSettings did not find the stored name in the combo. The dialog then
  // stays open and nothing is written.
  if (m_sameFontCombo.GetWindowText().empty()) {
    ask("Invalid text style.", classlib::kMbOk);
    return;
  }
  // Relies on the UpdateData(true) above having brought m_preferences up to date.
  SaveSettings();
  EndDialog(classlib::kIdOk);
}
