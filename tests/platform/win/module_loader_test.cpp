#include "platform/win/module_loader.h"

#include "platform/win/com_class_table.h"
#include "platform/win/platform_root.h"
#include "platform/win/registry.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kFixtureClass[] = "{6F1D3C52-8B0E-4A47-9E21-3B5C7D9A0F14}";

class ModuleLoaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto windowsPath = win::toWindowsPath(LOADER_FIXTURE_MODULE);
    ASSERT_TRUE(windowsPath);
    fixturePath = *windowsPath;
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
  std::string fixturePath;
};

TEST_F(ModuleLoaderTest, AModuleRegistersItsClassInThisMachinesRegistry) {
  win::HMODULE module = win::LoadLibraryA(fixturePath);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_SUCCESS));
  const auto registerServer =
      reinterpret_cast<win::HRESULT (*)()>(win::GetProcAddress(module, "DllRegisterServer"));
  ASSERT_NE(registerServer, nullptr);

  const auto clsid = win::CLSIDFromString(kFixtureClass);
  ASSERT_TRUE(clsid);
  EXPECT_FALSE(win::IsClassRegistered(*clsid));
  EXPECT_EQ(registerServer(), win::S_OK);
  EXPECT_TRUE(win::FreeLibrary(module));

  EXPECT_TRUE(win::IsClassRegistered(*clsid));
  win::CLSID fromProgId;
  EXPECT_EQ(win::CLSIDFromProgID("Gridmarq.LoaderFixture", fromProgId), win::S_OK);
  EXPECT_EQ(fromProgId, *clsid);
  EXPECT_EQ(readClassesRootDefault(std::string("CLSID\\") + kFixtureClass + "\\InprocServer32"),
            "Z:\\LoaderFixture.dll");
}

TEST_F(ModuleLoaderTest, MissingEntryPointIsReported) {
  win::HMODULE module = win::LoadLibraryA(fixturePath);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(win::GetProcAddress(module, "DllUnregisterServer"), nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_PROC_NOT_FOUND));
  win::FreeLibrary(module);
}

TEST_F(ModuleLoaderTest, LoadsAreCountedPerModule) {
  win::HMODULE first = win::LoadLibraryA(fixturePath);
  win::HMODULE second = win::LoadLibraryA(fixturePath);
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
      {"Q:\\unmapped\\LoaderFixture.dll", win::ERROR_MOD_NOT_FOUND},
      {"D:\\AddIns", win::ERROR_MOD_NOT_FOUND},
      {"D:\\AddIns\\broken.dll", win::ERROR_BAD_EXE_FORMAT},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(win::LoadLibraryA(c.path), nullptr) << c.path;
    EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(c.error)) << c.path;
  }
}

} // namespace
