/*
 * Checks how ShellExecuteA treats its targets: an address with a scheme reaches the opener
 * unchanged, while a file has to exist and is handed on as its host path. The fixture sets an
 * opener that records targets instead of launching them, and the log shows which calls were made.
 */
#include "platform/win/shell.h"

#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ShellTest : public ::testing::Test {
protected:
  ShellTest() {
    win::SetShellOpener([this](const std::string &target) { opened.push_back(target); });
  }
  // The opener holds a pointer to this fixture, so it is removed here, before the members it
  // writes to are destroyed.
  ~ShellTest() override { win::SetShellOpener(nullptr); }

  testsupport::ScopedPlatformRoot root_;
  std::vector<std::string> opened;
};

TEST_F(ShellTest, AddressesAreHandedOnAsTheyAre) {
  for (const char *address : {"mailto:support@gridmarq.example?body= a %0a%0d b",
                              "http://updates.example/download", "x-app+1.2:thing"}) {
    opened.clear();
    // As with the Windows call, a result above 32 means success and lower ones are error codes.
    EXPECT_GT(win::ShellExecuteA(nullptr, "open", address, "", "", 5), 32) << address;
    EXPECT_EQ(opened, std::vector<std::string>{address});
  }
  EXPECT_EQ(win::ObservableLog::instance().textsOf("shellExecute").back(),
            "open x-app+1.2:thing (show 5)");
}

TEST_F(ShellTest, FileTargetsMustExistAndGoAsHostPaths) {
  const auto folder = root_.mapDrive('D');
  root_.writeFile("D:\\help\\Gridmarq.chm", "help");
  EXPECT_GT(win::ShellExecuteA(nullptr, "open", "D:\\help\\Gridmarq.chm", "", "", 1), 32);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (folder / "help" / "Gridmarq.chm").string());

  for (const char *missing : {"D:\\help\\Other.chm", "Q:\\nowhere.chm", "relative.chm", ""}) {
    EXPECT_EQ(win::ShellExecuteA(nullptr, "open", missing, "", "", 1), win::SE_ERR_FNF) << missing;
  }
  EXPECT_EQ(opened.size(), 1u);
  // One opened file and four missing ones: failed calls are logged too.
  EXPECT_EQ(win::ObservableLog::instance().textsOf("shellExecute").size(), 5u);
}

TEST_F(ShellTest, WithoutAnOpenerNothingIsLaunched) {
  win::SetShellOpener(nullptr);
  EXPECT_GT(win::ShellExecuteA(nullptr, "open", "mailto:a@b.example", "", "", 1), 32);
  EXPECT_TRUE(opened.empty());
}

} // namespace
