/*
 * Moves the drawing options between the registry and the object that CurrentSetup points at. Both
 * directions walk kOptionFields, and a field's kind picks its conversion: plain integer, shifted
 * colour index, real as text, level or rotation angle. FuncState decides which section is read and
 * which fields are written, so it and CurrentSetup must be set before either call. Both calls
 * point the registry store at the company key first, because the store keeps one root and path for
 * all its users.
 */
#include "src/model/options_registry.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ustation/design_model.h"
#include "platform/ustation/session.h"
#include "platform/win/text.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/model/options_fields.h"
#include "src/model/real_text.h"
#include "src/model/registry_store.h"
#include "src/model/uti_func.h"

namespace {

// The value of pi that the stored rotation angles were made with.
constexpr std::size_t kMaxLevelNameUnits = 512;
constexpr const char *kActiveLevelText = "*";

// A level text names a level, or means the active level when it holds a "*".
void readLevel(std::string_view section, std::string_view entry, std::string &name,
               std::uint32_t &id) {
  // A missing entry comes back as the star, so it selects the active level too.
  const std::string text = CRegistry::GetProfileString(section, entry, kActiveLevelText);
  if (text.find('*') == std::string::npos) {
    name = text;
    CUtiFunc::GetOrCreateLevel(id, name);
    return;
  }
  // If the lookups below fail, the name stays empty, and writeLevel stores an empty name as a star
  // again.
  name.clear();
  std::uint32_t active = 0;
  if (mdlParams_getActive(&active, ACTIVEPARAM_LEVEL) == ustation::kSuccess) {
    // When the active level cannot be had, id keeps its earlier value and the name is looked up
    // for that.
    id = active;
  }
  std::u16string levelName;
  if (mdlLevel_getName(&levelName, mdlModelRef_getActive(), id) == ustation::kSuccess) {
    // The limit counts UTF-16 units before the conversion, not bytes of the ANSI result.
    name = win::wideToAnsi(std::u16string_view(levelName).substr(0, kMaxLevelNameUnits));
  }
}

// A real number kept as text; a missing value, or a text that does not begin with a number,
// gives the default.
double readReal(std::string_view section, std::string_view entry, double defaultValue) {
  return ParseLeadingReal(CRegistry::GetProfileString(section, entry, "")).value_or(defaultValue);
}

// Colour indexes are kept plus one, so that 0 means none. The step wraps in 32 bits as a DWORD
// does, so every field value survives a write and a read back.
std::int32_t shiftedIndex(std::int32_t value, std::int64_t step) {
  // The sum is made in 64 bits, so it cannot overflow before it is cut to 32. A stored 5 read with
  // step -1 gives 4; a value of 2147483647 written with step 1 wraps to -2147483648, and reading
  // it wraps back.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int64_t{value} + step));
}

void writeLevel(std::string_view entry, const std::string &name) {
  CRegistry::WriteProfileString(kCurrentOptionsSection, entry,
                                name.empty() ? std::string(kActiveLevelText) : name);
}

// Only six significant digits survive: 0.12345678 is stored as 0.123457.
void writeReal(std::string_view entry, double value) {
  CRegistry::WriteProfileString(kCurrentOptionsSection, entry, FormatReal(value));
}

void writeInt(std::string_view entry, int value) {
  CRegistry::WriteProfileInt(kCurrentOptionsSection, entry, value);
}

// Mirrors the switch in ReadOptions. A new kind needs a case in both, or its fields are passed
// over without notice.
void writeField(const OptionField &field, const GridmarqSetup &options) {
  switch (field.kind) {
  case OptionKind::Integer:
    writeInt(field.name, options.*field.integer);
    break;
  case OptionKind::ColorIndex:
    writeInt(field.name, shiftedIndex(options.*field.integer, 1));
    break;
  case OptionKind::Real:
    writeReal(field.name, options.*field.real);
    break;
  case OptionKind::Level:
    writeLevel(field.name, options.*field.levelName);
    break;
  case OptionKind::Rotation:
    // Stored in degrees; ReadOptions must divide by the same factor, or the angle would drift with
    // each round trip.
    writeReal(field.name, mdlRMatrix_toAngle(&options.Rotation) * 180.0 / kPi);
    break;
  }
}

} // namespace

void UseCompanyKey() { CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, kCompanyPath); }

std::string CompanyKeyPath(std::string_view section) {
  return "Software\\" + std::string(kCompanyPath) + "\\" + std::string(section);
}

void ReadOptions() {
  // Returns before UseCompanyKey, so the store's root and path stay as they were.
  if (FuncState == kFuncUpdate) {
    return;
  }
  UseCompanyKey();
  const char *section = kProductSection;
  // A missing UseGlobalOption reads as 0, so an edit uses the CurrentOptions section unless told
  // otherwise.
  if (FuncState == kFuncEdit &&
      CRegistry::GetProfileInt(kProductSection, "UseGlobalOption", 0) == 0) {
    section = kCurrentOptionsSection;
  }
  if (CurrentSetup == nullptr) {
    return;
  }
  GridmarqSetup &options = *CurrentSetup;
  // Built once, on the first call that gets here, and only read afterwards, as the source of
  // values for missing entries.
  static const GridmarqSetup defaults;
  for (const OptionField &field : kOptionFields) {
    // Product fields ignore the choice of section made above.
    const char *from = field.section == OptionSection::Product ? kProductSection : section;
    switch (field.kind) {
    case OptionKind::Integer:
      // With KeepsValue a missing entry leaves the field as it is, by passing its present value as
      // the default.
      options.*field.integer = CRegistry::GetProfileInt(
          from, field.name,
          (field.whenMissing == WhenMissing::KeepsValue ? options : defaults).*field.integer);
      break;
    case OptionKind::ColorIndex:
      // A missing entry reads as 0 and becomes -1, the field value for no colour.
      options.*field.integer = shiftedIndex(CRegistry::GetProfileInt(from, field.name, 0), -1);
      break;
    case OptionKind::Real:
      options.*field.real = readReal(from, field.name, defaults.*field.real);
      break;
    case OptionKind::Level:
      readLevel(from, field.name, options.*field.levelName, options.*field.levelId);
      break;
    case OptionKind::Rotation:
      mdlRMatrix_fromAngle(&options.Rotation, readReal(from, field.name, 0.0) * kPi / 180.0);
      break;
    }
  }
}

void WriteCurrentOptions(const xlslinkinfo *link) {
  if (CurrentSetup == nullptr) {
    return;
  }
  UseCompanyKey();
  if (FuncState == kFuncCreate) {
    return;
  }
  const GridmarqSetup &options = *CurrentSetup;
  for (const OptionField &field : kOptionFields) {
    // These fields are written in an update and an edit alike, so this loop comes before the
    // return for updates.
    if (field.section == OptionSection::Update) {
      writeField(field, options);
    }
  }
  if (FuncState == kFuncUpdate) {
    return;
  }
  if (link != nullptr) {
    // A dollar sign marks a cell address: "$A$1:$C$5" gives 0, "Prices" gives 1, and an empty
    // range gives 0. Without a link the stored flag is left alone.
    const bool rangeName = !link->range.empty() && link->range.find('$') == std::string::npos;
    writeInt("UseRangeName", rangeName ? 1 : 0);
  }
  for (const OptionField &field : kOptionFields) {
    if (field.section == OptionSection::Current) {
      writeField(field, options);
    }
  }
}
