/*
 * Measures texts and places their boxes. A width is the sum of em advances from a scalable
 * TrueType face, or a fixed advance for each character, times the character width. TextMeasurer
 * goes the same way but remembers the faces it found. The boxes are laid out in the text's own
 * frame from its justification, then turned and moved to its origin.
 */
#include "platform/ustation/text_metrics.h"

#include "platform/ustation/fonts.h"
#include "platform/ustation/session.h"

#include "platform/win/font_engine.h"
#include "platform/win/text.h"

#include <algorithm>

namespace ustation {

namespace {

const std::string &fileFor(const MSFont &font, const TextParam &params) {
  // Tested first, or a bold italic text would get the bold file.
  if (params.bold && params.italic)
    return font.boldItalicFile;
  if (params.bold)
    return font.boldFile;
  if (params.italic)
    return font.italicFile;
  return font.regularFile;
}

std::u16string_view withoutByteOrderMark(std::u16string_view text) {
  return !text.empty() && text.front() == u'\uFEFF' ? text.substr(1) : text;
}

// The face a text is measured with in ems; nullptr for fixed advances.
win::FontFace *scalableFace(const TextParam &params) {
  // An unknown font, another kind of font, a face that cannot be had and one that does not scale
  // all end in fixed advances.
  const MSFont *font = findFont(static_cast<std::uint32_t>(params.font));
  win::FontFace *face = nullptr;
  if (font && font->kind == FONTKIND_TRUETYPE)
    face = win::FontEngine::instance().face(fileFor(*font, params));
  return face && face->scalable() ? face : nullptr;
}

double widthWith(win::FontFace *face, const std::u16string &text, const TextSizeParam &size) {
  // Counting code points makes a surrogate pair one character.
  const std::u32string shown = win::codePoints(withoutByteOrderMark(text));
  if (!face)
    return static_cast<double>(shown.size()) * kFixedAdvance * size.width;
  return face->emAdvances(shown) * size.width;
}

} // namespace

double textWidth(const std::u16string &text, const TextSizeParam &size, const TextParam &params) {
  return widthWith(scalableFace(params), text, size);
}

double TextMeasurer::width(const MSElement &text) {
  const TextParam &params = text.textParam;
  const auto font = static_cast<std::uint32_t>(params.font);
  // Size is no part of the key, since advances are in ems.
  auto known = std::find_if(faces_.begin(), faces_.end(), [&](const KnownFace &f) {
    return f.font == font && f.bold == params.bold && f.italic == params.italic;
  });
  // A nullptr face is stored too, so a failed lookup is not repeated for each text.
  if (known == faces_.end())
    known = faces_.insert(faces_.end(), {font, params.bold, params.italic, scalableFace(params)});
  return widthWith(known->face, text.text, text.textSize);
}

std::array<DPoint3d, 5> textBox(const MSElement &text) {
  return textBox(text, textWidth(text.text, text.textSize, text.textParam));
}

// Justification 7 centres both ways: a text 10 wide and 4 high has its lower left corner at (-5,
// -2) before the turn.
std::array<DPoint3d, 5> textBox(const MSElement &text, double width) {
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
  // Repeats the first corner to close the outline.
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
