#pragma once

// The font map manager: the user's mappings of Windows fonts and styles to MicroStation fonts,
// kept in the registry as they change, exchanged with font map files, and the preferences that
// decide how a table's fonts are resolved (written by OK).

#include "platform/classlib/combo_box.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/list_ctrl.h"
#include "platform/win/fonts.h"
#include "src/drawing/font_preferences.h"

#include <string>

class CFontMapOptionDlg : public classlib::CDialog {
public:
  // reserved: passed on to mdlNativeWindow_getMainHandle for the owner window.
  explicit CFontMapOptionDlg(int reserved = 0);
  ~CFontMapOptionDlg() override;

  bool OnInitDialog() override;
  void OnOK() override;

  // Adds a face name the Windows font combo does not hold yet; 1 to go on, 0 without a dialog.
  static int EnumFontFamilyProc(const win::LOGFONTA *font, win::DWORD fontType, win::LPARAM dialog);

protected:
  void DoDataExchange(classlib::CDataExchange &exchange) override;
  const classlib::MessageMap &GetMessageMap() const override;

private:
  void FillCombos();
  void LoadSettings();
  void SaveSettings();
  void OnUseSameFontClicked();
  void OnAddClicked();
  void OnRemoveClicked();
  void OnSaveToFileClicked();
  void OnLoadFromFileClicked();
  int ask(const std::string &text, unsigned type);

  classlib::CComboBox m_windowsFontCombo;
  classlib::CComboBox m_msFontCombo;
  classlib::CComboBox m_styleCombo;
  classlib::CComboBox m_sameFontCombo;
  classlib::CListCtrl m_fontList;
  FontPreferences m_preferences; // the flags and texts of the controls
};
