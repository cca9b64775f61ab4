#pragma once

#include <stdexcept>
#include <string>

namespace classlib {

enum class FileCause {
  NotFound,     // the file or its folder is not there
  AccessDenied, // the file or folder may not be opened that way
  BadPath,      // the path names no file (no drive map, not a Windows path)
  Generic,      // any other failure of the system
};

// A file that could not be opened, created or written.
class FileException : public std::runtime_error {
public:
  FileException(FileCause cause, std::string path);
  // The cause from a failed call's errno.
  static FileException fromErrno(int error, std::string path);

  FileCause cause() const { return cause_; }
  const std::string &path() const { return path_; }

  // The platform's box for file errors: the message with an OK button.
  void reportError() const;

private:
  FileCause cause_;
  std::string path_;
};

} // namespace classlib
