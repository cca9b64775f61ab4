#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The machine's font engine, as the system's own font services stand: fontconfig knows the
// installed fonts, FreeType measures them. Faces are opened once per file for the life of the
// process; advance widths are kept per face, size and character once measured.
namespace win {

// Weights of faces as fontconfig counts them.
inline constexpr int kRegularWeight = 80;
inline constexpr int kDemiboldWeight = 180;
inline constexpr int kBoldWeight = 200;

// An outline TrueType face that fontconfig lists.
struct InstalledFace {
  std::string family;
  std::string file;
  int weight = kRegularWeight;
  bool slanted = false;
  std::u32string covered; // the probe characters it has glyphs for
};

class FontFace;

class FontEngine {
public:
  static FontEngine &instance();
  ~FontEngine();
  FontEngine(const FontEngine &) = delete;
  FontEngine &operator=(const FontEngine &) = delete;

  // Each face tells which of the probe characters it covers.
  std::vector<InstalledFace> installedFaces(std::u32string_view probes = {});
  // The family fontconfig gives for a name, after its substitutions; empty when none.
  std::string matchFamily(const std::string &name);
  // The file fontconfig gives for a family in a style; empty when none.
  std::string matchFile(const std::string &family, bool bold, bool italic);

  // The face of a font file; nullptr when FreeType cannot open it.
  FontFace *face(const std::string &file);

private:
  FontEngine();

  std::mutex mutex_;
  void *library_ = nullptr;    // FT_Library
  void *fontConfig_ = nullptr; // FcConfig
  std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;
};

// One opened font file. Its members may be called from any thread.
class FontFace {
public:
  FontFace(void *face, std::mutex &engineMutex);
  ~FontFace();
  FontFace(const FontFace &) = delete;
  FontFace &operator=(const FontFace &) = delete;

  // The sum of the characters' advances at an em of pixels, hinted as a screen lays them out,
  // in 1/64 pixel. A character the face cannot load adds nothing.
  long pixelAdvances(std::u32string_view text, int pixels);
  // Whether the face has outlines to measure in ems.
  bool scalable() const;
  // The sum of the characters' advances in ems, unhinted. A text of ASCII characters measured
  // before is summed without the engine's lock.
  double emAdvances(std::u32string_view text);

private:
  long pixelAdvance(char32_t c, int pixels);
  long mappedPixelAdvance(char32_t c, int pixels);
  long unitAdvance(char32_t c);

  void *face_; // FT_Face
  std::mutex &mutex_;
  int pixelsSet_ = 0;
  std::unordered_map<std::uint64_t, long> pixelAdvances_; // by pixels << 32 | character
  int asciiPixels_ = 0;
  std::array<std::optional<long>, 128> asciiAdvances_; // at asciiPixels_, by character
  std::unordered_map<char32_t, long> unitAdvances_;    // in font units, by character
  // The same for ASCII, each set once under the lock; kUnknown until then.
  static constexpr long kUnknown = -1;
  std::array<std::atomic<long>, 128> asciiUnitAdvances_;
};

} // namespace win
