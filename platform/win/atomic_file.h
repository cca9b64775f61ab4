#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace win {

// Replaces a file by what is written to it, or leaves it as it was. The bytes go to "<file>.tmp"
// beside it (one temporary name per file, so a killed save leaves at most one behind,
// overwritten by the next); commit flushes them to disk and renames the temporary file over the
// file. On any failure, and when it ends uncommitted, the temporary file is removed. A large
// file starts on its way to disk while it is written, so the flush at the commit is short, and
// its space is taken in steps ahead of the bytes (what the last step took past them is given
// back at the commit), which costs the file system less than taking it page by page.
class AtomicFileWriter {
public:
  explicit AtomicFileWriter(const std::filesystem::path &file);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter &) = delete;
  AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

  // False once any write has failed; later writes then do nothing.
  bool write(std::string_view bytes);
  // False when anything failed; the file then stays as it was.
  bool commit();

private:
  void discard();

  void reserveFor(std::uint64_t end);

  static constexpr std::uint64_t kFlushStepBytes = std::uint64_t{8} << 20;
  static constexpr std::uint64_t kReserveStepBytes = std::uint64_t{8} << 20;

  std::filesystem::path file_;
  std::filesystem::path temporary_;
  std::uint64_t written_ = 0;
  std::uint64_t flushed_ = 0;  // written bytes sent on to disk
  std::uint64_t reserved_ = 0; // bytes of space taken; none past them once taking fails
  bool reserving_ = true;
  int fd_ = -1;
  bool failed_ = false;
};

// The whole content at once.
bool writeFileAtomically(const std::filesystem::path &file, std::string_view content);

} // namespace win
