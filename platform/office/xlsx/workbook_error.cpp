/*
 * Turns a reader's short fault text into one AutomationError, adding the file name and closing
 * full stop.
 */
#include "platform/office/xlsx/workbook_error.h"

#include "platform/office/excel_interfaces.h"

namespace office {

void throwWorkbookError(const std::string &file, const std::string &what) {
  throw AutomationError(kXlErrorMethodFailed,
                        "Excel cannot open the file '" + file + "': " + what + ".");
}

} // namespace office
