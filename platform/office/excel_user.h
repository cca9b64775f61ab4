#pragma once

// What a user does in Excel, for the host's steps and for tests: every step acts on the instance
// started last that has not quit. A step that cannot be done answers false and records why
// ("excel" entries of the observable log).

#include "platform/office/excel_interfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace office {

class ExcelUser {
public:
  // The instance the steps act on; null when none runs.
  static std::shared_ptr<_Application> application();
  // Opens a workbook by its Windows path; it becomes the active one.
  static bool openWorkbook(const std::string &path);
  // Activates a visible sheet of the active workbook, by name.
  static bool activateSheet(const std::string &name);
  // As the Name box does: an address of the active sheet ("B2:D5", "$A:$C", "3:5"), or a defined
  // name, whose sheet is activated first.
  static bool select(const std::string &reference);
  // Presses a button an add-in placed ("Send", "Cancel").
  static bool press(const std::string &caption);
  // The captions of the add-ins' buttons, in the order they were placed.
  static std::vector<std::string> buttons();
};

} // namespace office
