#include "platform/win/window.h"

#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using win::HWND;
using win::LPARAM;
using win::LRESULT;
using win::UINT;
using win::WPARAM;

constexpr UINT kPing = win::WM_USER + 1;

class WindowTest : public ::testing::Test {
protected:
  testsupport::ScopedPlatformRoot root;
  // A window that notes every message it gets as "caption:message".
  HWND recording(std::string caption, HWND parent = nullptr, bool child = false) {
    return win::CreateWindowA("", caption, child ? win::WS_CHILD : 0, parent,
                              [this, caption](HWND, UINT message, WPARAM, LPARAM) {
                                heard.push_back(caption + ":" + std::to_string(message));
                                return LRESULT{0};
                              });
  }

  std::vector<std::string> heard;
};

TEST_F(WindowTest, FindsTopLevelWindowsByCaptionAlone) {
  HWND main = recording("MicroStation");
  HWND first = recording("2815DA81-AD05-4739-A2AA-3929B1E3CF56", main);
  HWND second = recording("2815DA81-AD05-4739-A2AA-3929B1E3CF56");
  recording("Child caption", main, true);
  HWND dialog = win::CreateWindowA("#32770", "Box", 0, nullptr, nullptr);

  EXPECT_EQ(win::FindWindowA("", "2815da81-ad05-4739-a2aa-3929b1e3cf56"), second);
  EXPECT_EQ(win::FindWindowA("", "Child caption"), nullptr);
  EXPECT_EQ(win::FindWindowA("#32770", "Box"), dialog);
  EXPECT_EQ(win::FindWindowA("Other", "Box"), nullptr);
  EXPECT_EQ(win::FindWindowA("", "2815DA81"), nullptr);

  ASSERT_TRUE(win::DestroyWindow(second));
  EXPECT_EQ(win::FindWindowA("", "2815DA81-AD05-4739-A2AA-3929B1E3CF56"), first);
  EXPECT_EQ(win::GetParent(first), main);
}

TEST_F(WindowTest, CreationOverAMissingParentFails) {
  HWND gone = recording("gone");
  win::DestroyWindow(gone);
  EXPECT_EQ(win::CreateWindowA("", "orphan", 0, gone, nullptr), nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_INVALID_HANDLE));
}

TEST_F(WindowTest, WindowProceduresAreHeldUntilTheirWindowsAreDestroyed) {
  const win::HWND plain = win::CreateWindowA("", "Plain", 0, nullptr, nullptr);
  EXPECT_FALSE(win::AnyWindowProcedure());
  const win::HWND handled = win::CreateWindowA(
      "", "Handled", 0, nullptr, [](win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; });
  EXPECT_TRUE(win::AnyWindowProcedure());
  win::DestroyWindow(handled);
  EXPECT_FALSE(win::AnyWindowProcedure());
  win::DestroyWindow(plain);
}

