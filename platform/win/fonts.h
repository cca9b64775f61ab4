#pragma once

// The machine's TrueType fonts as the host's font table finds them (the families that fontconfig
// lists with TrueType outlines, and the Office names that fontconfig maps to a metric-compatible
// family here), and their enumeration as Windows gives it.

#include "platform/win/gdi.h"

#include <string>
#include <utility>
#include <vector>

namespace win {

inline constexpr DWORD TRUETYPE_FONTTYPE = 0x004;

struct FontFamily {
  std::string name;
  // Face files by style (host paths); a missing style falls back to the nearest one.
  std::string regularFile;
  std::string boldFile;
  std::string italicFile;
  std::string boldItalicFile;
  // For an Office name: the family that stands in for it.
  std::string substituteFamily;
  std::vector<BYTE> charsets; // the Windows character sets its faces cover
};

// Found once per process, in name order.
const std::vector<FontFamily> &InstalledFontFamilies();

// A face of a character set, as the enumeration gives it.
inline LOGFONTA EnumeratedFace(BYTE charset, std::string faceName) {
  LOGFONTA face;
  face.lfCharSet = charset;
  face.lfFaceName = std::move(faceName);
  return face;
}

using FONTENUMPROCA = int (*)(const LOGFONTA *font, DWORD fontType, LPARAM lParam);

// Calls back once per face and character set (a face repeats for each of its sets) that the
// filter takes: DEFAULT_CHARSET takes every set, an empty face name every face. A zero answer
// stops the walk; answers the last answer.
int EnumFontFamiliesExA(const LOGFONTA &filter, FONTENUMPROCA proc, LPARAM lParam);
// Replaces, for this platform session, what the enumeration walks (each face with one set).
void SetEnumeratedFonts(std::vector<LOGFONTA> fonts);

} // namespace win
