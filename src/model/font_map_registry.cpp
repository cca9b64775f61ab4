#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ustation/element.h"
#include "platform/ustation/session.h"
#include "platform/win/text.h"
#include "src/model/font_map.h"
#include "src/model/options_registry.h"
#include "src/model/registry_store.h"
#include "src/model/uti_func.h"

namespace {

constexpr const char *kFontMapSection = "Gridmarq\\FontMap";

struct FontKindPrefix {
  std::string_view prefix;
  int type;
};

constexpr std::array kPrefixes{FontKindPrefix{"(DGN) ", kFontTypeDgn},
                               FontKindPrefix{"(SHX) ", kFontTypeShx},
                               FontKindPrefix{"(TrueType) ", kFontTypeTrueType}};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && win::equalsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

std::string ExcelFontMap::GetDisplayName() const {
  std::string_view prefix = "(TrueType) ";
  for (const FontKindPrefix &kind : kPrefixes) {
    if (kind.type == fontType) {
      prefix = kind.prefix;
    }
  }
  return std::string(prefix) + msFontName;
}

void ExcelFontMap::SetFromDisplayName(const std::string &displayName) {
  if (displayName.empty()) {
    return;
  }
  for (const FontKindPrefix &kind : kPrefixes) {
    if (startsWithNoCase(displayName, kind.prefix)) {
      msFontName = displayName.substr(kind.prefix.size());
      fontType = kind.type;
      fontNumber = CUtiFunc::FindFontNumber(msFontName, kind.type);
    }
  }
  if (win::equalsNoCase(displayName, kActiveFontToken)) {
    std::uint32_t active = 0;
    fontNumber = mdlParams_getActive(&active, ACTIVEPARAM_FONT) == ustation::kSuccess
                     ? static_cast<std::int32_t>(active)
                     : -1;
  }
}

void ExcelFontMapArray::SaveEntry(const std::string &excelFontName, const std::string &styleWord,
                                  const std::string &displayName) {
  if (excelFontName.empty() || styleWord.empty() || displayName.empty()) {
    return;
  }
  UseCompanyKey();
  CRegistry::WriteProfileString(kFontMapSection, excelFontName + "*" + styleWord, displayName);
}

void ExcelFontMapArray::DeleteEntry(const std::string &excelFontName,
                                    const std::string &styleWord) {
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  CRegistry::DeleteProfileValue(kFontMapSection, excelFontName + "*" + styleWord);
}

void ExcelFontMapArray::SaveToRegistry() const {
  const win::RegistryBatch batch; // one save of the hive for the whole map
  for (const ExcelFontMap &entry : entries_) {
    SaveEntry(entry.excelFontName, entry.styleWord, entry.GetDisplayName());
  }
}

void ExcelFontMapArray::LoadFromRegistry() {
  entries_.clear();
  indexed_ = false;
  std::vector<std::string> names;
  std::vector<std::string> texts;
  CRegistry::EnumKeysOrValues(win::HKEY_CURRENT_USER, CompanyKeyPath(kFontMapSection), 0, names,
                              texts);
  for (std::size_t i = 0; i < names.size() && i < texts.size(); ++i) {
    const std::size_t star = names[i].find('*');
    if (star == std::string::npos) {
      continue;
    }
    ExcelFontMap entry(names[i].substr(0, star), names[i].substr(star + 1));
    entry.SetFromDisplayName(texts[i]);
    if (!entry.excelFontName.empty() && !entry.styleWord.empty() && entry.isResolved()) {
      entries_.push_back(std::move(entry));
    }
  }
}

void ExcelFontMapArray::SetMapping(const std::string &excelFontName, const std::string &styleWord,
                                   const std::string &displayName) {
  const int index = Find(excelFontName, styleWord);
  if (index >= 0) {
    entries_[static_cast<std::size_t>(index)].SetFromDisplayName(displayName);
  }
}

void ExcelFontMapArray::MergeFrom(const ExcelFontMapArray &source,
                                  const std::string &defaultDisplayName) {
  for (ExcelFontMap &entry : entries_) {
    std::string name;
    int number = -1;
    int type = kFontTypeTrueType;
    source.Lookup(entry.excelFontName, entry.styleWord, name, number, type);
    if (!name.empty() && number >= 0) {
      entry.SetMSFont(name, number, type);
    } else if (!entry.isResolved()) {
      entry.SetFromDisplayName(defaultDisplayName);
    }
  }
}
