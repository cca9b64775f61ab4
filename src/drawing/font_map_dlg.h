#pragma once

// The font map dialog of a table's drawing: every Excel font and style of the table with the
// MicroStation font it gets; "&Update" writes the chosen font into the selected rows (and the
// registry) at once, OK hands the rows back as the map and writes the preferences.

#include "platform/classlib/combo_box.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/list_ctrl.h"
#include "src/drawing/font_preferences.h"
#include "src/model/font_map.h"

#include <string>

class CFontMapDlg : public classlib::CDialog {
public:
  // reserved: passed on to mdlNativeWindow_getMainHandle for the owner window (callers give 0).
  explicit CFontMapDlg(int reserved = 0);
  ~CFontMapDlg() override;

  bool OnInitDialog() override;
  void OnOK() override;

  // Handed in by the caller before the run and back after it.
  ExcelFontMapArray m_fontMap;

protected:
  void DoDataExchange(classlib::CDataExchange &exchange) override;
  const classlib::MessageMap &GetMessageMap() const override;

private:
  void OnUpdateClicked();
  void OnSaveToFileClicked();
  void OnLoadFromFileClicked();
  void OnUseSameFontClicked();

  classlib::CComboBox m_fontCombo;
  classlib::CListCtrl m_fontList;
  FontPreferences m_preferences; // the flags and texts of the controls
  std::string m_sameFontName = kActiveFontToken;
  std::string m_defaultDisplayName;
};
