/*
 * Turns a failed file operation into an exception whose what() is a finished sentence, which
 * reportError shows in the application message box. The cause selects the wording, and fromErrno
 * sorts system error numbers into causes.
 */
#include "platform/classlib/file_exception.h"

#include "platform/classlib/message_box.h"

#include <cerrno>
#include <utility>

namespace classlib {
namespace {

std::string messageOf(FileCause cause, const std::string &path) {
  switch (cause) {
  case FileCause::NotFound:
    return "The file " + path + " was not found.";
  case FileCause::AccessDenied:
    return "Access to the file " + path + " was denied.";
  case FileCause::BadPath:
    return "The path " + path + " is not valid.";
  case FileCause::Generic:
    // Leaves the switch for the general sentence at the end, which also covers a value outside the
    // enumeration.
    break;
  }
  return "An error occurred while accessing " + path + ".";
}

} // namespace

// The base class is built before the members, so messageOf reads the path before it is moved into
// path_.
FileException::FileException(FileCause cause, std::string path)
    : std::runtime_error(messageOf(cause, path)), cause_(cause), path_(std::move(path)) {}

FileException FileException::fromErrno(int error, std::string path) {
  switch (error) {
  case ENOENT:
  // A path that runs through something other than a folder counts as not found.
  case ENOTDIR:
    return FileException(FileCause::NotFound, std::move(path));
  case EACCES:
  case EPERM:
  case EISDIR:
  case EROFS:
    return FileException(FileCause::AccessDenied, std::move(path));
  case ENAMETOOLONG:
    return FileException(FileCause::BadPath, std::move(path));
  default:
    return FileException(FileCause::Generic, std::move(path));
  }
}

void FileException::reportError() const { AfxMessageBox(what(), kMbOk | kMbIconError); }

} // namespace classlib
