#pragma once

// The COM add-ins of one Excel instance: connected from the current user's add-in entries when
// the instance starts, disconnected when it quits.

#include "platform/office/com_addin.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace office {

class ExcelApplication;

// The buttons and boxes of one instance.
class ExcelAddinSite : public AddinSite {
public:
  explicit ExcelAddinSite(std::weak_ptr<const ExcelApplication> application)
      : application_(std::move(application)) {}

  void AddButton(const std::string &caption, std::function<void()> onPress) override;
  void RemoveButton(const std::string &caption) override;
  void ShowMessage(const std::string &text) override;

  // Runs the button's action; false when no button has the caption (compared without case).
  bool press(const std::string &caption);
  std::vector<std::string> captions() const;
  void clear() { buttons_.clear(); }

private:
  std::weak_ptr<const ExcelApplication> application_;
  std::vector<std::pair<std::string, std::function<void()>>> buttons_;
};

class ExcelAddins {
public:
  // Every HKEY_CURRENT_USER\Software\Microsoft\Office\Excel\Addins entry with LoadBehavior 3, in
  // key order: ProgID, class, server, OnConnection. A failure is recorded as Excel reports it and
  // sets the entry's LoadBehavior to 2.
  void connect(const std::shared_ptr<_Application> &application,
               const std::shared_ptr<AddinSite> &site);
  // OnDisconnection of every connected add-in, last connected first.
  void disconnect();

private:
  std::vector<std::shared_ptr<ComAddin>> connected_;
};

} // namespace office
