/*
 * Exercises dialogs from template to destruction with a receiver that logs what its handlers do. A
 * fixture registers the template and makes a main window; tests create the receiver over it, reach
 * its window by caption and send or post messages that the message maps route to member functions.
 * The shared heard list gives the order of events, and much of what is tested is order: posted
 * against sent messages, and window destruction against object deletion.
 */
#include "platform/classlib/dialog.h"

#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using win::LPARAM;
using win::LRESULT;
using win::WPARAM;

constexpr char kTemplate[] = "791C39EC-151E-4204-92CE-2D6982A88692";
constexpr char kCaption[] = "2815DA81-AD05-4739-A2AA-3929B1E3CF56";
constexpr win::UINT kBegin = 0x465;
constexpr win::UINT kEnd = 0x466;
// The receiver posts this message to itself but does not handle it; only the derived class below
// maps it.
constexpr win::UINT kFinish = 0x46A;

// A receiver in the manner of the library's hidden window.
class Receiver : public classlib::CDialog {
public:
  // The log belongs to the caller and is held by reference, so it must outlive the receiver, whose
  // destruction can still add "destroy".
  explicit Receiver(std::vector<std::string> &heard) : CDialog(kTemplate), heard_(heard) {}

  bool OnInitDialog() override {
    heard_.push_back("init");
    return CDialog::OnInitDialog();
  }

  // Set by a test: what the end handler does to the object's owner.
  std::function<void()> onEnd;

protected:
  const classlib::MessageMap &GetMessageMap() const override {
    // The map links to the base class's map by address, so messages not listed here can still be
    // handled there. Being static, it is built once and stays valid for the reference returned and
    // for the maps that link to it.
    static const classlib::MessageMap map{&CDialog::GetMessageMap(),
                                          {classlib::onMessage(kBegin, &Receiver::OnBegin),
                                           classlib::onCopyData(&Receiver::OnCopyData),
                                           classlib::onMessage(kEnd, &Receiver::OnEnd),
                                           classlib::onDestroy(&Receiver::OnDestroy)}};
    return map;
  }

private:
  LRESULT OnBegin(WPARAM, LPARAM lParam) {
    heard_.push_back("begin " + std::to_string(lParam));
    return 0;
  }
  bool OnCopyData(win::HWND, std::span<const std::byte> data) {
    heard_.push_back("data " + std::to_string(data.size()));
    // The handler's true becomes the result 1 that the sender of WM_COPYDATA gets.
    return true;
  }
  LRESULT OnEnd(WPARAM wParam, LPARAM lParam) {
    heard_.push_back("end");
    // Posted before onEnd runs, because onEnd may destroy the window that the message is addressed
    // to. In that case the queued message is dropped.
    PostMessage(kFinish, wParam, lParam);
    if (onEnd)
      onEnd();
    heard_.push_back("end returns"); // the object must still be alive here
    return 0;
  }
  void OnDestroy() {
    // The base class's handling runs first, so "destroy" is logged once it has finished.
    CDialog::OnDestroy();
    heard_.push_back("destroy");
  }

  std::vector<std::string> &heard_;
};

// A class below the receiver that adds one handler and keeps the rest.
class FinishingReceiver : public Receiver {
public:
  using Receiver::Receiver;
  int finished = 0;

protected:
  const classlib::MessageMap &GetMessageMap() const override {
    // Lists only the new message; the others reach the Receiver handlers through the linked map.
    static const classlib::MessageMap map{
        &Receiver::GetMessageMap(), {classlib::onMessage(kFinish, &FinishingReceiver::OnFinish)}};
    return map;
  }

private:
  LRESULT OnFinish(WPARAM, LPARAM) {
    ++finished;
    return 0;
  }
};

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    classlib::DialogTemplate receiver;
    receiver.name = kTemplate;
    receiver.caption = kCaption;
    receiver.style =
        classlib::WS_POPUP | classlib::WS_CAPTION | classlib::WS_SYSMENU | classlib::DS_MODALFRAME;
    receiver.width = 126;
    receiver.height = 103;
    receiver.fontName = "MS Sans Serif";
    receiver.fontSize = 8;
    // The registration must come before Create, which looks the template up by name.
    classlib::RegisterDialogTemplate(receiver);
    mainWindow = win::CreateWindowA("", "MicroStation", win::WS_VISIBLE, nullptr, nullptr);
  }

  win::LRESULT send(win::UINT message, LPARAM lParam = 0) {
    // Finds the receiver by its caption, as a separate sender would, so the template's caption has
    // to be the one searched for here. The message is handled before this returns.
    return win::SendMessageA(win::FindWindowA("", kCaption), message, 0, lParam);
  }

  testsupport::ScopedPlatformRoot root;
  win::HWND mainWindow = nullptr;
  std::vector<std::string> heard;
};

TEST_F(DialogTest, CreatesAHiddenWindowFromItsTemplateOverTheParent) {
  Receiver receiver(heard);
  ASSERT_TRUE(receiver.Create(mainWindow));
  EXPECT_EQ(heard, std::vector<std::string>{"init"});
  win::HWND hwnd = win::FindWindowA("", kCaption);
  EXPECT_EQ(hwnd, receiver.GetSafeHwnd());
  EXPECT_EQ(win::FindWindowA("#32770", kCaption), hwnd);
  EXPECT_EQ(win::GetParent(hwnd), mainWindow);
  // The template lacks WS_VISIBLE, so creation alone does not show the window.
  EXPECT_FALSE(receiver.IsWindowVisible());
  EXPECT_FALSE(receiver.Create(mainWindow)) << "one window per dialog";

  receiver.ShowWindow(win::SW_SHOW);
  EXPECT_TRUE(receiver.IsWindowVisible());
  receiver.ShowWindow(win::SW_HIDE);
  EXPECT_FALSE(receiver.IsWindowVisible());
}

