#include "platform/office/excel_objects.h"

#include "platform/office/excel_registration.h"
#include "platform/office/xlsx/workbook_reader.h"
#include "platform/win/com_class_table.h"
#include "platform/win/observable_log.h"
#include "platform/win/paths.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <algorithm>
#include <filesystem>

namespace office {

namespace {

constexpr std::int32_t kRpcEDisconnected = static_cast<std::int32_t>(0x80010108);
constexpr const char *kDefaultCaption = "Microsoft Excel";

std::string fileNameOf(const std::string &path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string &path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos)
    return {};
  // "C:\book.xlsx" keeps its root's backslash, as Excel gives "C:\".
  return slash == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, slash);
}

// A new workbook: three empty sheets of the default look.
WorkbookData newWorkbookData() {
  WorkbookData data;
  data.formats.emplace_back();
  for (int i = 1; i <= 3; ++i) {
    SheetData sheet;
    sheet.name = "Sheet" + std::to_string(i);
    data.sheets.push_back(std::move(sheet));
  }
  return data;
}

} // namespace

void throwDisconnected() {
  throw AutomationError(kRpcEDisconnected, "The object invoked has disconnected from its clients.");
}

namespace {

// Instances in the order they started; per process, as the instances themselves.
std::vector<std::weak_ptr<ExcelApplication>> &startedInstances() {
  static std::vector<std::weak_ptr<ExcelApplication>> instances;
  return instances;
}

std::string &crashingFileName() {
  static win::PerMachine<std::string> name;
  return name.get();
}

} // namespace

void ExcelApplication::crashWhenOpening(std::string fileName) {
  crashingFileName() = std::move(fileName);
}

ExcelApplication::ExcelApplication(std::string version)
    : version_(std::move(version)), caption_(kDefaultCaption) {}

ExcelApplication::~ExcelApplication() {
  destroyMainWindow();
  addins_.disconnect();
  if (runningObjectCookie_ != 0)
    win::RevokeActiveObject(runningObjectCookie_);
}

std::shared_ptr<ExcelApplication> ExcelApplication::start(const std::string &version) {
  auto application = std::make_shared<ExcelApplication>(version);
  application->site_ = std::make_shared<ExcelAddinSite>(application);
  application->mainWindow_ =
      win::CreateWindowA("XLMAIN", application->caption_, 0, nullptr, nullptr);
  application->mainWindowGeneration_ = win::PlatformRoot::instance().generation();
  auto &instances = startedInstances();
  std::erase_if(instances, [](const auto &instance) { return instance.expired(); });
  instances.push_back(application);
  application->addins_.connect(application, application->site_);
  return application;
}

std::shared_ptr<ExcelApplication> ExcelApplication::latestRunning() {
  const auto &instances = startedInstances();
  for (auto instance = instances.rbegin(); instance != instances.rend(); ++instance)
    if (auto application = instance->lock(); application && application->running_)
      return application;
  return nullptr;
}

void ExcelApplication::checkRunning() const {
  if (!running_)
    throwDisconnected();
}

bool ExcelApplication::GetVisible() const {
  checkRunning();
  return visible_;
}

void ExcelApplication::SetVisible(bool visible) {
  checkRunning();
  if (visible == visible_)
    return;
  visible_ = visible;
  win::ObservableLog::instance().record("excel", visible ? "Visible" : "Hidden");
  // Like Excel, an instance the user can see is listed in the running-object table.
  if (visible && runningObjectCookie_ == 0)
    runningObjectCookie_ =
        win::RegisterActiveObject<_Application>(kExcelApplicationClsid, shared_from_this());
}

std::shared_ptr<Workbooks> ExcelApplication::GetWorkbooks() {
  checkRunning();
  return std::make_shared<ExcelWorkbooks>(shared_from_this());
}

std::string ExcelApplication::GetVersion() const {
  checkRunning();
  return version_;
}

std::shared_ptr<_Workbook> ExcelApplication::GetActiveWorkbook() const {
  checkRunning();
  return activeWorkbook();
}

std::shared_ptr<_Worksheet> ExcelApplication::GetActiveSheet() const {
  checkRunning();
  const auto workbook = activeWorkbook();
  return workbook ? workbook->GetActiveSheet() : nullptr;
}

std::shared_ptr<Dispatch> ExcelApplication::GetSelection() const {
  checkRunning();
  const auto workbook = activeWorkbook();
  if (!workbook)
    return nullptr;
  const std::size_t sheet = workbook->activeSheetIndex();
  return std::make_shared<ExcelRange>(workbook, sheet, workbook->selection(sheet));
}

bool ExcelApplication::GetDisplayAlerts() const {
  checkRunning();
  return displayAlerts_;
}

void ExcelApplication::SetDisplayAlerts(bool displayAlerts) {
  checkRunning();
  displayAlerts_ = displayAlerts;
}

std::string ExcelApplication::GetCaption() const {
  checkRunning();
  return caption_;
}