TEST_F(WindowTest, SendAnswersTheHandlersResultAndMayReenter) {
  std::vector<int> depths;
  HWND window = nullptr;
  window = win::CreateWindowA("", "echo", 0, nullptr,
                              [&](HWND self, UINT message, WPARAM wParam, LPARAM) {
                                if (message != kPing)
                                  return LRESULT{0};
                                depths.push_back(win::ActiveHandlerCount(self));
                                if (wParam > 0)
                                  return 1 + win::SendMessageA(self, kPing, wParam - 1, 0);
                                return LRESULT{100};
                              });
  EXPECT_EQ(win::SendMessageA(window, kPing, 3, 0), 103);
  EXPECT_EQ(depths, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(win::ActiveHandlerCount(window), 0);
  EXPECT_EQ(win::SendMessageA(reinterpret_cast<HWND>(std::uintptr_t{12}), kPing, 0, 0), 0);
}

TEST_F(WindowTest, WindowDestroyedInsideItsOwnHandlerIsFreedAfterItReturns) {
  auto state = std::make_shared<std::vector<std::string>>();
  HWND window = win::CreateWindowA("", "self-destroying", 0, nullptr,
                                   [state](HWND self, UINT message, WPARAM, LPARAM) {
                                     state->push_back("got " + std::to_string(message));
                                     if (message == kPing) {
                                       EXPECT_TRUE(win::DestroyWindow(self));
                                       EXPECT_FALSE(win::IsWindow(self));
                                       // The procedure and its captures must still be alive here.
                                       state->push_back("after destroy");
                                     }
                                     return LRESULT{7};
                                   });
  std::weak_ptr<std::vector<std::string>> watch = state;
  state.reset(); // only the procedure holds it now

  EXPECT_EQ(win::SendMessageA(window, kPing, 0, 0), 7);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(win::SendMessageA(window, kPing, 0, 0), 0);
}

TEST_F(WindowTest, PostedMessagesRunInOrderFromThePump) {
  HWND a = recording("a");
  HWND b = win::CreateWindowA("", "b", 0, nullptr, [&](HWND, UINT message, WPARAM, LPARAM) {
    heard.push_back("b:" + std::to_string(message));
    if (message == kPing)
      win::PostMessageA(a, kPing + 1, 0, 0); // posted while pumping: runs in the same pump
    return LRESULT{0};
  });
  ASSERT_TRUE(win::PostMessageA(a, kPing, 0, 0));
  ASSERT_TRUE(win::PostMessageA(b, kPing, 0, 0));
  EXPECT_TRUE(heard.empty());
  ASSERT_EQ(win::QueuedMessages().size(), 2u);
  EXPECT_EQ(win::QueuedMessages()[1].hwnd, b);

  EXPECT_EQ(win::PumpMessages(), 3u);
  const auto p = std::to_string(kPing);
  const auto p1 = std::to_string(kPing + 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a:" + p, "b:" + p, "a:" + p1}));
  EXPECT_EQ(win::PumpMessages(), 0u);
}

TEST_F(WindowTest, MessagesForADestroyedWindowAreDropped) {
  HWND a = recording("a");
  HWND b = recording("b");
  win::PostMessageA(a, kPing, 0, 0);
  win::PostMessageA(b, kPing, 0, 0);
  win::DestroyWindow(a);
  heard.clear();
  EXPECT_EQ(win::PumpMessages(), 1u);
  EXPECT_EQ(heard, std::vector<std::string>{"b:" + std::to_string(kPing)});
  EXPECT_FALSE(win::PostMessageA(a, kPing, 0, 0));
}

TEST_F(WindowTest, DestroyRunsOwnedWindowsFirstThenDestroyThenChildren) {
  HWND owner = recording("owner");
  recording("owned", owner);
  recording("child", owner, true);
  ASSERT_TRUE(win::DestroyWindow(owner));
  const auto d = std::to_string(win::WM_DESTROY);
  const auto nc = std::to_string(win::WM_NCDESTROY);
  EXPECT_EQ(heard, (std::vector<std::string>{"owned:" + d, "owned:" + nc, "owner:" + d,
                                             "child:" + d, "child:" + nc, "owner:" + nc}));
  EXPECT_EQ(win::FindWindowA("", "owned"), nullptr);
  EXPECT_FALSE(win::DestroyWindow(owner));
}

TEST_F(WindowTest, DestroyFromInsideWmDestroyIsRefused) {
  bool again = true;
  HWND window =
      win::CreateWindowA("", "w", 0, nullptr, [&](HWND self, UINT message, WPARAM, LPARAM) {
        if (message == win::WM_DESTROY) {
          EXPECT_TRUE(win::IsWindow(self));
          again = win::DestroyWindow(self);
        }
        return LRESULT{0};
      });
  EXPECT_TRUE(win::DestroyWindow(window));
  EXPECT_FALSE(again);
}

TEST_F(WindowTest, CopyDataCarriesOnlySizeAndPointer) {
  std::vector<std::byte> received;
  HWND window =
      win::CreateWindowA("", "r", 0, nullptr, [&](HWND, UINT message, WPARAM, LPARAM lParam) {
        if (message == win::WM_COPYDATA) {
          auto bytes = win::CopyDataBytes(lParam);
          received.assign(bytes.begin(), bytes.end());
        }
        return LRESULT{1};
      });
  const std::byte block[3] = {std::byte{1}, std::byte{2}, std::byte{3}};
  win::COPYDATASTRUCT data{.dwData = 99, .cbData = 3, .lpData = block};
  EXPECT_EQ(win::SendMessageA(window, win::WM_COPYDATA, 0, win::CopyDataParam(data)), 1);
  EXPECT_EQ(received, std::vector<std::byte>(block, block + 3));

  EXPECT_TRUE(win::CopyDataBytes(0).empty());
  win::COPYDATASTRUCT empty{.dwData = 0, .cbData = 10, .lpData = nullptr};
  EXPECT_TRUE(win::CopyDataBytes(win::CopyDataParam(empty)).empty());
}

TEST_F(WindowTest, ShowCommandsSetVisibilityAndMinimisedState) {
  struct Case {
    int command;
    bool visible;
    bool iconic;
  };
  const Case cases[] = {
      {win::SW_SHOWMINIMIZED, true, true},
      {win::SW_HIDE, false, true},
      {win::SW_SHOW, true, true},
      {win::SW_RESTORE, true, false},
      {win::SW_MINIMIZE, true, true},
      {win::SW_SHOWNORMAL, true, false},
      {win::SW_SHOWMINNOACTIVE, true, true},
      {win::SW_SHOWMAXIMIZED, true, false},
      {win::SW_HIDE, false, false},
      {win::SW_SHOWNA, true, false},
  };
  HWND window = recording("Main");
  bool visible = false;
  for (const Case &c : cases) {
    EXPECT_EQ(win::ShowWindow(window, c.command), visible) << c.command;
    EXPECT_EQ(win::IsWindowVisible(window), c.visible) << c.command;
    EXPECT_EQ(win::IsIconic(window), c.iconic) << c.command;
    visible = c.visible;
  }
  // An unknown command changes nothing.
  EXPECT_TRUE(win::ShowWindow(window, 42));
  EXPECT_TRUE(win::IsWindowVisible(window));
  EXPECT_FALSE(win::IsIconic(window));
}

TEST_F(WindowTest, ShowAndForegroundChangesAreLogged) {
  HWND main = recording("MicroStation");
  HWND other = recording("Excel");
  win::ShowWindow(main, win::SW_SHOWMINIMIZED);
  win::ShowWindow(main, win::SW_SHOW); // no change: nothing logged
  win::ShowWindow(main, win::SW_RESTORE);
  win::SetForegroundWindow(other);
  win::SetForegroundWindow(main);
  win::SetForegroundWindow(main);
  EXPECT_EQ(win::ObservableLog::instance().textsOf("window"),
            (std::vector<std::string>{"shown: MicroStation", "minimised: MicroStation",
                                      "restored: MicroStation", "foreground: Excel",
                                      "foreground: MicroStation"}));
  EXPECT_EQ(win::GetForegroundWindow(), main);
  EXPECT_EQ(win::GetActiveWindow(), main);
}

TEST_F(WindowTest, ActiveAndForegroundForgetADestroyedWindow) {
  HWND a = recording("a");
  HWND b = recording("b");
  EXPECT_EQ(win::SetActiveWindow(a), nullptr);
  EXPECT_EQ(win::SetActiveWindow(b), a);
  win::SetForegroundWindow(b);
  win::DestroyWindow(b);
  EXPECT_EQ(win::GetActiveWindow(), nullptr);
  EXPECT_EQ(win::GetForegroundWindow(), nullptr);
  EXPECT_FALSE(win::SetForegroundWindow(b));
  EXPECT_EQ(win::SetActiveWindow(b), nullptr);
}

TEST_F(WindowTest, CaptionCanBeReadAndChanged) {
  HWND window = recording("old");
  EXPECT_EQ(win::GetWindowTextA(window), "old");
  EXPECT_TRUE(win::SetWindowTextA(window, "new"));
  EXPECT_EQ(win::FindWindowA("", "new"), window);
  EXPECT_EQ(win::GetWindowTextA(nullptr), "");
}

TEST_F(WindowTest, ChildWindowsAreFoundByTheirIdUnderTheirOwnParent) {
  HWND dialog = recording("dialog");
  HWND other = recording("other");
  HWND first = win::CreateWindowA("Button", "OK", win::WS_CHILD, dialog, nullptr, 1);
  HWND second = win::CreateWindowA("Button", "Again", win::WS_CHILD, dialog, nullptr, 1);
  win::CreateWindowA("Edit", "", win::WS_CHILD, other, nullptr, 2);
  HWND owned = win::CreateWindowA("", "owned", 0, dialog, nullptr, 2);
  EXPECT_EQ(win::GetDlgItem(dialog, 1), first) << "the first of an id";
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(win::GetDlgItem(dialog, 2), nullptr)
      << "owned windows and others' children have no id here";
  EXPECT_EQ(win::GetDlgCtrlID(first), 1);
  EXPECT_EQ(win::GetDlgCtrlID(owned), 0);
  win::DestroyWindow(first);
  EXPECT_EQ(win::GetDlgItem(dialog, 1), second);
  win::DestroyWindow(dialog);
  EXPECT_EQ(win::GetDlgItem(dialog, 1), nullptr);
}

TEST_F(WindowTest, EnablingAnswersTheFormerState) {
  HWND main = recording("main");
  HWND disabled = win::CreateWindowA("", "disabled", win::WS_DISABLED, nullptr, nullptr);
  EXPECT_TRUE(win::IsWindowEnabled(main));
  EXPECT_FALSE(win::IsWindowEnabled(disabled));
  EXPECT_FALSE(win::EnableWindow(main, false)) << "was enabled";
  EXPECT_FALSE(win::IsWindowEnabled(main));
  EXPECT_TRUE(win::EnableWindow(main, true)) << "was disabled";
  EXPECT_TRUE(win::IsWindowEnabled(main));
  win::DestroyWindow(main);
  EXPECT_FALSE(win::IsWindowEnabled(main));
  EXPECT_FALSE(win::EnableWindow(main, true));
}

TEST_F(WindowTest, CommandParametersPackIdAndCode) {
  const WPARAM wParam = win::MAKEWPARAM(2001, win::CBN_SELCHANGE);
  EXPECT_EQ(win::LOWORD(wParam), 2001);
  EXPECT_EQ(win::HIWORD(wParam), win::CBN_SELCHANGE);
}

} // namespace
