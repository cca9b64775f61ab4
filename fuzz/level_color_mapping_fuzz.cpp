// Any bytes as the text of the named mapping that carries the levels and colours: what the
// companion reads of it, set up as the active model's levels and colours, is written into the
// mapping by the library and read back by the companion unchanged.

#include "fuzz/fuzz_check.h"
#include "platform/office/companion/companion_settings.h"
#include "platform/ustation/design_model.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "platform/win/text.h"
#include "src/exchange/environment.h"
#include "src/model/command_state.h"
#include "tests/support/scoped_platform_root.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxEntryUnits = 259;

// A name the list can carry as it is: valid UTF-8 that the entry does not cut, without the
// active level's mark in front (a name beginning with "*" reads as the active level).
bool carriedWhole(const std::string &name) {
  const std::u16string wide = win::ansiToWide(name);
  return !name.empty() && name.front() != '*' && win::wideToAnsi(wide) == name &&
         wide.size() <= kMaxEntryUnits && name.find('\0') == std::string::npos;
}

bool sameLevelsAndColors(const office::LevelsAndColors &a, const office::LevelsAndColors &b) {
  return a.levels == b.levels && a.activeLevel == b.activeLevel && a.colors == b.colors;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static testsupport::ScopedPlatformRoot root;
  const auto parsed =
      office::parseLevelsAndColors(std::string(reinterpret_cast<const char *>(data), size));
  if (!parsed || parsed->levels.size() > 4096)
    return 0;
  std::vector<ustation::Level> levels;
  std::set<std::u16string> names;
  for (const std::string &name : parsed->levels) {
    const std::u16string wide = win::ansiToWide(name);
    if (!carriedWhole(name) || wide.size() > ustation::DesignModel::kMaxLevelNameChars ||
        !names.insert(wide).second)
      return 0;
    levels.push_back({static_cast<LevelId>(levels.size() + 1), wide});
  }
  auto model = std::make_unique<ustation::DesignModel>();
  model->setLevels(std::move(levels));
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t packed = parsed->colors[static_cast<std::size_t>(i)];
    model->setColor(i, {static_cast<std::uint8_t>(packed & 0xFF),
                        static_cast<std::uint8_t>(packed >> 8 & 0xFF),
                        static_cast<std::uint8_t>(packed >> 16 & 0xFF)});
  }
  ustation::Session &session = ustation::Session::instance();
  session.setActiveModel(std::move(model));
  session.setActiveParam(ACTIVEPARAM_LEVEL,
                         parsed->activeLevel ? static_cast<LevelId>(*parsed->activeLevel + 1) : 0);

  FuncState = kFuncCreate;
  PublishLevelsAndColors();
  const auto read = office::readLevelsAndColors();
  fuzzCheck(read.has_value(), "the companion cannot read what the library published");
  fuzzCheck(sameLevelsAndColors(*read, *parsed), "the levels or colours read back differ");
  win::ObservableLog::instance().clear();
  return 0;
}