void ExcelApplication::SetCaption(const std::string &caption) {
  checkRunning();
  caption_ = caption.empty() ? kDefaultCaption : caption;
  if (win::IsWindow(mainWindow_))
    win::SetWindowTextA(mainWindow_, caption_);
}

bool ExcelApplication::GetEditDirectlyInCell() const {
  checkRunning();
  return editDirectlyInCell_;
}

void ExcelApplication::SetEditDirectlyInCell(bool editDirectly) {
  checkRunning();
  editDirectlyInCell_ = editDirectly;
}

void ExcelApplication::Quit() {
  checkRunning();
  end();
  win::ObservableLog::instance().record("excel", "Quit");
}

void ExcelApplication::crash() {
  if (!running_)
    return;
  end();
  win::ObservableLog::instance().record("excel", "Crashed");
}

void ExcelApplication::end() {
  addins_.disconnect();
  if (site_)
    site_->clear();
  destroyMainWindow();
  for (const auto &workbook : workbooks_)
    workbook->discard();
  workbooks_.clear();
  running_ = false;
  if (runningObjectCookie_ != 0) {
    win::RevokeActiveObject(runningObjectCookie_);
    runningObjectCookie_ = 0;
  }
}

void ExcelApplication::destroyMainWindow() {
  // A handle of an earlier machine may name a window of this one.
  if (mainWindow_ != nullptr && mainWindowGeneration_ == win::PlatformRoot::instance().generation())
    win::DestroyWindow(mainWindow_);
  mainWindow_ = nullptr;
}

void ExcelApplication::closed(const ExcelWorkbook &workbook) {
  const bool wasActive = activeWorkbook().get() == &workbook;
  std::erase_if(workbooks_, [&](const auto &open) { return open.get() == &workbook; });
  if (wasActive)
    active_ = workbooks_.empty() ? std::weak_ptr<ExcelWorkbook>() : workbooks_.back();
}

std::shared_ptr<_Workbook> ExcelWorkbooks::Open(const std::string &filename,
                                                const WorkbookOpenArguments &) {
  application_->checkRunning();
  const std::string fullName = win::PathCanonicalizeA(filename).value_or(filename);
  const std::string name = fileNameOf(fullName);
  if (!crashingFileName().empty() && win::equalsNoCase(name, crashingFileName())) {
    application_->crash();
    throwDisconnected();
  }
  for (const auto &open : application_->workbooks()) {
    if (win::equalsNoCase(open->GetFullName(), fullName)) {
      application_->activate(open);
      return open;
    }
    if (win::equalsNoCase(open->GetName(), name))
      throw AutomationError(
          kXlErrorMethodFailed,
          "A document with the name '" + name +
              "' is already open. You cannot open two documents with the same name, even if the "
              "documents are in different folders.");
  }
  const auto hostPath = win::toHostPath(fullName);
  std::error_code error;
  if (filename.empty() || !hostPath || !std::filesystem::is_regular_file(*hostPath, error))
    throw AutomationError(kXlErrorMethodFailed,
                          "'" + filename +
                              "' could not be found. Check the spelling of the file name, and "
                              "verify that the file location is correct.");
  WorkbookData data = readWorkbookFile(hostPath->string(), fullName);
  auto workbook = std::make_shared<ExcelWorkbook>(application_, std::move(data), fullName, name,
                                                  folderOf(fullName));
  application_->workbooks().push_back(workbook);
  application_->activate(workbook);
  win::ObservableLog::instance().record("excel", "Open " + fullName);
  for (const std::string &repair : workbook->data().repairs)
    win::ObservableLog::instance().record("excel", repair);
  return workbook;
}

std::shared_ptr<_Workbook> ExcelWorkbooks::Add(const Variant &) {
  application_->checkRunning();
  const std::string name = "Book" + std::to_string(application_->nextNewWorkbookNumber());
  auto workbook =
      std::make_shared<ExcelWorkbook>(application_, newWorkbookData(), name, name, std::string());
  application_->workbooks().push_back(workbook);
  application_->activate(workbook);
  win::ObservableLog::instance().record("excel", "Add " + name);
  return workbook;
}

std::int32_t ExcelWorkbooks::GetCount() const {
  application_->checkRunning();
  return static_cast<std::int32_t>(application_->workbooks().size());
}

std::shared_ptr<_Workbook> ExcelWorkbooks::Item(std::int32_t index) const {
  application_->checkRunning();
  const auto &open = application_->workbooks();
  if (index < 1 || static_cast<std::size_t>(index) > open.size())
    throw AutomationError(kDispEBadIndex, "Invalid index.");
  return open[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<_Workbook> ExcelWorkbooks::Item(const std::string &name) const {
  application_->checkRunning();
  for (const auto &open : application_->workbooks())
    if (win::equalsNoCase(open->GetName(), name))
      return open;
  throw AutomationError(kDispEBadIndex, "Invalid index.");
}

} // namespace office