TEST_F(DialogTest, VisibleTemplatesShowThemselves) {
  classlib::DialogTemplate shown;
  shown.name = "visible";
  shown.caption = "Shown";
  shown.style = classlib::WS_POPUP | win::WS_VISIBLE;
  classlib::RegisterDialogTemplate(shown);
  // The template was registered as "visible", so this also shows that names match without regard
  // to case.
  classlib::CDialog dialog("VISIBLE");
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_TRUE(win::ObservableLog::instance().contains("window", "shown: Shown"));
}

TEST_F(DialogTest, UnknownTemplateOrParentMakesNoWindow) {
  classlib::CDialog unknown("00000000-0000-0000-0000-000000000000");
  EXPECT_FALSE(unknown.Create(mainWindow));
  EXPECT_EQ(unknown.GetSafeHwnd(), nullptr);

  // Gives a handle that was valid once but whose window no longer exists.
  win::HWND gone = win::CreateWindowA("", "gone", 0, nullptr, nullptr);
  win::DestroyWindow(gone);
  Receiver receiver(heard);
  EXPECT_FALSE(receiver.Create(gone));
  // OnInitDialog did not run, so creation failed before the dialog was initialised.
  EXPECT_TRUE(heard.empty());
}

TEST_F(DialogTest, MessageMapRoutesToMemberHandlers) {
  FinishingReceiver receiver(heard);
  ASSERT_TRUE(receiver.Create(mainWindow));
  // Drops the "init" entry, so that the final comparison holds only what the messages caused.
  heard.clear();
  EXPECT_EQ(send(kBegin, 3), 0);
  const std::byte block[100] = {};
  win::COPYDATASTRUCT data{7, sizeof block, block};
  EXPECT_EQ(send(win::WM_COPYDATA, win::CopyDataParam(data)), 1);
  EXPECT_EQ(send(0x46C), 0) << "unmapped messages get the default answer";
  send(kEnd);
  EXPECT_EQ(receiver.finished, 0) << "posted, not sent";
  // Exactly one message was waiting, the finish that the end handler posted; pumping delivers it
  // to the derived class.
  EXPECT_EQ(win::PumpMessages(), 1u);
  EXPECT_EQ(receiver.finished, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"begin 3", "data 100", "end", "end returns"}));
}

TEST_F(DialogTest, DestroyRunsTheDestroyHandlerAndForgetsTheWindow) {
  Receiver receiver(heard);
  ASSERT_TRUE(receiver.Create(mainWindow));
  heard.clear();
  EXPECT_TRUE(receiver.DestroyWindow());
  EXPECT_EQ(heard, std::vector<std::string>{"destroy"});
  EXPECT_EQ(receiver.GetSafeHwnd(), nullptr);
  EXPECT_EQ(win::FindWindowA("", kCaption), nullptr);
  // The window is already gone, so there is nothing left to destroy.
  EXPECT_FALSE(receiver.DestroyWindow());
}

TEST_F(DialogTest, DestroyingTheParentTakesTheDialogAlong) {
  Receiver receiver(heard);
  ASSERT_TRUE(receiver.Create(mainWindow));
  heard.clear();
  win::DestroyWindow(mainWindow);
  EXPECT_EQ(heard, std::vector<std::string>{"destroy"});
  EXPECT_EQ(receiver.GetSafeHwnd(), nullptr);
}

TEST_F(DialogTest, DeletedFromItsOwnHandlerOnlyAfterTheHandlerReturns) {
  auto owned = std::make_unique<Receiver>(heard);
  ASSERT_TRUE(owned->Create(mainWindow));
  // Held through the base type that DeleteWhenIdle takes, hence the cast on the next line to reach
  // onEnd.
  std::unique_ptr<classlib::CWnd> owner = std::move(owned);
  // The lambda gives up the only owner while OnEnd is still on the stack. Deleting the object at
  // once would leave the rest of that handler running on freed memory.
  static_cast<Receiver &>(*owner).onEnd = [&] { classlib::CWnd::DeleteWhenIdle(std::move(owner)); };
  heard.clear();
  send(kEnd);
  EXPECT_EQ(owner, nullptr);
  // The window is destroyed inside the call, so "destroy" comes first; the object itself lasts
  // until the handler has logged "end returns".
  EXPECT_EQ(heard, (std::vector<std::string>{"end", "destroy", "end returns"}));
  EXPECT_EQ(win::FindWindowA("", kCaption), nullptr);
  EXPECT_EQ(win::PumpMessages(), 0u) << "the finish posted before the reset is dropped";
}

TEST_F(DialogTest, DeletedWhenIdleAtOnceOutsideHandlers) {
  auto owned = std::make_unique<Receiver>(heard);
  ASSERT_TRUE(owned->Create(mainWindow));
  // No handler of the object is running here, so there is nothing to wait for and the window is
  // gone when the call returns.
  classlib::CWnd::DeleteWhenIdle(std::move(owned));
  EXPECT_EQ(heard, (std::vector<std::string>{"init", "destroy"}));
  EXPECT_EQ(win::FindWindowA("", kCaption), nullptr);
}

} // namespace
