/*
 * Gathers the companion's input from two independent sources. The registry part never fails: each
 * missing value falls back to a default, and the function read first decides which key supplies
 * the options. The mapping part is all or nothing: its text is copied out, the mapping closed, and
 * the copy parsed section by section, any flaw discarding the whole.
 */
#include "platform/office/companion/companion_settings.h"

#include "platform/win/file_mapping.h"
#include "platform/win/registry_values.h"

#include <charconv>
#include <string_view>

namespace office {

namespace {

constexpr const char *kProductKey = "Software\\Quandrel\\QuandrelV8\\Gridmarq";
constexpr const char *kCurrentOptionsKey =
    "Software\\Quandrel\\QuandrelV8\\Gridmarq\\CurrentOptions";
constexpr const char *kMappingName = "44B6A251-3F73-4f4b-8A23-F17A5E2A3C5D";
constexpr std::string_view kLevelTag = "9E8AD1F9-1A5E-48c9-BB9E-20FBA39AA9DB|";
constexpr std::string_view kColorTag = "0D48CF1C-0FF1-4e58-B770-C6D63E9BF408|";

std::optional<win::DWORD> productValue(const char *name) {
  return win::readDwordValue(win::HKEY_CURRENT_USER, kProductKey, name);
}

// The entries of one section line: its tag, then texts each followed by "|", then "\n".
std::optional<std::vector<std::string_view>> sectionEntries(std::string_view &text,
                                                            std::string_view tag) {
  // On success the section is cut off the front of text, so the next call starts at the following
  // line. After the tag, "a|b|" gives a and b, "a||" gives a and an empty entry, and "a|b" is
  // refused for its unclosed end. The entries are views into the caller's string and must not
  // outlive it.
  if (!text.starts_with(tag))
    return std::nullopt;
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos)
    return std::nullopt;
  std::string_view line = text.substr(tag.size(), end - tag.size());
  text.remove_prefix(end + 1);
  std::vector<std::string_view> entries;
  while (!line.empty()) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos)
      return std::nullopt;
    entries.push_back(line.substr(0, bar));
    line.remove_prefix(bar + 1);
  }
  return entries;
}

} // namespace

CompanionSettings readCompanionSettings() {
  CompanionSettings settings;
  const auto function = productValue("FuncState");
  // The bound is tested on the unsigned value before the cast, so 3 or 0xFFFFFFFF becomes a
  // create, not a negative function.
  settings.function =
      function && *function <= 2 ? static_cast<std::int32_t>(*function) : kFunctionCreate;
  settings.drawingFolder =
      win::readStringValue(win::HKEY_CURRENT_USER, kProductKey, "CurDrawingFolder")
          .value_or(std::string());
  const bool fromProductKey =
      settings.function == kFunctionCreate ||
      (settings.function == kFunctionEdit && productValue("UseGlobalOption").value_or(0) != 0);
  const char *optionsKey = fromProductKey ? kProductKey : kCurrentOptionsKey;
  const auto option = [&](const char *name) {
    return win::readDwordValue(win::HKEY_CURRENT_USER, optionsKey, name);
  };
  settings.importObj = option("ImportObj").value_or(255);
  settings.onlyPrintArea = option("OnlyPrintArea").value_or(0) != 0;
  // Read from CurrentOptions directly, not through option, so it holds even when UseGlobalOption
  // moves the other options to the product key.
  settings.useRangeName =
      settings.function == kFunctionEdit &&
      win::readDwordValue(win::HKEY_CURRENT_USER, kCurrentOptionsKey, "UseRangeName").value_or(0) !=
          0;
  return settings;
}

std::optional<LevelsAndColors> parseLevelsAndColors(const std::string &text) {
  std::string_view rest = text;
  const auto levels = sectionEntries(rest, kLevelTag);
  const auto colors = levels ? sectionEntries(rest, kColorTag) : std::nullopt;
  // Both sections have been cut off rest by now, so anything left is text after the colours.
  if (!colors || colors->size() != 256 || !rest.empty())
    return std::nullopt;
  LevelsAndColors result;
  for (std::string_view level : *levels) {
    if (level.starts_with('*')) {
      // The size before the append is this level's index: "0" then "*Walls" gives active level 1,
      // named "Walls". With several stars the last one counts.
      result.activeLevel = result.levels.size();
      level.remove_prefix(1);
    }
    result.levels.emplace_back(level);
  }
  for (std::size_t i = 0; i < 256; ++i) {
    const std::string_view number = (*colors)[i];
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole entry must be a decimal number: an empty entry, "12x" and "-1" are refused,
    // 16777215 is accepted and 16777216 is not.
    if (error != std::errc() || end != number.data() + number.size() || value > 0xFFFFFF)
      return std::nullopt;
    result.colors[i] = value;
  }
  return result;
}

std::optional<LevelsAndColors> readLevelsAndColors() {
  const win::HANDLE mapping = win::OpenFileMappingA(win::FILE_MAP_READ, false, kMappingName);
  if (mapping == nullptr)
    return std::nullopt;
  const std::span<std::byte> view = win::MapViewOfFile(mapping, win::FILE_MAP_READ, 0, 0, 0);
  std::string text;
  for (const std::byte byte : view) {
    if (byte == std::byte{0})
      break;
    text += static_cast<char>(byte);
  }
  // An empty view has nothing to unmap, but the handle still needs closing; the empty text then
  // fails at the first tag.
  if (!view.empty())
    win::UnmapViewOfFile(view.data());
  win::CloseHandle(mapping);
  return parseLevelsAndColors(text);
}

} // namespace office
