#pragma once

// Font map files (".gfm"): the header string "Gridmarq MS Font Map", a 4-byte file version and
// the archive form of a font map, and the steps of the two font map dialogs that save and load
// them.

#include "src/model/font_map.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace classlib {
class Archive;
class CWnd;
} // namespace classlib

inline constexpr std::size_t kMaxFontMapFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxFontMapFileEntries = 65536;

std::vector<std::uint8_t> FontMapFileBytes(const ExcelFontMapArray &map);

enum class FontMapFileRead { Read, NotFontMapFile };

// NotFontMapFile, with the map unchanged, when the header or version does not read or match (a
// header other than the text without regard to case, a version above 1). A map that ends early
// or is damaged, or holds more than kMaxFontMapFileEntries entries, throws the archive's
// error. Bytes after the map are ignored.
FontMapFileRead ReadFontMapFile(classlib::Archive &archive, ExcelFontMapArray &map);

// The save or open dialog of font map files, started in FontMapDlgInitFolder when it is set;
// the chosen file's folder is written back to it. None for Cancel.
std::optional<std::string> ChooseFontMapFile(bool open);

// Writes the file through a temporary file and a rename, so a failure leaves an existing file
// whole; a failure shows the file-error box.
void SaveFontMapFile(const std::string &path, const ExcelFontMapArray &map);

// The file's map, every entry resolved again from its display name against this MicroStation's
// fonts. None after a box that says why: the file-error box, "This is not a valid font map
// file." (in a box of the owner), or the archive's error with the path.
std::optional<ExcelFontMapArray> LoadFontMapFile(classlib::CWnd &owner, const std::string &path);
// The open dialog, then the chosen file loaded; none for Cancel or a file that does not load.
std::optional<ExcelFontMapArray> LoadChosenFontMapFile(classlib::CWnd &owner);
