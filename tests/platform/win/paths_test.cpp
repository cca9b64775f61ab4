#include "platform/win/paths.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace win;

struct Split {
  const char *path, *drive, *dir, *fname, *ext;
};

class SplitPathTest : public ::testing::TestWithParam<Split> {};

TEST_P(SplitPathTest, CutsDriveFolderNameAndExtension) {
  const auto &c = GetParam();
  const auto parts = _splitpath(c.path);
  EXPECT_EQ(parts.drive, c.drive);
  EXPECT_EQ(parts.dir, c.dir);
  EXPECT_EQ(parts.fname, c.fname);
  EXPECT_EQ(parts.ext, c.ext);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathTest,
    ::testing::Values(Split{"F:\\x\\book.xls", "F:", "\\x\\", "book", ".xls"},
                      Split{"book.xls", "", "", "book", ".xls"},
                      Split{"..\\data\\book.xls", "", "..\\data\\", "book", ".xls"},
                      Split{"\\data\\book.xls", "", "\\data\\", "book", ".xls"},
                      Split{"\\\\srv\\share\\book.xls", "", "\\\\srv\\share\\", "book", ".xls"},
                      Split{"data\\book.xls", "", "data\\", "book", ".xls"},
                      Split{"D:/p/q/t.dgn", "D:", "/p/q/", "t", ".dgn"},
                      Split{"C:\\a.b\\name", "C:", "\\a.b\\", "name", ""},
                      Split{"C:\\x\\archive.tar.gz", "C:", "\\x\\", "archive.tar", ".gz"},
                      Split{"C:\\x\\", "C:", "\\x\\", "", ""}, Split{"", "", "", "", ""}));

TEST(Paths, MakePathJoinsThePartsWithinMaxPath) {
  EXPECT_EQ(_makepath("", "", "book", ".xls"), "book.xls");
  EXPECT_EQ(_makepath("D", "\\p", "t", "dgn"), "D:\\p\\t.dgn");
  EXPECT_EQ(_makepath("D:", "\\p\\", "t", ".dgn"), "D:\\p\\t.dgn");
  EXPECT_EQ(_makepath("", "", std::string(255, 'n'), ".xls"), std::string(255, 'n') + ".xls");
  EXPECT_EQ(_makepath("", "", std::string(255, 'n'), ".xlsx"), std::nullopt);
}

struct Edit {
  const char *before;
  const char *after;
  bool changed;
};

class RemoveFileSpecTest : public ::testing::TestWithParam<Edit> {};

