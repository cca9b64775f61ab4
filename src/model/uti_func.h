#pragma once

#include "platform/ustation/geometry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct MSElement;
class ExcelFontMap;
class ExcelFontMapArray;

// The value of pi the table code computes with (a few units in the last place above M_PI).
inline constexpr double kPi = 3.1415926535897922;

// Shared helpers of the table code; never instantiated.
class CUtiFunc {
public:
  CUtiFunc() = delete;

  // Tolerant comparisons of doubles (1e-6).
  static bool IsEqual(double a, double b);
  static bool IsGreaterOrEqual(double a, double b);
  static bool IsGreater(double a, double b);
  static bool IsLess(double a, double b);
  static bool IsLessOrEqual(double a, double b);
  static void Swap(double &a, double &b);

  // The point at a distance in a direction (radians) in the xy plane; z is kept.
  static DPoint3d PolarPoint(const DPoint3d &point, double angle, double distance);
  // The direction from one point to another in [0, 2pi); 0 between equal points.
  static double GetAngle(const DPoint3d &from, const DPoint3d &to);
  static double GetDistance(const DPoint3d &a, const DPoint3d &b);

  // Fills the list with the parts between separators (an empty last part is dropped); 0 when
  // the text holds no separator (the list then holds the whole text), else 1.
  static int Split(std::string_view text, char separator, std::vector<std::string> &parts);

  // One absolute reference that starts with "$" ($AB$12); 1, or 0 when malformed.
  static int ParseCellRef(std::string_view reference, int &row, int &column);
  // The first reference of a range ($C$3:$D$9); 0 also when the text holds no ":".
  static int ParseFirstCell(std::string_view range, int &row, int &column);

  // The Windows version and edition as one line of text; empty when Windows does not say.
  static std::string GetOSVersionString();
  // The CAD platform's name and version, for the support mail.
  static std::string GetCadPlatformString();
  // 1 and the shell folder's path with a trailing backslash; 0 when the shell gives no path.
  static int GetSpecialFolder(std::string &path, int csidl);

  // Design-model lookups (uti_func_design.cpp).
  // Always 1: the level of that name in the active model, else in its level library, else a new
  // level of the active model, else the active level.
  static int GetOrCreateLevel(std::uint32_t &levelId, const std::string &levelName);
  // The entry takes the active font's number (-1 when there is none), name and type.
  static void GetActiveFontInfo(ExcelFontMap &entry);
  // Appends one entry per available font; TrueType and SHX fonts only while enabled.
  static void CollectAvailableFonts(ExcelFontMapArray &fontMap);
  // The number of the first font of that exact name when it is of that type, else -1.
  static int FindFontNumber(const std::string &msFontName, int fontType);
  // Non-zero when a font has that number; the type is 2 when none has.
  static int GetFontNameAndType(int fontNumber, std::string &name, int &type);
  // Appends the bytes as Base64 text behind a linkage with its length; 1, or 0 with the element
  // unchanged when an append fails.
  static int WriteBlobLinkages(MSElement &element, std::span<const std::uint8_t> bytes,
                               std::uint16_t lengthKey, std::uint16_t dataKey);
  // 1 and the bytes; 0 and no bytes on any failure.
  static int ReadBlobLinkages(const MSElement &element, std::vector<std::uint8_t> &bytes,
                              std::uint16_t lengthKey, std::uint16_t dataKey);
};

// The active model's colour index nearest to a Windows colour value (red in the low byte).
int NearestColorIndex(std::uint32_t rgb);
