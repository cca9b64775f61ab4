#include "src/resources/font_map_templates.h"

#include "platform/classlib/dialog_template.h"

namespace {

using classlib::ControlKind;
using classlib::DialogControl;

constexpr win::DWORD kShown = win::WS_VISIBLE;

DialogControl label(const char *text) {
  return {classlib::IDC_STATIC, ControlKind::Static, text, kShown};
}

classlib::DialogTemplate fontMapDlgTemplate() {
  using namespace classlib;
  return {
      .name = kFontMapDlgTemplate,
      .caption = "Font Map",
      .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME,
      .x = 0,
      .y = 0,
      .width = 270,
      .height = 265,
      .fontName = "MS Sans Serif",
      .fontSize = 8,
      .controls = {{244, ControlKind::ListView, "List1", kShown | LVS_REPORT | LVS_SHOWSELALWAYS},
                   {251, ControlKind::CheckBox, "Use the same font for all fonts:", kShown},
                   {265, ControlKind::Edit, "", kShown | ES_READONLY},
                   {247, ControlKind::ComboBox, "", kShown | CBS_DROPDOWNLIST | CBS_SORT},
                   {248, ControlKind::PushButton, "&Update", kShown},
                   {2006, ControlKind::Edit, "", kShown},
                   {2001, ControlKind::Edit, "", kShown},
                   {2005, ControlKind::Edit, "", kShown},
                   {245, ControlKind::PushButton, "Load from file", kShown},
                   {246, ControlKind::PushButton, "Save to file", kShown},
                   {1, ControlKind::PushButton, "OK", kShown | BS_DEFPUSHBUTTON},
                   {250, ControlKind::CheckBox, "Show the font map dialog when creating table.",
                    kShown},
                   label("Available fonts in MicroStation:"),
                   {249, ControlKind::Frame, "", 0},
                   {IDC_STATIC, ControlKind::Static, "Hold Ctrl or Shift for multiple selection.",
                    0},
                   label("Font Width Factor:"),
                   label("Regular Text Weight:"),
                   label("Bold Text Weight:")},
  };
}

classlib::DialogTemplate fontMapOptionDlgTemplate() {
  using namespace classlib;
  return {
      .name = kFontMapOptionDlgTemplate,
      .caption = "Font Map",
      .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      .x = 0,
      .y = 0,
      .width = 270,
      .height = 294,
      .fontName = "MS Sans Serif",
      .fontSize = 8,
      .controls = {label("Font Name:"),
                   {253, ControlKind::ComboBox, "", kShown | CBS_DROPDOWNLIST | CBS_SORT},
                   label("Font Style:"),
                   {254, ControlKind::ComboBox, "", kShown | CBS_DROPDOWNLIST},
                   label("Font in MicroStation"),
                   {255, ControlKind::ComboBox, "", kShown | CBS_DROPDOWN | CBS_SORT},
                   {257, ControlKind::PushButton, "&Add", kShown},
                   {258, ControlKind::PushButton, "&Remove", kShown},
                   {262, ControlKind::PushButton, "&Save to file", kShown},
                   {263, ControlKind::PushButton, "&Load from file", kShown},
                   {244, ControlKind::ListView, "List1",
                    kShown | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
                   {251, ControlKind::CheckBox, "Use the same font for all fonts:", kShown},
                   {261, ControlKind::ComboBox, "", kShown | CBS_DROPDOWNLIST | CBS_SORT},
                   label("Regular Text Weight:"),
                   {2006, ControlKind::Edit, "", kShown},
                   label("Bold Text Weight:"),
                   {2001, ControlKind::Edit, "", kShown},
                   label("Font Width Factor:"),
                   {2005, ControlKind::Edit, "", kShown},
                   {250, ControlKind::CheckBox, "Show the font map dialog when creating table.",
                    kShown},
                   {1, ControlKind::PushButton, "OK", kShown | BS_DEFPUSHBUTTON},
                   {2, ControlKind::PushButton, "Cancel", kShown}},
  };
}

} // namespace

void RegisterFontMapTemplates() {
  static const bool registered = [] {
    classlib::RegisterDialogTemplate(fontMapDlgTemplate());
    classlib::RegisterDialogTemplate(fontMapOptionDlgTemplate());
    return true;
  }();
  (void)registered;
}
