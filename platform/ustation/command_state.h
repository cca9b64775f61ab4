#pragma once

#include "platform/ustation/element.h"

#include <functional>
#include <memory>

namespace ustation {
class DesignModel;
}
using DgnModelRef = ustation::DesignModel;

// The host's command loop: one command is active at a time (the default command when no other
// is). Its functions are called with the user's data points, resets and cursor motions. Points
// are in master units and carry their view (0 to 7).
//
// Log entries ("state"): "start primitive", "start modify", "start default", "end primitive",
// "end modify", "clean-up". A modify command also logs "locate" ("<file position>" or
// "nothing found") for each data point and, with auto-locate, "autoLocate" ("<file position>"
// or "nothing") for each motion; dynamics log "dynamics" with the range of the moved buffer.

// A primitive command's data point, a modify command's accept: (point, view).
using StateFunc_DataPoint = std::function<int(const DPoint3d *point, int view)>;
// Reset and clean-up.
using StateFunc_Reset = std::function<int()>;
// Locate filter: (action, element, model, file position); non-zero takes the element.
using LocateFunc_Filter =
    std::function<int(int action, const MSElement *element, DgnModelRef *model, FilePos filePos)>;
using LocateFunc_NothingFound = std::function<void()>;
// Dynamics: called for each cursor motion with the cursor point.
using StateFunc_Dynamics = std::function<void(const DPoint3d *point)>;

// Function types of mdlState_setFunction and mdlLocate_setFunction.
inline constexpr int STATE_RESET = 2;
inline constexpr int STATE_COMMAND_CLEANUP = 5;
inline constexpr int LOCATE_FILTER = 4;
inline constexpr int LOCATE_NOTHING_FOUND = 8;

namespace ustation {

enum class CommandKind { Default, Primitive, Modify };

// Everything that belongs to one command run and ends with it.
struct Command {
  CommandKind kind = CommandKind::Default;
  StateFunc_DataPoint dataPoint; // a primitive's data point, a modify command's accept
  StateFunc_Reset reset;
  StateFunc_Reset cleanup;
  LocateFunc_Filter filter;
  LocateFunc_NothingFound nothingFound;
  bool autoLocate = false;
  StateFunc_Dynamics dynamics;
  const MSElementDescr *dynamicsElement = nullptr; // the caller's, see mdlDynamic_setElmDescr
  bool accuSnap = false;
};

// Half the side of the square around a data point in which an element's range must lie, in
// master units.
inline constexpr double kLocateTolerance = 0.5;

class CommandLoop {
public:
  CommandLoop();

  // Starting a command ends the active one first; restarting the default command does nothing.
  void start(CommandKind kind, StateFunc_DataPoint dataPoint, StateFunc_Reset reset);
  // The active command, the default one included; its functions are set through this.
  Command &active() { return *command_; }
  bool defaultActive() const { return command_->kind == CommandKind::Default; }

  // The user's input. A callback may start a command or pump messages; what follows it acts on
  // the command active afterwards.
  void dataPoint(const DPoint3d &point, int view);
  void reset();
  void motion(const DPoint3d &point, int view);
  // Offers the live element at the position alone, at its range centre; false when there is none.
  bool identify(FilePos filePos);

  // The element the last locate took; 0 when none (also after mdlLocate_init).
  FilePos located() const { return located_; }
  void forgetLocated() { located_ = 0; }

  // The dynamics buffer while the dynamics function runs; null otherwise.
  MSElementDescr *dynamicsBuffer() { return dynamicsBuffer_.get(); }

private:
  void endActive();
  void locate(const DPoint3d &point, int view, const std::vector<FilePos> &candidates);
  // The first candidate the filter takes (the first without a filter); 0 when none does or the
  // filter started another command.
  FilePos firstTaken(const std::shared_ptr<Command> &command,
                     const std::vector<FilePos> &candidates);
  void runDynamics(const std::shared_ptr<Command> &command, const DPoint3d &point);

  std::shared_ptr<Command> command_;
  FilePos located_ = 0;
  std::unique_ptr<MSElementDescr> dynamicsBuffer_;
};

} // namespace ustation

// The zero arguments the Parts pass after the functions are not used.
void mdlState_startPrimitive(StateFunc_DataPoint dataPoint, StateFunc_Reset reset, int messageId,
                             int promptId);
void mdlState_startModifyCommand(StateFunc_Reset reset, StateFunc_DataPoint accept, int dynamics,
                                 int show, int cleanup, int messageId, int promptId,
                                 int modifyOriginal, int numberOfPoints);
void mdlState_startDefaultCommand();
// STATE_RESET or STATE_COMMAND_CLEANUP of the active command; other types, and the default
// command, are refused.
int mdlState_setFunction(int type, StateFunc_Reset function);
// The dynamics function of the active command; refused for the default command.
int mdlState_dynamicUpdate(StateFunc_Dynamics function, int options);
