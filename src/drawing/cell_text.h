#pragma once

#include "platform/ustation/element.h"

#include <cstddef>
#include <string>
#include <vector>

class CGmCell;

// Most lines a cell text is split into; the rest of the text is dropped.
inline constexpr std::size_t kMaxTextLines = 1024;

// The long name of a short face name as Excel reports it (without regard to case), as the
// font name list holds it; any other name unchanged.
std::string NormalizeFontFaceName(const std::string &faceName);

// The font number of the cell's font, by face name or through the options' font map. 1 when
// found; 0 when the face name is not in the font name list, and the active font is given then.
int GetCellFontNumber(const CGmCell &cell, int &fontNumber);

// Width in master units of the text as a text element; 0 when no element can be made of it.
double MeasureTextWidth(const std::u16string &text, const TextSizeParam &size,
                        const TextParam &params);

// The cell's text as lines: cut at line feeds and, with the wrap flag, wrapped to the width
// of the cell (its height when rotated) less the margin.
std::vector<std::u16string> SplitCellText(const CGmCell &cell, const TextSizeParam &size,
                                          const TextParam &params, bool rotated);

// Justification, line spacing and origin (from the cell's top-left corner) by the cell's
// alignments, for horizontal text and for text turned a quarter turn.
void JustifyHorizontalText(const TextSizeParam &size, TextParam &params, DPoint3d &origin,
                           const CGmCell &cell);
void JustifyRotatedText(const TextSizeParam &size, TextParam &params, DPoint3d &origin,
                        const CGmCell &cell);

// Appends the cell's text to the table's cell as one text element or one text node. 1 when it
// went on to make elements, 0 when the cell has no text or no room for it. An element the model
// refuses to make appends nothing.
int DrawCellText(const CGmCell &cell, MSElementDescr &tableCell);
