#include "platform/win/file_mapping.h"

#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

using win::HANDLE;

constexpr char kName[] = "44B6A251-3F73-4f4b-8A23-F17A5E2A3C5D";

HANDLE create(std::string_view name, win::DWORD size, win::DWORD protect = win::PAGE_READWRITE) {
  return win::CreateFileMappingA(win::INVALID_HANDLE_VALUE, protect | win::SEC_COMMIT, 0, size,
                                 name);
}

void write(std::span<std::byte> view, std::string_view text) {
  ASSERT_LE(text.size(), view.size());
  std::memcpy(view.data(), text.data(), text.size());
}

std::string read(std::span<const std::byte> view) {
  return {reinterpret_cast<const char *>(view.data()), view.size()};
}

class FileMappingTest : public ::testing::Test {
protected:
  testsupport::ScopedPlatformRoot root;
};

TEST_F(FileMappingTest, TheOpeningSideSeesWhatTheCreatorWrote) {
  HANDLE mapping = create(kName, 6);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_SUCCESS));
  auto view = win::MapViewOfFile(mapping, win::FILE_MAP_WRITE, 0, 0, 0);
  ASSERT_EQ(view.size(), 6u);
  EXPECT_EQ(read(view), std::string(6, '\0'));
  write(view, "abcde");
  EXPECT_TRUE(win::UnmapViewOfFile(view.data()));

  HANDLE opened = win::OpenFileMappingA(win::FILE_MAP_READ, false, kName);
  ASSERT_NE(opened, nullptr);
  auto seen = win::MapViewOfFile(opened, win::FILE_MAP_READ, 0, 0, 0);
  EXPECT_EQ(read(seen), std::string("abcde\0", 6));
  EXPECT_TRUE(win::UnmapViewOfFile(seen.data()));
  EXPECT_TRUE(win::CloseHandle(opened));
  EXPECT_TRUE(win::CloseHandle(mapping));
}

TEST_F(FileMappingTest, AnExistingMappingComesBackWithItsOldSize) {
  HANDLE first = create(kName, 4);
  ASSERT_NE(first, nullptr);
  HANDLE second = create(kName, 4000);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_ALREADY_EXISTS));
  EXPECT_EQ(win::MapViewOfFile(second, win::FILE_MAP_WRITE, 0, 0, 0).size(), 4u);
  // A view larger than the mapping is refused, not cut.
  EXPECT_TRUE(win::MapViewOfFile(second, win::FILE_MAP_WRITE, 0, 0, 4000).empty());
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_INVALID_PARAMETER));
}

TEST_F(FileMappingTest, TheLastHandleOrViewToGoRemovesTheMapping) {
  HANDLE mapping = create(kName, 8);
  HANDLE opened = win::OpenFileMappingA(win::FILE_MAP_READ, false, kName);
  auto view = win::MapViewOfFile(opened, win::FILE_MAP_READ, 0, 0, 0);
  ASSERT_FALSE(view.empty());
  EXPECT_TRUE(win::CloseHandle(mapping));
  EXPECT_TRUE(win::CloseHandle(opened));
  EXPECT_FALSE(win::CloseHandle(opened));

  HANDLE again = win::OpenFileMappingA(win::FILE_MAP_READ, false, kName);
  ASSERT_NE(again, nullptr) << "the view keeps the mapping";
  win::CloseHandle(again);
  EXPECT_TRUE(win::UnmapViewOfFile(view.data()));
  EXPECT_FALSE(win::UnmapViewOfFile(view.data()));

  EXPECT_EQ(win::OpenFileMappingA(win::FILE_MAP_READ, false, kName), nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_FILE_NOT_FOUND));
  ASSERT_NE(create(kName, 8), nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_SUCCESS));
}

