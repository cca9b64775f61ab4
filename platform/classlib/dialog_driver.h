#pragma once

// The one driver that answers every modal run (dialogs, message boxes, file dialogs) in place
// of a user. Answers are queued and taken in the order the runs open; each names its dialog by
// caption or its box by text. A dialog's answer is a list of user actions; a mismatch, a
// refused action or a dialog left open when its actions are used up fails the answer (the
// dialog then gets Esc). With no answer queued, a dialog gets Enter (then Esc when it is still
// open), a box its default button and a file dialog Cancel. Actions and failures are recorded in
// the observable log ("dialogAction", "dialogFailure"). The queue belongs to the platform
// session.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace classlib {

class CDialog;

struct DialogAction {
  enum class Kind { Type, Check, Choose, SelectRows, Show, Press, Enter, Esc };

  // Types the text into an edit or the field of an editable combo box.
  static DialogAction type(int controlId, std::string text);
  // Clicks the check box when its state differs.
  static DialogAction check(int controlId, bool checked);
  // Chooses the combo box item of this text (without regard to case).
  static DialogAction choose(int controlId, std::string item);
  // Selects exactly these rows of a list.
  static DialogAction selectRows(int controlId, std::vector<int> rows);
  // Looks at a list: each row goes to the observable log as "dialogList", its texts joined by
  // " | ".
  static DialogAction show(int controlId);
  static DialogAction press(int controlId);
  // The default button.
  static DialogAction enter();
  // Cancel, also without a Cancel button.
  static DialogAction esc();

  // As the log shows it: "type 2001 5", "press 257", "rows 244 0,2", "show 211", "enter" ...
  std::string describe() const;

  Kind kind = Kind::Enter;
  int controlId = 0;
  std::string text;
  std::vector<int> rows;
  bool checked = false;
};

class DialogDriver {
public:
  static DialogDriver &instance();

  void answerDialog(std::string caption, std::vector<DialogAction> actions);
  void answerBox(std::string text, int button);
  // A Windows path; a name without a folder lands in the dialog's initial folder.
  void answerFile(std::string path);
  void cancelFile();
  // A Windows path of a folder that exists.
  void answerFolder(std::string path);
  void cancelFolder();

  std::size_t pendingAnswers() const { return answers_.size(); }
  const std::vector<std::string> &failures() const { return failures_; }
  std::vector<std::string> takeFailures();

  // The toolkit's side: acts on the running dialog until it ends.
  void runModal(CDialog &dialog, const std::string &caption);
  // The button pressed in a box of this text and style.
  int pressBoxButton(std::string_view text, unsigned type);
  // The file chosen, or none for Cancel.
  std::optional<std::string> chooseFile();
  // The folder chosen, or none for Cancel or an answer that names no folder (a failure).
  std::optional<std::string> chooseFolder();

private:
  struct DialogAnswer {
    std::string caption;
    std::vector<DialogAction> actions;
  };
  struct BoxAnswer {
    std::string text;
    int button;
  };
  struct FileAnswer {
    std::optional<std::string> path;
  };
  struct FolderAnswer {
    std::optional<std::string> path;
  };
  using Answer = std::variant<DialogAnswer, BoxAnswer, FileAnswer, FolderAnswer>;

  void fail(std::string failure);
  // The front answer when it is of this kind; otherwise none, and a queued answer of another
  // kind is a mismatch that fails and is dropped.
  template <class Kind> std::optional<Kind> take(std::string_view opened);

  std::deque<Answer> answers_;
  std::vector<std::string> failures_;
};

} // namespace classlib
