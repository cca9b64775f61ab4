#include "src/resources/link_manager_template.h"

#include "platform/classlib/dialog_template.h"

namespace {

classlib::DialogTemplate linkManDlgTemplate() {
  using namespace classlib;
  constexpr win::DWORD kShown = win::WS_VISIBLE;
  const auto label = [](const char *text) {
    return DialogControl{IDC_STATIC, ControlKind::Static, text, kShown};
  };
  return {
      .name = kLinkManDlgTemplate,
      .caption = "Link Manager",
      .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      .x = 0,
      .y = 0,
      .width = 287,
      .height = 247,
      .fontName = "MS Sans Serif",
      .fontSize = 8,
      .controls = {{211, ControlKind::ListView, "",
                    kShown | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER},
                   label("Workbook:"),
                   {201, ControlKind::Edit, "", kShown | ES_AUTOHSCROLL},
                   {202, ControlKind::PushButton, "...", kShown},
                   label("Worksheet:"),
                   {219, ControlKind::Edit, "", kShown},
                   label("Selection:"),
                   {220, ControlKind::Edit, "", kShown},
                   {232, ControlKind::PushButton, "&Open workbook in Excel", kShown},
                   {248, ControlKind::PushButton, "&Update", kShown},
                   label("Folder Replace"),
                   {IDC_STATIC, ControlKind::Frame, "", kShown | SS_ETCHEDHORZ},
                   label("Old Folder: "),
                   {233, ControlKind::Edit, "", kShown},
                   {235, ControlKind::PushButton, "...", kShown},
                   label("New Folder:"),
                   {234, ControlKind::Edit, "", kShown},
                   {236, ControlKind::PushButton, "...", kShown},
                   {237, ControlKind::PushButton, "&Replace", kShown},
                   {1, ControlKind::PushButton, "&Close", kShown | BS_DEFPUSHBUTTON}},
  };
}

} // namespace

void RegisterLinkManTemplate() {
  static const bool registered = [] {
    classlib::RegisterDialogTemplate(linkManDlgTemplate());
    return true;
  }();
  (void)registered;
}
