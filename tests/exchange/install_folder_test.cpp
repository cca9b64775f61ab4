#include "src/exchange/install_folder.h"

#include "platform/win/registry.h"
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/install_path.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace exchangetest {
namespace {

using InstallFolderTest = ExchangeTest;

TEST_F(InstallFolderTest, EndsInABackslash) {
  for (const auto &[stored, answered] : {std::pair{"E:\\Apps\\Tables", "E:\\Apps\\Tables\\"},
                                         {"E:\\Apps\\Tables\\", "E:\\Apps\\Tables\\"},
                                         {"", ""}}) {
    SCOPED_TRACE(stored);
    testsupport::registerInstallPath(stored);
    EXPECT_EQ(GetInstallFolder(), answered);
  }
}

TEST_F(InstallFolderTest, EmptyWhenNotRegistered) {
  EXPECT_EQ(GetInstallFolder(), "");
  win::HKEY key;
  win::RegCreateKeyExA(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Quandrel\\QuandrelV8\\Gridmarq",
                       win::KEY_ALL_ACCESS, key);
  win::RegCloseKey(key);
  EXPECT_EQ(GetInstallFolder(), "");
}

TEST_F(InstallFolderTest, AValueWithoutTerminatorIsReadWithinItsSize) {
  win::HKEY key;
  win::RegCreateKeyExA(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Quandrel\\QuandrelV8\\Gridmarq",
                       win::KEY_ALL_ACCESS, key);
  const std::string data = "E:\\Apps";
  win::RegSetValueExA(key, "Path", win::REG_SZ,
                      std::span(reinterpret_cast<const win::BYTE *>(data.data()), data.size()));
  win::RegCloseKey(key);
  EXPECT_EQ(GetInstallFolder(), "E:\\Apps\\");
}

} // namespace
} // namespace exchangetest
