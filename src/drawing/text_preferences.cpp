#include "src/drawing/text_preferences.h"

#include "platform/ustation/element.h"
#include "platform/win/registry.h"
#include "src/drawing/table_elements.h"
#include "src/model/options_registry.h"
#include "src/model/real_text.h"
#include "src/model/registry_store.h"

#include <string_view>

namespace {

int readWeight(std::string_view entry) {
  const int stored = ParseLeadingInteger(CRegistry::GetProfileString(kProductSection, entry, "-1"));
  return stored < 0 ? WEIGHT_BYLEVEL : ElementWeight(stored);
}

} // namespace

TextPreferences ReadTextPreferences() {
  UseCompanyKey();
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
