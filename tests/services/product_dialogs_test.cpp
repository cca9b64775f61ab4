/*
 * Tests the update check, its hyperlink, the About box and the two exports that show these
 * dialogs. For a check, a loopback server is started and its port written to the registry store;
 * the dialog then fetches the list, picks out a version, compares it with its own and sets the
 * status text and the link's visibility. The settings therefore have to be written before the
 * check runs. Outcomes are read from the controls, or from the observable log for message boxes,
 * painting and launches.
 */
#include "src/services/about_dlg.h"
#include "src/services/hyperlink.h"
#include "src/services/live_update_dlg.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/win/gdi.h"
#include "platform/win/mouse.h"
#include "platform/win/observable_log.h"
#include "platform/win/resources.h"
#include "src/model/registry_store.h"
#include "src/resources/product_resources.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

extern "C" int Product_About();
extern "C" int Product_CheckUpdate();

namespace {

using testsupport::HttpAnswer;
using testsupport::LoopbackHttpServer;

// A COLORREF is 0x00BBGGRR, so blue is the highest of the three colour bytes and red the lowest.
constexpr win::COLORREF kBlue = 0xFF0000;
constexpr win::COLORREF kRed = 0x0000FF;

class ProductDialogsTest : public ::testing::Test {
protected:
  static void pointAt(const LoopbackHttpServer &server, int timeoutMs = 2000) {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileString("Gridmarq", "UpdateServer", "127.0.0.1");
    CRegistry::WriteProfileInt("Gridmarq", "UpdateServerPort", server.port());
    CRegistry::WriteProfileInt("Gridmarq", "UpdateTimeout", timeoutMs);
  }

  // The dialog, made modeless so that the test can press its button and read its statics.
  std::unique_ptr<CLiveUpdateDlg> openCheck() {
    auto dialog = std::make_unique<CLiveUpdateDlg>(0);
    EXPECT_TRUE(dialog->Create(nullptr));
    return dialog;
  }

  static std::vector<std::string> logged(const char *kind) {
    return win::ObservableLog::instance().textsOf(kind);
  }

