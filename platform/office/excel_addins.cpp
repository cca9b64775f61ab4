#include "platform/office/excel_addins.h"

#include "platform/office/excel_objects.h"
#include "platform/win/com_class_table.h"
#include "platform/win/observable_log.h"
#include "platform/win/registry_values.h"
#include "platform/win/text.h"

#include <algorithm>

namespace office {

namespace {

constexpr const char *kAddinsKey = "Software\\Microsoft\\Office\\Excel\\Addins";
constexpr win::DWORD kLoadAtStartup = 3;
constexpr win::DWORD kNotLoaded = 2;

std::vector<std::string> addinEntries() {
  std::vector<std::string> names;
  win::HKEY key;
  if (win::RegOpenKeyExA(win::HKEY_CURRENT_USER, kAddinsKey, win::KEY_READ, key) !=
      win::ERROR_SUCCESS)
    return names;
  win::DWORD count = 0;
  win::DWORD longest = 0;
  win::RegQueryInfoKeyA(key, &count, &longest, nullptr, nullptr, nullptr);
  for (win::DWORD i = 0; i < count; ++i) {
    std::string name;
    win::DWORD length = longest + 1;
    if (win::RegEnumKeyExA(key, i, name, &length) == win::ERROR_SUCCESS)
      names.push_back(name);
  }
  win::RegCloseKey(key);
  return names;
}

// The add-in of a ProgID connected, or null when any step fails.
std::shared_ptr<ComAddin> load(const std::string &progId,
                               const std::shared_ptr<_Application> &application,
                               const std::shared_ptr<AddinSite> &site) {
  win::CLSID clsid;
  if (win::FAILED(win::CLSIDFromProgID(progId, clsid)))
    return nullptr;
  const auto created = win::CoCreateInstance<ComAddin>(clsid);
  if (!created)
    return nullptr;
  try {
    if (created.object->OnConnection(application, site) != kSOk)
      return nullptr;
  } catch (const std::exception &) {
    return nullptr;
  }
  return created.object;
}

} // namespace

void ExcelAddinSite::AddButton(const std::string &caption, std::function<void()> onPress) {
  RemoveButton(caption);
  buttons_.emplace_back(caption, std::move(onPress));
}

void ExcelAddinSite::RemoveButton(const std::string &caption) {
  std::erase_if(buttons_,
                [&](const auto &button) { return win::equalsNoCase(button.first, caption); });
}

void ExcelAddinSite::ShowMessage(const std::string &text) {
  const auto application = application_.lock();
  if (application && application->isShown())
    win::ObservableLog::instance().record("excelMessageBox", text);
}

bool ExcelAddinSite::press(const std::string &caption) {
  const auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto &button) {
    return win::equalsNoCase(button.first, caption);
  });
  if (found == buttons_.end())
    return false;
  // Copied: the action may remove its own button.
  const std::function<void()> action = found->second;
  action();
  return true;
}

std::vector<std::string> ExcelAddinSite::captions() const {
  std::vector<std::string> texts;
  for (const auto &button : buttons_)
    texts.push_back(button.first);
  return texts;
}

void ExcelAddins::connect(const std::shared_ptr<_Application> &application,
                          const std::shared_ptr<AddinSite> &site) {
  for (const std::string &progId : addinEntries()) {
    const std::string entry = std::string(kAddinsKey) + "\\" + progId;
    if (win::readDwordValue(win::HKEY_CURRENT_USER, entry, "LoadBehavior") != kLoadAtStartup)
      continue;
    if (auto addin = load(progId, application, site)) {
      connected_.push_back(std::move(addin));
      continue;
    }
    win::ObservableLog::instance().record(
        "excel", "Not loaded. A runtime error occurred during the loading of the COM Add-in.");
    win::writeDwordValue(win::HKEY_CURRENT_USER, entry, "LoadBehavior", kNotLoaded);
  }
}

void ExcelAddins::disconnect() {
  while (!connected_.empty()) {
    const auto addin = std::move(connected_.back());
    connected_.pop_back();
    try {
      addin->OnDisconnection();
    } catch (const std::exception &) {
      // Excel goes on quitting whatever an add-in does.
    }
  }
}

} // namespace office
