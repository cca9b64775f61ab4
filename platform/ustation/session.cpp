#include "platform/ustation/session.h"

#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"

namespace ustation {

// A switch of the platform root starts a fresh session, as a new machine would.
Session &Session::instance() {
  static win::PerMachine<Session> session([](Session &fresh) { fresh.reset(); });
  return session.get();
}

void Session::reset() {
  activeModel_ = std::make_unique<DesignModel>();
  levelLibrary_.reset();
  controlBlock_ = ControlBlock{};
  commands_ = CommandLoop{};
  selection_.clear();
  undoJournal_.clear();
  keyinRunning_ = false;
  activeParams_ = {{ACTIVEPARAM_COLOR, 0},
                   {ACTIVEPARAM_STYLE, 0},
                   {ACTIVEPARAM_WEIGHT, 0},
                   {ACTIVEPARAM_LEVEL, DesignModel::kDefaultLevelId},
                   {ACTIVEPARAM_FONT, 0}};
  configVariables_.clear();
  disabledCapabilities_.clear();
  viewUpdates_.clear();
  statusFields_ = StatusFields{};
  completionBars_.clear();
  if (win::IsWindow(mainWindow_))
    win::DestroyWindow(mainWindow_);
  mainWindow_ = nullptr;
  currTransDepth_ = 0;
}

void Session::setActiveModel(std::unique_ptr<DesignModel> model) {
  activeModel_ = std::move(model);
  commands_.forgetLocated();
  selection_.clear();
  undoJournal_.clear();
}

bool Session::setCurrentView(int view) {
  if (view < 0 || view >= kNumberOfViews)
    return false;
  controlBlock_.currentView = view;
  return true;
}

std::optional<std::uint32_t> Session::activeParam(int code) const {
  for (const auto &[held, value] : activeParams_)
    if (held == code)
      return value;
  return std::nullopt;
}

Session::Symbology Session::activeSymbology() const {
  Symbology symbology;
  for (const auto &[code, value] : activeParams_)
    switch (code) {
    case ACTIVEPARAM_LEVEL:
      symbology.level = value;
      break;
    case ACTIVEPARAM_COLOR:
      symbology.color = value;
      break;
    case ACTIVEPARAM_WEIGHT:
      symbology.weight = value;
      break;
    case ACTIVEPARAM_STYLE:
      symbology.style = value;
      break;
    default:
      break;
    }
  return symbology;
}

void Session::setActiveParam(int code, std::uint32_t value) {
  for (auto &[held, heldValue] : activeParams_)
    if (held == code) {
      heldValue = value;
      return;
    }
  activeParams_.emplace_back(code, value);
}

const std::string *Session::configVariable(const std::string &name) const {
  auto found = configVariables_.find(name);
  return found == configVariables_.end() ? nullptr : &found->second;
}

void Session::setCapability(int capability, bool enabled) {
  if (enabled)
    disabledCapabilities_.erase(capability);
  else
    disabledCapabilities_.insert(capability);
}

int Session::viewUpdates(int view) const {
  auto found = viewUpdates_.find(view);
  return found == viewUpdates_.end() ? 0 : found->second;
}

} // namespace ustation

DgnModelRef *mdlModelRef_getActive() { return &ustation::Session::instance().activeModel(); }

DgnModelRef *mdlLevelLibrary_getModelRefEx(DgnModelRef *model) {
  auto &session = ustation::Session::instance();
  return model == &session.activeModel() ? session.levelLibrary() : nullptr;
}

int mdlParams_getActive(std::uint32_t *value, int paramCode) {
  const auto param = ustation::Session::instance().activeParam(paramCode);
  if (!param || !value)
    return ustation::kError;
  *value = *param;
  return ustation::kSuccess;
}

int mdlParams_setActive(std::uint32_t value, int paramCode) {
  auto &session = ustation::Session::instance();
  if (!session.activeParam(paramCode))
    return ustation::kError;
  session.setActiveParam(paramCode, value);
  return ustation::kSuccess;
}

bool mdlCapability_isEnabled(int capability) {
  return ustation::Session::instance().capabilityEnabled(capability);
}

namespace {

constexpr int kMaxExpansionDepth = 16;

std::string expandOnce(const std::string &text, bool &expanded) {
  const auto &session = ustation::Session::instance();
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find("$(", pos);
    if (open == std::string::npos) {
      out.append(text, pos);
      break;
    }
    const std::size_t close = text.find(')', open + 2);
    if (close == std::string::npos) {
      out.append(text, pos);
      break;
    }
    out.append(text, pos, open - pos);
    if (const std::string *value = session.configVariable(text.substr(open + 2, close - open - 2)))
      out += *value;
    expanded = true;
    pos = close + 1;
  }
  return out;
}

} // namespace

std::string mdlSystem_expandCfgVar(const std::string &text) {
  std::string current = text;
  for (int depth = 0; depth < kMaxExpansionDepth; ++depth) {
    bool expanded = false;
    std::string next = expandOnce(current, expanded);
    if (!expanded)
      return current;
    current = std::move(next);
  }
  return current;
}

void mdlCurrTrans_begin() { ustation::Session::instance().beginCurrTrans(); }

void mdlCurrTrans_masterUnitsIdentity(int) {}

void mdlCurrTrans_end() { ustation::Session::instance().endCurrTrans(); }

double mdlCnv_masterUnitsToUors(double masterUnits) {
  return masterUnits * ustation::Session::instance().activeModel().uorPerMaster();
}

int mdlView_updateSingle(int view) {
  if (view < 0 || view >= ustation::kNumberOfViews)
    return ustation::kError;
  ustation::Session::instance().countViewUpdate(view);
  win::ObservableLog::instance().record("view", "update " + std::to_string(view));
  return ustation::kSuccess;
}
