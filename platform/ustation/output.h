#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the user sees in the host's status area, message centre and boxes. Every call records
// one entry in the observable log (kind, text):
//   prompt field         "prompt"        mdlOutput_prompt, mdlOutput_printf(MSG_PROMPT)
//   message field        "message"       mdlOutput_message, mdlOutput_printf(MSG_MESSAGE)
//   error field          "error"         mdlOutput_error, mdlOutput_printf(MSG_ERROR)
//   command field        "command"       mdlOutput_printf(MSG_COMMAND)
//   message centre       "messageCenter" the brief text, then a line feed and the detail when
//                                        there is one; with the alert flag also "alertBox"
//   message box          "messageBox"    the text
//   advisory box         "advisory"      the text; "advisoryCaption" the caption before it
//   completion bar       "completionBar" "open: <text>", "<percent>%: <text>" (only when what the
//                                        bar shows changes), "close"

inline constexpr int MSG_MESSAGE = 0;
inline constexpr int MSG_ERROR = 1;
inline constexpr int MSG_PROMPT = 2;
inline constexpr int MSG_COMMAND = 3;

// Button answers of the boxes.
inline constexpr int ACTIONBUTTON_OK = 1;

void mdlOutput_prompt(const std::string &text);
void mdlOutput_message(const std::string &text);
void mdlOutput_error(const std::string &text);
// The text is already formatted; fields outside 0 to 3 are refused.
int mdlOutput_printf(int field, const std::string &text);
void mdlOutput_messageCenter(int messageType, const std::string &brief, const std::string &detail,
                             bool openAlertBox);

int mdlDialog_openMessageBox(int dialogId, const std::string &text, int icon);
int mdlDialog_openAdvisoryBox(int dialogId, const std::string &caption, const std::string &text,
                              int icon);

namespace ustation {

// The fields as they stand now (kept in the session).
struct StatusFields {
  std::string message;
  std::string error;
  std::string prompt;
  std::string command;
};

class CompletionBar {
public:
  explicit CompletionBar(std::string text) : text_(std::move(text)) {}
  const std::string &text() const { return text_; }
  int percent() const { return percent_; }
  // Percent kept within 0 to 100; false when the bar already shows that.
  bool update(const std::string &text, int percent);
  // A KeptCompletionBar.
  bool keeps() const { return keeps_; }

protected:
  CompletionBar(std::string text, bool keeps) : text_(std::move(text)), keeps_(keeps) {}

private:
  std::string text_;
  int percent_ = 0;
  bool keeps_ = false;
};

// Stands for a completion bar where the work runs away from the session (on a thread of its own):
// mdlDialog_updateCompletionBar keeps its updates, and showOn then gives them, in their order, to
// an open bar, which shows what it would have shown had they come to it.
class KeptCompletionBar : public CompletionBar {
public:
  KeptCompletionBar() : CompletionBar({}, true) {}
  void keep(const std::string &text, int percent);
  void showOn(CompletionBar *bar) const;

private:
  struct Update {
    std::string text;
    int percent;
  };
  std::vector<Update> kept_; // without repeats: a repeat shows nothing
};

// Stands for the status fields where the work runs away from the session (on a thread of its
// own): while a KeptOutput::Keeping is open on a thread, that thread's mdlOutput_printf (and so
// prompt, message and error) keeps its texts here, each with the mark set then, and show gives
// them to the session in their order.
class KeptOutput {
public:
  class Keeping {
  public:
    explicit Keeping(KeptOutput &output);
    ~Keeping();
    Keeping(const Keeping &) = delete;
    Keeping &operator=(const Keeping &) = delete;
  };

  void setMark(std::size_t mark) { mark_ = mark; }
  void keep(int field, const std::string &text) { kept_.push_back({field, text, mark_}); }
  // Shows the texts kept with marks up to this one that are not shown yet.
  void showUpTo(std::size_t mark);

private:
  struct Text {
    int field;
    std::string text;
    std::size_t mark;
  };
  std::vector<Text> kept_;
  std::size_t shown_ = 0;
  std::size_t mark_ = 0;
};

} // namespace ustation

using CompletionBarP = ustation::CompletionBar *;

// The bar stays open until it is closed; closing frees it.
CompletionBarP mdlDialog_openCompletionBar(const std::string &text);
// Percent is kept within 0 to 100.
void mdlDialog_updateCompletionBar(CompletionBarP bar, const std::string &text, int percent);
void mdlDialog_closeCompletionBar(CompletionBarP bar);
