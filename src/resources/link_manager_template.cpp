#include "src/resources/link_manager_template.h"

#include "platform/classlib/dialog_template.h"

namespace {

classlib::DialogTemplate linkManDlgTemplate() {
  using namespace classlib;
  constexpr win::DWORD kShown = win::WS_VISIBLE;
  const auto label = [](const char *text, int x, int y, int width, int height) {
    return DialogControl{IDC_STATIC, ControlKind::Static, text, kShown, x, y, width, height};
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
      .controls =
          {{211, ControlKind::ListView, "",
            kShown | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER, 7, 7, 273, 81},
           label("Workbook:", 7, 101, 36, 8),
           {201, ControlKind::Edit, "", kShown | ES_AUTOHSCROLL, 48, 97, 214, 14},
           {202, ControlKind::PushButton, "...", kShown, 266, 97, 14, 14},
           label("Worksheet:", 7, 121, 38, 8),
           {219, ControlKind::Edit, "", kShown, 48, 118, 81, 14},
           label("Selection:", 139, 121, 32, 8),
           {220, ControlKind::Edit, "", kShown, 174, 118, 88, 14},
           {232, ControlKind::PushButton, "&Open workbook in Excel", kShown, 26, 143, 125, 14},
           {248, ControlKind::PushButton, "&Update", kShown, 211, 143, 50, 14},
           label("Folder Replace", 7, 165, 49, 8),
           {IDC_STATIC, ControlKind::Frame, "", kShown | SS_ETCHEDHORZ, 62, 168, 218, 1},
           label("Old Folder: ", 9, 182, 37, 8),
           {233, ControlKind::Edit, "", kShown, 48, 179, 158, 14},
           {235, ControlKind::PushButton, "...", kShown, 210, 179, 14, 14},
           label("New Folder:", 7, 201, 39, 8),
           {234, ControlKind::Edit, "", kShown, 48, 199, 158, 14},
           {236, ControlKind::PushButton, "...", kShown, 210, 199, 14, 14},
           {237, ControlKind::PushButton, "&Replace", kShown, 230, 199, 50, 14},
           {1, ControlKind::PushButton, "&Close", kShown | BS_DEFPUSHBUTTON, 119, 225, 50, 14}},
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