TEST_F(FileMappingTest, ANewPlatformRootIsANewMachine) {
  ASSERT_NE(create(kName, 8), nullptr);
  testsupport::ScopedPlatformRoot other;
  EXPECT_EQ(win::OpenFileMappingA(win::FILE_MAP_READ, false, kName), nullptr);
  ASSERT_NE(create(kName, 8), nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_SUCCESS));
}

TEST_F(FileMappingTest, NamesAreCaseSensitiveAndMayHoldAnyCharacter) {
  const std::string odd = "Local\\x/y:" + std::string(300, 'z');
  ASSERT_NE(create(odd, 2), nullptr);
  EXPECT_NE(win::OpenFileMappingA(win::FILE_MAP_READ, false, odd), nullptr);
  ASSERT_NE(create("Name", 2), nullptr);
  EXPECT_EQ(win::OpenFileMappingA(win::FILE_MAP_READ, false, "NAME"), nullptr);
}

TEST_F(FileMappingTest, AMappingWithoutNameIsPrivate) {
  HANDLE mapping = create("", 16);
  ASSERT_NE(mapping, nullptr);
  auto view = win::MapViewOfFile(mapping, win::FILE_MAP_ALL_ACCESS, 0, 0, 0);
  ASSERT_EQ(view.size(), 16u);
  write(view, "private");
  EXPECT_EQ(win::OpenFileMappingA(win::FILE_MAP_READ, false, ""), nullptr);
}

TEST_F(FileMappingTest, AccessBeyondTheProtectionIsDenied) {
  HANDLE mapping = create(kName, 8, win::PAGE_READONLY);
  ASSERT_NE(mapping, nullptr);
  EXPECT_TRUE(win::MapViewOfFile(mapping, win::FILE_MAP_WRITE, 0, 0, 0).empty());
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_ACCESS_DENIED));
  EXPECT_EQ(win::MapViewOfFile(mapping, win::FILE_MAP_READ, 0, 0, 0).size(), 8u);
  EXPECT_EQ(win::OpenFileMappingA(win::FILE_MAP_WRITE, false, kName), nullptr);
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_ACCESS_DENIED));
}

TEST_F(FileMappingTest, ViewsStayInsideTheMapping) {
  HANDLE mapping = create(kName, 10);
  struct Case {
    win::DWORD offset;
    std::size_t bytes;
    std::optional<std::size_t> size;
  } const cases[] = {
      {0, 0, 10},           {4, 0, 6}, {4, 6, 6}, {4, 7, std::nullopt}, {10, 0, std::nullopt},
      {0, 11, std::nullopt}};
  for (const Case &c : cases) {
    const auto view = win::MapViewOfFile(mapping, win::FILE_MAP_READ, 0, c.offset, c.bytes);
    EXPECT_EQ(view.empty(), !c.size) << c.offset << "+" << c.bytes;
    if (c.size) {
      EXPECT_EQ(view.size(), *c.size);
    }
  }
}

TEST_F(FileMappingTest, UnsupportedRequestsAreRefused) {
  struct Case {
    HANDLE file;
    win::DWORD protect;
    win::DWORD size;
    win::LONG error;
  } const cases[] = {
      {reinterpret_cast<HANDLE>(std::uintptr_t{8}), win::PAGE_READWRITE, 4,
       win::ERROR_INVALID_HANDLE},
      {win::INVALID_HANDLE_VALUE, win::PAGE_READWRITE, 0, win::ERROR_INVALID_PARAMETER},
      {win::INVALID_HANDLE_VALUE, 0x40 /* execute */, 4, win::ERROR_INVALID_PARAMETER},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(win::CreateFileMappingA(c.file, c.protect, 0, c.size, kName), nullptr);
    EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(c.error));
  }
  EXPECT_TRUE(win::MapViewOfFile(nullptr, win::FILE_MAP_READ, 0, 0, 0).empty());
  EXPECT_EQ(win::GetLastError(), static_cast<win::DWORD>(win::ERROR_INVALID_HANDLE));
}

} // namespace
