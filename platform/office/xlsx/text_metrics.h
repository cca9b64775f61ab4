#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

namespace office {

// Pixel widths of texts as Excel lays them out on a 96 dpi screen, measured with FreeType on
// the font that fontconfig finds for a font name (Calibri is Carlito here, Arial Liberation
// Sans, ...).
class TextMetrics {
public:
  static TextMetrics &instance();

  // The widest of the digits 0 to 9: the unit of column widths.
  int maxDigitWidth(const std::string &fontName, double points);
  int textWidth(std::string_view utf8, const std::string &fontName, double points, bool bold,
                bool italic);

  ~TextMetrics();

private:
  TextMetrics();
  struct Face;
  Face *face(const std::string &fontName, double points, bool bold, bool italic);

  std::mutex mutex_;
  void *library_ = nullptr;    // FT_Library
  void *fontConfig_ = nullptr; // FcConfig
  std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<Face>> faces_;
};

} // namespace office
