/*
 * Runs the open and save dialogs without a window: DoModal logs what would be shown, takes the
 * driver's answer, completes it to a path and asks before overwriting. The public m_ofn is read
 * during DoModal, so the initial folder has to be set before that call. A cancelled run leaves the
 * path of an earlier one in place.
 */
#include "platform/classlib/file_dialog.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/classlib/message_box.h"
#include "platform/win/observable_log.h"
#include "platform/win/paths.h"

namespace classlib {

namespace {

constexpr const char *kSaveCaption = "Save As";

// A colon counts too, so "C:a.txt" is not joined to the initial folder.
bool hasFolder(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

} // namespace

CFileDialog::CFileDialog(bool openFileDialog, std::string defaultExtension, std::string fileName,
                         win::DWORD flags, std::string filter, win::HWND)
    : open_(openFileDialog), defaultExtension_(std::move(defaultExtension)),
      fileName_(std::move(fileName)), filter_(std::move(filter)) {
  m_ofn.Flags = flags;
}

int CFileDialog::DoModal() {
  auto &log = win::ObservableLog::instance();
  std::string shown = std::string(open_ ? "Open" : kSaveCaption) + ": " + filter_;
  if (!m_ofn.lpstrInitialDir.empty())
    shown += " in " + m_ofn.lpstrInitialDir;
  if (!fileName_.empty())
    shown += ", name " + fileName_;
  log.record("fileDialog", shown);
  const std::optional<std::string> chosen = DialogDriver::instance().chooseFile();
  // From here on an empty path means Cancel; a refused overwrite clears the path to take the same
  // exit.
  std::string path = chosen ? resolve(*chosen) : std::string();
  if (!path.empty() && !open_ && (m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0 &&
      win::PathFileExistsA(path)) {
    const std::string name = win::_splitpath(path).fname + win::_splitpath(path).ext;
    // No window is needed here, since MessageBox only records the box and asks the driver.
    CWnd owner;
    if (owner.MessageBox(name + " already exists.\nDo you want to replace it?", kSaveCaption,
                         kMbYesNo | kMbIconWarning) != kIdYes)
      path.clear();
  }
  log.record("fileDialogAnswer", path.empty() ? "Cancel" : path);
  if (path.empty())
    return kIdCancel;
  pathName_ = path;
  return kIdOk;
}

// With initial folder C:\data and extension "txt" (kept without its dot), "a" becomes
// C:\data\a.txt. If the two cannot be combined, the name stays as given.
std::string CFileDialog::resolve(std::string name) const {
  if (!hasFolder(name) && !m_ofn.lpstrInitialDir.empty())
    name = win::PathCombineA(m_ofn.lpstrInitialDir, name).value_or(name);
  if (!defaultExtension_.empty() && win::_splitpath(name).ext.empty())
    name += "." + defaultExtension_;
  return name;
}

} // namespace classlib
