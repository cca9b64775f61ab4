/*
 * Checks the translation between Windows paths and host paths in both directions, and the machine
 * root folder it rests on. A path goes in as text and comes out as the translated path, or as no
 * result when it is refused. The fixture holds a ScopedPlatformRoot, so drive mappings and logged
 * errors belong to a single test. Tests that write the drives file call restart() before they
 * translate, so that the new content takes effect.
 */
#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using win::PlatformRoot;

class PlatformRootTest : public ::testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(PlatformRootTest, DriveZIsTheHostRootByDefault) {
  EXPECT_EQ(win::toHostPath("Z:\\home\\me\\book.xlsx"), fs::path("/home/me/book.xlsx"));
  EXPECT_EQ(win::toHostPath("z:/home/me/"), fs::path("/home/me"));
  EXPECT_EQ(win::toHostPath("\\etc\\hosts"), fs::path("/etc/hosts")) << "rooted paths are on Z:";
  EXPECT_FALSE(win::toHostPath("D:\\data")) << "D: is not mapped";
  EXPECT_EQ(win::toWindowsPath("/home/me/book.xlsx"), "Z:\\home\\me\\book.xlsx");
  EXPECT_EQ(win::toWindowsPath("/"), "Z:\\");
}

TEST_F(PlatformRootTest, MappedDrivesAndUncShares) {
  // The letter is mapped as 'd', looked up as D: and d:, and unmapped as 'D', so drive letters
  // have to match without regard to case.
  const fs::path d = root_.mapDrive('d');
  EXPECT_EQ(win::toHostPath("D:\\p\\q\\t.dgn"), d / "p" / "q" / "t.dgn");
  EXPECT_EQ(win::toHostPath("d:"), d);
  EXPECT_EQ(win::toWindowsPath(d / "p" / "t.dgn"), "D:\\p\\t.dgn")
      << "the longest drive folder wins over Z:";
  const fs::path unc = PlatformRoot::instance().uncFolder();
  EXPECT_EQ(win::toHostPath("\\\\srv\\share\\book.xls"), unc / "srv" / "share" / "book.xls");
  EXPECT_EQ(win::toWindowsPath(unc / "srv" / "share" / "book.xls"), "\\\\srv\\share\\book.xls");
  EXPECT_FALSE(win::toHostPath("\\\\srv")) << "a share is needed";
  PlatformRoot::instance().unmapDrive('D');
  EXPECT_FALSE(win::toHostPath("D:\\p"));
}

TEST_F(PlatformRootTest, DotStepsStayInsideTheDriveOrShare) {
  const fs::path d = root_.mapDrive('D');
  EXPECT_EQ(win::toHostPath("D:\\p\\q\\..\\.\\data\\book.xls"), d / "p" / "data" / "book.xls");
  // A .. at the drive root is dropped, not followed: both leading steps vanish and the rest lands
  // in the D: folder instead of the host's /etc.
  EXPECT_EQ(win::toHostPath("D:\\..\\..\\etc\\passwd"), d / "etc" / "passwd");
  const fs::path unc = PlatformRoot::instance().uncFolder();
  // Server and share together are the root of a UNC path, so the two .. steps stop at srv\share
  // and x ends up inside it.
  EXPECT_EQ(win::toHostPath("\\\\srv\\share\\..\\..\\x"), unc / "srv" / "share" / "x");
  for (const char *dotRoot :
       {"\\\\srv\\..\\x", "\\\\..\\share\\x", "\\\\.\\share\\x", "\\\\srv\\.\\x"})
    EXPECT_FALSE(win::toHostPath(dotRoot)) << dotRoot << ": a dot step is no server or share";
}

TEST_F(PlatformRootTest, RefusesWhatWindowsRefuses) {
  for (const char *path : {"", "D:\\a:b", "Z:\\a?b", "Z:\\a*", "Z:\\a|b", "Z:\\a\"b", "Z:\\a<b>",
                           "\\\\?\\Z:\\x", "Z:\\a\nb"})
    EXPECT_FALSE(win::toHostPath(path)) << path;
  // A host file name may contain a backslash, but in a Windows path it would read as a separator,
  // so such a name has no Windows form.
  EXPECT_FALSE(win::toWindowsPath("/tmp/back\\slash"));
}

TEST_F(PlatformRootTest, RelativePathsStartAtTheCurrentFolder) {
  EXPECT_EQ(win::toHostPath("data\\book.xls"), fs::current_path() / "data" / "book.xls");
}

TEST_F(PlatformRootTest, TheDrivesFileMapsMoreDrives) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before restart() runs. E: is relative to the root folder; f: is absolute, in lower case and
  // followed by a tab.
  std::ofstream(PlatformRoot::instance().drivesFile())
      << "# test drives\nE: drives/e\nf:\t/srv/f\n";
  root_.restart();
  EXPECT_EQ(win::toHostPath("E:\\x"), root_.folder() / "drives" / "e" / "x");
  EXPECT_EQ(win::toHostPath("F:\\x"), fs::path("/srv/f/x"));
  // The drives file adds to the default mapping, so Z: still works without being listed.
  EXPECT_EQ(win::toHostPath("Z:\\x"), fs::path("/x"));
}

TEST_F(PlatformRootTest, ADamagedDrivesFileIsRefusedWithItsName) {
  std::ofstream(PlatformRoot::instance().drivesFile()) << "E: /srv/e\nnonsense\n";
  root_.restart();
  EXPECT_FALSE(win::toHostPath("E:\\x"));
  const auto errors = win::ObservableLog::instance().textsOf("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(PlatformRoot::instance().drivesFile().string()), std::string::npos);
  EXPECT_NE(errors[0].find("line 2"), std::string::npos);
}

TEST(ScopedPlatformRoot, PointsTheEnvironmentAtAFreshFolderAndCleansUp) {
  // Declared outside the block so that the path can still be checked after the root is destroyed.
  fs::path folder;
  {
    testsupport::ScopedPlatformRoot root;
    folder = root.folder();
    EXPECT_EQ(PlatformRoot::instance().folder(), folder);
    EXPECT_EQ(fs::path(std::getenv("GRIDMARQ_ROOT")), folder);
    root.mapDrive('D');
    root.writeFile("D:\\a\\b.txt", "x");
    EXPECT_TRUE(fs::exists(folder / "drives" / "D" / "a" / "b.txt"));
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_NE(PlatformRoot::instance().folder(), folder);
}

} // namespace

TEST_F(PlatformRootTest, PerMachineStateStartsAfreshOnANewRootOnly) {
  static win::PerMachine<std::vector<int>> plain;
  // The callback gets the old value and edits it in place: {1} becomes {-1}, which tells this
  // reset apart from the default one, which leaves an empty vector.
  static win::PerMachine<std::vector<int>> ownReset(
      [](std::vector<int> &old) { old.assign(1, -1); });
  plain.get().push_back(1);
  ownReset.get().push_back(1);
  plain.get().push_back(2);
  EXPECT_EQ(plain.get(), (std::vector<int>{1, 2})) << "no switch, same state";
  root_.restart();
  EXPECT_TRUE(plain.get().empty()) << "the default reset makes a new value";
  EXPECT_EQ(ownReset.get(), (std::vector<int>{-1})) << "a reset of its own";
}
