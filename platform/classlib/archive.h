#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace classlib {

enum class ArchiveCause {
  EndOfFile, // the data ends inside a fixed-size value or a length prefix
  BadFormat, // a length or count larger than the data left, or a text too long to store
  ReadOnly,  // writing into an archive that loads
  WriteOnly, // reading from an archive that stores
};

class ArchiveException : public std::runtime_error {
public:
  explicit ArchiveException(ArchiveCause cause);
  ArchiveCause cause() const { return cause_; }

private:
  ArchiveCause cause_;
};

// The class library's archive: a byte stream in one direction, little-endian integers, strings
// with length prefixes and object counts. A loading archive never reads past its data.
class Archive {
public:
  enum class Mode { Store, Load };

  // Stores into memory; bytes() holds what was written.
  Archive();
  // Loads from the given bytes.
  explicit Archive(std::vector<std::uint8_t> data);

  Archive(const Archive &) = delete;
  Archive &operator=(const Archive &) = delete;
  Archive(Archive &&) = default;
  Archive &operator=(Archive &&) = default;

  // Over a file at a Windows path (through the drive map); FileException when it cannot be had.
  // Storing creates or empties the file at once and writes the bytes on close(); an archive
  // dropped without close() leaves the file empty.
  static Archive createFile(std::string_view windowsPath);
  // Loading reads the whole file.
  static Archive openFile(std::string_view windowsPath);
  // A storing file archive writes its file; FileException when that fails.
  void close();

  Mode mode() const { return mode_; }
  bool isStoring() const { return mode_ == Mode::Store; }
  bool isLoading() const { return mode_ == Mode::Load; }

  // Storing: everything written so far. Loading: the whole source.
  const std::vector<std::uint8_t> &bytes() const { return data_; }
  // Loading: bytes not read yet.
  std::size_t remaining() const { return data_.size() - position_; }

  Archive &operator<<(std::int8_t value);
  Archive &operator<<(std::uint8_t value);
  Archive &operator<<(std::int16_t value);
  Archive &operator<<(std::uint16_t value);
  Archive &operator<<(std::int32_t value);
  Archive &operator<<(std::uint32_t value);
  Archive &operator<<(std::int64_t value);
  Archive &operator<<(std::uint64_t value);
  Archive &operator<<(float value);
  Archive &operator<<(double value);
  // Narrow text, stored as its bytes behind its length prefix.
  Archive &operator<<(const std::string &text);

  Archive &operator>>(std::int8_t &value);
  Archive &operator>>(std::uint8_t &value);
  Archive &operator>>(std::int16_t &value);
  Archive &operator>>(std::uint16_t &value);
  Archive &operator>>(std::int32_t &value);
  Archive &operator>>(std::uint32_t &value);
  Archive &operator>>(std::int64_t &value);
  Archive &operator>>(std::uint64_t &value);
  Archive &operator>>(float &value);
  Archive &operator>>(double &value);
  // Narrow or wide stored text; wide text comes back as UTF-8.
  Archive &operator>>(std::string &text);

  // Object counts: 16 bits, or 0xFFFF and 32 bits.
  void writeCount(std::uint32_t count);
  // A count larger than the bytes left cannot be held by them: a bad format.
  std::uint32_t readCount();

private:
  void put(std::uint64_t value, std::size_t size);
  std::uint64_t take(std::size_t size);
  void expectStoring() const;
  void expectLoading() const;
  std::size_t readLength();

  Mode mode_;
  std::vector<std::uint8_t> data_;
  std::size_t position_ = 0;
  // Storing into a file: where close() writes, with the caller's path for errors.
  std::optional<std::filesystem::path> hostFile_;
  std::string windowsPath_;
};

} // namespace classlib
