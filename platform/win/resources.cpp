/*
 * Keeps one process-wide list of named icons and cursors and hands out the address of an entry as
 * its handle. Registering replaces the picture of an existing entry or appends a new one, loading
 * searches by name and kind, and the queries turn a handle back into its entry by looking for that
 * address in the list.
 */
#include "platform/win/resources.h"

#include "platform/win/text.h"

#include <map>
#include <memory>

namespace win {

namespace {

struct Resource {
  std::string name;
  bool cursor = false;
  IconImage image;
};

// Handles point at the entries, which live as long as the process; a replaced resource keeps
// its entry.
std::vector<std::unique_ptr<Resource>> &resources() {
  static std::vector<std::unique_ptr<Resource>> all = [] {
    std::vector<std::unique_ptr<Resource>> list;
    IconImage arrow;
    arrow.palette = {0x000000, 0xFFFFFF};
    // The picture keeps its default size of 32 by 32, so these 1024 zeros give each pixel the
    // first palette colour.
    arrow.pixels.assign(32 * 32, 0);
    list.push_back(std::make_unique<Resource>(Resource{IDC_ARROW, true, arrow}));
    return list;
  }();
  return all;
}

// The kind must match as well as the name, so an icon and a cursor may share a name.
Resource *find(std::string_view name, bool cursor) {
  for (const auto &resource : resources())
    if (resource->cursor == cursor && equalsNoCase(resource->name, name))
      return resource.get();
  return nullptr;
}

void add(std::string name, IconImage image, bool cursor) {
  // Only the picture is replaced: handles already given out stay valid and show the new one, and
  // the entry keeps the spelling it was first registered with.
  if (Resource *existing = find(name, cursor))
    existing->image = std::move(image);
  else
    resources().push_back(std::make_unique<Resource>(Resource{std::move(name), cursor, image}));
}

const Resource *resourceOf(HICON icon) {
  // The handle is compared as an address and not followed, so a null or unknown one simply finds
  // nothing.
  for (const auto &resource : resources())
    if (reinterpret_cast<HICON>(resource.get()) == icon)
      return resource.get();
  return nullptr;
}

} // namespace

void RegisterIconResource(std::string name, IconImage image) {
  add(std::move(name), std::move(image), false);
}

void RegisterCursorResource(std::string name, IconImage image) {
  add(std::move(name), std::move(image), true);
}

HICON LoadIconA(HMODULE, std::string_view name) {
  return reinterpret_cast<HICON>(find(name, false));
}

HCURSOR LoadCursorA(HMODULE, std::string_view name) {
  return reinterpret_cast<HCURSOR>(find(name, true));
}

const IconImage *GetIconImage(HICON icon) {
  const Resource *resource = resourceOf(icon);
  return resource ? &resource->image : nullptr;
}

std::string GetIconName(HICON icon) {
  const Resource *resource = resourceOf(icon);
  return resource ? resource->name : std::string();
}

} // namespace win
