#include "platform/win/gdi.h"
#include "platform/win/mouse.h"
#include "platform/win/observable_log.h"
#include "platform/win/resources.h"
#include "platform/win/window_class.h"
#include "platform/win/window_geometry.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WindowDrawingTest : public ::testing::Test {
protected:
  // A window that records the messages it gets and answers with the default handling.
  win::HWND recording(win::HWND parent, win::DWORD style = 0) {
    return win::CreateWindowA(
        "", "w", style, parent,
        [this](win::HWND self, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
          received.push_back({self, message, wParam, lParam});
          return win::DefWindowProcA(self, message, wParam, lParam);
        });
  }

  testsupport::ScopedPlatformRoot root_;
  std::vector<win::MSG> received;
};

TEST_F(WindowDrawingTest, ChildRectanglesLieInTheirParentsClientArea) {
  const win::HWND top = recording(nullptr);
  const win::HWND child = recording(top, win::WS_CHILD);
  const win::HWND grandchild = recording(child, win::WS_CHILD);
  const win::HWND owned = recording(top);
  win::MoveWindow(top, 100, 50, 400, 300);
  win::MoveWindow(child, 10, 20, 200, 100);
  win::MoveWindow(grandchild, 5, 5, 30, 10);
  win::MoveWindow(owned, 7, 8, 9, 10);

  win::RECT rect;
  ASSERT_TRUE(win::GetWindowRect(grandchild, rect));
  EXPECT_EQ(rect, (win::RECT{115, 75, 145, 85}));
  ASSERT_TRUE(win::GetWindowRect(owned, rect));
  EXPECT_EQ(rect, (win::RECT{7, 8, 16, 18})); // an owned window is not inside its owner
  ASSERT_TRUE(win::GetClientRect(child, rect));
  EXPECT_EQ(rect, (win::RECT{0, 0, 200, 100}));

  win::POINT point{120, 80};
  ASSERT_TRUE(win::ScreenToClient(child, point));
  EXPECT_EQ(point, (win::POINT{10, 10}));
  ASSERT_TRUE(win::ClientToScreen(child, point));
  EXPECT_EQ(point, (win::POINT{120, 80}));
  EXPECT_TRUE(win::PtInRect({0, 0, 10, 10}, {9, 0}));
  EXPECT_FALSE(win::PtInRect({0, 0, 10, 10}, {10, 5}));
  EXPECT_FALSE(win::GetWindowRect(nullptr, rect));
}

TEST_F(WindowDrawingTest, DialogUnitsFollowTheFontSize) {
  EXPECT_EQ(win::DialogUnitsToPixels({7, 31, 119, 40}, 8), (win::RECT{10, 50, 178, 65}));
  EXPECT_EQ(win::DialogUnitsToPixels({8, 8, 16, 16}, 16), (win::RECT{24, 26, 48, 52}));
}

