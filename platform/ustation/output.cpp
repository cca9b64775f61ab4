/*
 * Turns status texts, boxes and completion bars into session state and log entries. Status texts
 * all pass through mdlOutput_printf, which diverts them to a KeptOutput when one is open on the
 * calling thread; bar updates are diverted by the bar itself. Kept texts and updates are later
 * replayed through the same public functions, so they are recorded just as direct calls are.
 * Message centre and box calls go straight to the log.
 */
#include "platform/ustation/output.h"

#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ustation {

namespace {

StatusFields &fields() { return Session::instance().statusFields(); }

std::vector<std::unique_ptr<CompletionBar>> &openBars() {
  return Session::instance().completionBars();
}

void record(const char *kind, const std::string &text) {
  win::ObservableLog::instance().record(kind, text);
}

// Each thread has its own slot, null until a Keeping opens there. It holds a bare pointer, so the
// KeptOutput must outlive the Keeping, which must be opened and closed on the same thread.
KeptOutput *&keptOutput() {
  thread_local KeptOutput *output = nullptr;
  return output;
}

} // namespace

KeptOutput::Keeping::Keeping(KeptOutput &output) { keptOutput() = &output; }

KeptOutput::Keeping::~Keeping() { keptOutput() = nullptr; }

// Stops at the first text with a higher mark, so marks must not decrease while texts are kept.
// With marks 0, 0, 1, 2, showUpTo(1) shows three texts and a later showUpTo(2) only the fourth.
// Call it where no Keeping is open, or mdlOutput_printf would keep the texts again.
void KeptOutput::showUpTo(std::size_t mark) {
  for (; shown_ < kept_.size() && kept_[shown_].mark <= mark; ++shown_)
    mdlOutput_printf(kept_[shown_].field, kept_[shown_].text);
}

bool CompletionBar::update(const std::string &text, int percent) {
  // Clamping comes before the comparison, so 120 on a bar already at 100 with the same text is no
  // change.
  percent = std::clamp(percent, 0, 100);
  if (text == text_ && percent == percent_)
    return false;
  text_ = text;
  percent_ = percent;
  return true;
}

void KeptCompletionBar::keep(const std::string &text, int percent) {
  percent = std::clamp(percent, 0, 100);
  // Only the last update is compared: A, B, A keeps all three, since each changes what the bar
  // shows.
  if (kept_.empty() || kept_.back().percent != percent || kept_.back().text != text)
    kept_.push_back({text, percent});
}

void KeptCompletionBar::showOn(CompletionBar *bar) const {
  for (const Update &update : kept_)
    mdlDialog_updateCompletionBar(bar, update.text, update.percent);
}

} // namespace ustation

void mdlOutput_prompt(const std::string &text) { mdlOutput_printf(MSG_PROMPT, text); }

void mdlOutput_message(const std::string &text) { mdlOutput_printf(MSG_MESSAGE, text); }

void mdlOutput_error(const std::string &text) { mdlOutput_printf(MSG_ERROR, text); }

int mdlOutput_printf(int field, const std::string &text) {
  struct Field {
    std::string ustation::StatusFields::*member;
    const char *kind;
  };
  // Indexed by the field number, so the order must follow MSG_MESSAGE 0, MSG_ERROR 1, MSG_PROMPT 2
  // and MSG_COMMAND 3.
  static constexpr Field kFields[] = {{&ustation::StatusFields::message, "message"},
                                      {&ustation::StatusFields::error, "error"},
                                      {&ustation::StatusFields::prompt, "prompt"},
                                      {&ustation::StatusFields::command, "command"}};
  if (field < MSG_MESSAGE || field > MSG_COMMAND)
    return -1;
  // Decided before the session is touched: a keeping thread changes neither the fields nor the
  // log.
  if (ustation::KeptOutput *kept = ustation::keptOutput()) {
    kept->keep(field, text);
    return 0;
  }
  const Field &target = kFields[field];
  ustation::fields().*target.member = text;
  ustation::record(target.kind, text);
  return 0;
}

void mdlOutput_messageCenter(int, const std::string &brief, const std::string &detail,
                             bool openAlertBox) {
  ustation::record("messageCenter", detail.empty() ? brief : brief + "\n" + detail);
  if (openAlertBox)
    ustation::record("alertBox", brief);
}

int mdlDialog_openMessageBox(int, const std::string &text, int) {
  ustation::record("messageBox", text);
  return ACTIONBUTTON_OK;
}

int mdlDialog_openAdvisoryBox(int, const std::string &caption, const std::string &text, int) {
  ustation::record("advisoryCaption", caption);
  ustation::record("advisory", text);
  return ACTIONBUTTON_OK;
}

CompletionBarP mdlDialog_openCompletionBar(const std::string &text) {
  auto &bars = ustation::openBars();
  // Each bar is allocated on its own, so the pointer handed out stays valid when the list grows.
  bars.push_back(std::make_unique<ustation::CompletionBar>(text));
  ustation::record("completionBar", "open: " + text);
  return bars.back().get();
}

void mdlDialog_updateCompletionBar(CompletionBarP bar, const std::string &text, int percent) {
  if (!bar)
    return;
  // The flag is set only by KeptCompletionBar's constructor, which is what makes the downcast
  // valid.
  if (bar->keeps()) {
    static_cast<ustation::KeptCompletionBar *>(bar)->keep(text, percent);
    return;
  }
  if (bar->update(text, percent))
    ustation::record("completionBar", std::to_string(bar->percent()) + "%: " + text);
}

void mdlDialog_closeCompletionBar(CompletionBarP bar) {
  auto &bars = ustation::openBars();
  // The pointer is only compared, so null, an already closed bar or a KeptCompletionBar matches
  // nothing and no "close" is recorded.
  auto found =
      std::find_if(bars.begin(), bars.end(), [&](const auto &b) { return b.get() == bar; });
  if (found == bars.end())
    return;
  bars.erase(found);
  ustation::record("completionBar", "close");
}
