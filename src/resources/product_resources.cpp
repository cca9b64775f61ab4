#include "src/resources/product_resources.h"

#include "platform/classlib/dialog_template.h"
#include "platform/classlib/wnd.h"
#include "platform/win/resources.h"

#include <cstdlib>

namespace {

using classlib::ControlKind;
using classlib::DialogControl;

constexpr win::DWORD kModalFrame =
    classlib::DS_MODALFRAME | classlib::WS_POPUP | classlib::WS_CAPTION | classlib::WS_SYSMENU;

// The sixteen colours of the standard palette, 0x00BBGGRR.
const std::vector<win::DWORD> kPalette16 = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr win::BYTE kBlack = 0, kGrey = 8, kSilver = 7, kBlue = 12, kWhite = 15, kRed = 9;

// A sheet with a blue header row and a grid, a red mark across the lower right: a table drawn.
win::IconImage productIcon() {
  win::IconImage icon;
  icon.palette = kPalette16;
  icon.pixels.assign(32 * 32, kWhite);
  icon.transparent.assign(32 * 32, false);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      win::BYTE &pixel = icon.pixels[static_cast<std::size_t>(y * 32 + x)];
      const bool border = x == 1 || x == 30 || y == 2 || y == 29;
      if (x < 1 || x > 30 || y < 2 || y > 29)
        icon.transparent[static_cast<std::size_t>(y * 32 + x)] = true;
      else if (border)
        pixel = kBlack;
      else if (y < 8)
        pixel = kBlue;
      else if ((x - 1) % 7 == 0 || (y - 8) % 5 == 0)
        pixel = kSilver;
      if (!border && x > 16 && y > 16 && std::abs((x - 17) - (y - 17)) <= 1)
        pixel = kRed;
      if (!border && x > 16 && y > 16 && (x - 17) - (y - 17) == 2)
        pixel = kGrey;
    }
  }
  return icon;
}

// A white hand with a black outline, the index finger up, its tip the hot spot at (12, 4).
win::IconImage linkCursor() {
  win::IconImage cursor;
  cursor.palette = {0x000000, 0xFFFFFF};
  cursor.hotSpot = {12, 4};
  const auto inHand = [](int x, int y) {
    const bool indexFinger = x >= 11 && x <= 14 && y >= 5 && y <= 16;
    const bool fingerTip = y == 4 && x >= 12 && x <= 13;
    const bool fingers = x >= 15 && x <= 23 && y >= 11 && y <= 18;
    const bool palm = x >= 8 && x <= 23 && y >= 16 && y <= 27;
    const bool thumb = x >= 5 && x <= 10 && y >= 17 && y <= 22 && x + 2 >= y - 12;
    return indexFinger || fingerTip || fingers || palm || thumb;
  };
  cursor.pixels.assign(32 * 32, 1);
  cursor.transparent.assign(32 * 32, true);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (!inHand(x, y))
        continue;
      const bool edge = !inHand(x - 1, y) || !inHand(x + 1, y) || !inHand(x, y - 1) ||
                        !inHand(x, y + 1) || (x >= 15 && x <= 23 && y < 16 && x % 3 == 2);
      cursor.pixels[static_cast<std::size_t>(y * 32 + x)] = edge ? 0 : 1;
      cursor.transparent[static_cast<std::size_t>(y * 32 + x)] = false;
    }
  }
  return cursor;
}

} // namespace

void RegisterProductResources() {
  static const bool registered = [] {
    const win::DWORD shown = win::WS_VISIBLE;
    classlib::RegisterDialogTemplate(
        {.name = kAboutDlgTemplate,
         .caption = "About",
         .style = kModalFrame,
         .x = 0,
         .y = 0,
         .width = 249,
         .height = 169,
         .fontName = "Microsoft Sans Serif",
         .fontSize = 8,
         .controls = {
             DialogControl{kAboutVersionStatic, ControlKind::Static, "", shown, 7, 7, 183, 18},
             DialogControl{classlib::IDC_STATIC, ControlKind::Frame, "", shown, 7, 91, 234, 1},
             DialogControl{kAboutWarningStatic, ControlKind::Static, "", shown, 7, 98, 234, 44},
             DialogControl{classlib::kIdOk, ControlKind::PushButton, "&OK",
                           shown | classlib::BS_DEFPUSHBUTTON, 191, 148, 50, 14}}});
    classlib::RegisterDialogTemplate(
        {.name = kLiveUpdateDlgTemplate,
         .caption = "Check for Update",
         .style = kModalFrame,
         .x = 0,
         .y = 0,
         .width = 188,
         .height = 95,
         .fontName = "MS Sans Serif",
         .fontSize = 8,
         .controls = {
             DialogControl{kUpdateStatusStatic, ControlKind::Static,
                           "Click Check up to see if a new version is available.", shown, 7, 7, 174,
                           25},
             DialogControl{kUpdateLinkPlaceholder, ControlKind::Static, "", 0, 7, 31, 112, 9},
             DialogControl{kUpdateCheckButton, ControlKind::PushButton, "&Check up", shown, 30, 74,
                           50, 14},
             DialogControl{classlib::kIdOk, ControlKind::PushButton, "Close",
                           shown | classlib::BS_DEFPUSHBUTTON, 108, 74, 50, 14}}});
    win::RegisterIconResource(kProductIcon, productIcon());
    win::RegisterCursorResource(kLinkCursor, linkCursor());
    return true;
  }();
  (void)registered;
}