TEST_F(WindowDrawingTest, FontsAndTheirDescriptions) {
  win::LOGFONTA description;
  description.lfHeight = -11;
  description.lfFaceName = "MS Sans Serif";
  const win::HFONT font = win::CreateFontIndirectA(description);
  ASSERT_NE(font, nullptr);
  win::LOGFONTA read;
  ASSERT_TRUE(win::GetObjectA(font, read));
  EXPECT_EQ(read.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(read.lfHeight, -11);
  EXPECT_TRUE(win::DeleteObject(font));
  EXPECT_FALSE(win::GetObjectA(font, read));
  description.lfFaceName = std::string(32, 'x');
  EXPECT_EQ(win::CreateFontIndirectA(description), nullptr);
  EXPECT_EQ(win::GetSysColor(win::COLOR_3DFACE), 0xF0F0F0u);
}

TEST_F(WindowDrawingTest, AWindowKeepsItsFontAndIcons) {
  const win::HWND window = recording(nullptr);
  const win::HFONT font = win::CreateFontIndirectA({});
  EXPECT_EQ(win::SendMessageA(window, win::WM_GETFONT, 0, 0), 0);
  win::SendMessageA(window, win::WM_SETFONT, reinterpret_cast<win::WPARAM>(font), 0);
  EXPECT_EQ(win::SendMessageA(window, win::WM_GETFONT, 0, 0), reinterpret_cast<win::LRESULT>(font));
  EXPECT_EQ(win::SendMessageA(window, win::WM_SETICON, win::ICON_SMALL, 11), 0);
  EXPECT_EQ(win::SendMessageA(window, win::WM_SETICON, win::ICON_BIG, 22), 0);
  EXPECT_EQ(win::SendMessageA(window, win::WM_SETICON, win::ICON_SMALL, 33), 11);
  EXPECT_EQ(win::SendMessageA(window, win::WM_GETICON, win::ICON_BIG, 0), 22);
}

TEST_F(WindowDrawingTest, InvalidationQueuesOnePaintAndTextOutputIsRecorded) {
  const win::HWND window = win::CreateWindowA(
      "", "link", 0, nullptr, [](win::HWND self, win::UINT message, win::WPARAM, win::LPARAM) {
        if (message == win::WM_PAINT) {
          win::PAINTSTRUCT paint;
          const win::HDC dc = win::BeginPaint(self, paint);
          win::LOGFONTA description;
          description.lfFaceName = "Arial";
          description.lfUnderline = 1;
          const win::HFONT old = win::SelectObject(dc, win::CreateFontIndirectA(description));
          win::SetBkColor(dc, 0xF0F0F0);
          win::SetTextColor(dc, 0xFF0000);
          win::TextOutA(dc, 0, 0, "http://x.example");
          win::SelectObject(dc, old);
          win::EndPaint(self, paint);
        }
        return win::LRESULT{0};
      });
  EXPECT_TRUE(win::InvalidateRect(window, nullptr, true));
  EXPECT_TRUE(win::InvalidateRect(window, nullptr, true));
  EXPECT_TRUE(win::IsWindowInvalid(window));
  EXPECT_EQ(win::PumpMessages(), 1u);
  EXPECT_FALSE(win::IsWindowInvalid(window));
  EXPECT_EQ(win::ObservableLog::instance().textsOf("paint"),
            std::vector<std::string>{
                "http://x.example at 0,0 colour 0xFF0000 on 0xF0F0F0 font Arial underlined"});
  EXPECT_FALSE(win::TextOutA(nullptr, 0, 0, "no context"));
}

TEST_F(WindowDrawingTest, CaptureChangesAreSentToTheWindowThatLosesIt) {
  const win::HWND first = recording(nullptr);
  const win::HWND second = recording(nullptr);
  EXPECT_EQ(win::SetCapture(first), nullptr);
  EXPECT_EQ(win::SetCapture(first), first);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(win::SetCapture(second), first);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].hwnd, first);
  EXPECT_EQ(received[0].message, win::WM_CAPTURECHANGED);
  EXPECT_EQ(received[0].lParam, reinterpret_cast<win::LPARAM>(second));
  EXPECT_TRUE(win::ReleaseCapture());
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].hwnd, second);
  EXPECT_EQ(received[1].lParam, 0);
  EXPECT_EQ(win::GetCapture(), nullptr);
}

TEST_F(WindowDrawingTest, ClassesIconsAndCursors) {
  win::WNDCLASSA windowClass;
  windowClass.style = win::CS_HREDRAW | win::CS_VREDRAW;
  windowClass.lpszClassName = "HyperlinkWnd";
  EXPECT_NE(win::RegisterClassA(windowClass), 0);
  windowClass.lpszClassName = "hyperlinkwnd";
  EXPECT_EQ(win::RegisterClassA(windowClass), 0);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_CLASS_ALREADY_EXISTS));
  win::WNDCLASSA found;
  EXPECT_TRUE(win::GetClassInfoA(nullptr, "HYPERLINKWND", found));
  EXPECT_EQ(found.style, 3u);

  const win::HCURSOR arrow = win::LoadCursorA(nullptr, win::IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(win::LoadCursorA(nullptr, "no such cursor"), nullptr);
  win::IconImage hand;
  hand.hotSpot = {12, 4};
  win::RegisterCursorResource("Hand", hand);
  const win::HCURSOR loaded = win::LoadCursorA(nullptr, "hand");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(win::GetIconImage(loaded)->hotSpot, (win::POINT{12, 4}));
  EXPECT_EQ(win::LoadIconA(nullptr, "Hand"), nullptr); // a cursor is no icon
  EXPECT_EQ(win::SetCursor(loaded), nullptr);
  EXPECT_EQ(win::GetCursor(), loaded);
}

} // namespace
