#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

namespace win {
class FontFace;
}

namespace office {

// Pixel widths of texts as Excel lays them out on a 96 dpi screen, measured by the machine's
// font engine on the font that fontconfig finds for a font name (Calibri is Carlito here, Arial
// Liberation Sans, ...).
class TextMetrics {
public:
  static TextMetrics &instance();

  // The widest of the digits 0 to 9: the unit of column widths.
  int maxDigitWidth(const std::string &fontName, double points);
  int textWidth(std::string_view utf8, const std::string &fontName, double points, bool bold,
                bool italic);

private:
  TextMetrics() = default;
  // nullptr when no font file can be measured.
  win::FontFace *face(const std::string &fontName, bool bold, bool italic);

  std::mutex mutex_;
  using FaceMap = std::map<std::tuple<std::string, bool, bool>, win::FontFace *, std::less<>>;
  FaceMap faces_;
  FaceMap::iterator last_ = faces_.end(); // the face found last
};

} // namespace office
