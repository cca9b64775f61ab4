#include "platform/win/paths.h"

#include "platform/win/path_parts.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <sys/stat.h>

namespace win {
namespace {

constexpr std::size_t kMaxPathLength = MAX_PATH - 1;

std::optional<std::string> fitting(std::string path) {
  if (path.size() > kMaxPathLength)
    return std::nullopt;
  return path;
}

bool standsAlone(const PathParts &parts) {
  return parts.kind == PathParts::Kind::Drive || parts.kind == PathParts::Kind::DriveRelative ||
         parts.kind == PathParts::Kind::Unc;
}

} // namespace

SplitPathResult _splitpath(std::string_view path) {
  SplitPathResult result;
  if (path.size() >= 2 && path[1] == ':') {
    result.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  std::size_t nameStart = 0;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (isPathSeparator(path[i]))
      nameStart = i + 1;
  result.dir = path.substr(0, nameStart);
  const std::string_view name = path.substr(nameStart);
  const auto dot = name.rfind('.');
  result.fname = name.substr(0, dot);
  if (dot != name.npos)
    result.ext = name.substr(dot);
  return result;
}

std::optional<std::string> _makepath(std::string_view drive, std::string_view dir,
                                     std::string_view fname, std::string_view ext) {
  std::string path;
  if (!drive.empty()) {
    path += drive[0];
    path += ':';
  }
  path += dir;
  if (!dir.empty() && !isPathSeparator(dir.back()))
    path += '\\';
  path += fname;
  if (!ext.empty() && ext[0] != '.')
    path += '.';
  path += ext;
  return fitting(std::move(path));
}

bool PathFileExistsA(std::string_view path) {
  const auto host = toHostPath(path);
  std::error_code error;
  return host && std::filesystem::exists(*host, error);
}

bool PathRemoveFileSpecA(std::string &path) {
  PathParts parts = splitPath(path);
  const std::size_t kept = parts.fixedNames();
  if (parts.trailingSeparator && !parts.names.empty()) {
    parts.trailingSeparator = false;
  } else if (!parts.names.empty() &&
             (parts.names.size() > kept || parts.kind == PathParts::Kind::Unc)) {
    // A UNC path gives up its share, then its server, down to "\\".
    parts.names.pop_back();
    parts.trailingSeparator = false;
  } else {
    return false;
  }
  path = parts.kind == PathParts::Kind::Unc && parts.names.empty() ? "\\\\" : joinPath(parts);
  return true;
}

bool PathAddBackslashA(std::string &path) {
  if (path.empty() || isPathSeparator(path.back()))
    return true;
  if (path.size() + 1 > kMaxPathLength)
    return false;
  path += '\\';
  return true;
}

bool PathAppendA(std::string &path, std::string_view more) {
  std::optional<std::string> joined;
  if (standsAlone(splitPath(more))) {
    joined = PathCanonicalizeA(more);
  } else {
    while (!more.empty() && isPathSeparator(more.front()))
      more.remove_prefix(1);
    std::string text = path;
    if (!text.empty() && !more.empty() && !isPathSeparator(text.back()))
      text += '\\';
    text += more;
    joined = PathCanonicalizeA(text);
  }
  if (!joined)
    return false;
  path = std::move(*joined);
  return true;
}

std::optional<std::string> PathCanonicalizeA(std::string_view path) {
  if (path.size() > kMaxPathLength)
    return std::nullopt;
  if (path.empty())
    return "\\";
  PathParts parts = splitPath(path);
  resolveDotSteps(parts);
  return fitting(joinPath(parts));
}

std::optional<std::string> PathCombineA(std::string_view dir, std::string_view file) {
  if (dir.empty() && file.empty())
    return std::nullopt;
  if (file.empty())
    return PathCanonicalizeA(dir);
  const PathParts fileParts = splitPath(file);
  if (dir.empty() || standsAlone(fileParts))
    return PathCanonicalizeA(file);
  if (fileParts.kind == PathParts::Kind::Rooted) {
    const PathParts dirParts = splitPath(dir);
    std::string root = dirParts.rootText();
    if (dirParts.kind == PathParts::Kind::Drive)
      root.pop_back(); // "X:" before the file's own "\"
    else if (dirParts.kind == PathParts::Kind::Rooted || dirParts.kind == PathParts::Kind::Relative)
      root.clear();
    return PathCanonicalizeA(root + std::string(file));
  }
  std::string joined(dir);
  if (!isPathSeparator(joined.back()))
    joined += '\\';
  joined += file;
  return PathCanonicalizeA(joined);
}

std::optional<std::string> PathRelativePathToA(std::string_view from, DWORD fromAttributes,
                                               std::string_view to, DWORD) {
  PathParts fromParts = splitPath(from);
  PathParts toParts = splitPath(to);
  if (fromParts.kind == PathParts::Kind::Relative || !fromParts.sameRoot(toParts))
    return std::nullopt;
  resolveDotSteps(fromParts);
  resolveDotSteps(toParts);
  // A file's folder, as PathRemoveFileSpecA gives it: a trailing separator goes alone.
  if (!(fromAttributes & FILE_ATTRIBUTE_DIRECTORY) && !fromParts.trailingSeparator &&
      fromParts.names.size() > fromParts.fixedNames())
    fromParts.names.pop_back();
  std::size_t common = fromParts.fixedNames();
  while (common < fromParts.names.size() && common < toParts.names.size() &&
         equalsNoCase(fromParts.names[common], toParts.names[common]))
    ++common;
  std::string relative;
  for (std::size_t i = common; i < fromParts.names.size(); ++i)
    relative += "..\\";
  if (relative.empty())
    relative = ".\\";
  for (std::size_t i = common; i < toParts.names.size(); ++i)
    relative += toParts.names[i] + (i + 1 < toParts.names.size() ? "\\" : "");
  if (common == toParts.names.size())
    relative.pop_back(); // "." or ".." alone names the folder itself
  return fitting(std::move(relative));
}

std::optional<FileStatus> _stat(std::string_view path) {
  const auto host = toHostPath(path);
  struct stat status {};
  if (!host || ::stat(host->c_str(), &status) != 0)
    return std::nullopt;
  return FileStatus{static_cast<std::uint64_t>(status.st_size), status.st_mtime,
                    S_ISDIR(status.st_mode)};
}

} // namespace win
