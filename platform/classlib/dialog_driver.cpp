#include "platform/classlib/dialog_driver.h"

#include "platform/classlib/combo_box.h"
#include "platform/classlib/control_state.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/list_ctrl.h"
#include "platform/classlib/message_box.h"
#include "platform/win/observable_log.h"
#include "platform/win/paths.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace classlib {

namespace {

constexpr unsigned kButtonSetMask = 0xF;

std::vector<int> buttonsOf(unsigned type) {
  switch (type & kButtonSetMask) {
  case kMbOkCancel:
    return {kIdOk, kIdCancel};
  case kMbYesNoCancel:
    return {kIdYes, kIdNo, kIdCancel};
  case kMbYesNo:
    return {kIdYes, kIdNo};
  default:
    return {kIdOk};
  }
}

// What Esc answers: Cancel where there is one, else the button that changes nothing.
int escapeButtonOf(unsigned type) {
  const std::vector<int> buttons = buttonsOf(type);
  if (std::ranges::find(buttons, kIdCancel) != buttons.end())
    return kIdCancel;
  return std::ranges::find(buttons, kIdNo) != buttons.end() ? kIdNo : kIdOk;
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string joined(const std::vector<int> &numbers) {
  std::string text;
  for (const int number : numbers)
    text += (text.empty() ? "" : ",") + std::to_string(number);
  return text;
}

void sendCommand(CDialog &dialog, int controlId, win::UINT code, win::HWND control) {
  win::SendMessageA(dialog.GetSafeHwnd(), win::WM_COMMAND, win::MAKEWPARAM(controlId, code),
                    reinterpret_cast<win::LPARAM>(control));
}

int defaultButtonOf(const CDialog &dialog) {
  if (const DialogTemplate *dialogTemplate = FindDialogTemplate(dialog.templateName()))
    for (const DialogControl &control : dialogTemplate->controls)
      if (control.kind == ControlKind::PushButton && (control.style & BS_DEFPUSHBUTTON) != 0)
        return control.id;
  return kIdOk;
}

bool running(const CDialog &dialog) {
  return dialog.IsModalRunning() && dialog.GetSafeHwnd() != nullptr;
}

// A click as the user makes it: a check box turns over, then the parent hears BN_CLICKED.
void click(CDialog &dialog, win::HWND control, ControlState &state, int controlId) {
  if (state.kind == ControlKind::CheckBox)
    state.check = state.check == 0 ? 1 : 0;
  sendCommand(dialog, controlId, win::BN_CLICKED, control);
}

std::optional<std::string> typeInto(win::HWND control, ControlState &state,
                                    const DialogAction &action) {
  const std::string id = std::to_string(action.controlId);
  if (state.kind == ControlKind::Edit) {
    if ((state.style & ES_READONLY) != 0)
      return "edit " + id + " is read-only";
  } else if (state.kind == ControlKind::ComboBox && (state.style & 0x3) == CBS_DROPDOWN) {
    state.currentSelection = CB_ERR;
  } else {
    return "control " + id + " takes no typing";
  }
  win::SetWindowTextA(control, action.text);
  return std::nullopt;
}

std::optional<std::string> chooseIn(CDialog &dialog, win::HWND control, const ControlState &state,
                                    const DialogAction &action) {
  const std::string id = std::to_string(action.controlId);
  if (state.kind != ControlKind::ComboBox)
    return "control " + id + " is no combo box";
  CComboBox combo;
  combo.Attach(control);
  const int item = combo.FindStringExact(-1, action.text);
  if (item == CB_ERR)
    return "combo box " + id + " has no item " + inQuotes(action.text);
  combo.SetCurSel(item);
  sendCommand(dialog, action.controlId, win::CBN_SELCHANGE, control);
  return std::nullopt;
}

std::optional<std::string> selectIn(win::HWND control, const ControlState &state,
                                    const DialogAction &action) {
  const std::string id = std::to_string(action.controlId);
  if (state.kind != ControlKind::ListView)
    return "control " + id + " is no list";
  CListCtrl list;
  list.Attach(control);
  for (const int row : action.rows)
    if (row < 0 || row >= list.GetItemCount())
      return "list " + id + " has no row " + std::to_string(row);
  if ((state.style & LVS_SINGLESEL) != 0 && action.rows.size() > 1)
    return "list " + id + " takes one row";
  const auto chosen = [&](int row) {
    return std::ranges::find(action.rows, row) != action.rows.end();
  };
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (!chosen(row))
      list.SetItemState(row, 0, win::LVIS_SELECTED);
  for (const int row : action.rows)
    list.SetItemState(row, win::LVIS_SELECTED, win::LVIS_SELECTED);
  return std::nullopt;
}

std::optional<std::string> showList(const ControlState &state, const DialogAction &action) {
  if (state.kind != ControlKind::ListView)
    return "control " + std::to_string(action.controlId) + " is no list";
  for (const ListRow &row : state.rows) {
    std::string shown;
    for (const std::string &text : row.texts)
      shown += (shown.empty() ? "" : " | ") + text;
    win::ObservableLog::instance().record("dialogList", shown);
  }
  return std::nullopt;
}

// Carries out one action; answers why it was refused.
std::optional<std::string> act(CDialog &dialog, const DialogAction &action) {
  using Kind = DialogAction::Kind;
  if (action.kind == Kind::Enter || action.kind == Kind::Esc) {
    const int id = action.kind == Kind::Enter ? defaultButtonOf(dialog) : kIdCancel;
    const win::HWND button = dialog.GetDlgItem(id);
    const bool usable =
        button == nullptr || (win::IsWindowEnabled(button) && win::IsWindowVisible(button));
    if (usable || action.kind == Kind::Esc)
      sendCommand(dialog, id, win::BN_CLICKED, button);
    return std::nullopt;
  }
  const std::string id = std::to_string(action.controlId);
  const win::HWND control = dialog.GetDlgItem(action.controlId);
  ControlState *state = ControlStateOf(control);
  if (state == nullptr)
    return "no control " + id;
  if (!win::IsWindowVisible(control))
    return "control " + id + " is hidden";
  if (!win::IsWindowEnabled(control))
    return "control " + id + " is disabled";
  switch (action.kind) {
  case Kind::Type:
    return typeInto(control, *state, action);
  case Kind::Check:
    if (state->kind != ControlKind::CheckBox)
      return "control " + id + " is no check box";
    if ((state->check != 0) != action.checked)
      click(dialog, control, *state, action.controlId);
    return std::nullopt;
  case Kind::Choose:
    return chooseIn(dialog, control, *state, action);
  case Kind::SelectRows:
    return selectIn(control, *state, action);
  case Kind::Show:
    return showList(*state, action);
  case Kind::Press:
    if (state->kind != ControlKind::PushButton && state->kind != ControlKind::CheckBox)
      return "control " + id + " is no button";
    click(dialog, control, *state, action.controlId);
    return std::nullopt;
  case Kind::Enter:
  case Kind::Esc:
    break;
  }
  return std::nullopt;
}

} // namespace

DialogAction DialogAction::type(int controlId, std::string text) {
  DialogAction action;
  action.kind = Kind::Type;
  action.controlId = controlId;
  action.text = std::move(text);
  return action;
}

DialogAction DialogAction::check(int controlId, bool checked) {
  DialogAction action;
  action.kind = Kind::Check;
  action.controlId = controlId;
  action.checked = checked;
  return action;
}

DialogAction DialogAction::choose(int controlId, std::string item) {
  DialogAction action;
  action.kind = Kind::Choose;
  action.controlId = controlId;
  action.text = std::move(item);
  return action;
}

DialogAction DialogAction::selectRows(int controlId, std::vector<int> rows) {
  DialogAction action;
  action.kind = Kind::SelectRows;
  action.controlId = controlId;
  action.rows = std::move(rows);
  return action;
}

DialogAction DialogAction::show(int controlId) {
  DialogAction action;
  action.kind = Kind::Show;
  action.controlId = controlId;
  return action;
}

DialogAction DialogAction::press(int controlId) {
  DialogAction action;
  action.kind = Kind::Press;
  action.controlId = controlId;
  return action;
}

DialogAction DialogAction::enter() { return {}; }

DialogAction DialogAction::esc() {
  DialogAction action;
  action.kind = Kind::Esc;
  return action;
}

std::string DialogAction::describe() const {
  const std::string id = std::to_string(controlId);
  switch (kind) {
  case Kind::Type:
    return "type " + id + " " + inQuotes(text);
  case Kind::Check:
    return "check " + id + (checked ? " 1" : " 0");
  case Kind::Choose:
    return "choose " + id + " " + inQuotes(text);
  case Kind::SelectRows:
    return "rows " + id + " " + joined(rows);
  case Kind::Show:
    return "show " + id;
  case Kind::Press:
    return "press " + id;
  case Kind::Enter:
    return "enter";
  case Kind::Esc:
    return "esc";
  }
  return {};
}

DialogDriver &DialogDriver::instance() {
  static win::PerMachine<DialogDriver> driver;
  return driver.get();
}

void DialogDriver::answerDialog(std::string caption, std::vector<DialogAction> actions) {
  answers_.emplace_back(DialogAnswer{std::move(caption), std::move(actions)});
}

void DialogDriver::answerBox(std::string text, int button) {
  answers_.emplace_back(BoxAnswer{std::move(text), button});
}

void DialogDriver::answerFile(std::string path) {
  answers_.emplace_back(FileAnswer{std::move(path)});
}

void DialogDriver::cancelFile() { answers_.emplace_back(FileAnswer{std::nullopt}); }

void DialogDriver::answerFolder(std::string path) {
  answers_.emplace_back(FolderAnswer{std::move(path)});
}

void DialogDriver::cancelFolder() { answers_.emplace_back(FolderAnswer{std::nullopt}); }

std::vector<std::string> DialogDriver::takeFailures() { return std::exchange(failures_, {}); }

void DialogDriver::fail(std::string failure) {
  win::ObservableLog::instance().record("dialogFailure", failure);
  failures_.push_back(std::move(failure));
}

template <class Kind> std::optional<Kind> DialogDriver::take(std::string_view opened) {
  if (answers_.empty())
    return std::nullopt;
  Answer front = std::move(answers_.front());
  answers_.pop_front();
  if (auto *wanted = std::get_if<Kind>(&front))
    return std::move(*wanted);
  std::string meant = "a file dialog";
  if (const auto *dialog = std::get_if<DialogAnswer>(&front))
    meant = "dialog " + inQuotes(dialog->caption);
  else if (const auto *box = std::get_if<BoxAnswer>(&front))
    meant = "box " + inQuotes(box->text);
  else if (std::holds_alternative<FolderAnswer>(front))
    meant = "a folder browser";
  fail(std::string(opened) + " opened where the answer is for " + meant);
  return std::nullopt;
}

void DialogDriver::runModal(CDialog &dialog, const std::string &caption) {
  auto &log = win::ObservableLog::instance();
  win::PumpMessages();
  const bool queued = !answers_.empty();
  std::optional<DialogAnswer> answer = take<DialogAnswer>("dialog " + inQuotes(caption));
  if (answer && !win::equalsNoCase(answer->caption, caption)) {
    fail("dialog " + inQuotes(caption) + " opened where the answer is for dialog " +
         inQuotes(answer->caption));
    answer.reset();
  }
  std::vector<DialogAction> actions;
  if (answer)
    actions = std::move(answer->actions);
  else if (!queued)
    actions = {DialogAction::enter()};
  bool failed = queued && !answer;
  for (const DialogAction &action : actions) {
    if (!running(dialog)) {
      fail(caption + ": closed before " + action.describe());
      failed = true;
      break;
    }
    log.record("dialogAction", caption + ": " + action.describe());
    if (const auto refusal = act(dialog, action)) {
      fail(caption + ": " + *refusal);
      failed = true;
      break;
    }
    win::PumpMessages();
  }
  if (running(dialog) && answer && !failed)
    fail(caption + ": still open after its answer");
  if (running(dialog)) {
    log.record("dialogAction", caption + ": esc");
    act(dialog, DialogAction::esc());
    win::PumpMessages();
  }
  if (running(dialog)) {
    fail(caption + ": does not close");
    dialog.EndDialog(kIdCancel);
  }
  if (dialog.IsModalRunning())
    dialog.EndDialog(-1); // the window went away under the run
}

int DialogDriver::pressBoxButton(std::string_view text, unsigned type) {
  win::PumpMessages();
  const std::vector<int> buttons = buttonsOf(type);
  if (answers_.empty())
    return buttons.front();
  const std::optional<BoxAnswer> answer = take<BoxAnswer>("box " + inQuotes(text));
  if (!answer)
    return escapeButtonOf(type);
  if (answer->text != text) {
    fail("box " + inQuotes(text) + " opened where the answer is for box " + inQuotes(answer->text));
    return escapeButtonOf(type);
  }
  if (std::ranges::find(buttons, answer->button) == buttons.end()) {
    fail("box " + inQuotes(text) + " has no button " + ButtonName(answer->button));
    return escapeButtonOf(type);
  }
  return answer->button;
}

std::optional<std::string> DialogDriver::chooseFile() {
  win::PumpMessages();
  std::optional<FileAnswer> answer = take<FileAnswer>("a file dialog");
  return answer ? answer->path : std::nullopt;
}

std::optional<std::string> DialogDriver::chooseFolder() {
  win::PumpMessages();
  std::optional<FolderAnswer> answer = take<FolderAnswer>("a folder browser");
  if (!answer || !answer->path)
    return std::nullopt;
  const std::optional<win::FileStatus> status = win::_stat(*answer->path);
  if (!status || !status->isDirectory) {
    fail("folder browser: no folder " + inQuotes(*answer->path));
    return std::nullopt;
  }
  return answer->path;
}

} // namespace classlib
