#include "platform/office/companion/install/companion_install.h"
#include "platform/win/com_class_table.h"
#include "platform/win/module_loader.h"
#include "platform/win/platform_root.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

using RegisterServer = win::HRESULT (*)();

TEST(CompanionInstall, InstallingAgainLeavesTheLoadedModuleRunning) {
  testsupport::ScopedPlatformRoot root;
  const auto installed = office::installCompanionAddin();
  ASSERT_TRUE(installed);
  const win::HMODULE module = win::LoadLibraryA(*win::toWindowsPath(*installed));
  ASSERT_NE(module, nullptr);
  const auto registerServer =
      reinterpret_cast<RegisterServer>(win::GetProcAddress(module, "DllRegisterServer"));
  ASSERT_NE(registerServer, nullptr);

  EXPECT_EQ(office::installCompanionAddin(), installed);
  EXPECT_EQ(registerServer(), win::S_OK);
  EXPECT_FALSE(std::filesystem::exists(installed->string() + ".tmp"));
  EXPECT_TRUE(win::FreeLibrary(module));
}

} // namespace
