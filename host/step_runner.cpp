/*
 * Carries out one parsed step at a time: run() notes the length of the observable log, guarded()
 * wraps the call and dispatch() picks the handler by keyword. A handler returns nothing on success
 * or a reason text, and exceptions and refused dialog actions are turned into the same form.
 * Handlers index words and dereference parsed numbers directly, relying on the shape check made
 * when the script was read. The log is the shared record: Excel reasons, shown boxes and expect
 * all search it from a remembered index. Replies given by answer must come before the step that
 * needs them.
 */
#include "host/step_runner.h"

#include "host/paths.h"
#include "platform/classlib/dialog_driver.h"
#include "platform/classlib/message_box.h"
#include "platform/office/excel_objects.h"
#include "platform/office/excel_user.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "platform/win/window.h"

#include <exception>
#include <iostream>

namespace host {

namespace {

ustation::Session &session() { return ustation::Session::instance(); }

std::optional<std::string> noView(long long view) {
  return "view " + std::to_string(view) + " does not exist";
}

std::optional<std::string> noElement(long long filePos) {
  return "no element at file position " + std::to_string(filePos);
}

// Zero, negative and over 32-bit values give nothing instead of being cut by the cast: 4294967296
// would otherwise wrap to 0. Callers parse the word again to name the number as written.
std::optional<FilePos> filePosOf(const std::string &word) {
  const auto value = parseInteger(word);
  if (!value || *value <= 0 || *value > static_cast<long long>(UINT32_MAX))
    return std::nullopt;
  return static_cast<FilePos>(*value);
}

std::optional<classlib::DialogAction> actionOf(const Step &step) {
  using classlib::DialogAction;
  const std::string &keyword = step.keyword();
  if (keyword == "enter")
    return DialogAction::enter();
  if (keyword == "esc")
    return DialogAction::esc();
  // From here on words[1] must be a control number; enter and esc have already returned because
  // they carry none.
  const int control = static_cast<int>(*parseInteger(step.words[1]));
  if (keyword == "set")
    return DialogAction::type(control, step.words[2]);
  if (keyword == "check")
    return DialogAction::check(control, step.words[2] == "1");
  if (keyword == "choose")
    return DialogAction::choose(control, step.words[2]);
  if (keyword == "press")
    return DialogAction::press(control);
  if (keyword == "show")
    return DialogAction::show(control);
  // Every keyword not matched above ends here as a row list, so a new kind of action needs its own
  // branch before this point.
  std::vector<int> rows;
  std::size_t start = 0;
  const std::string &list = step.words[2];
  // For "3,5,8" the loop takes 3 and 5, leaving start behind the last comma; the line after it
  // adds 8. A list without a comma skips the loop and gives one row.
  for (std::size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
    rows.push_back(static_cast<int>(*parseInteger(list.substr(start, comma - start))));
  rows.push_back(static_cast<int>(*parseInteger(list.substr(start))));
  return DialogAction::selectRows(control, std::move(rows));
}

// The reason the last "excel" entry since logStart gives.
std::string excelReason(std::size_t logStart) {
  const auto &entries = win::ObservableLog::instance().entries();
  // Goes backwards to find the newest entry. Counting i down to logStart and reading i - 1 keeps
  // the unsigned index from passing below zero.
  for (std::size_t i = entries.size(); i > logStart; --i)
    if (entries[i - 1].kind == "excel")
      return "Excel: " + entries[i - 1].text;
  return "Excel refused the step";
}

// The text of the first box the library showed since logStart.
std::optional<std::string> boxShownSince(std::size_t logStart) {
  const auto &entries = win::ObservableLog::instance().entries();
  // Goes forwards, so when a step shows several boxes the first one is reported.
  for (std::size_t i = logStart; i < entries.size(); ++i)
    if (entries[i].kind == "advisory" || entries[i].kind == "messageBox" ||
        entries[i].kind == "afxMessageBox")
      return entries[i].text;
  return std::nullopt;
}

// An export called as a key-in: what it changes outside any command is one step for undo.
class KeyinScope {
public:
  KeyinScope() { session().beginKeyin(); }
  // Runs during unwinding too, so an export that throws has its key-in ended before guarded()
  // catches the exception.
  ~KeyinScope() { session().endKeyin(); }
  // A copy would end the same key-in a second time.
  KeyinScope(const KeyinScope &) = delete;
  KeyinScope &operator=(const KeyinScope &) = delete;
};

// Steps that only prepare what comes next leave "the last step" as it was for expect.
bool actsOnTheSession(const Step &step) {
  // With point, expect, answer, expect, both expect steps therefore search the entries logged
  // since the point.
  return step.keyword() != "expect" && step.keyword() != "answer";
}

} // namespace

std::optional<std::string> StepRunner::run(const Step &step) {
  // Taken before anything runs, so entries from the step and from the messages pumped after it
  // both lie at or behind this index.
  const std::size_t logStart = win::ObservableLog::instance().entries().size();
  auto failure = guarded([&] { return dispatch(step); });
  // A failure already found keeps its reason; a box only fails a step that otherwise succeeded.
  if (!failure && failOnBoxes_)
    failure = boxShownSince(logStart);
  // Also moved when the step failed, so a following expect searches what the failed step logged.
  if (actsOnTheSession(step))
    lastStepLogStart_ = logStart;
  return failure;
}

// Goes through guarded() but not run(), so boxes shown here are not turned into failures and the
// index used by expect stays put.
std::optional<std::string> StepRunner::startDefaultCommand() {
  return guarded([] {
    mdlState_startDefaultCommand();
    return std::optional<std::string>();
  });
}

std::optional<std::string>
StepRunner::guarded(const std::function<std::optional<std::string>()> &action) {
  std::optional<std::string> failure;
  try {
    failure = action();
    // Pumping inside the try makes an exception from a posted message's handler a failure of this
    // step. After a failed action nothing is pumped here.
    if (!failure)
      win::PumpMessages();
  } catch (const std::exception &error) {
    failure = std::string("an exception left the library: ") + error.what();
  } catch (...) {
    // Reached by types not derived from std::exception, such as classlib::COleException, which
    // offer no what() to quote.
    failure = "an exception left the library";
  }
  // Taken on every path and after the pump, so refusals in dialogs opened by posted messages
  // count. Only the first is reported, and only when nothing failed earlier.
  const auto refused = classlib::DialogDriver::instance().takeFailures();
  if (!failure && !refused.empty())
    failure = "a refused dialog action: " + refused.front();
  return failure;
}

std::optional<std::string> StepRunner::callExport(const std::string &name) {
  const EntryPoint entry = library_.entryPoint(name);
  if (!entry)
    return "unknown export " + name;
  // Opened after the name lookup, so an unknown export starts no key-in. It lasts until the
  // return, past the printing of the result.
  const KeyinScope keyin;
  // The number is printed but not judged: a nonzero result still counts as a successful step.
  const int result = entry();
  std::cout << name << ": " << result << '\n';
  return std::nullopt;
}

std::optional<std::string> StepRunner::dispatch(const Step &step) {
  const std::string &keyword = step.keyword();
  if (keyword == "keyin")
    return callExport(step.words[1]);
  if (keyword == "point" || keyword == "motion")
    return point(step);
  if (keyword == "reset") {
    session().commands().reset();
    return std::nullopt;
  }
  if (keyword == "identify") {
    const auto filePos = filePosOf(step.words[1]);
    if (!filePos || !session().commands().identify(*filePos))
      return noElement(*parseInteger(step.words[1]));
    return std::nullopt;
  }
  if (keyword == "select")
    return select(step);
  if (keyword == "view") {
    const long long view = *parseInteger(step.words[1]);
    // Compared as long long before the cast to int, so a huge number cannot narrow into a valid
    // view. Valid views run from 0 to kNumberOfViews - 1.
    if (view < 0 || view >= ustation::kNumberOfViews)
      return noView(view);
    session().setCurrentView(static_cast<int>(view));
    return std::nullopt;
  }
  if (keyword == "undo")
    return session().undo() ? std::nullopt : std::optional<std::string>("nothing to undo");
  if (keyword == "cfg") {
    const std::string &assignment = step.words[1];
    // Splits at the first '=', so a value may hold more of them: A=b=c sets A to b=c.
    const std::size_t equals = assignment.find('=');
    session().setConfigVariable(assignment.substr(0, equals), assignment.substr(equals + 1));
    return std::nullopt;
  }
  if (keyword == "excel")
    return excel(step);
  if (keyword == "turn")
    return turn(step);
  if (keyword == "answer")
    return answer(step);
  // The last keyword is not tested: whatever no branch above took is treated as expect.
  return expect(step);
}

std::optional<std::string> StepRunner::point(const Step &step) {
  const DPoint3d at{*parseNumber(step.words[1]), *parseNumber(step.words[2]), 0.0};
  long long view = session().controlBlock().currentView;
  // Only a five-word step names its view, in the last word; otherwise the session's current view
  // is used. The range check below covers both sources.
  if (step.words.size() == 5)
    view = *parseInteger(step.words[4]);
  if (view < 0 || view >= ustation::kNumberOfViews)
    return noView(view);
  if (step.keyword() == "point")
    session().commands().dataPoint(at, static_cast<int>(view));
  else
    session().commands().motion(at, static_cast<int>(view));
  return std::nullopt;
}

std::optional<std::string> StepRunner::select(const Step &step) {
  auto &selection = session().selection();
  if (step.words[1] == "all") {
    selection.selectAll(session().activeModel());
    return std::nullopt;
  }
  if (step.words[1] == "none") {
    selection.clear();
    return std::nullopt;
  }
  // Positions are added without clearing the selection first. The loop stops at the first one
  // refused: with 10 20 30 and no element at 20, 10 has been added and 30 is not tried.
  for (std::size_t i = 1; i < step.words.size(); ++i) {
    const auto filePos = filePosOf(step.words[i]);
    if (!filePos || !selection.add(session().activeModel(), *filePos))
      return noElement(*parseInteger(step.words[i]));
  }
  return std::nullopt;
}

std::optional<std::string> StepRunner::excel(const Step &step) {
  using office::ExcelUser;
  // Handled before the test for an open Excel, because it prepares a later opening and needs none
  // running.
  if (step.words[1] == "crash") {
    office::ExcelApplication::crashWhenOpening(step.words[2]);
    return std::nullopt;
  }
  if (!ExcelUser::application())
    return "no Excel open";
  const std::string &action = step.words[1];
  // Limits excelReason() to entries logged by this action, so an older refusal is not quoted.
  const std::size_t logStart = win::ObservableLog::instance().entries().size();
  bool done = false;
  if (action == "open") {
    const auto path = windowsPathOf(step.words[2]);
    if (!path)
      return "no drive maps " + step.words[2];
    done = ExcelUser::openWorkbook(*path);
  } else if (action == "sheet") {
    done = ExcelUser::activateSheet(step.words[2]);
  } else if (action == "select") {
    done = ExcelUser::select(step.words[2]);
  } else if (action == "used") {
    const auto sheet = ExcelUser::application()->GetActiveSheet();
    // Without an active sheet done stays false, and the step fails like a refused action.
    done = sheet && ExcelUser::select(sheet->GetUsedRange()->GetAddress());
  } else {
    // Any action other than send that reaches this branch presses Cancel.
    done = ExcelUser::press(action == "send" ? "Send" : "Cancel");
  }
  return done ? std::nullopt : std::optional<std::string>(excelReason(logStart));
}

std::optional<std::string> StepRunner::turn(const Step &step) {
  const auto filePos = filePosOf(step.words[1]);
  ustation::StoredElement *stored = filePos ? session().activeModel().find(*filePos) : nullptr;
  // A deleted element can still be found in the model, so its flag is tested and it is reported as
  // missing.
  if (!stored || stored->deleted)
    return noElement(*parseInteger(step.words[1]));
  // The scale is an optional fourth word; 1.0 keeps the size.
  const double scale = step.words.size() > 3 ? *parseNumber(step.words[3]) : 1.0;
  RotMatrix rotation;
  // The step gives degrees and the call takes radians: 90 becomes about 1.5708.
  mdlRMatrix_fromAngle(&rotation, *parseNumber(step.words[2]) * fc_piover180P);
  Transform transform;
  mdlTMatrix_fromRMatrix(&transform, &rotation);
  mdlTMatrix_scale(&transform, &transform, scale, scale, scale);
  const DPoint3d origin = stored->descr->el.origin;
  // Set after rotation and scale are in the matrix, so that the element turns and grows about its
  // own origin, not about the origin of the model.
  mdlTMatrix_setOrigin(&transform, &origin);
  mdlElmdscr_transform(stored->descr.get(), transform);
  return std::nullopt;
}

std::optional<std::string> StepRunner::answer(const Step &step) {
  auto &driver = classlib::DialogDriver::instance();
  const std::string &kind = step.words[1];
  if (kind == "dialog") {
    std::vector<classlib::DialogAction> actions;
    // All actions are converted before the driver receives them, in script order, as one reply for
    // the named dialog.
    for (const Step &action : step.actions)
      actions.push_back(*actionOf(action));
    driver.answerDialog(step.words[2], std::move(actions));
  } else if (kind == "box") {
    const auto button = classlib::ButtonFromName(step.words[3]);
    if (!button)
      return "no button is named " + step.words[3];
    driver.answerBox(step.words[2], *button);
  } else if (step.words[2] == "cancel") {
    // For file and folder the word cancel is tested before the path lookup, so it is never taken
    // as a path.
    kind == "file" ? driver.cancelFile() : driver.cancelFolder();
  } else {
    const auto path = windowsPathOf(step.words[2]);
    if (!path)
      return "no drive maps " + step.words[2];
    kind == "file" ? driver.answerFile(*path) : driver.answerFolder(*path);
  }
  return std::nullopt;
}

std::optional<std::string> StepRunner::expect(const Step &step) const {
  const auto &entries = win::ObservableLog::instance().entries();
  const std::string &kind = step.words[1];
  const std::string &text = step.words[2];
  // The index is 0 until a step other than expect or answer has run, so an earlier expect searches
  // the whole log. If 12 entries existed before the last such step, the search starts at index 12.
  // Kind must match exactly, text only as a prefix.
  for (std::size_t i = lastStepLogStart_; i < entries.size(); ++i)
    if (entries[i].kind == kind && entries[i].text.starts_with(text))
      return std::nullopt;
  return "no " + kind + " entry starting \"" + text + "\" since the last step";
}

} // namespace host
