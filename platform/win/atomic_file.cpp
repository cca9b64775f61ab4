/*
 * Writes to a temporary file and renames it over the target only after a successful flush, so the
 * target holds either the old content or the whole new one. The first failed write sticks and
 * makes commit fail; a writer dropped without commit removes its temporary file.
 */
#include "platform/win/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace win {
namespace {

// A write may take only part of the bytes, so it loops on the rest and retries when a signal
// interrupts it.
bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename itself reaches the disk once the folder is flushed.
void flushFolder(const std::filesystem::path &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path &file)
    : file_(file), temporary_(file) {
  // The same folder keeps the rename within one file system.
  temporary_ += ".tmp";
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  failed_ = fd_ < 0;
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::reserveFor(std::uint64_t end) {
  if (!reserving_ || end <= reserved_)
    return;
  const std::uint64_t step = std::max(kReserveStepBytes, end - reserved_);
  // Reserving also lengthens the file, so commit must cut it back. Where it fails, writing goes on
  // without it.
  if (::fallocate(fd_, 0, static_cast<off_t>(reserved_), static_cast<off_t>(step)) != 0) {
    reserving_ = false;
    return;
  }
  reserved_ += step;
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (!failed_)
    reserveFor(written_ + bytes.size());
  if (!failed_ && !writeAll(fd_, bytes))
    failed_ = true;
  if (failed_)
    return false;
  written_ += bytes.size();
  // Starts the disk writing early, leaving less for the fsync in commit.
  if (written_ - flushed_ >= kFlushStepBytes) {
    ::sync_file_range(fd_, static_cast<off_t>(flushed_), static_cast<off_t>(written_ - flushed_),
                      SYNC_FILE_RANGE_WRITE);
    flushed_ = written_;
  }
  return true;
}

bool AtomicFileWriter::commit() {
  if (fd_ < 0)
    return false;
  const bool cut = reserved_ <= written_ || ::ftruncate(fd_, static_cast<off_t>(written_)) == 0;
  const bool written = !failed_ && cut && ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  // Renaming before the flush could leave an incomplete file after a crash.
  if (!written || !closed || ::rename(temporary_.c_str(), file_.c_str()) != 0) {
    ::unlink(temporary_.c_str());
    return false;
  }
  const auto folder = file_.parent_path();
  flushFolder(folder.empty() ? std::filesystem::path(".") : folder);
  return true;
}

void AtomicFileWriter::discard() {
  // Does nothing after commit.
  if (fd_ < 0)
    return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

bool writeFileAtomically(const std::filesystem::path &file, std::string_view content) {
  AtomicFileWriter writer(file);
  // A failure here is remembered and answered by commit.
  writer.write(content);
  return writer.commit();
}

} // namespace win
