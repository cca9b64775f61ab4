#include "platform/win/platform_root.h"
#include "platform/win/special_folders.h"
#include "platform/win/system_info.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/utsname.h>

namespace {

using namespace win;

class SystemTest : public ::testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(SystemTest, CommonAppDataIsAFolderOfThePlatformRoot) {
  const auto folder = SHGetSpecialFolderPathA(CSIDL_COMMON_APPDATA);
  ASSERT_TRUE(folder);
  EXPECT_NE(folder->back(), '\\');
  EXPECT_EQ(toHostPath(*folder), root_.folder() / "ProgramData");
  EXPECT_TRUE(std::filesystem::is_directory(root_.folder() / "ProgramData"));
  EXPECT_FALSE(SHGetSpecialFolderPathA(0x0005)) << "no other folder on this machine";
}

TEST_F(SystemTest, CommonAppDataFollowsTheDriveOfTheRoot) {
  root_.mapDrive('C');
  PlatformRoot::instance().mapDrive('C', root_.folder());
  EXPECT_EQ(SHGetSpecialFolderPathA(CSIDL_COMMON_APPDATA), "C:\\ProgramData");
}

TEST_F(SystemTest, ReportsTheKernelAsAnNtVersion) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  OSVERSIONINFOEXA info;
  ASSERT_TRUE(GetVersionExA(info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  unsigned major = 0, minor = 0;
  ASSERT_EQ(std::sscanf(names.release, "%u.%u", &major, &minor), 2);
  EXPECT_EQ(info.dwMajorVersion, major);
  EXPECT_EQ(info.dwMinorVersion, minor);
  EXPECT_EQ(info.szCSDVersion, "");
  OSVERSIONINFOA basic;
  ASSERT_TRUE(GetVersionExA(basic));
  EXPECT_EQ(basic.dwBuildNumber, info.dwBuildNumber);
}

TEST_F(SystemTest, TestsCanStandInOtherVersionsForOneSession) {
  OSVERSIONINFOA windows98;
  windows98.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
  windows98.dwMajorVersion = 4;
  windows98.dwMinorVersion = 10;
  windows98.szCSDVersion = " A ";
  overrideSystemVersion(std::nullopt, windows98);
  OSVERSIONINFOEXA extended;
  EXPECT_FALSE(GetVersionExA(extended));
  OSVERSIONINFOA basic;
  ASSERT_TRUE(GetVersionExA(basic));
  EXPECT_EQ(basic.dwMinorVersion, 10u);
  EXPECT_EQ(basic.szCSDVersion, " A ");

  root_.restart();
  ASSERT_TRUE(GetVersionExA(extended));
  EXPECT_EQ(extended.dwPlatformId, VER_PLATFORM_WIN32_NT);
}

} // namespace
