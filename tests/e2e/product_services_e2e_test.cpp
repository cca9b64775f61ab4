// The product's exports played through the host with libgridmarq.so: the About box, the help
// file, the update check against a server on the loopback address.

#include "platform/win/platform_root.h"
#include "platform/win/registry.h"
#include "tests/host/host_process.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/scoped_platform_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;

// Every test here drives the host as a program of its own against a private platform root. The
// values stored through writeValue and the files in work_ are its input, and its exit status and
// printed lines are what gets checked.
class ProductServicesE2eTest : public ::testing::Test {
protected:
  // Members are built in declaration order, root_ before work_, so root_.folder() can be used
  // here. Swapping the two declarations would read root_ before it exists.
  ProductServicesE2eTest() : work_(root_.folder() / "work") {
    fs::create_directories(work_);
    // Nothing is launched: the shell's open is only printed.
    setenv("GRIDMARQ_DESKTOP_OPENER", "", 1);
  }
  // The environment is shared by the whole test process, so the variable is removed again for the
  // tests that follow.
  ~ProductServicesE2eTest() override { unsetenv("GRIDMARQ_DESKTOP_OPENER"); }

  testsupport::ProcessResult script(const std::string &steps) const {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // steps before the host opens them.
    std::ofstream(work_ / "steps.txt", std::ios::binary) << steps;
    return testsupport::runGridmarq({"--design", (work_ / "plan.dgn").string(), "--root",
                                     root_.folder().string(), "run",
                                     (work_ / "steps.txt").string()},
                                    work_);
  }

  // A value of the product's key, written to the hive the host reads.
  static void writeValue(win::HKEY root, const std::string &name, win::DWORD type,
                         std::span<const win::BYTE> data) {
    win::HKEY key;
    // A failed ASSERT_EQ leaves this helper but not the test that called it, so no value is set
    // through a key that was not opened.
    ASSERT_EQ(win::RegCreateKeyExA(root, "Software\\Quandrel\\QuandrelV8\\Gridmarq",
                                   win::KEY_ALL_ACCESS, key),
              win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegSetValueExA(key, name, type, data), win::ERROR_SUCCESS);
    win::RegCloseKey(key);
  }
  static void writeString(win::HKEY root, const std::string &name, const std::string &text) {
    const std::string data = text + '\0';
    writeValue(root, name, win::REG_SZ,
               {reinterpret_cast<const win::BYTE *>(data.data()), data.size()});
  }
  static void writeDword(win::HKEY root, const std::string &name, win::DWORD value) {
    writeValue(root, name, win::REG_DWORD,
               {reinterpret_cast<const win::BYTE *>(&value), sizeof value});
  }

  testsupport::ScopedPlatformRoot root_;
  fs::path work_;
};

TEST_F(ProductServicesE2eTest, AboutHelpAndTheUpdateCheckFromAScript) {
  testsupport::LoopbackHttpServer server([](const std::string &) {
    return testsupport::HttpAnswer{200, "MS*Gridmarq: 3.7.0\n", "", 0};
  });
  // An answer block stands ahead of the keyin that opens its dialog, so the answer is ready when
  // the dialog appears.
  const std::string steps = "answer dialog About\n"
                            "  enter\n"
                            "keyin Product_About\n"
                            "keyin Product_Help\n"
                            "answer dialog \"Check for Update\"\n"
                            "  press 214\n"
                            "  enter\n"
                            "keyin Product_CheckUpdate\n";
  writeString(win::HKEY_CURRENT_USER, "UpdateServer", "127.0.0.1");
  // The port is known once the server object exists, so this value is written after the server is
  // built.
  writeDword(win::HKEY_CURRENT_USER, "UpdateServerPort", server.port());
  const auto folder = win::toWindowsPath(work_);
  ASSERT_TRUE(folder.has_value());
  writeString(win::HKEY_LOCAL_MACHINE, "Path", *folder);
  std::ofstream(work_ / "Gridmarq.chm") << "help";
  const auto result = script(steps);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, Contains("Dialog: About"));
  EXPECT_THAT(result.out, Contains("Product_About: 1"));
  EXPECT_THAT(result.out, Contains("Shell: open " + *folder + "\\Gridmarq.chm (show 1)"));
  EXPECT_THAT(result.out, Contains("Product_Help: 1"));
  EXPECT_THAT(result.out, Contains("Dialog: Check for Update"));
  EXPECT_THAT(result.out, Contains("Product_CheckUpdate: 1"));
  // One check makes exactly one request; a retry would fail here.
  EXPECT_EQ(server.requestCount(), 1);
}

} // namespace
