/*
 * Keeps the registered templates in one list that lives as long as the process and finds them by a
 * linear search. Registering a known name swaps the template in its slot, so no name occurs twice.
 */
#include "platform/classlib/dialog_template.h"

#include "platform/win/text.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace classlib {

namespace {

// Resources of the module: they stay across platform roots, like the module itself.
std::vector<std::unique_ptr<DialogTemplate>> &templates() {
  static std::vector<std::unique_ptr<DialogTemplate>> registered;
  return registered;
}

} // namespace

void RegisterDialogTemplate(DialogTemplate dialogTemplate) {
  auto &registered = templates();
  // The search has to come first, because the move below takes the name away.
  const auto same = std::ranges::find_if(registered, [&](const auto &known) {
    return win::equalsNoCase(known->name, dialogTemplate.name);
  });
  // Each template has its own allocation, so a pointer from FindDialogTemplate survives later
  // additions, but not a replacement of the same name.
  auto entry = std::make_unique<DialogTemplate>(std::move(dialogTemplate));
  if (same != registered.end())
    *same = std::move(entry);
  else
    registered.push_back(std::move(entry));
}

const DialogTemplate *FindDialogTemplate(std::string_view name) {
  for (const auto &known : templates())
    if (win::equalsNoCase(known->name, name))
      return known.get();
  return nullptr;
}

} // namespace classlib
