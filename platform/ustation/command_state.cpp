/*
 * Runs the one active command: it feeds the command data points, resets and cursor motions, and
 * does element location and dynamics for it. The mdlState functions at the end are the entry
 * points and act on the session's CommandLoop. A callback may start another command and so replace
 * command_. The methods therefore hold the command in a local shared_ptr while calling it, and
 * where work remains they compare it with command_ and stop if the two differ.
 */
#include "platform/ustation/command_state.h"

#include "platform/ustation/element_create.h"
#include "platform/ustation/locate.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"

#include <charconv>
#include <utility>

namespace ustation {

namespace {

void logState(std::string_view text) { win::ObservableLog::instance().record("state", text); }

const char *nameOf(CommandKind kind) {
  switch (kind) {
  case CommandKind::Primitive:
    return "primitive";
  case CommandKind::Modify:
    return "modify";
  case CommandKind::Default:
    break;
  }
  return "default";
}

// Without a precision, to_chars gives the shortest text that reads back as the same double,
// whatever the locale. The longest such text has 24 characters and fits the buffer.
std::string numberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string pointText(const DPoint3d &point) {
  return numberText(point.x) + "," + numberText(point.y);
}

void setCurrentView(int view) { Session::instance().setCurrentView(view); }

} // namespace

CommandLoop::CommandLoop() : command_(std::make_shared<Command>()) {}

void CommandLoop::start(CommandKind kind, StateFunc_DataPoint dataPoint, StateFunc_Reset reset) {
  if (kind == CommandKind::Default && defaultActive())
    return;
  // A clean-up may start a command of its own; the one asked for here still comes last.
  while (!defaultActive())
    endActive();
  auto next = std::make_shared<Command>();
  next->kind = kind;
  next->dataPoint = std::move(dataPoint);
  next->reset = std::move(reset);
  command_ = std::move(next);
  logState(std::string("start ") + nameOf(kind));
}

void CommandLoop::endActive() {
  // A function of the ending command may be running: the local reference keeps it alive.
  const std::shared_ptr<Command> ending = std::exchange(command_, std::make_shared<Command>());
  // Cleared ahead of the clean-up, which finds neither a located element nor a dynamics buffer.
  located_ = 0;
  dynamicsBuffer_.reset();
  logState(std::string("end ") + nameOf(ending->kind));
  const StateFunc_Reset cleanup = std::exchange(ending->cleanup, nullptr);
  if (cleanup) {
    logState("clean-up");
    cleanup();
  }
}

void CommandLoop::dataPoint(const DPoint3d &point, int view) {
  // The view is set even under the default command, which otherwise ignores the point.
  setCurrentView(view);
  const std::shared_ptr<Command> command = command_;
  switch (command->kind) {
  case CommandKind::Primitive:
    if (command->dataPoint)
      command->dataPoint(&point, view);
    break;
  case CommandKind::Modify:
    locate(point, view, locateCandidates(Session::instance().activeModel(), point));
    break;
  case CommandKind::Default:
    break;
  }
}

void CommandLoop::reset() {
  // The reset function may end its own command; this reference keeps the function alive until it
  // returns.
  const std::shared_ptr<Command> command = command_;
  if (command->kind != CommandKind::Default && command->reset)
    command->reset();
}

void CommandLoop::motion(const DPoint3d &point, int view) {
  setCurrentView(view);
  const std::shared_ptr<Command> command = command_;
  if (command->dynamics)
    runDynamics(command, point);
  // The dynamics function may have replaced the command, and the filter of an ended command must
  // not run.
  if (command_ != command || command->kind != CommandKind::Modify || !command->autoLocate)
    return;
  // Auto-locate only logs its find; located_ keeps what the last data point took.
  const FilePos taken =
      firstTaken(command, locateCandidates(Session::instance().activeModel(), point));
  if (command_ == command)
    win::ObservableLog::instance().record("autoLocate", taken ? std::to_string(taken) : "nothing");
}

bool CommandLoop::identify(FilePos filePos) {
  const auto *stored = Session::instance().activeModel().find(filePos);
  if (!stored || stored->deleted)
    return false;
  const Range range = rangeOf(*stored->descr);
  // A range from (0,0) to (4,2) gives the point (2,1); an element with an empty range is offered
  // at its origin.
  const DPoint3d centre = range.empty ? stored->descr->el.origin : (range.low + range.high) * 0.5;
  const int view = Session::instance().controlBlock().currentView;
  const std::shared_ptr<Command> command = command_;
  // A modify command gets this element as its sole candidate, whatever else lies near the centre.
  // Its filter can still refuse it, and the answer is true all the same.
  if (command->kind == CommandKind::Modify)
    locate(centre, view, {filePos});
  else
    dataPoint(centre, view);
  return true;
}

void CommandLoop::locate(const DPoint3d &point, int view, const std::vector<FilePos> &candidates) {
  const std::shared_ptr<Command> command = command_;
  located_ = 0;
  const FilePos taken = firstTaken(command, candidates);
  // firstTaken also gives 0 when the filter started another command, which must not be logged as
  // "nothing found".
  if (command_ != command)
    return;
  auto &log = win::ObservableLog::instance();
  if (!taken) {
    log.record("locate", "nothing found");
    if (command->nothingFound)
      command->nothingFound();
    return;
  }
  // Set before the accept function runs, so that located() already gives the element there.
  located_ = taken;
  log.record("locate", std::to_string(taken));
  if (command->dataPoint)
    command->dataPoint(&point, view);
}

FilePos CommandLoop::firstTaken(const std::shared_ptr<Command> &command,
                                const std::vector<FilePos> &candidates) {
  if (!command->filter)
    return candidates.empty() ? 0 : candidates.front();
  DesignModel &model = Session::instance().activeModel();
  for (const FilePos filePos : candidates) {
    // Looked up anew for each candidate, as the filter may have deleted this one while it ran for
    // an earlier one.
    const auto *stored = model.find(filePos);
    if (!stored || stored->deleted)
      continue;
    // A copy: the filter may add elements and so move the model's storage.
    const MSElement element = stored->descr->el;
    const int answer = command->filter(0, &element, &model, filePos);
    // Once the command has changed, even a non-zero answer is dropped.
    if (command_ != command)
      return 0;
    if (answer)
      return filePos;
  }
  return 0;
}

void CommandLoop::runDynamics(const std::shared_ptr<Command> &command, const DPoint3d &point) {
  // A fresh clone for each motion keeps changes to the buffer from adding up between motions.
  // Without an element the function still runs, with a null buffer.
  dynamicsBuffer_ = command->dynamicsElement ? command->dynamicsElement->clone() : nullptr;
  command->dynamics(&point);
  if (command_ != command)
    return;
  // Moved out so that dynamicsBuffer() is null again once the function has returned.
  const std::unique_ptr<MSElementDescr> moved = std::move(dynamicsBuffer_);
  if (!moved)
    return;
  const Range range = rangeOf(*moved);
  if (!range.empty)
    win::ObservableLog::instance().record("dynamics", "range " + pointText(range.low) + " to " +
                                                          pointText(range.high));
}

} // namespace ustation

