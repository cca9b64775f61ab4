#include "platform/ustation/text_metrics.h"

#include "platform/ustation/fonts.h"
#include "platform/ustation/session.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <map>
#include <memory>

namespace ustation {

namespace {

// FreeType faces, opened once per file for the life of the process.
class FaceCache {
public:
  static FaceCache &instance() {
    static FaceCache cache;
    return cache;
  }
  ~FaceCache() {
    for (auto &[file, face] : faces_)
      if (face)
        FT_Done_Face(face);
    if (library_)
      FT_Done_FreeType(library_);
  }
  FT_Face face(const std::string &file) {
    auto found = faces_.find(file);
    if (found != faces_.end())
      return found->second;
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(library_, file.c_str(), 0, &face) != 0 || face->units_per_EM == 0)
      face = nullptr;
    faces_[file] = face;
    return face;
  }

private:
  FaceCache() {
    if (FT_Init_FreeType(&library_) != 0)
      library_ = nullptr;
  }
  FT_Library library_ = nullptr;
  std::map<std::string, FT_Face> faces_;
};

const std::string &fileFor(const MSFont &font, const TextParam &params) {
  if (params.bold && params.italic)
    return font.boldItalicFile;
  if (params.bold)
    return font.boldFile;
  if (params.italic)
    return font.italicFile;
  return font.regularFile;
}

// Code points of UTF-16 text; an unpaired surrogate counts as U+FFFD.
template <typename Visit> void forEachCodePoint(const std::u16string &text, Visit &&visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    visit(c);
  }
}

std::u16string withoutByteOrderMark(const std::u16string &text) {
  return !text.empty() && text.front() == u'\uFEFF' ? text.substr(1) : text;
}

} // namespace

double textWidth(const std::u16string &text, const TextSizeParam &size, const TextParam &params) {
  const std::u16string shown = withoutByteOrderMark(text);
  const MSFont *font = findFont(static_cast<std::uint32_t>(params.font));
  FT_Face face = nullptr;
  if (font && font->kind == FONTKIND_TRUETYPE)
    face = FaceCache::instance().face(fileFor(*font, params));
  if (!face) {
    std::size_t count = 0;
    forEachCodePoint(shown, [&](char32_t) { ++count; });
    return static_cast<double>(count) * kFixedAdvance * size.width;
  }
  double units = 0.0;
  forEachCodePoint(shown, [&](char32_t c) {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &advance) == 0)
      units += static_cast<double>(advance);
  });
  return units / static_cast<double>(face->units_per_EM) * size.width;
}

std::array<DPoint3d, 5> textBox(const MSElement &text) {
  const double width = textWidth(text.text, text.textSize, text.textParam);
  const double height = text.textSize.height;
  const int horizontal = text.textParam.just / 6;
  const int vertical = text.textParam.just % 6;
  const double left = horizontal == 1 ? -width / 2.0 : horizontal == 2 ? -width : 0.0;
  const double bottom = vertical == 0 ? -height : vertical == 1 ? -height / 2.0 : 0.0;
  const DPoint3d local[4] = {{left, bottom, 0.0},
                             {left + width, bottom, 0.0},
                             {left + width, bottom + height, 0.0},
                             {left, bottom + height, 0.0}};
  std::array<DPoint3d, 5> box;
  for (int i = 0; i < 4; ++i)
    box[static_cast<std::size_t>(i)] = text.origin + multiply(text.rotation, local[i]);
  box[4] = box[0];
  return box;
}

} // namespace ustation

int mdlText_extractShape(std::array<DPoint3d, 5> *box, const MSElement &text, int view) {
  if (!box || text.type != TEXT_ELM || view < 0 || view >= ustation::kNumberOfViews)
    return ustation::kError;
  *box = ustation::textBox(text);
  return ustation::kSuccess;
}
