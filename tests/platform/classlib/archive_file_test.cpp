/*
 * Checks classlib::Archive on real files: creating, closing, reading back, and the FileException
 * raised when a file can't be opened. The fixture maps drive D into the platform root, so a test
 * can name a file by its Windows path and inspect its bytes through hostPath. Stored data reaches
 * the file only through close().
 */
#include "platform/classlib/archive.h"
#include "platform/classlib/file_exception.h"

#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using classlib::Archive;
using classlib::FileCause;
using classlib::FileException;

// Binary mode keeps the bytes unchanged. A file that can't be opened also reads as empty.
std::string contentOf(const std::filesystem::path &path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Other exception types pass through. Generic is returned only after a failure is recorded, and no
// test here expects it.
FileCause causeOf(const std::function<void()> &open) {
  try {
    open();
  } catch (const FileException &e) {
    return e.cause();
  }
  ADD_FAILURE() << "no file exception";
  return FileCause::Generic;
}

class ArchiveFile : public testing::Test {
protected:
  ArchiveFile() { root_.mapDrive('D'); }
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(ArchiveFile, StoresOnCloseAndLoadsBack) {
  auto out = Archive::createFile(R"(D:\fonts.gfm)");
  EXPECT_TRUE(out.isStoring());
  out << std::string("Gridmarq MS Font Map") << std::uint32_t{1};
  // Created at once, written on close.
  EXPECT_EQ(contentOf(root_.hostPath(R"(D:\fonts.gfm)")), "");
  out.close();
  // The length byte 0x14 is 20, and 1 + 20 + 4 gives 25. The explicit size is needed because the
  // literal contains zeros.
  EXPECT_EQ(contentOf(root_.hostPath(R"(D:\fonts.gfm)")),
            std::string("\x14Gridmarq MS Font Map\x01\0\0\0", 25));

  // Lower case and a forward slash reach the same file.
  auto in = Archive::openFile("d:/fonts.gfm");
  EXPECT_TRUE(in.isLoading());
  std::string header;
  std::uint32_t version = 0;
  in >> header >> version;
  EXPECT_EQ(header, "Gridmarq MS Font Map");
  EXPECT_EQ(version, 1u);
  EXPECT_EQ(in.remaining(), 0u);
}

TEST_F(ArchiveFile, CreateEmptiesAnExistingFile) {
  root_.writeFile(R"(D:\old.gfm)", "previous content");
  {
    // Goes out of scope without close(), so the byte is dropped, but the old content is already
    // gone.
    auto out = Archive::createFile(R"(D:\old.gfm)");
    out << std::uint8_t{7};
  }
  EXPECT_EQ(contentOf(root_.hostPath(R"(D:\old.gfm)")), "");
}

TEST_F(ArchiveFile, FailuresNameTheirCause) {
  root_.writeFile(R"(D:\folder\present.gfm)", "x");
  EXPECT_EQ(causeOf([] { Archive::openFile(R"(D:\missing.gfm)"); }), FileCause::NotFound);
  EXPECT_EQ(causeOf([] { Archive::openFile(R"(D:\folder)"); }), FileCause::AccessDenied);
  // A missing parent folder counts as NotFound, while a folder in place of the file gives
  // AccessDenied.
  EXPECT_EQ(causeOf([] { Archive::createFile(R"(D:\nofolder\new.gfm)"); }), FileCause::NotFound);
  EXPECT_EQ(causeOf([] { Archive::createFile(R"(D:\folder)"); }), FileCause::AccessDenied);
  EXPECT_EQ(causeOf([] { Archive::openFile(R"(Q:\unmapped.gfm)"); }), FileCause::BadPath);
}

TEST_F(ArchiveFile, ReportShowsTheFileBox) {
  try {
    Archive::openFile(R"(D:\missing.gfm)");
    FAIL() << "opened a missing file";
  } catch (const FileException &e) {
    EXPECT_EQ(e.path(), R"(D:\missing.gfm)");
    e.reportError();
  }
  EXPECT_TRUE(win::ObservableLog::instance().contains("afxMessageBox",
                                                      R"(The file D:\missing.gfm was not found.)"));
}

} // namespace
