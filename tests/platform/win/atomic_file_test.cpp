#include "platform/win/atomic_file.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> filesIn(const fs::path &folder) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
  fs::path folder_ = root_.folder() / "files";
  fs::path file_ = folder_ / "state.txt";

  void SetUp() override { fs::create_directories(folder_); }
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNothingElse) {
  ASSERT_TRUE(win::writeFileAtomically(file_, "first"));
  ASSERT_TRUE(win::writeFileAtomically(file_, "second"));
  EXPECT_EQ(readFile(file_), "second");
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"state.txt"});
}

// A save killed halfway leaves its temporary file; the next save of that file takes it over.
TEST_F(AtomicFileTest, ALeftoverTemporaryFileIsTakenOver) {
  std::ofstream(folder_ / "state.txt.tmp") << "a save that was killed, longer than the next";
  ASSERT_TRUE(win::writeFileAtomically(file_, "whole"));
  EXPECT_EQ(readFile(file_), "whole");
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"state.txt"});
}

TEST_F(AtomicFileTest, PiecesMakeOneFileAndAnUncommittedWriterChangesNothing) {
  ASSERT_TRUE(win::writeFileAtomically(file_, "kept"));
  {
    win::AtomicFileWriter abandoned(file_);
    EXPECT_TRUE(abandoned.write("lo"));
    EXPECT_TRUE(abandoned.write("st"));
  }
  EXPECT_EQ(readFile(file_), "kept");
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"state.txt"});

  win::AtomicFileWriter writer(file_);
  EXPECT_TRUE(writer.write("who"));
  EXPECT_TRUE(writer.write("le"));
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(readFile(file_), "whole");
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"state.txt"});
}

// Space taken ahead of the bytes is given back: a file of many megabytes in pieces, its size no
// round number, holds its bytes and ends at the last.
TEST_F(AtomicFileTest, ALargeFileEndsAtItsLastByte) {
  std::string expected;
  win::AtomicFileWriter writer(file_);
  for (int i = 0; i < 21; ++i) {
    const std::string piece(std::size_t{1} << 20, static_cast<char>('a' + i));
    expected += piece;
    ASSERT_TRUE(writer.write(piece));
  }
  expected += "end";
  ASSERT_TRUE(writer.write("end"));
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(fs::file_size(file_), expected.size());
  EXPECT_EQ(readFile(file_), expected);
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheFileAndRemovesItsTemporaryFile) {
  // A folder in the file's place: the bytes are written, the rename fails.
  fs::create_directories(file_ / "inside");
  EXPECT_FALSE(win::writeFileAtomically(file_, "lost"));
  EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"state.txt"});
  EXPECT_TRUE(fs::is_directory(file_));

  EXPECT_FALSE(win::writeFileAtomically(folder_ / "missing" / "state.txt", "lost"));
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

} // namespace
