#pragma once

// What the library leaves for the companion before each exchange: the current function, the
// design file's folder and the options, in the registry, and in a create or edit the named
// mapping with the active model's levels and colours. Read afresh for every exchange; values of
// the wrong type or without their terminator count as missing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace office {

inline constexpr std::int32_t kFunctionCreate = 0;
inline constexpr std::int32_t kFunctionEdit = 1;
inline constexpr std::int32_t kFunctionUpdate = 2;

// ImportObj bits the companion looks at.
inline constexpr std::uint32_t kImportShapes = 16;
inline constexpr std::uint32_t kImportPictures = 32;

struct CompanionSettings {
  std::int32_t function = kFunctionCreate;
  std::string drawingFolder; // CurDrawingFolder; empty when missing
  std::uint32_t importObj = 255;
  bool onlyPrintArea = false;
  bool useRangeName = false; // counts in an edit only
};

// Options from where the receiver reads them: the product key in a create (CurrentOptions keeps
// the last edit's), CurrentOptions in an edit (the product key with UseGlobalOption) or update.
CompanionSettings readCompanionSettings();

struct LevelsAndColors {
  std::vector<std::string> levels;
  std::optional<std::size_t> activeLevel;
  std::array<std::uint32_t, 256> colors{};
};

// The mapping's text, read within its view and closed again; nothing when there is no mapping
// or its text is not the two sections the library writes.
std::optional<LevelsAndColors> readLevelsAndColors();
// The same from the text itself.
std::optional<LevelsAndColors> parseLevelsAndColors(const std::string &text);

} // namespace office
