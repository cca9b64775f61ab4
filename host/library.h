#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

// The library of entry points, loaded with dlopen (every symbol bound at once); its exports take
// no arguments and answer an int. It stays loaded until it is closed: the session may still hold
// its functions.

namespace host {

using EntryPoint = int (*)();

class Library {
public:
  // Nothing, and the loader's message, when it cannot be loaded.
  static std::optional<Library> open(const std::filesystem::path &path, std::string *error);
  Library(Library &&other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Library(const Library &) = delete;
  Library &operator=(const Library &) = delete;

  // Null when the library exports no such name.
  EntryPoint entryPoint(const std::string &name) const;
  // Unloads it now; false, with the loader's message, when that fails.
  bool close(std::string *error);

private:
  explicit Library(void *handle) : handle_(handle) {}
  void *handle_;
};

} // namespace host
