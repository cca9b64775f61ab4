/*
 * Converts values to and from a little-endian byte vector held in memory. The storing operators
 * end in put() and the loading ones in take(), which check the direction; take() also checks the
 * bytes left. Strings and object counts add escape markers so that small sizes take few bytes. The
 * disk is touched only when a file archive is created, opened or closed, so a storing file archive
 * needs close() to get its content written.
 */
#include "platform/classlib/archive.h"

#include "platform/classlib/file_exception.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <bit>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace classlib {
namespace {

const char *causeText(ArchiveCause cause) {
  switch (cause) {
  case ArchiveCause::EndOfFile:
    return "Unexpected end of the archive.";
  case ArchiveCause::BadFormat:
    return "The archive is in a bad format.";
  case ArchiveCause::ReadOnly:
    return "Tried to write into an archive opened for loading.";
  case ArchiveCause::WriteOnly:
    return "Tried to read from an archive opened for storing.";
  }
  // Reached only for a value outside the enumerators, since each of them returns above.
  return "Archive error.";
}

// As a length byte this says that a 16-bit length follows, so one byte alone covers lengths 0 to
// 254.
constexpr std::uint8_t kByteMarker = 0xFF;
// Behind a 0xFF byte this word marks wide text, so a narrow 16-bit length must stay below it:
// 65533 is the largest.
constexpr std::uint16_t kWideMarker = 0xFFFE;
// In place of a 16-bit length or count this says that a 32-bit value follows.
constexpr std::uint16_t kWordMarker = 0xFFFF;

std::filesystem::path hostPathOf(std::string_view windowsPath) {
  auto host = win::toHostPath(windowsPath);
  // The exception carries the caller's Windows path, as no host path exists.
  if (!host)
    throw FileException(FileCause::BadPath, std::string(windowsPath));
  return *host;
}

} // namespace

ArchiveException::ArchiveException(ArchiveCause cause)
    : std::runtime_error(causeText(cause)), cause_(cause) {}

Archive::Archive() : mode_(Mode::Store) {}

Archive::Archive(std::vector<std::uint8_t> data) : mode_(Mode::Load), data_(std::move(data)) {}

Archive Archive::createFile(std::string_view windowsPath) {
  auto host = hostPathOf(windowsPath);
  // Cleared first, so that a stale value from an earlier call is not reported as the cause.
  errno = 0;
  // This stream only creates or empties the file and proves it can be opened for writing. It
  // closes on return, and close() opens the file again.
  std::ofstream file(host, std::ios::binary | std::ios::trunc);
  if (!file)
    throw FileException::fromErrno(errno, std::string(windowsPath));
  Archive archive;
  archive.hostFile_ = std::move(host);
  archive.windowsPath_ = windowsPath;
  return archive;
}

Archive Archive::openFile(std::string_view windowsPath) {
  const auto host = hostPathOf(windowsPath);
  std::error_code error;
  // Tested separately because on some systems a directory opens as a stream and fails only on
  // reading. The error_code form does not throw for a missing file, which the open below then
  // reports.
  if (std::filesystem::is_directory(host, error))
    throw FileException(FileCause::AccessDenied, std::string(windowsPath));
  errno = 0;
  std::ifstream file(host, std::ios::binary);
  if (!file)
    throw FileException::fromErrno(errno, std::string(windowsPath));
  std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file),
                                 std::istreambuf_iterator<char>()};
  if (file.bad())
    throw FileException(FileCause::Generic, std::string(windowsPath));
  return Archive(std::move(data));
}

void Archive::close() {
  // Archives in memory, loading archives and those already closed have no host file, so closing
  // them does nothing.
  if (!hostFile_)
    return;
  // Emptied before the write, so a second close() does nothing, even when the first one threw.
  const auto host = *std::exchange(hostFile_, std::nullopt);
  errno = 0;
  std::ofstream file(host, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char *>(data_.data()),
             static_cast<std::streamsize>(data_.size()));
  // Closing flushes the buffer, so an error such as a full disk may show only now; the state is
  // tested after it.
  file.close();
  if (!file)
    throw FileException::fromErrno(errno, windowsPath_);
}

void Archive::expectStoring() const {
  if (!isStoring())
    throw ArchiveException(ArchiveCause::ReadOnly);
}

void Archive::expectLoading() const {
  if (!isLoading())
    throw ArchiveException(ArchiveCause::WriteOnly);
}

void Archive::put(std::uint64_t value, std::size_t size) {
  expectStoring();
  // Lowest byte first: 0x1234 with size 2 gives 34 12. Bits above the given size are dropped.
  for (std::size_t i = 0; i < size; ++i)
    data_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t Archive::take(std::size_t size) {
  expectLoading();
  // Tested before anything is consumed, so a failed read leaves the position where it was.
  if (size > remaining())
    throw ArchiveException(ArchiveCause::EndOfFile);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i)
    value |= std::uint64_t{data_[position_ + i]} << (8 * i);
  position_ += size;
  return value;
}

