/*
 * Checks the folder browser by queuing answers in the driver and converting the item list it
 * returns into a path. The helper browse() goes through the whole sequence of browse, convert and
 * free, and answers nothing when no path results. Driver failures and log entries show at which
 * stage a folder was lost.
 */
#include "platform/classlib/folder_browser.h"

#include "platform/classlib/dialog_driver.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using namespace classlib;
using testing::ElementsAre;

class FolderBrowserTest : public testing::Test {
protected:
  // Creates D:\Data on the mapped drive, since the browser accepts only folders that exist.
  FolderBrowserTest() { std::filesystem::create_directories(root.mapDrive('D') / "Data"); }

  // The folder the browser answers, or nothing.
  static std::optional<std::string> browse() {
    BROWSEINFOA info;
    info.lpszTitle = "Pick a Directory";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
    const LPITEMIDLIST itemList = SHBrowseForFolderA(info);
    // A preset value, so that the check below can show that a failed conversion does not write to
    // it.
    std::string path = "unchanged";
    const bool found = SHGetPathFromIDListA(itemList, path);
    // Freed before the result is examined, so both ways out release the list.
    CoTaskMemFree(itemList);
    if (!found) {
      EXPECT_EQ(path, "unchanged");
      return std::nullopt;
    }
    return path;
  }

  static std::vector<std::string> logged(const char *kind) {
    return win::ObservableLog::instance().textsOf(kind);
  }

  testsupport::ScopedPlatformRoot root;
  DialogDriver &driver = DialogDriver::instance();
};

TEST_F(FolderBrowserTest, AnswersTheChosenFolder) {
  driver.answerFolder("D:\\Data");
  EXPECT_EQ(browse(), "D:\\Data");
  EXPECT_THAT(logged("folderBrowser"), ElementsAre("Pick a Directory"));
  EXPECT_THAT(logged("folderBrowserAnswer"), ElementsAre("D:\\Data"));
}

TEST_F(FolderBrowserTest, CancelUnansweredOrNoFolderChoosesNothing) {
  driver.cancelFolder();
  EXPECT_EQ(browse(), std::nullopt);
  EXPECT_EQ(browse(), std::nullopt); // nothing queued
  // The path exists but is a file, which is refused just like a missing folder.
  root.writeFile("D:\\Data\\book.xlsx", "x");
  driver.answerFolder("D:\\Data\\book.xlsx");
  driver.answerFolder("D:\\Missing");
  EXPECT_EQ(browse(), std::nullopt);
  EXPECT_EQ(browse(), std::nullopt);
  EXPECT_THAT(driver.takeFailures(),
              ElementsAre("folder browser: no folder \"D:\\Data\\book.xlsx\"",
                          "folder browser: no folder \"D:\\Missing\""));
  // Four runs, four cancels: one asked for, one with an empty queue and two after refused answers.
  EXPECT_THAT(logged("folderBrowserAnswer"), ElementsAre("Cancel", "Cancel", "Cancel", "Cancel"));
}

TEST_F(FolderBrowserTest, AnAnswerForAnotherKindOfRunFails) {
  driver.answerFile("D:\\Data\\book.xlsx");
  EXPECT_EQ(browse(), std::nullopt);
  EXPECT_THAT(driver.takeFailures(),
              ElementsAre("a folder browser opened where the answer is for a file dialog"));
}

TEST_F(FolderBrowserTest, APathPastMaxPathIsNotGiven) {
  // The path has 3 + 250 + 1 + 10 = 264 characters, over the MAX_PATH of 260, though each folder
  // name is short enough to create.
  const std::string deep = "D:\\" + std::string(250, 'd') + "\\" + std::string(10, 'e');
  std::filesystem::create_directories(root.hostPath(deep));
  driver.answerFolder(deep);
  EXPECT_EQ(browse(), std::nullopt);
  // The browser did accept the folder, so it is the conversion to a path that gives nothing.
  EXPECT_THAT(logged("folderBrowserAnswer"), ElementsAre(deep));
}

} // namespace
