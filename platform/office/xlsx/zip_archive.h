#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace office {

// Limits that keep a damaged or hostile package from exhausting memory.
struct ZipLimits {
  std::size_t maxEntries = 10000;
  std::uint64_t maxEntryBytes = 256ull << 20;
  std::uint64_t maxTotalBytes = 1ull << 30;
};

// Read-only access to the parts of a zip package. Every failure is an AutomationError whose
// description names the package (by the name it was opened under) and what is wrong.
class ZipArchive {
public:
  static ZipArchive openFile(const std::string &posixPath, std::string displayName,
                             ZipLimits limits = {});
  // The bytes stay owned by the caller and must outlive the archive.
  static ZipArchive openMemory(std::string_view bytes, std::string displayName,
                               ZipLimits limits = {});

  ZipArchive(ZipArchive &&) noexcept;
  ZipArchive &operator=(ZipArchive &&) noexcept;
  ~ZipArchive();

  bool contains(std::string_view partName) const;
  // The part's bytes, or nothing when the package has no such part.
  std::optional<std::string> read(std::string_view partName);
  const std::string &displayName() const { return displayName_; }

private:
  ZipArchive(zip *archive, std::string displayName, ZipLimits limits);
  [[noreturn]] void fail(const std::string &what) const;

  zip *archive_ = nullptr;
  std::string displayName_;
  ZipLimits limits_;
  std::uint64_t bytesRead_ = 0;
};

} // namespace office