namespace {

ustation::CommandLoop &commands() { return ustation::Session::instance().commands(); }

} // namespace

void mdlState_startPrimitive(StateFunc_DataPoint dataPoint, StateFunc_Reset reset, int, int) {
  // Comes before start, and so before the clean-up of the command that start ends. Starting the
  // default command makes no such call.
  ustation::Session::instance().undoJournal().beginCommand();
  commands().start(ustation::CommandKind::Primitive, std::move(dataPoint), std::move(reset));
}

// The functions come in the opposite order to mdlState_startPrimitive: reset first, then accept.
void mdlState_startModifyCommand(StateFunc_Reset reset, StateFunc_DataPoint accept, int, int, int,
                                 int, int, int, int) {
  ustation::Session::instance().undoJournal().beginCommand();
  commands().start(ustation::CommandKind::Modify, std::move(accept), std::move(reset));
}

void mdlState_startDefaultCommand() {
  commands().start(ustation::CommandKind::Default, nullptr, nullptr);
}

int mdlState_setFunction(int type, StateFunc_Reset function) {
  auto &loop = commands();
  if (loop.defaultActive())
    return ustation::kError;
  switch (type) {
  case STATE_RESET:
    loop.active().reset = std::move(function);
    return ustation::kSuccess;
  case STATE_COMMAND_CLEANUP:
    loop.active().cleanup = std::move(function);
    return ustation::kSuccess;
  default:
    return ustation::kError;
  }
}

int mdlState_dynamicUpdate(StateFunc_Dynamics function, int) {
  auto &loop = commands();
  if (loop.defaultActive())
    return ustation::kError;
  // This replaces a function set earlier but leaves dynamicsElement, the source of the buffer, as
  // it is.
  loop.active().dynamics = std::move(function);
  return ustation::kSuccess;
}
