#pragma once

#include "platform/classlib/dialog.h"

#include <string>

// The About box: the product and its version, the maker's lines, the product icon.
class CAboutDlg : public classlib::CDialog {
public:
  // parent: the argument for the CAD program's main window.
  explicit CAboutDlg(int parent);

  bool OnInitDialog() override;

  std::string versionText; // static 222
  std::string warningText; // static 224

protected:
  void DoDataExchange(classlib::CDataExchange &exchange) override;
};

// The About box, modal; its result is not used.
void ShowAboutBox();
