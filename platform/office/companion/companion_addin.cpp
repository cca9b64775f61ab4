/*
 * Binds the range exchange to the time Excel keeps the add-in connected. Requests come in by
 * window message or button, go to sendRange or sendCancel, and their message is shown through the
 * site. The window and button callbacks hold a bare this, so disconnecting must remove them before
 * the object goes.
 */
#include "platform/office/companion/companion_addin.h"

#include "platform/office/companion/companion_exchange.h"

namespace office {

namespace {

constexpr const char *kSendCaption = "Send";
constexpr const char *kCancelCaption = "Cancel";

} // namespace

CompanionAddin::~CompanionAddin() { OnDisconnection(); }

std::int32_t CompanionAddin::OnConnection(const std::shared_ptr<_Application> &application,
                                          const std::shared_ptr<AddinSite> &site) {
  if (window_ != nullptr)
    return kSOk;
  if (!application || !site)
    return kEInvalidArg;
  // Made before anything is stored, so a failure here leaves nothing to undo.
  window_ = win::CreateWindowA(
      "", kCompanionWindowCaption, 0, nullptr,
      [this](win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
        return onMessage(window, message, wParam, lParam);
      });
  if (window_ == nullptr)
    return kEFail;
  excel_ = application;
  site_ = site;
  site_->AddButton(kSendCaption, [this] { send(); });
  site_->AddButton(kCancelCaption, [this] { cancel(); });
  return kSOk;
}

void CompanionAddin::OnDisconnection() {
  if (site_) {
    site_->RemoveButton(kSendCaption);
    site_->RemoveButton(kCancelCaption);
    site_.reset();
  }
  if (window_ != nullptr) {
    const win::HWND window = window_;
    // Cleared before the window is destroyed, so a nested or repeated disconnection finds nothing
    // left to destroy.
    window_ = nullptr;
    win::DestroyWindow(window);
  }
  excel_.reset();
}

win::LRESULT CompanionAddin::onMessage(win::HWND window, win::UINT message, win::WPARAM wParam,
                                       win::LPARAM lParam) {
  if (message != kUpdateRequestMessage)
    return win::DefWindowProcA(window, message, wParam, lParam);
  const auto excel = excel_.lock();
  if (!excel)
    return static_cast<win::LRESULT>(ExchangeResult::NoSheet);
  // An lParam of 1 asks for the selection, another value for the sheet's whole used range.
  const ExchangeOutcome outcome = sendRange(*excel, window, lParam == 1);
  tell(outcome.message);
  return static_cast<win::LRESULT>(outcome.result);
}

void CompanionAddin::send() {
  if (const auto excel = excel_.lock())
    tell(sendRange(*excel, window_, true).message);
}

void CompanionAddin::cancel() { tell(sendCancel().message); }

void CompanionAddin::tell(const std::string &message) const {
  // An exchange with nothing to report has an empty message and shows no box.
  if (!message.empty() && site_)
    site_->ShowMessage(message);
}

} // namespace office
