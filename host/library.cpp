#include "host/library.h"

#include <dlfcn.h>

namespace host {

namespace {

std::string loaderMessage() {
  const char *message = dlerror();
  return message ? message : "unknown loader error";
}

} // namespace

std::optional<Library> Library::open(const std::filesystem::path &path, std::string *error) {
  // A name without a folder would be searched on the loader's path: the user means this file.
  const std::filesystem::path file = path.has_parent_path() ? path : "." / path;
  void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error)
      *error = loaderMessage();
    return std::nullopt;
  }
  return Library(handle);
}

EntryPoint Library::entryPoint(const std::string &name) const {
  if (!handle_)
    return nullptr;
  return reinterpret_cast<EntryPoint>(dlsym(handle_, name.c_str()));
}

bool Library::close(std::string *error) {
  if (!handle_)
    return true;
  if (dlclose(handle_) != 0) {
    if (error)
      *error = loaderMessage();
    return false;
  }
  handle_ = nullptr;
  return true;
}

} // namespace host