  testsupport::ScopedPlatformRoot root_;
};

TEST(UpdateVersionTest, VersionsAreComparedByTheLeadingIntegersOfTheCommonParts) {
  CLiveUpdateDlg dialog(0);
  const struct {
    const char *remote;
    bool current;
  } cases[] = {{"3.6.10", false}, {"3.6.9", true},    {"3.5.99.99", true}, {"4", false},
               {"v4.0", true},    {"3.6.9.7", false}, {"3.7", false},      {" +3.6.9.0", true},
               {"2", true},       {"", true}};
  for (const auto &c : cases)
    EXPECT_EQ(dialog.IsCurrentVersion(c.remote), c.current) << c.remote;
}

TEST(UpdateVersionTest, TheVersionFollowsTheKeyWhereverItStands) {
  // The key is passed in lower case while the lines vary: the match ignores case, but the version
  // comes back in its own case, without the spaces around it.
  const std::string key = "ms*gridmarq:";
  EXPECT_EQ(RemoteVersionOfLine("MS*Gridmarq: 3.7.0 ", key), "3.7.0");
  EXPECT_EQ(RemoteVersionOfLine("ms*GRIDMARQ:3.7.0-Beta", key), "3.7.0-Beta");
  EXPECT_EQ(RemoteVersionOfLine("latest MS*Gridmarq: 3.8", key), "3.8");
  EXPECT_FALSE(RemoteVersionOfLine("MS*Other: 9.9", key).has_value());
}

TEST_F(ProductDialogsTest, TheCheckTellsWhatTheListSays) {
  // In the second case two lines match and the later one, 3.6.9, decides, though 4.0 stands first.
  // A list with no matching line counts as up to date. The last case shows 3.7.1 (2027) whole,
  // while the comparison is settled at 7 against 6.
  const struct {
    const char *list;
    const char *status;
    bool linkShown;
  } cases[] = {
      {"MS*Other: 9.0\nms*gridmarq: 3.6.10\n",
       "The new version 3.6.10 is available.\nPlease download the new version by visiting", true},
      {"MS*Gridmarq: 4.0\r\nMS*Gridmarq: 3.6.9\r\n", "Gridmarq version is current and up-to-date.",
       false},
      {"nothing for us\n", "Gridmarq version is current and up-to-date.", false},
      {"# newest MS*GRIDMARQ: 3.7.1 (2027)\n",
       "The new version 3.7.1 (2027) is available.\nPlease download the new version by visiting",
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.list);
    std::string requested;
    LoopbackHttpServer server([&](const std::string &path) {
      requested = path;
      return HttpAnswer{200, c.list, "", 0};
    });
    pointAt(server);
    auto dialog = openCheck();
    EXPECT_FALSE(dialog->hyperlink.IsWindowVisible());
    // True means the check went through, not that something newer was found.
    EXPECT_TRUE(dialog->CheckForUpdate());
    EXPECT_EQ(requested, "/updatelist/checkforupdate.txt");
    EXPECT_EQ(dialog->status.GetWindowText(), c.status);
    EXPECT_EQ(dialog->hyperlink.IsWindowVisible(), c.linkShown);
  }
}

TEST_F(ProductDialogsTest, FailuresAreToldAndTheButtonsComeBack) {
  LoopbackHttpServer missing([](const std::string &) { return HttpAnswer{404, "", "", 0}; });
  // The answer waits 3000 ms against the UpdateTimeout of 300 set below, so the check gives up
  // first.
  LoopbackHttpServer stalling([](const std::string &) { return HttpAnswer{200, "", "", 3000}; });
  LoopbackHttpServer large([](const std::string &) {
    return HttpAnswer{200, std::string(70000, 'x'), "", 0};
  });
  // A 404 is still an answer, so its code goes into the status text and no box appears. A closed
  // port, a timeout and the 70000-character body each end in the plain text and one message box.
  const struct {
    unsigned short port;
    const char *status;
    bool box;
  } cases[] = {{missing.port(), "Network connection failed: 404.", false},
               {LoopbackHttpServer::closedPort(), "Network connection failed.", true},
               {stalling.port(), "Network connection failed.", true},
               {large.port(), "Network connection failed.", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.port);
    // The cases share one log, so without this the boxes of earlier cases would be counted again.
    win::ObservableLog::instance().clear();
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
    CRegistry::WriteProfileString("Gridmarq", "UpdateServer", "127.0.0.1");
    CRegistry::WriteProfileInt("Gridmarq", "UpdateServerPort", c.port);
    CRegistry::WriteProfileInt("Gridmarq", "UpdateTimeout", 300);
    auto dialog = openCheck();
    dialog->OnCheckUpClicked();
    EXPECT_EQ(dialog->status.GetWindowText(), c.status);
    EXPECT_FALSE(dialog->hyperlink.IsWindowVisible());
    EXPECT_EQ(logged("afxMessageBox").size(), c.box ? 1u : 0u);
    EXPECT_TRUE(win::IsWindowEnabled(dialog->GetDlgItem(kUpdateCheckButton)));
    EXPECT_TRUE(win::IsWindowEnabled(dialog->GetDlgItem(1)));
  }
}

TEST_F(ProductDialogsTest, TheButtonsAreDisabledWhileTheCheckRuns) {
  std::unique_ptr<CLiveUpdateDlg> dialog;
  // Stays -1 if the handler never ran; 0 means that both buttons were disabled when the request
  // arrived.
  std::atomic<int> enabledDuring{-1};
  LoopbackHttpServer server([&](const std::string &) {
    enabledDuring = win::IsWindowEnabled(dialog->GetDlgItem(kUpdateCheckButton)) ||
                    win::IsWindowEnabled(dialog->GetDlgItem(1));
    return HttpAnswer{200, "", "", 0};
  });
  pointAt(server);
  // The server has to exist first for its port. Its handler uses the dialog once a request comes,
  // so the dialog must be open before the click.
  dialog = openCheck();
  dialog->OnCheckUpClicked();
  EXPECT_EQ(enabledDuring, 0);
  EXPECT_TRUE(win::IsWindowEnabled(dialog->GetDlgItem(kUpdateCheckButton)));
}

TEST_F(ProductDialogsTest, TheLinkTurnsRedUnderTheMouseAndOpensItsAddress) {
  auto dialog = openCheck();
  CHyperlink &link = dialog->hyperlink;
  const win::HWND hwnd = link.GetSafeHwnd();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(win::GetDlgCtrlID(hwnd), 3556);
  // Over the placeholder, in its font with underline.
  win::RECT linkRect, placeholderRect;
  win::GetWindowRect(hwnd, linkRect);
  win::GetWindowRect(dialog->placeholder.GetSafeHwnd(), placeholderRect);
  EXPECT_EQ(linkRect, placeholderRect);
  win::LOGFONTA font;
  ASSERT_TRUE(win::GetObjectA(link.font(), font));
  EXPECT_EQ(font.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(link.currentColor(), kBlue);

  // A move inside the link turns it red and captures the mouse; without the capture, the move that
  // leaves the window would not reach it.
  win::SendMessageA(hwnd, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(3, 3));
  EXPECT_EQ(link.currentColor(), kRed);
  EXPECT_EQ(win::GetCapture(), hwnd);
  // Painting waits until messages are pumped, so the red drawing is looked for in the log after
  // this.
  win::PumpMessages();
  ASSERT_FALSE(logged("paint").empty());
  EXPECT_NE(
      logged("paint").back().find("colour 0x0000FF on 0xF0F0F0 font MS Sans Serif underlined"),
      std::string::npos)
      << logged("paint").back();

  // x = -1 lies just left of the client area.
  win::SendMessageA(hwnd, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(-1, 3));
  EXPECT_EQ(link.currentColor(), kBlue);
  EXPECT_EQ(win::GetCapture(), nullptr);

  win::SendMessageA(hwnd, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(1, 1));
  // Another window takes the capture while the link is red, which has to turn it blue with no
  // further mouse move.
  win::SetCapture(dialog->GetSafeHwnd());
  EXPECT_EQ(link.currentColor(), kBlue);

  win::SendMessageA(hwnd, win::WM_SETCURSOR, 0, 0);
  EXPECT_EQ(win::GetIconName(win::GetCursor()), kLinkCursor);
  win::SendMessageA(hwnd, win::WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(logged("shellExecute"),
            std::vector<std::string>{"open http://www.gridmarq.example/download (show 5)"});
}

TEST_F(ProductDialogsTest, TheAboutBoxShowsTheProductAndItsIcon) {
  CAboutDlg dialog(0);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.GetWindowText(), "About Gridmarq");
  const std::string version = win::GetWindowTextA(dialog.GetDlgItem(kAboutVersionStatic));
  EXPECT_EQ(version.substr(0, version.find('\n')), "Gridmarq version 3.6.9.0");
  // Icons loaded this way are shared, so loading the resource again gives the same handle and the
  // handles can be compared.
  const win::LRESULT icon = reinterpret_cast<win::LRESULT>(win::LoadIconA(nullptr, kProductIcon));
  EXPECT_NE(icon, 0);
  EXPECT_EQ(dialog.SendMessage(win::WM_GETICON, win::ICON_SMALL), icon);
  EXPECT_EQ(dialog.SendMessage(win::WM_GETICON, win::ICON_BIG), icon);
  const win::IconImage *image = win::GetIconImage(reinterpret_cast<win::HICON>(icon));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 32);
  EXPECT_LE(image->palette.size(), 16u);
  const win::IconImage *cursor = win::GetIconImage(win::LoadCursorA(nullptr, kLinkCursor));
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->hotSpot, (win::POINT{12, 4}));
  // Row 4, column 12 of a 32-wide mask is index 140, the pixel of the hot spot {12, 4}.
  EXPECT_FALSE(cursor->transparent.at(4 * 32 + 12)); // the fingertip is drawn
}

TEST_F(ProductDialogsTest, TheExportsShowTheirDialogsAndAnswerOne) {
  classlib::DialogDriver::instance().answerDialog("About", {classlib::DialogAction::enter()});
  EXPECT_EQ(Product_About(), 1);
  LoopbackHttpServer server([](const std::string &) {
    return HttpAnswer{200, "MS*Gridmarq: 9.0\n", "", 0};
  });
  pointAt(server);
  // Both steps are queued before the export is called, since it returns after the dialog has
  // closed: the check is pressed first, then enter closes it. No pending answers at the end shows
  // that both dialogs used theirs.
  classlib::DialogDriver::instance().answerDialog(
      "Check for Update",
      {classlib::DialogAction::press(kUpdateCheckButton), classlib::DialogAction::enter()});
  EXPECT_EQ(Product_CheckUpdate(), 1);
  EXPECT_EQ(classlib::DialogDriver::instance().pendingAnswers(), 0u);
  EXPECT_TRUE(classlib::DialogDriver::instance().takeFailures().empty());
  EXPECT_EQ(logged("dialog"), (std::vector<std::string>{"About", "Check for Update"}));
}

} // namespace
