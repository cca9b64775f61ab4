#include "platform/ustation/text_metrics.h"

#include "platform/ustation/fonts.h"
#include "platform/ustation/session.h"

#include "platform/win/font_engine.h"
#include "platform/win/text.h"

namespace ustation {

namespace {

const std::string &fileFor(const MSFont &font, const TextParam &params) {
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

} // namespace

double textWidth(const std::u16string &text, const TextSizeParam &size, const TextParam &params) {
  const std::u32string shown = win::codePoints(withoutByteOrderMark(text));
  const MSFont *font = findFont(static_cast<std::uint32_t>(params.font));
  win::FontFace *face = nullptr;
  if (font && font->kind == FONTKIND_TRUETYPE)
    face = win::FontEngine::instance().face(fileFor(*font, params));
  if (!face || !face->scalable())
    return static_cast<double>(shown.size()) * kFixedAdvance * size.width;
  return face->emAdvances(shown) * size.width;
}

std::array<DPoint3d, 5> textBox(const MSElement &text) {
  return textBox(text, textWidth(text.text, text.textSize, text.textParam));
}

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