Archive &Archive::operator<<(std::int8_t value) {
  return *this << static_cast<std::uint8_t>(value);
}
Archive &Archive::operator<<(std::uint8_t value) {
  put(value, 1);
  return *this;
}
// Signed values go through the unsigned type of the same width: -2 becomes 0xFFFE and is stored as
// FE FF. Loading casts back and gives -2 again.
Archive &Archive::operator<<(std::int16_t value) {
  return *this << static_cast<std::uint16_t>(value);
}
Archive &Archive::operator<<(std::uint16_t value) {
  put(value, 2);
  return *this;
}
Archive &Archive::operator<<(std::int32_t value) {
  return *this << static_cast<std::uint32_t>(value);
}
Archive &Archive::operator<<(std::uint32_t value) {
  put(value, 4);
  return *this;
}
Archive &Archive::operator<<(std::int64_t value) {
  return *this << static_cast<std::uint64_t>(value);
}
Archive &Archive::operator<<(std::uint64_t value) {
  put(value, 8);
  return *this;
}
// Stores the bit pattern, not a converted number: 1.0f is 0x3F800000, stored as 00 00 80 3F.
Archive &Archive::operator<<(float value) { return *this << std::bit_cast<std::uint32_t>(value); }
Archive &Archive::operator<<(double value) { return *this << std::bit_cast<std::uint64_t>(value); }

Archive &Archive::operator<<(const std::string &text) {
  // Checked before the length, so a loading archive reports ReadOnly whatever the text's size.
  expectStoring();
  const std::size_t length = text.size();
  // Length 5 is stored as 05, 300 as FF 2C 01, and 65534 as FF FF FF FE FF 00 00.
  if (length < kByteMarker) {
    put(length, 1);
  } else if (length < kWideMarker) {
    put(kByteMarker, 1);
    put(length, 2);
  } else {
    // The prefix has no form for 4 GiB and more; cutting the text would corrupt it.
    if (length > std::numeric_limits<std::uint32_t>::max())
      throw ArchiveException(ArchiveCause::BadFormat);
    put(kByteMarker, 1);
    put(kWordMarker, 2);
    put(length, 4);
  }
  data_.insert(data_.end(), text.begin(), text.end());
  return *this;
}

Archive &Archive::operator>>(std::int8_t &value) {
  value = static_cast<std::int8_t>(take(1));
  return *this;
}
Archive &Archive::operator>>(std::uint8_t &value) {
  value = static_cast<std::uint8_t>(take(1));
  return *this;
}
Archive &Archive::operator>>(std::int16_t &value) {
  value = static_cast<std::int16_t>(take(2));
  return *this;
}
Archive &Archive::operator>>(std::uint16_t &value) {
  value = static_cast<std::uint16_t>(take(2));
  return *this;
}
Archive &Archive::operator>>(std::int32_t &value) {
  value = static_cast<std::int32_t>(take(4));
  return *this;
}
Archive &Archive::operator>>(std::uint32_t &value) {
  value = static_cast<std::uint32_t>(take(4));
  return *this;
}
Archive &Archive::operator>>(std::int64_t &value) {
  value = static_cast<std::int64_t>(take(8));
  return *this;
}
Archive &Archive::operator>>(std::uint64_t &value) {
  value = take(8);
  return *this;
}
Archive &Archive::operator>>(float &value) {
  value = std::bit_cast<float>(static_cast<std::uint32_t>(take(4)));
  return *this;
}
Archive &Archive::operator>>(double &value) {
  value = std::bit_cast<double>(take(8));
  return *this;
}

// Reverses the prefix written for strings. The wide mark must already be consumed: its word 0xFFFE
// would be taken here as length 65534.
std::size_t Archive::readLength() {
  const auto byteLength = take(1);
  if (byteLength < kByteMarker)
    return byteLength;
  const auto wordLength = take(2);
  if (wordLength < kWordMarker)
    return wordLength;
  return take(4);
}

Archive &Archive::operator>>(std::string &text) {
  expectLoading();
  // FF FE FF marks wide text; the length in UTF-16 units follows in the same scheme.
  const bool wide = remaining() >= 3 && data_[position_] == kByteMarker &&
                    data_[position_ + 1] == (kWideMarker & 0xFF) &&
                    data_[position_ + 2] == (kWideMarker >> 8);
  if (wide)
    position_ += 3;
  const std::size_t length = readLength();
  // Wide "Ab" is stored as FF FE FF 02 41 00 62 00: the length is 2 units, so 4 bytes must follow.
  const std::size_t byteCount = wide ? 2 * length : length;
  // Tested before text is assigned or units allocated, so a false length leaves the caller's
  // string unchanged. The prefix has been consumed by then.
  if (byteCount > remaining())
    throw ArchiveException(ArchiveCause::BadFormat);
  const auto *begin = data_.data() + position_;
  position_ += byteCount;
  if (!wide) {
    // Narrow bytes are taken over as they are, with no conversion.
    text.assign(reinterpret_cast<const char *>(begin), byteCount);
    return *this;
  }
  std::u16string units(length, u'\0');
  // Joins two bytes into each unit, low byte first, so the result does not depend on the host's
  // byte order.
  for (std::size_t i = 0; i < length; ++i)
    units[i] = static_cast<char16_t>(begin[2 * i] | (begin[2 * i + 1] << 8));
  text = win::wideToAnsi(units);
  return *this;
}

void Archive::writeCount(std::uint32_t count) {
  // Counts have no wide mark to avoid, so 65534 still fits in 16 bits here. 65535 becomes FF FF FF
  // FF 00 00.
  if (count < kWordMarker) {
    put(count, 2);
    return;
  }
  put(kWordMarker, 2);
  put(count, 4);
}

std::uint32_t Archive::readCount() {
  auto count = static_cast<std::uint32_t>(take(2));
  if (count == kWordMarker)
    count = static_cast<std::uint32_t>(take(4));
  // Assumes at least one byte per object, so a corrupt count fails before a caller can size
  // anything by it. With 4 bytes left a count of 5 is refused; a count of 0 passes at the end of
  // the data.
  if (count > remaining())
    throw ArchiveException(ArchiveCause::BadFormat);
  return count;
}

} // namespace classlib
