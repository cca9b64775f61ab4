#include "src/drawing/text_preferences.h"

#include "platform/win/registry.h"
#include "src/model/options_registry.h"
#include "src/model/real_text.h"
#include "src/model/registry_store.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kMaxWeight = 31;

int readWeight(std::string_view entry) {
  const int stored = ParseLeadingInteger(CRegistry::GetProfileString(kProductSection, entry, "-1"));
  return stored < 0 ? -1 : std::min(stored, kMaxWeight);
}

} // namespace

TextPreferences ReadTextPreferences() {
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  TextPreferences preferences;
  preferences.hasShiftChar = CRegistry::GetProfileInt(kProductSection, "HasShiftChar", 0);
  preferences.shiftChar = CRegistry::GetProfileString(kProductSection, "ShiftChar", "");
  preferences.shiftPoints =
      ParseLeadingReal(CRegistry::GetProfileString(kProductSection, "ShiftPoints", ""))
          .value_or(0.0);
  preferences.boldWeight = readWeight("BoldLineWeight");
  preferences.regularWeight = readWeight("DefaultTextWeight");
  return preferences;
}
