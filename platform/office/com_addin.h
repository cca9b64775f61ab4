#pragma once

// What Excel and a COM add-in of the current user offer each other: Excel connects the add-in at
// the start of an instance and disconnects it at Quit; the add-in places its buttons and shows
// its boxes through the site it is given.

#include "platform/office/excel_interfaces.h"

#include <functional>
#include <memory>
#include <string>

namespace office {

// The user interface Excel lends an add-in.
class AddinSite {
public:
  virtual ~AddinSite() = default;
  // A button the user presses (ExcelUser::press); a caption already there is replaced.
  virtual void AddButton(const std::string &caption, std::function<void()> onPress) = 0;
  virtual void RemoveButton(const std::string &caption) = 0;
  // A message box with OK; a hidden Excel shows none.
  virtual void ShowMessage(const std::string &text) = 0;
};

// The add-in's side (IDTExtensibility2). OnConnection answers kSOk when the add-in is ready; any
// other status, or an exception, fails the load.
class ComAddin : public Dispatch {
public:
  virtual std::int32_t OnConnection(const std::shared_ptr<_Application> &application,
                                    const std::shared_ptr<AddinSite> &site) = 0;
  virtual void OnDisconnection() = 0;
};

} // namespace office
