#pragma once

// The open and save file dialogs, answered by the dialog driver: a name without a folder lands
// in the initial folder, a name without an extension gets the default one, and saving over an
// existing file under OFN_OVERWRITEPROMPT asks first (No cancels). Recorded in the observable
// log as "fileDialog" ("Open" or "Save As", the filter and the initial folder), then
// "fileDialogAnswer" (the path or "Cancel").

#include "platform/win/window.h"

#include <string>

namespace classlib {

inline constexpr win::DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr win::DWORD OFN_HIDEREADONLY = 0x00000004;

struct OPENFILENAME {
  win::DWORD Flags = 0;
  std::string lpstrInitialDir; // empty: the current folder
};

class CFileDialog {
public:
  // filter: "Name|pattern|...||" pairs.
  CFileDialog(bool openFileDialog, std::string defaultExtension = {}, std::string fileName = {},
              win::DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::string filter = {},
              win::HWND parent = nullptr);

  // kIdOk with a path chosen, kIdCancel otherwise.
  int DoModal();
  // The full path chosen.
  std::string GetPathName() const { return pathName_; }

  OPENFILENAME m_ofn;

private:
  std::string resolve(std::string name) const;

  bool open_;
  std::string defaultExtension_;
  std::string fileName_;
  std::string filter_;
  std::string pathName_;
};

} // namespace classlib
