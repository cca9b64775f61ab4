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
  kShowFlag = 250,
  kSameFontFlag = 251,
  kWindowsFontCombo = 253,
  kStyleCombo = 254,
  kMsFontCombo = 255,
  kAddButton = 257,
  kRemoveButton = 258,
  kSameFontCombo = 261,
  kSaveButton = 262,
  kLoadButton = 263,
  kBoldWeight = 2001,
  kWidthFactor = 2005,
  kRegularWeight = 2006,
};

constexpr const char *kCaption = "Quandrel Gridmarq";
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
  classlib::DDX_Control(exchange, kSameFontCombo, m_sameFontCombo);
  classlib::DDX_Check(exchange, kSameFontFlag, m_useSameFont);
  classlib::DDX_Check(exchange, kShowFlag, m_showFontMap);
  classlib::DDX_Text(exchange, kBoldWeight, m_boldWeightText);
  classlib::DDX_Text(exchange, kRegularWeight, m_regularWeightText);
  classlib::DDX_Text(exchange, kWidthFactor, m_widthFactorText);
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

int CFontMapOptionDlg::EnumFontFamilyProc(const win::LOGFONTA *font, win::DWORD,
                                          win::LPARAM dialog) {
  if (dialog == 0)
    return 0;
  auto &self = *reinterpret_cast<CFontMapOptionDlg *>(dialog);
  if (self.m_windowsFontCombo.FindStringExact(-1, font->lfFaceName) == classlib::CB_ERR)
    self.m_windowsFontCombo.AddString(font->lfFaceName);
  return 1;
}

void CFontMapOptionDlg::FillCombos() {
  win::LOGFONTA all;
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
  m_sameFontCombo.SetCurSel(m_sameFontCombo.FindStringExact(-1, kActiveFontToken));
}

void CFontMapOptionDlg::LoadSettings() {
  ExcelFontMapArray stored;
  stored.LoadFromRegistry();
  FillList(m_fontList, stored, nullptr);
  const FontPreferences preferences = ReadFontPreferences();
  m_showFontMap = preferences.showFontMap;
  m_useSameFont = preferences.useSameTextStyle;
  // The combo has no editable field: a stored name it lacks shows nothing.
  m_sameFontCombo.SetCurSel(m_sameFontCombo.FindStringExact(-1, preferences.sameTextStyle));
  m_regularWeightText = preferences.regularWeightText;
  m_boldWeightText = preferences.boldWeightText;
  m_widthFactorText = preferences.widthFactorText;
  UpdateData(false);
}

void CFontMapOptionDlg::SaveSettings() {
  if (m_useSameFont != 0)
    WriteSameTextStyle(m_sameFontCombo.GetWindowText());
  FontPreferences preferences;
  preferences.useSameTextStyle = m_useSameFont;
  preferences.showFontMap = m_showFontMap;
  preferences.boldWeightText = m_boldWeightText;
  preferences.regularWeightText = m_regularWeightText;
  preferences.widthFactorText = m_widthFactorText;
  WriteFontPreferences(preferences);
}

void CFontMapOptionDlg::OnUseSameFontClicked() {
  UpdateData(true);
  const bool mappingsEnabled = m_useSameFont == 0;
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
  if (fontName.empty() || fontName.find('*') != std::string::npos) {
    ask("Invalid font name.", classlib::kMbOk);
    return;
  }
  if (displayName.empty()) {
    ask("Invalid text style.", classlib::kMbOk);
    return;
  }
  for (int row = 0; row < m_fontList.GetItemCount(); ++row) {
    if (!win::equalsNoCase(m_fontList.GetItemText(row, 0), fontName) ||
        !win::equalsNoCase(m_fontList.GetItemText(row, 1), styleWord))
      continue;
    if (ask("The font map already contains a same font. Would you like to replace it?",
            classlib::kMbYesNo) == classlib::kIdYes) {
      m_fontList.SetItemText(row, 2, displayName);
      ExcelFontMapArray::SaveEntry(fontName, styleWord, displayName);
    }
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
  const int row = m_fontList.GetNextSelectedItem(position);
  ExcelFontMapArray::DeleteEntry(m_fontList.GetItemText(row, 0), m_fontList.GetItemText(row, 1));
  m_fontList.DeleteItem(row);
}

void CFontMapOptionDlg::OnSaveToFileClicked() {
  ExcelFontMapArray rows;
  CollectRows(m_fontList, rows);
  if (rows.empty())
    return;
  if (const auto path = ChooseFontMapFile(false))
    SaveFontMapFile(*path, rows);
}

void CFontMapOptionDlg::OnLoadFromFileClicked() {
  const auto path = ChooseFontMapFile(true);
  if (!path)
    return;
  const auto loaded = LoadFontMapFile(*this, *path);
  if (!loaded)
    return;
  FillList(m_fontList, *loaded, nullptr);
  loaded->SaveToRegistry();
}

void CFontMapOptionDlg::OnOK() {
  if (!UpdateData(true))
    return;
  if (m_sameFontCombo.GetWindowText().empty()) {
    ask("Invalid text style.", classlib::kMbOk);
    return;
  }
  SaveSettings();
  EndDialog(classlib::kIdOk);
}
