#include "platform/win/path_parts.h"

#include "platform/win/text.h"

#include <cctype>

namespace win {

bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

PathParts splitPath(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[0] < 0x7F &&
      path[1] == ':') {
    parts.drive = path[0];
    path.remove_prefix(2);
    parts.kind = !path.empty() && isPathSeparator(path[0]) ? PathParts::Kind::Drive
                                                           : PathParts::Kind::DriveRelative;
  } else if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) {
    parts.kind = PathParts::Kind::Unc;
  } else if (!path.empty() && isPathSeparator(path[0])) {
    parts.kind = PathParts::Kind::Rooted;
  }
  parts.trailingSeparator = !path.empty() && isPathSeparator(path.back());
  std::string current;
  for (char c : path) {
    if (isPathSeparator(c)) {
      if (!current.empty())
        parts.names.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty())
    parts.names.push_back(std::move(current));
  return parts;
}

void resolveDotSteps(PathParts &parts) {
  const std::size_t fixed = parts.fixedNames();
  std::vector<std::string> resolved;
  for (auto &name : parts.names) {
    if (resolved.size() < fixed) {
      resolved.push_back(std::move(name));
    } else if (name == "..") {
      if (resolved.size() > fixed && resolved.back() != "..")
        resolved.pop_back();
      else if (parts.kind == PathParts::Kind::Relative)
        resolved.push_back(std::move(name));
    } else if (name != ".") {
      resolved.push_back(std::move(name));
    }
  }
  parts.names = std::move(resolved);
}

bool PathParts::sameRoot(const PathParts &other) const {
  if (kind != other.kind || std::toupper(static_cast<unsigned char>(drive)) !=
                                std::toupper(static_cast<unsigned char>(other.drive)))
    return false;
  for (std::size_t i = 0; i < fixedNames(); ++i)
    if (i >= names.size() || i >= other.names.size() || !equalsNoCase(names[i], other.names[i]))
      return false;
  return true;
}

std::string PathParts::rootText() const {
  switch (kind) {
  case Kind::Drive:
    return std::string{drive, ':', '\\'};
  case Kind::DriveRelative:
    return std::string{drive, ':'};
  case Kind::Rooted:
    return "\\";
  case Kind::Unc: {
    std::string root = "\\";
    for (std::size_t i = 0; i < fixedNames() && i < names.size(); ++i)
      root += "\\" + names[i];
    return root;
  }
  case Kind::Relative:
    break;
  }
  return {};
}

std::string joinPath(const PathParts &parts) {
  std::string text = parts.kind == PathParts::Kind::Unc ? "\\\\" : parts.rootText();
  for (std::size_t i = 0; i < parts.names.size(); ++i) {
    if (i > 0)
      text += '\\';
    text += parts.names[i];
  }
  if (parts.trailingSeparator && !parts.names.empty())
    text += '\\';
  return text;
}

} // namespace win
