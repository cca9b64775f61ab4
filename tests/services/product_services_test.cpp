/*
 * Checks what the product asks the shell to open and which settings it reads, on a temporary
 * platform root with its own registry. Tests of shell actions write the install path or files
 * first, call the product, then read the observable log; the other tests compare returned values
 * directly. The log accumulates over calls, so a test that expects one entry from a later call
 * clears it first.
 */
#include "src/services/product_services.h"
#include "src/services/product_settings.h"

#include "platform/office/excel_registration.h"
#include "platform/win/observable_log.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "src/model/registry_store.h"
#include "src/model/uti_func.h"
#include "tests/support/install_path.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

extern "C" int Product_Support();

namespace {

class ProductServicesTest : public ::testing::Test {
protected:
  // Answers the texts logged for shellExecute since the log was last cleared; the fixture's root
  // clears it on construction, so a test starts with none.
  static std::vector<std::string> opened() {
    return win::ObservableLog::instance().textsOf("shellExecute");
  }

  // As a fixture member it is built anew for each test, so registry values and drives set by one
  // test do not reach the next.
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(ProductServicesTest, TheHelpFileHasOneBackslashBeforeItsName) {
  root_.mapDrive('E');
  root_.writeFile("E:\\Apps\\Gridmarq.chm", "help");
  // The registered folder may or may not end in a backslash; both forms must give the same path,
  // with the separator neither missing nor doubled.
  for (const char *folder : {"E:\\Apps", "E:\\Apps\\"}) {
    // Without this the second pass would find two entries and the comparison with a one-element
    // vector would fail.
    win::ObservableLog::instance().clear();
    testsupport::registerInstallPath(folder);
    OpenHelpFile();
    EXPECT_EQ(opened(), std::vector<std::string>{"open E:\\Apps\\Gridmarq.chm (show 1)"}) << folder;
  }
}

TEST_F(ProductServicesTest, NoInstallFolderOpensNothing) {
  // The first call runs with no path registered and the second with an empty one; neither may
  // reach the shell.
  OpenHelpFile();
  testsupport::registerInstallPath("");
  OpenHelpFile();
  EXPECT_TRUE(opened().empty());
}

TEST_F(ProductServicesTest, TheSupportMailEscapesOnlyItsLineEnds) {
  // Spaces stay as they are while line ends become %0a%0d. The empty Excel version leaves two
  // spaces before its line end, one from the label and one from the separator.
  EXPECT_EQ(SupportMailText("help@maker.example", "Windows XP", "MicroStation 850", ""),
            "mailto:help@maker.example?body= Please provide the following info to help us "
            "troubleshooting. Thanks. %0a%0d Operation System: Windows XP %0a%0d CAD Platform "
            "Version: MicroStation 850 %0a%0d Excel Version:  %0a%0d Product Name: Gridmarq "
            "%0a%0d Product Version: 3.6.9.0 %0a%0d Problem Description: (Step by Step) %0a%0d "
            "Screenshot(s): (Optional) %0a%0d Please attach sample files (.dwg and/or .xls) to "
            "help us troubleshooting if applicable. %0a%0d We will working on your problem and "
            "give you answers ASAP.");
}

TEST_F(ProductServicesTest, SettingsComeFromTheProductKeyOrTheirDefaults) {
  ProductSettings defaults = ProductSettings::Read();
  EXPECT_EQ(defaults.supportAddress, "support@gridmarq.example");
  EXPECT_EQ(defaults.updateServer, "updates.gridmarq.example");
  EXPECT_EQ(defaults.updateServerPort, 0);
  EXPECT_NE(defaults.downloadPage.find(".example"), std::string::npos);

  CRegistry::WriteProfileString("Gridmarq", "UpdateServer", "127.0.0.1");
  CRegistry::WriteProfileInt("Gridmarq", "UpdateServerPort", 8080);
  CRegistry::WriteProfileString("Gridmarq", "SupportAddress", "desk@maker.example");
  const ProductSettings set = ProductSettings::Read();
  EXPECT_EQ(set.updateServer, "127.0.0.1");
  EXPECT_EQ(set.updateServerPort, 8080);
  EXPECT_EQ(set.supportAddress, "desk@maker.example");

  // -1 and 65536 lie just outside the port range of 0 to 65535 and must read as 0, the same as the
  // default.
  for (int port : {-1, 65536, 0}) {
    CRegistry::WriteProfileInt("Gridmarq", "UpdateServerPort", port);
    EXPECT_EQ(ProductSettings::Read().updateServerPort, 0) << port;
  }
}

TEST_F(ProductServicesTest, TheSupportMailCarriesTheVersionsWithOrWithoutExcel) {
  const std::string os = "Operation System: " + CUtiFunc::GetOSVersionString() + " %0a%0d";
  EXPECT_EQ(Product_Support(), 1);
  // An assertion that ends the test, because the lines below index the first entry.
  ASSERT_EQ(opened().size(), 1u);
  // Excel is not installed on the root yet, so the version is empty and only the two spaces
  // remain.
  EXPECT_NE(opened()[0].find(" Excel Version:  %0a%0d"), std::string::npos) << opened()[0];
  EXPECT_NE(opened()[0].find(os), std::string::npos) << opened()[0];
  // A backward search from position 0 can match only at the start, so 0 means that the text begins
  // with this prefix.
  EXPECT_EQ(opened()[0].rfind("open mailto:support@gridmarq.example?body= ", 0), 0u);

  ASSERT_TRUE(office::installExcel("11.0"));
  win::ObservableLog::instance().clear();
  EXPECT_EQ(Product_Support(), 1);
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_NE(opened()[0].find(" Excel Version: 11.0 %0a%0d"), std::string::npos) << opened()[0];
  EXPECT_NE(
      opened()[0].find(" CAD Platform Version: " + CUtiFunc::GetCadPlatformString() + " %0a%0d"),
      std::string::npos);
}

} // namespace
