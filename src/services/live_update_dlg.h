#pragma once

#include "platform/classlib/dialog.h"
#include "src/services/hyperlink.h"

#include <optional>
#include <string>

// The update check: fetches the maker's update list, compares the version given there with this
// product's, and shows a link to the download page when a newer one exists.
class CLiveUpdateDlg : public classlib::CDialog {
public:
  // parent: the argument for the CAD program's main window.
  explicit CLiveUpdateDlg(int parent);

  bool OnInitDialog() override;
  void SetupHyperlink();
  void OnCheckUpClicked();
  // True when the list was read, false on a failure.
  bool CheckForUpdate();
  // True when this product's version is the remote one or newer.
  bool IsCurrentVersion(const std::string &remoteVersion) const;

  classlib::CWnd status;      // static 211
  classlib::CWnd placeholder; // static 212, never shown
  CHyperlink hyperlink;

protected:
  void DoDataExchange(classlib::CDataExchange &exchange) override;
  const classlib::MessageMap &GetMessageMap() const override;

private:
  void enableButtons(bool enable);
};

// The version a line of the update list gives after the product's key (in lower case), trimmed;
// none when the line does not hold the key in any letter case.
std::optional<std::string> RemoteVersionOfLine(const std::string &line,
                                               const std::string &lowerCaseKey);
