#pragma once

// The link manager dialog: lists the groups of a link list, re-points one, opens its workbook
// in Excel and replaces a folder in every linked table of the active model. It works on its
// own copy of the list.

#include "platform/classlib/dialog.h"
#include "platform/classlib/list_ctrl.h"
#include "src/services/link_manager.h"

#include <string>

class CXlsLinkManDlg : public classlib::CDialog {
public:
  // mainWindow: the argument for MicroStation's main window, the dialog's owner.
  CXlsLinkManDlg(const CXlsLinkMan &links, int mainWindow);

  bool OnInitDialog() override;

  void FillLinkList();
  void InsertLinkRow(const xlslinkinfo &link, int row);
  void GetRowLink(xlslinkinfo &link, int row) const;
  // Rewrites the workbook linkage of every linked table cell of the active model, replacing
  // the beginning oldFolder; 1, or 0 after an error it reported.
  int ReplaceLink(const std::string &oldFolder, const std::string &newFolder);

  const CXlsLinkMan &GetLinkMan() const { return m_LinkMan; }

protected:
  void DoDataExchange(classlib::CDataExchange &exchange) override;
  const classlib::MessageMap &GetMessageMap() const override;

private:
  void OnLinkListItemChanged(win::NMHDR *header, win::LRESULT *result);
  void OnBrowseWorkbookClicked();
  void OnUpdateClicked();
  void OnOpenWorkbookClicked();
  void OnBrowseOldFolderClicked();
  void OnBrowseNewFolderClicked();
  void OnReplaceClicked();

  // A window message box with the product's caption, OK and the information icon.
  void inform(const std::string &text);
  // The folder browser; the chosen folder goes into the member.
  void browseFolder(std::string &folder);
  bool isValidWorkbookPath() const;

  classlib::CListCtrl m_LinkList;
  std::string m_Workbook;
  CXlsLinkMan m_LinkMan;
  std::string m_Worksheet;
  std::string m_Selection;
  std::string m_OldFolder;
  std::string m_NewFolder;
};
