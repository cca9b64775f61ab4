#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {

// A Windows path cut into its root and its names; "\" and "/" both separate.
struct PathParts {
  enum class Kind { Relative, Rooted, Drive, DriveRelative, Unc };
  Kind kind = Kind::Relative;
  char drive = 0;                 // as written, for Drive and DriveRelative
  std::vector<std::string> names; // for Unc the first two are the server and the share
  bool trailingSeparator = false;

  // Names that dot steps cannot remove (the server and share of a UNC path).
  std::size_t fixedNames() const { return kind == Kind::Unc ? 2 : 0; }
  bool sameRoot(const PathParts &other) const;
  // "X:\", "X:", "\\server\share" (the fixed names), "\" or "".
  std::string rootText() const;
};

bool isPathSeparator(char c);
PathParts splitPath(std::string_view path);
// "." steps go; ".." removes the name before it, never a fixed name nor above the root; a
// relative path keeps the ".." steps it cannot resolve.
void resolveDotSteps(PathParts &parts);
// Root, then the names joined by "\", then the trailing separator when there are names.
std::string joinPath(const PathParts &parts);

} // namespace win
