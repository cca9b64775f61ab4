#include "platform/win/platform_root.h"

#include "platform/win/observable_log.h"
#include "platform/win/path_parts.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace win {
namespace {

namespace fs = std::filesystem;

bool isDriveLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) && c < 0x7F; }

// Characters Windows refuses in a path (the drive colon is taken off before the test).
bool hasForbiddenCharacter(std::string_view path) {
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("<>\"|?*:").find(c) != std::string_view::npos)
      return true;
  return false;
}

bool isDotStep(std::string_view name) { return name == "." || name == ".."; }

fs::path normalAbsolute(const fs::path &path) {
  std::error_code error;
  fs::path result = fs::absolute(path, error).lexically_normal();
  if (!result.has_filename() && result != result.root_path())
    result = result.parent_path();
  return result;
}

// The components of path below folder, or nothing when path is not inside folder.
std::optional<std::vector<std::string>> componentsBelow(const fs::path &path,
                                                        const fs::path &folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty())
      continue;
    if (p == path.end() || *p != *f)
      return std::nullopt;
  }
  std::vector<std::string> rest;
  for (; p != path.end(); ++p)
    if (!p->empty() && *p != "/")
      rest.push_back(p->string());
  return rest;
}

std::string joinWindows(std::string prefix, const std::vector<std::string> &parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0)
      prefix += '\\';
    prefix += parts[i];
  }
  return prefix;
}

} // namespace

PlatformRoot &PlatformRoot::instance() {
  static PlatformRoot root;
  return root;
}

PlatformRoot::PlatformRoot() { switchTo(defaultFolder()); }

fs::path PlatformRoot::defaultFolder() {
  if (const char *root = std::getenv("GRIDMARQ_ROOT"); root && *root)
    return root;
  if (const char *data = std::getenv("XDG_DATA_HOME"); data && *data)
    return fs::path(data) / "gridmarq";
  if (const char *home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "gridmarq";
  return fs::temp_directory_path() / "gridmarq";
}

void PlatformRoot::switchTo(const fs::path &folder) {
  folder_ = normalAbsolute(folder);
  ++generation_;
  drives_.clear();
  drives_['Z'] = "/";
  readDrivesFile();
}

// Lines "D: /host/folder"; '#' starts a comment; a relative folder is taken from the root.
void PlatformRoot::readDrivesFile() {
  const fs::path file = drivesFile();
  std::ifstream in(file);
  if (!in)
    return;
  std::map<char, fs::path> read;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#')
      continue;
    const std::string_view entry = std::string_view(line).substr(first);
    const auto folderStart = entry.size() > 2 ? entry.find_first_not_of(" \t", 2) : entry.npos;
    if (entry.size() < 3 || !isDriveLetter(entry[0]) || entry[1] != ':' ||
        (entry[2] != ' ' && entry[2] != '\t') || folderStart == entry.npos) {
      ObservableLog::instance().record("error", "The drive map " + file.string() +
                                                    " is damaged (line " + std::to_string(number) +
                                                    "); its drives are not used.");
      return;
    }
    const fs::path hostFolder(entry.substr(folderStart));
    read[static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])))] =
        normalAbsolute(hostFolder.is_absolute() ? hostFolder : folder_ / hostFolder);
  }
  for (auto &[letter, hostFolder] : read)
    drives_[letter] = hostFolder;
}

bool PlatformRoot::mapDrive(char letter, const fs::path &hostFolder) {
  if (!isDriveLetter(letter))
    return false;
  drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] =
      normalAbsolute(hostFolder);
  return true;
}

void PlatformRoot::unmapDrive(char letter) {
  drives_.erase(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

std::optional<fs::path> PlatformRoot::toHostPath(std::string_view windowsPath) const {
  if (windowsPath.empty())
    return std::nullopt;
  PathParts parts = splitPath(windowsPath);
  if (parts.kind == PathParts::Kind::Relative) {
    std::error_code error;
    const auto current = toWindowsPath(fs::current_path(error));
    if (!current)
      return std::nullopt;
    return toHostPath(*current + "\\" + std::string(windowsPath));
  }
  fs::path base;
  if (parts.kind == PathParts::Kind::Unc) {
    if (parts.names.size() < 2 || isDotStep(parts.names[0]) || isDotStep(parts.names[1]))
      return std::nullopt;
    base = uncFolder();
  } else {
    const char letter =
        parts.kind == PathParts::Kind::Rooted
            ? 'Z'
            : static_cast<char>(std::toupper(static_cast<unsigned char>(parts.drive)));
    const auto drive = drives_.find(letter);
    if (drive == drives_.end())
      return std::nullopt;
    base = drive->second;
  }
  for (const auto &name : parts.names)
    if (hasForbiddenCharacter(name))
      return std::nullopt;
  resolveDotSteps(parts);
  for (const auto &name : parts.names)
    base /= name;
  return base;
}

std::optional<std::string> PlatformRoot::toWindowsPath(const fs::path &hostPath) const {
  const fs::path path = normalAbsolute(hostPath);
  // A host name holding a backslash cannot be told apart from a separator.
  if (path.string().find('\\') != std::string::npos)
    return std::nullopt;
  std::optional<std::string> result;
  if (auto below = componentsBelow(path, uncFolder()); below && below->size() >= 2) {
    result = joinWindows("\\\\", *below);
  } else {
    std::size_t bestDepth = 0;
    for (const auto &[letter, folder] : drives_) {
      const auto rest = componentsBelow(path, folder);
      const std::size_t depth = std::distance(folder.begin(), folder.end());
      if (rest && (!result || depth > bestDepth)) {
        result = joinWindows(std::string{letter, ':', '\\'}, *rest);
        bestDepth = depth;
      }
    }
  }
  return result;
}

} // namespace win
