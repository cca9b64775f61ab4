#include "platform/office/excel_user.h"

#include "platform/office/excel_objects.h"
#include "platform/office/xlsx/a1_reference.h"
#include "platform/win/observable_log.h"

namespace office {

namespace {

void report(const std::string &text) { win::ObservableLog::instance().record("excel", text); }

std::shared_ptr<ExcelApplication> runningInstance() {
  auto application = ExcelApplication::latestRunning();
  if (!application)
    report("Excel is not running.");
  return application;
}

std::shared_ptr<ExcelWorkbook> activeWorkbook() {
  const auto application = runningInstance();
  if (!application)
    return nullptr;
  auto workbook = application->activeWorkbook();
  if (!workbook)
    report("No workbook is open.");
  return workbook;
}

} // namespace

std::shared_ptr<_Application> ExcelUser::application() { return ExcelApplication::latestRunning(); }

bool ExcelUser::openWorkbook(const std::string &path) {
  const auto application = runningInstance();
  if (!application)
    return false;
  try {
    application->GetWorkbooks()->Open(path);
    return true;
  } catch (const AutomationError &error) {
    report(error.description());
    return false;
  }
}

bool ExcelUser::activateSheet(const std::string &name) {
  const auto workbook = activeWorkbook();
  if (!workbook)
    return false;
  try {
    workbook->GetSheets()->Item(name)->Activate();
    return true;
  } catch (const AutomationError &) {
    report("No visible sheet is named \"" + name + "\".");
    return false;
  }
}

bool ExcelUser::select(const std::string &reference) {
  const auto workbook = activeWorkbook();
  if (!workbook)
    return false;
  try {
    std::size_t sheet = workbook->activeSheetIndex();
    std::string address = reference;
    if (const DefinedName *name = workbook->findName(reference, sheet)) {
      const auto [sheetName, nameAddress] = splitSheetReference(name->reference);
      if (!sheetName.empty()) {
        const auto named = workbook->sheetNamed(sheetName);
        if (!named)
          throw AutomationError(kXlErrorMethodFailed, "The name refers to no sheet.");
        sheet = *named;
      }
      address = nameAddress;
    }
    const auto worksheet = std::make_shared<ExcelWorksheet>(workbook, sheet);
    if (sheet != workbook->activeSheetIndex())
      worksheet->Activate();
    worksheet->GetRange(address, Missing{})->Select();
    return true;
  } catch (const AutomationError &) {
    report("Reference isn't valid.");
    return false;
  }
}

bool ExcelUser::press(const std::string &caption) {
  const auto application = runningInstance();
  if (!application)
    return false;
  if (application->site().press(caption))
    return true;
  report("No button \"" + caption + "\" in Excel.");
  return false;
}

std::vector<std::string> ExcelUser::buttons() {
  const auto application = ExcelApplication::latestRunning();
  return application ? application->site().captions() : std::vector<std::string>();
}

} // namespace office
