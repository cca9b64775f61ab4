#pragma once

#include "platform/ustation/command_state.h"
#include "platform/ustation/design_model.h"
#include "platform/ustation/output.h"
#include "platform/ustation/selection_set.h"
#include "platform/ustation/undo_journal.h"
#include "platform/win/platform_root.h"
#include "platform/win/window.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The terminal control block: what the host records about the open design and its views.
struct ControlBlock {
  std::string dgnfilenm; // full Windows path of the design file
  int currentView = 0;
};

// The host's session: active design model, its level library, active parameters, views,
// configuration variables, capabilities, the command loop, the selection set and the undo of
// the last command. One object that tests reset.
namespace ustation {

inline constexpr int kNumberOfViews = 8;

class Session {
public:
  // The session of the current platform root: a switch of the root starts afresh.
  static Session &instance();

  // A fresh, empty design: default model, no library, default parameters, no variables, every
  // capability enabled, view 0 current, no design file name.
  void reset();

  DesignModel &activeModel() { return *activeModel_; }
  void setActiveModel(std::unique_ptr<DesignModel> model);
  DesignModel *levelLibrary() { return levelLibrary_.get(); }
  void setLevelLibrary(std::unique_ptr<DesignModel> library) { levelLibrary_ = std::move(library); }

  ControlBlock &controlBlock() { return controlBlock_; }
  // The control block's current view; false for a view outside 0 to 7.
  bool setCurrentView(int view);

  CommandLoop &commands() { return commands_; }
  SelectionSet &selection() { return selection_; }

  UndoJournal &undoJournal() { return undoJournal_; }
  // A key-in's changes made while no command is active are one step for undo, as a command's.
  void beginKeyin() {
    undoJournal_.beginCommand();
    keyinRunning_ = true;
  }
  void endKeyin() { keyinRunning_ = false; }
  // Whether a change now is a step of its own for undo.
  bool changesStandAlone() const { return commands_.defaultActive() && !keyinRunning_; }
  // Reverses the last command's changes ("undo" in the log); false when there are none.
  bool undo() { return undoJournal_.undo(*activeModel_, selection_); }

  std::optional<std::uint32_t> activeParam(int code) const;
  // The active level, colour, weight and style in one look, 0 for any the session does not hold.
  struct Symbology {
    std::uint32_t level = 0;
    std::uint32_t color = 0;
    std::uint32_t weight = 0;
    std::uint32_t style = 0;
  };
  Symbology activeSymbology() const;
  void setActiveParam(int code, std::uint32_t value);

  void setConfigVariable(const std::string &name, std::string value) {
    configVariables_[name] = std::move(value);
  }
  void removeConfigVariable(const std::string &name) { configVariables_.erase(name); }
  const std::string *configVariable(const std::string &name) const;

  bool capabilityEnabled(int capability) const { return !disabledCapabilities_.count(capability); }
  void setCapability(int capability, bool enabled);

  int currTransDepth() const { return currTransDepth_; }
  void beginCurrTrans() { ++currTransDepth_; }
  void endCurrTrans() {
    if (currTransDepth_ > 0)
      --currTransDepth_;
  }

  StatusFields &statusFields() { return statusFields_; }
  // Completion bars open now, oldest first.
  std::vector<std::unique_ptr<CompletionBar>> &completionBars() { return completionBars_; }

  win::HWND mainWindow() const { return mainWindow_; }
  void setMainWindow(win::HWND window) { mainWindow_ = window; }

  // Updates asked of each view, for tests and the host.
  int viewUpdates(int view) const;
  void countViewUpdate(int view) { ++viewUpdates_[view]; }

private:
  friend class win::PerMachine<Session>;
  Session() = default;

  std::unique_ptr<DesignModel> activeModel_;
  std::unique_ptr<DesignModel> levelLibrary_;
  ControlBlock controlBlock_;
  CommandLoop commands_;
  SelectionSet selection_;
  UndoJournal undoJournal_;
  bool keyinRunning_ = false;
  // A handful of codes, looked up for every new element: a short list is searched fastest.
  std::vector<std::pair<int, std::uint32_t>> activeParams_;
  std::map<std::string, std::string> configVariables_;
  std::set<int> disabledCapabilities_;
  std::map<int, int> viewUpdates_;
  StatusFields statusFields_;
  std::vector<std::unique_ptr<CompletionBar>> completionBars_;
  int currTransDepth_ = 0;
  win::HWND mainWindow_ = nullptr;
};

} // namespace ustation

// The session's control block, as the host's global pointer to it reads.
struct ControlBlockPointer {
  ControlBlock *operator->() const { return &ustation::Session::instance().controlBlock(); }
  ControlBlock &operator*() const { return ustation::Session::instance().controlBlock(); }
};
inline constexpr ControlBlockPointer tcbP{};

DgnModelRef *mdlModelRef_getActive();
// The level library attached to the model, or null.
DgnModelRef *mdlLevelLibrary_getModelRefEx(DgnModelRef *model);

// Active parameter codes.
inline constexpr int ACTIVEPARAM_COLOR = 1;
inline constexpr int ACTIVEPARAM_STYLE = 2;
inline constexpr int ACTIVEPARAM_WEIGHT = 3;
inline constexpr int ACTIVEPARAM_LEVEL = 5;
inline constexpr int ACTIVEPARAM_FONT = 7;

// kSuccess and the value, or kError for a parameter the session does not hold.
int mdlParams_getActive(std::uint32_t *value, int paramCode);
int mdlParams_setActive(std::uint32_t value, int paramCode);

// Capabilities the library asks about.
inline constexpr int CAPABILITY_SHX_FONTS = 52;
inline constexpr int CAPABILITY_TRUETYPE_FONTS = 53;
bool mdlCapability_isEnabled(int capability);

// Expands $(NAME) references from the session's variables, repeatedly, so that values may
// refer to other variables; an undefined variable expands to nothing. A reference cycle stops
// after a fixed depth and leaves the rest unexpanded.
std::string mdlSystem_expandCfgVar(const std::string &text);

// Coordinates given to and read from element functions are master units; the bracket is
// tracked so that an unbalanced end is harmless.
void mdlCurrTrans_begin();
void mdlCurrTrans_masterUnitsIdentity(int rotationFlag);
void mdlCurrTrans_end();

// A length in master units as UORs, by the design file's fixed factor.
double mdlCnv_masterUnitsToUors(double masterUnits);

// Asks a view to redraw; counted per view (0 to 7) and logged ("view": "update <n>"), others
// refused.
int mdlView_updateSingle(int view);
