#pragma once

// The companion as Excel's COM add-in: while connected it owns the hidden window the update's
// request reaches and the "Send" and "Cancel" buttons.

#include "platform/office/com_addin.h"
#include "platform/win/window.h"

#include <memory>

namespace office {

inline constexpr const char *kCompanionWindowCaption = "EE31D9CE-5075-4dd4-B3B9-431D727FADD0";

class CompanionAddin : public ComAddin {
public:
  ~CompanionAddin() override;

  std::int32_t OnConnection(const std::shared_ptr<_Application> &application,
                            const std::shared_ptr<AddinSite> &site) override;
  void OnDisconnection() override;

private:
  win::LRESULT onMessage(win::HWND window, win::UINT message, win::WPARAM wParam,
                         win::LPARAM lParam);
  void send();
  void cancel();
  void tell(const std::string &message) const;

  std::weak_ptr<_Application> excel_; // Excel owns the add-in, never the reverse
  std::shared_ptr<AddinSite> site_;
  win::HWND window_ = nullptr;
};

} // namespace office
