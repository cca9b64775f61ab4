/*
 * Reads and writes the font preferences in the registry and converts them between the stored form
 * and the texts shown in the dialogs. A negative stored weight is shown as "ByLevel", and
 * "ByLevel" is stored as "-1", so reading and writing back keeps its meaning. The CRegistry calls
 * take no key of their own, so each function that uses the registry selects the product key first.
 */
#include "src/drawing/font_preferences.h"

#include "platform/classlib/data_exchange.h"
#include "platform/win/text.h"
#include "src/model/font_map.h"
#include "src/model/options_registry.h"
#include "src/model/real_text.h"
#include "src/model/registry_store.h"

#include <cstdlib>

namespace {

constexpr const char *kByLevel = "ByLevel";
// Used both when no width factor is stored and when the typed one is refused.
constexpr const char *kDefaultWidthFactor = "0.9";
constexpr long kMaxWeight = 31;

void useProductKey() { CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8"); }

// The whole number the text begins with after blanks (as atol reads it), held to the long range.
long leadingInteger(const std::string &text) { return std::strtol(text.c_str(), nullptr, 10); }

// Only a text that is a negative whole number to its end is replaced: "-1" and "-5" give
// "ByLevel", while "3", "-1x" and an empty text come back unchanged.
std::string weightShown(const std::string &stored) {
  char *end = nullptr;
  const long value = std::strtol(stored.c_str(), &end, 10);
  const bool wholeNumber = end != stored.c_str() && *end == '\0';
  return wholeNumber && value < 0 ? kByLevel : stored;
}

} // namespace

FontPreferences ReadFontPreferences() {
  useProductKey();
  FontPreferences preferences;
  // The last argument of each read is the value used when the registry has none.
  preferences.showFontMap = CRegistry::GetProfileInt(kProductSection, "ShowFontMap", 1);
  preferences.useSameTextStyle = CRegistry::GetProfileInt(kProductSection, "UseSameTextStyle", 0);
  preferences.sameTextStyle =
      CRegistry::GetProfileString(kProductSection, "SameTextStyle", kActiveFontToken);
  preferences.regularWeightText =
      weightShown(CRegistry::GetProfileString(kProductSection, "DefaultTextWeight", kByLevel));
  preferences.boldWeightText =
      weightShown(CRegistry::GetProfileString(kProductSection, "BoldLineWeight", kByLevel));
  preferences.widthFactorText =
      CRegistry::GetProfileString(kProductSection, "TextWFactor", kDefaultWidthFactor);
  return preferences;
}

void WriteFontPreferences(const FontPreferences &preferences) {
  useProductKey();
  CRegistry::WriteProfileInt(kProductSection, "UseSameTextStyle", preferences.useSameTextStyle);
  CRegistry::WriteProfileInt(kProductSection, "ShowFontMap", preferences.showFontMap);
  // Weights are stored in their checked form, not as typed: "40" is written as "31".
  CRegistry::WriteProfileString(kProductSection, "BoldLineWeight",
                                StoredWeight(preferences.boldWeightText));
  CRegistry::WriteProfileString(kProductSection, "DefaultTextWeight",
                                StoredWeight(preferences.regularWeightText));
  CRegistry::WriteProfileString(kProductSection, "TextWFactor",
                                StoredWidthFactor(preferences.widthFactorText));
}

void WriteSameTextStyle(const std::string &displayName) {
  useProductKey();
  CRegistry::WriteProfileString(kProductSection, "SameTextStyle", displayName);
}

// The same calls serve both directions; the exchange decides whether the controls are read or set.
// The ids must match the controls in the templates of both dialogs.
void ExchangeFontPreferences(classlib::CDataExchange &exchange, FontPreferences &preferences) {
  classlib::DDX_Check(exchange, 251, preferences.useSameTextStyle);
  classlib::DDX_Check(exchange, 250, preferences.showFontMap);
  classlib::DDX_Text(exchange, 2001, preferences.boldWeightText);
  classlib::DDX_Text(exchange, 2006, preferences.regularWeightText);
  classlib::DDX_Text(exchange, 2005, preferences.widthFactorText);
}

std::string StoredWeight(const std::string &text) {
  // Tested before the number is parsed, because "ByLevel" would otherwise read as 0, which is a
  // weight of its own.
  if (win::equalsNoCase(text, kByLevel))
    return "-1";
  // "12abc" is stored as "12", "abc" as "0", "-3" as "-1" and "99" as "31".
  const long weight = leadingInteger(text);
  if (weight < 0)
    return "-1";
  return std::to_string(weight > kMaxWeight ? kMaxWeight : weight);
}

std::string StoredWidthFactor(const std::string &text) {
  // Text that does not begin with a number counts as 0 and so falls back to the default below.
  const double factor = ParseLeadingReal(text).value_or(0.0);
  // An accepted text is kept as typed, not reformatted: "1.20" stays "1.20", while "0" and "-2"
  // become "0.9".
  return factor > 0.000001 ? text : kDefaultWidthFactor;
}

std::string ReadFontMapFolder() {
  useProductKey();
  return CRegistry::GetProfileString(kProductSection, "FontMapDlgInitFolder", "");
}

void WriteFontMapFolder(const std::string &folder) {
  // Selected here too, so that the write does not depend on an earlier read having set the key.
  useProductKey();
  CRegistry::WriteProfileString(kProductSection, "FontMapDlgInitFolder", folder);
}
