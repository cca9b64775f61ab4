#include "src/exchange/addin_registration.h"

#include "platform/win/com_class_table.h"
#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"
#include "platform/win/registry.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "src/model/registry_store.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace exchangetest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RegistrationTest : public ExchangeTest {
protected:
  fs::path installedCompanion() const {
    return win::PlatformRoot::instance().commonAppDataFolder() / "Microsoft" / "AddIns" /
           "GridmarqXlV8.dll";
  }
  void replaceCompanionWith(const fs::path &module) const {
    fs::copy_file(module, installedCompanion(), fs::copy_options::overwrite_existing);
  }

  static bool classRegistered() {
    return win::IsClassRegistered(*win::CLSIDFromString(kCompanionClassId));
  }

  static std::vector<std::string> addinEntry() {
    CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Microsoft\\Office\\Excel\\Addins");
    constexpr const char *kSection = "Gridmarq.GridmarqXlV8";
    return {CRegistry::GetProfileString(kSection, "FriendlyName", "-"),
            CRegistry::GetProfileString(kSection, "Description", "-"),
            std::to_string(CRegistry::GetProfileInt(kSection, "LoadBehavior", -1)),
            std::to_string(CRegistry::GetProfileInt(kSection, "CommandLineSafe", -1))};
  }

  static std::vector<std::string> shown(const char *kind) {
    return win::ObservableLog::instance().textsOf(kind);
  }
};

TEST_F(RegistrationTest, CompanionPathIsInTheCommonAddinsFolder) {
  std::string folder;
  ASSERT_EQ(GetCommonAddinsFolder(folder), 1);
  EXPECT_TRUE(folder.ends_with("\\Microsoft\\AddIns\\"));
  EXPECT_EQ(GetAddinDllPath(), folder + "GridmarqXlV8.dll");
  EXPECT_EQ(win::toHostPath(GetAddinDllPath()), installedCompanion());
}

TEST_F(RegistrationTest, AMissingClassIsRegisteredThroughTheCompanion) {
  ASSERT_FALSE(classRegistered());
  EXPECT_EQ(RegisterExcelAddin(), 1);
  EXPECT_TRUE(classRegistered());
  EXPECT_THAT(addinEntry(), ElementsAre("GridmarqXlV8", "GridmarqXlV8", "3", "1"));
  EXPECT_THAT(shown("messageBox"), IsEmpty());
}

TEST_F(RegistrationTest, APresentClassLoadsNoLibraryAndStillWritesTheEntry) {
  ASSERT_EQ(RegisterExcelAddin(), 1);
  fs::remove(installedCompanion()); // a load would fail now
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Microsoft\\Office\\Excel\\Addins");
  CRegistry::DeleteSection("Gridmarq.GridmarqXlV8");

  EXPECT_EQ(RegisterExcelAddin(), 1);
  EXPECT_THAT(addinEntry(), ElementsAre("GridmarqXlV8", "GridmarqXlV8", "3", "1"));
  EXPECT_THAT(shown("messageBox"), IsEmpty());
}

TEST_F(RegistrationTest, AMissingLibraryFailsWithoutAMessage) {
  fs::remove(installedCompanion());
  EXPECT_EQ(RegisterExcelAddin(), 0);
  EXPECT_THAT(win::ObservableLog::instance().entries(), IsEmpty());
  EXPECT_THAT(addinEntry(), ElementsAre("-", "-", "-1", "-1"));
}

TEST_F(RegistrationTest, ALibraryThatCannotBeLoadedIsReported) {
  std::ofstream(installedCompanion(), std::ios::trunc) << "not a module";
  EXPECT_EQ(RegisterExcelAddin(), 0);
  EXPECT_THAT(shown("messageBox"), ElementsAre("Failed to Load " + GetAddinDllPath() + ": 193."));
}

TEST_F(RegistrationTest, FailedRegistrationsAreReported) {
  for (const char *module : {FAILING_REGISTER_MODULE, NO_REGISTER_MODULE}) {
    SCOPED_TRACE(module);
    win::ObservableLog::instance().clear();
    replaceCompanionWith(module);
    EXPECT_EQ(RegisterExcelAddin(), 0);
    EXPECT_THAT(shown("messageBox"), ElementsAre("Failed to register the Gridmarq."));
    EXPECT_FALSE(classRegistered());
  }
}

TEST_F(RegistrationTest, AClassStillMissingAfterRegistrationShowsTheAdvisory) {
  replaceCompanionWith(SILENT_REGISTER_MODULE);
  EXPECT_EQ(RegisterExcelAddin(), 0);
  EXPECT_THAT(shown("advisoryCaption"), ElementsAre("Quandrel Gridmarq"));
  EXPECT_THAT(shown("advisory"), ElementsAre(kExcelStartFailureText));
  EXPECT_THAT(std::string(kExcelStartFailureText),
              ::testing::StartsWith("Gridmarq failed to start Excel.\n\nThis may be due"));
}

TEST_F(RegistrationTest, AFailedRegistrationFailsTheSetUp) {
  fs::remove(installedCompanion());
  FuncState = kFuncCreate;
  CurrentSetup = &CurrentTable.options;
  EXPECT_EQ(InitEnvironment(&CurrentTable), 0);
  EXPECT_EQ(SignalWindow, nullptr);
  EXPECT_EQ(LevelColorMapping, nullptr);
  EXPECT_EQ(idleFlag, 0); // until the caller's reset
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  EXPECT_EQ(CRegistry::GetProfileInt("Gridmarq", "FuncState", -1), 0);
}

TEST_F(RegistrationTest, EverySetUpWritesTheAddinEntry) {
  setUpCreateRun();
  ResetEnvironment();
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Microsoft\\Office\\Excel\\Addins");
  CRegistry::DeleteSection("Gridmarq.GridmarqXlV8");
  setUpCreateRun();
  EXPECT_THAT(addinEntry(), ElementsAre("GridmarqXlV8", "GridmarqXlV8", "3", "1"));
}

} // namespace
} // namespace exchangetest
