#include "src/exchange/exports.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/classlib/module_state.h"
#include "platform/ustation/command_state.h"
#include "platform/win/observable_log.h"
#include "platform/win/window.h"
#include "src/model/static_module_state.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

TEST(FontMapCommand, ShowsTheManagerThenStartsTheDefaultCommand) {
  testsupport::ScopedPlatformRoot root;
  mdlState_startPrimitive([](const DPoint3d *, int) { return 0; }, [] { return 0; }, 0, 0);
  // Posted now, dispatched while the dialog runs.
  classlib::AFX_MODULE_STATE *stateDuringRun = nullptr;
  const win::HWND probe = win::CreateWindowA("", "probe", 0, nullptr,
                                             [&](win::HWND, win::UINT, win::WPARAM, win::LPARAM) {
                                               stateDuringRun = classlib::AfxGetModuleState();
                                               return win::LRESULT{0};
                                             });
  win::PostMessageA(probe, win::WM_USER, 0, 0);
  auto &log = win::ObservableLog::instance();
  log.clear();
  classlib::DialogDriver::instance().answerDialog("Font Map", {classlib::DialogAction::esc()});
  EXPECT_EQ(Gridmarq_ManageFontMap(), 1);
  EXPECT_EQ(log.textsOf("dialog"), std::vector<std::string>{"Font Map"});
  EXPECT_EQ(log.textsOf("dialogResult"), std::vector<std::string>{"Font Map: Cancel"});
  const auto &entries = log.entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().kind, "state") << "the default command starts after the dialog";
  EXPECT_TRUE(classlib::DialogDriver::instance().failures().empty());
  EXPECT_EQ(stateDuringRun, AfxGetStaticModuleState());
  EXPECT_NE(classlib::AfxGetModuleState(), AfxGetStaticModuleState())
      << "the module state is put back";
}

} // namespace