TEST_P(RemoveFileSpecTest, RemovesTheLastName) {
  std::string path = GetParam().before;
  EXPECT_EQ(PathRemoveFileSpecA(path), GetParam().changed);
  EXPECT_EQ(path, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Paths, RemoveFileSpecTest,
                         ::testing::Values(Edit{"D:\\p\\q\\t.dgn", "D:\\p\\q", true},
                                           Edit{"D:\\p\\q\\", "D:\\p\\q", true},
                                           Edit{"D:\\p", "D:\\", true}, Edit{"D:\\", "D:\\", false},
                                           Edit{"\\\\srv\\share\\book.xls", "\\\\srv\\share", true},
                                           Edit{"\\\\srv\\share\\", "\\\\srv\\share", true},
                                           Edit{"\\\\srv\\share", "\\\\srv", true},
                                           Edit{"book.xls", "", true}, Edit{"", "", false}));

TEST(Paths, TheFolderOfADesignFileWithItsBackslash) {
  std::string path = "D:\\p\\q\\t.dgn";
  ASSERT_TRUE(PathRemoveFileSpecA(path));
  ASSERT_TRUE(PathAddBackslashA(path));
  EXPECT_EQ(path, "D:\\p\\q\\");
  EXPECT_TRUE(PathAddBackslashA(path));
  EXPECT_EQ(path, "D:\\p\\q\\") << "no second backslash";

  std::string full(258, 'x');
  EXPECT_TRUE(PathAddBackslashA(full));
  EXPECT_EQ(full.size(), 259u);
  std::string tooLong(259, 'x');
  EXPECT_FALSE(PathAddBackslashA(tooLong));
  EXPECT_EQ(tooLong.size(), 259u);
}

TEST(Paths, AppendJoinsWithOneBackslash) {
  std::string path = "D:\\p\\q\\";
  ASSERT_TRUE(PathAppendA(path, "book.xls"));
  EXPECT_EQ(path, "D:\\p\\q\\book.xls");
  path = "D:\\p\\q";
  ASSERT_TRUE(PathAppendA(path, "\\book.xls"));
  EXPECT_EQ(path, "D:\\p\\q\\book.xls");
  path = "D:\\p";
  ASSERT_TRUE(PathAppendA(path, "..\\r\\book.xls"));
  EXPECT_EQ(path, "D:\\r\\book.xls");
  path = "D:\\p";
  EXPECT_FALSE(PathAppendA(path, std::string(300, 'n')));
  EXPECT_EQ(path, "D:\\p");
}

struct Canonical {
  const char *path;
  const char *canonical;
};

class CanonicalizeTest : public ::testing::TestWithParam<Canonical> {};

TEST_P(CanonicalizeTest, ResolvesDotSteps) {
  EXPECT_EQ(PathCanonicalizeA(GetParam().path), GetParam().canonical);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CanonicalizeTest,
    ::testing::Values(Canonical{"D:\\p\\q\\..\\data\\book.xls", "D:\\p\\data\\book.xls"},
                      Canonical{"D:\\p\\q\\.\\book.xls", "D:\\p\\q\\book.xls"},
                      Canonical{"A:\\n1\\.\\n2\\.\\n3\\..\\n4\\..", "A:\\n1\\n2"},
                      Canonical{"C:\\..", "C:\\"}, Canonical{"C:\\a\\..\\..\\b", "C:\\b"},
                      Canonical{"C:\\a\\b\\", "C:\\a\\b\\"},
                      Canonical{"\\\\srv\\share\\..\\x", "\\\\srv\\share\\x"},
                      Canonical{"a\\..\\..\\b", "..\\b"}, Canonical{"", "\\"}));

TEST(Paths, CanonicalizeRefusesWhatDoesNotFitMaxPath) {
  EXPECT_EQ(PathCanonicalizeA("C:\\" + std::string(256, 'n')), "C:\\" + std::string(256, 'n'));
  EXPECT_EQ(PathCanonicalizeA("C:\\" + std::string(257, 'n')), std::nullopt);
}

struct Combine {
  const char *dir;
  const char *file;
  const char *combined;
};

class CombineTest : public ::testing::TestWithParam<Combine> {};

TEST_P(CombineTest, Combines) {
  const auto combined = PathCombineA(GetParam().dir, GetParam().file);
  ASSERT_TRUE(combined);
  EXPECT_EQ(*combined, GetParam().combined);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CombineTest,
    ::testing::Values(Combine{"E:", "\\data\\book.xls", "E:\\data\\book.xls"},
                      Combine{"E:\\p\\q\\", "\\data\\book.xls", "E:\\data\\book.xls"},
                      Combine{"E:", "\\\\srv\\share\\book.xls", "\\\\srv\\share\\book.xls"},
                      Combine{"D:\\p\\q", "..\\data\\book.xls", "D:\\p\\data\\book.xls"},
                      Combine{"D:\\p", "F:\\x\\book.xls", "F:\\x\\book.xls"},
                      Combine{"\\\\srv\\share\\a", "\\b.xls", "\\\\srv\\share\\b.xls"},
                      Combine{"", "book.xls", "book.xls"}, Combine{"D:\\p", "", "D:\\p"}));

TEST(Paths, CombineFailsWithNothingOrTooMuch) {
  EXPECT_EQ(PathCombineA("", ""), std::nullopt);
  EXPECT_EQ(PathCombineA("D:\\" + std::string(200, 'a'), std::string(100, 'b')), std::nullopt);
}

struct Relative {
  const char *from;
  DWORD fromAttributes;
  const char *to;
  const char *relative; // null: no relative path
};

class RelativePathTest : public ::testing::TestWithParam<Relative> {};

TEST_P(RelativePathTest, StartsWithADotStep) {
  const auto &c = GetParam();
  const auto relative = PathRelativePathToA(c.from, c.fromAttributes, c.to, FILE_ATTRIBUTE_NORMAL);
  if (c.relative)
    EXPECT_EQ(relative, c.relative);
  else
    EXPECT_EQ(relative, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RelativePathTest,
    ::testing::Values(
        Relative{"D:\\p\\q\\t.dgn", FILE_ATTRIBUTE_NORMAL, "D:\\p\\q\\book.xls", ".\\book.xls"},
        Relative{"D:\\p\\q\\t.dgn", FILE_ATTRIBUTE_NORMAL, "d:\\P\\Q\\x\\book.xls",
                 ".\\x\\book.xls"},
        Relative{"D:\\p\\q\\t.dgn", FILE_ATTRIBUTE_NORMAL, "D:\\p\\data\\book.xls",
                 "..\\data\\book.xls"},
        Relative{"D:\\p\\q\\t.dgn", FILE_ATTRIBUTE_NORMAL, "D:\\book.xls", "..\\..\\book.xls"},
        Relative{"D:\\p\\q", FILE_ATTRIBUTE_DIRECTORY, "D:\\p\\q\\book.xls", ".\\book.xls"},
        Relative{"D:\\p\\q\\", FILE_ATTRIBUTE_NORMAL, "D:\\p\\q\\book.xls", ".\\book.xls"},
        Relative{"D:\\p\\q\\t.dgn", FILE_ATTRIBUTE_NORMAL, "F:\\x\\book.xls", nullptr},
        Relative{"\\\\srv\\share\\t.dgn", FILE_ATTRIBUTE_NORMAL, "\\\\srv\\share\\a\\b.xls",
                 ".\\a\\b.xls"},
        Relative{"\\\\srv\\share\\t.dgn", FILE_ATTRIBUTE_NORMAL, "\\\\srv\\other\\b.xls", nullptr},
        Relative{"t.dgn", FILE_ATTRIBUTE_NORMAL, "book.xls", nullptr}));

class FilePathsTest : public ::testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(FilePathsTest, ExistenceAndStatusGoThroughTheDriveMap) {
  root_.mapDrive('D');
  root_.writeFile("D:\\p\\q\\book.xls", "12345");
  EXPECT_TRUE(PathFileExistsA("D:\\p\\q\\book.xls"));
  EXPECT_TRUE(PathFileExistsA("d:/p/q/"));
  EXPECT_FALSE(PathFileExistsA("D:\\p\\q\\other.xls"));
  EXPECT_FALSE(PathFileExistsA("E:\\p\\q\\book.xls")) << "E: is not mapped";
  EXPECT_FALSE(PathFileExistsA(""));

  const auto host = root_.hostPath("D:\\p\\q\\book.xls");
  struct timespec times[2] = {{1798786800, 0}, {1798786800, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
  const auto status = _stat("D:\\p\\q\\book.xls");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->size, 5u);
  EXPECT_EQ(status->modificationTime, 1798786800);
  EXPECT_FALSE(status->isDirectory);
  const auto folder = _stat("D:\\p");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->isDirectory);
  EXPECT_FALSE(_stat("D:\\missing"));
}

} // namespace
