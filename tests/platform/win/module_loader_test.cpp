#include "platform/win/module_loader.h"

#include "platform/office/companion/companion_install.h"
#include "platform/win/com_class_table.h"
#include "platform/win/platform_root.h"
#include "platform/win/registry.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kCompanionClass[] = "{385761CF-171B-4284-86E7-42824E4947CD}";

class ModuleLoaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto installed = office::installCompanionAddin();
    ASSERT_TRUE(installed);
    const auto windowsPath = win::toWindowsPath(*installed);
    ASSERT_TRUE(windowsPath);
    companionPath = *windowsPath;
  }

  std::string readClassesRootDefault(const std::string &keyPath) {
    win::HKEY key;
    if (win::RegOpenKeyExA(win::HKEY_CLASSES_ROOT, keyPath, win::KEY_QUERY_VALUE, key) !=
        win::ERROR_SUCCESS)
      return "<missing>";
    std::vector<win::BYTE> data(1024);
    win::DWORD size = static_cast<win::DWORD>(data.size());
    win::RegQueryValueExA(key, "", nullptr, data, &size);
    win::RegCloseKey(key);
    return std::string(reinterpret_cast<const char *>(data.data()));
  }

  testsupport::ScopedPlatformRoot root;
  std::string companionPath;
};

TEST_F(ModuleLoaderTest, CompanionRegistersItsClassInThisMachinesRegistry) {
  EXPECT_NE(companionPath.find("\\Microsoft\\AddIns\\GridmarqXlV8.dll"), std::string::npos);
  win::HMODULE module = win::LoadLibraryA(companionPath);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_SUCCESS));
  const auto registerServer =
      reinterpret_cast<win::HRESULT (*)()>(win::GetProcAddress(module, "DllRegisterServer"));
  ASSERT_NE(registerServer, nullptr);

  const auto clsid = win::CLSIDFromString(kCompanionClass);
  ASSERT_TRUE(clsid);
  EXPECT_FALSE(win::IsClassRegistered(*clsid));
  EXPECT_EQ(registerServer(), win::S_OK);
  EXPECT_TRUE(win::FreeLibrary(module));

  EXPECT_TRUE(win::IsClassRegistered(*clsid));
  win::CLSID fromProgId;
  EXPECT_EQ(win::CLSIDFromProgID("Gridmarq.GridmarqXlV8", fromProgId), win::S_OK);
  EXPECT_EQ(fromProgId, *clsid);
  EXPECT_EQ(readClassesRootDefault(std::string("CLSID\\") + kCompanionClass + "\\InprocServer32"),
            companionPath);
}

TEST_F(ModuleLoaderTest, MissingEntryPointIsReported) {
  win::HMODULE module = win::LoadLibraryA(companionPath);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(win::GetProcAddress(module, "DllUnregisterServer"), nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_PROC_NOT_FOUND));
  win::FreeLibrary(module);
}

TEST_F(ModuleLoaderTest, LoadsAreCountedPerModule) {
  win::HMODULE first = win::LoadLibraryA(companionPath);
  win::HMODULE second = win::LoadLibraryA(companionPath);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(win::FreeLibrary(first));
  EXPECT_NE(win::GetProcAddress(second, "DllRegisterServer"), nullptr);
  EXPECT_TRUE(win::FreeLibrary(second));
  EXPECT_FALSE(win::FreeLibrary(second));
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_INVALID_HANDLE));
  EXPECT_EQ(win::GetProcAddress(second, "DllRegisterServer"), nullptr);
}

TEST_F(ModuleLoaderTest, FilesThatAreNoModuleAreRefused) {
  root.mapDrive('D');
  root.writeFile("D:\\AddIns\\broken.dll", "not a shared object");
  struct Case {
    const char *path;
    win::LONG error;
  } const cases[] = {
      {"D:\\AddIns\\missing.dll", win::ERROR_MOD_NOT_FOUND},
      {"Q:\\unmapped\\GridmarqXlV8.dll", win::ERROR_MOD_NOT_FOUND},
      {"D:\\AddIns", win::ERROR_MOD_NOT_FOUND},
      {"D:\\AddIns\\broken.dll", win::ERROR_BAD_EXE_FORMAT},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(win::LoadLibraryA(c.path), nullptr) << c.path;
    EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(c.error)) << c.path;
  }
}

} // namespace
