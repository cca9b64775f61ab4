#include "src/drawing/workbook_path.h"

#include "platform/ustation/session.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

namespace {

class WorkbookPathTest : public ::testing::Test {
protected:
  WorkbookPathTest() {
    for (char drive : {'D', 'E', 'F'})
      root_.mapDrive(drive);
  }

  void openDesign(const std::string &windowsPath) {
    ustation::Session::instance().controlBlock().dgnfilenm = windowsPath;
  }
  void setRfDir(const std::string &value) {
    ustation::Session::instance().setConfigVariable("MS_RFDIR", value);
  }

  testsupport::ScopedPlatformRoot root_;
};

TEST_F(WorkbookPathTest, DesignFolderKeepsItsTrailingBackslash) {
  openDesign("D:\\p\\q\\t.dgn");
  EXPECT_EQ(GetDgnFolder(), "D:\\p\\q\\");
  openDesign("D:\\t.dgn");
  EXPECT_EQ(GetDgnFolder(), "D:\\");
}

TEST_F(WorkbookPathTest, StoredPathsThatNeedNoSearch) {
  openDesign("E:\\p\\q\\t.dgn");
  struct Case {
    const char *stored;
    const char *resolved;
  };
  for (const Case c : {
           Case{"F:\\x\\book.xls", "F:\\x\\book.xls"}, // a drive: as stored, existing or not
           Case{"\\\\srv\\share\\book.xls", "\\\\srv\\share\\book.xls"},
           Case{"data\\book.xls", "data\\book.xls"}, Case{"\\data\\book.xls", "E:\\data\\book.xls"},
           Case{"..\\data\\book.xls", "E:\\p\\data\\book.xls"},
           Case{".\\book.xls", "E:\\p\\q\\book.xls"}, Case{"book.xls", "book.xls"}, // found nowhere
       }) {
    EXPECT_EQ(ResolveWorkbookPath(c.stored), c.resolved) << c.stored;
  }
}

TEST_F(WorkbookPathTest, DotStepsResolveFromTheDesignFolder) {
  openDesign("D:\\p\\q\\t.dgn");
  EXPECT_EQ(ResolveWorkbookPath("..\\data\\book.xls"), "D:\\p\\data\\book.xls");
}

TEST_F(WorkbookPathTest, BareNamePrefersTheDesignFolder) {
  openDesign("D:\\p\\q\\t.dgn");
  root_.writeFile("D:\\p\\q\\book.xls", "design folder");
  root_.writeFile("D:\\b\\book.xls", "reference folder");
  setRfDir("D:\\b");
  EXPECT_EQ(ResolveWorkbookPath("book.xls"), "D:\\p\\q\\book.xls");
}

TEST_F(WorkbookPathTest, BareNameIsSearchedInTheReferenceFoldersInOrder) {
  openDesign("D:\\p\\q\\t.dgn");
  root_.writeFile("D:\\b\\book.xls", "only here");
  setRfDir("D:\\a;;D:\\b");
  EXPECT_EQ(ResolveWorkbookPath("book.xls"), "D:\\b\\book.xls");

  root_.writeFile("D:\\a\\book.xls", "first folder");
  EXPECT_EQ(ResolveWorkbookPath("book.xls"), "D:\\a\\book.xls");
}

TEST_F(WorkbookPathTest, ReferenceFoldersMayEndInABackslashOrReferToVariables) {
  openDesign("D:\\p\\q\\t.dgn");
  root_.writeFile("E:\\ref\\book.xls", "x");
  ustation::Session::instance().setConfigVariable("REFS", "E:\\ref\\");
  setRfDir("D:\\missing;$(REFS)");
  EXPECT_EQ(ResolveWorkbookPath("book.xls"), "E:\\ref\\book.xls");
}

TEST_F(WorkbookPathTest, ABareNameTooLongForAReferenceFolderIsNotCutToAnotherFile) {
  openDesign("D:\\p\\q\\t.dgn");
  const std::string longFolder = "D:\\" + std::string(250, 'f'); // 253 characters
  setRfDir(longFolder);
  // What a 260-character buffer would keep of the folder, a backslash and the name.
  root_.writeFile(longFolder + "\\nnnnn", "another file");
  const std::string name = std::string(20, 'n') + ".xls";
  EXPECT_EQ(ResolveWorkbookPath(name), name);
}

} // namespace
