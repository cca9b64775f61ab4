/*
 * Turns the text of a worksheet cell into one text element or one text node inside the table's
 * cell. DrawCellText drives the rest: it settles colour, font number and text flags, has one of
 * the two Justify functions place the origin, then hands the filled parameters to SplitCellText,
 * which wraps with LineWrapper and measures through MeasureTextWidth. The split therefore has to
 * follow the parameters. Settings come from the current setup or its defaults, while font numbers,
 * font colours and text preferences go through the drawing cache.
 */
#include "src/drawing/cell_text.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/fonts.h"
#include "platform/ustation/geometry.h"
#include "platform/ustation/session.h"
#include "platform/ustation/text_metrics.h"
#include "platform/win/text.h"
#include "src/drawing/drawing_cache.h"
#include "src/drawing/table_elements.h"
#include "src/model/cell.h"
#include "src/model/command_state.h"
#include "src/model/options.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<const char *, const char *>, 20> kLongFaceNames{{
    {"BankGothic Lt BT", "Bank Gothic Light BT"},
    {"BankGothic Md BT", "Bank Gothic Medium BT"},
    {"CommercialPi BT", "Commercial Pi BT"},
    {"CommercialScript BT", "Commercial Script BT"},
    {"Dutch801 Rm BT", "Dutch 801 Roman BT"},
    {"Dutch801 XBd BT", "Dutch 801 Extra Bold BT"},
    {"Monospac821 BT", "Monospace 821 BT"},
    {"Swis721 BT", "Swiss 721 BT"},
    {"Swis721 Blk BT", "Swiss 721 Black BT"},
    {"Swis721 BlkCn BT", "Swiss 721 Black Condensed BT"},
    {"Swis721 BlkEx BT", "Swiss 721 Black Extended BT"},
    {"Swis721 BlkOul BT", "Swiss 721 Black Outline BT"},
    {"Swis721 BdCnOul BT", "Swiss 721 Bold Condensed Outline BT"},
    {"Swis721 BdOul BT", "Swiss 721 Bold Outline BT"},
    {"Swis721 Cn BT", "Swiss 721 Condensed BT"},
    {"Swis721 Ex BT", "Swiss 721 Extended BT"},
    {"Swis721 Lt BT", "Swiss 721 Light BT"},
    {"Swis721 LtCn BT", "Swiss 721 Light Condensed BT"},
    {"Swis721 LtEx BT", "Swiss 721 Light Extended BT"},
    {"UniversalMath1 BT", "Universal Math 1 BT"},
}};

// Justification codes by horizontal (left, centre, right) and vertical part (top, centre,
// bottom).
using JustTable = std::array<std::array<int, 3>, 3>;
// Read as [horizontal][vertical]. Codes 0 to 2 anchor at the text's left end, 6 to 8 at its centre
// and 12 to 14 at its right end, each time from top to bottom; right with centre gives 13.
constexpr JustTable kHorizontalJust{{{0, 1, 2}, {6, 7, 8}, {12, 13, 14}}};
// Upward text ends at the cell's top, with its upper side towards the cell's left. A cell aligned
// left and top thus anchors at the text's right end and top, code 12; right and bottom gives code
// 2.
constexpr JustTable kUpwardJust{{{12, 6, 0}, {13, 7, 1}, {14, 8, 2}}};
// Downward text starts at the cell's top with its upper side towards the right, so left and top
// needs the text's left end and bottom, code 2.
constexpr JustTable kDownwardJust{{{2, 8, 14}, {1, 7, 13}, {0, 6, 12}}};

constexpr double kLineSpacingRatio = 0.75;
constexpr double kUnderlineSpacingRatio = 0.2;
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kSpace = u' ';

// Falls back to a default setup when none is current, so callers get a valid reference without a
// null check.
const GridmarqSetup &currentOptions() {
  static const GridmarqSetup defaults;
  const GridmarqSetup *options = GetCurrentSetup();
  return options ? *options : defaults;
}

int activeFontNumber() {
  std::uint32_t number = 0;
  mdlParams_getActive(&number, ACTIVEPARAM_FONT);
  return static_cast<int>(number);
}

// First index into the justification tables; an alignment other than right or centre counts as
// left.
int horizontalPart(const CGmCell &cell) {
  switch (cell.GetHorizontalAlignment()) {
  case office::kXlRight:
    return 2;
  case office::kXlCenter:
    return 1;
  default:
    return 0;
  }
}

int verticalPart(const CGmCell &cell) {
  switch (cell.GetVerticalAlignment()) {
  case office::kXlCenter:
    return 1;
  case office::kXlBottom:
    return 2;
  default:
    return 0;
  }
}

double indentOf(const CGmCell &cell, const GridmarqSetup &options) {
  return cell.GetIndentLevel() * options.IndentStep;
}

// The line spacing and y that both justifications share.
void justifyVertically(const TextSizeParam &size, TextParam &params, DPoint3d &origin,
                       const CGmCell &cell, const GridmarqSetup &options) {
  params.lineSpacing = kLineSpacingRatio * size.height;
  const double height = cell.GetMergeHeight();
  // Drawing y falls as the sheet goes down, and origin.y comes in as the cell's top. With y -10,
  // height 20 and TopMargin 1, top gives -11, centre -20 and bottom -29: the same margin serves at
  // the bottom.
  switch (verticalPart(cell)) {
  case 1:
    origin.y -= height * 0.5;
    break;
  case 2:
    origin.y = origin.y - height + options.TopMargin;
    break;
  default:
    origin.y -= options.TopMargin;
  }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The position after the character at i; a surrogate pair is one character.
std::size_t nextChar(std::u16string_view text, std::size_t i) {
  // A surrogate without its partner counts as one character. i must lie inside the text.
  return isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? i + 2
                                                                                        : i + 1;
}

std::size_t previousChar(std::u16string_view text, std::size_t i) {
  return i >= 2 && isLowSurrogate(text[i - 1]) && isHighSurrogate(text[i - 2]) ? i - 2 : i - 1;
}

// Breaks one paragraph per call and appends the lines to the caller's vector. It keeps references
// to the size, the parameters and the vector, so these must outlive it. The limit in wrap counts
// the lines of earlier paragraphs too.
class LineWrapper {
public:
  LineWrapper(double available, const TextSizeParam &size, const TextParam &params,
              std::vector<std::u16string> &lines)
      : available_(available), size_(size), params_(params), lines_(lines) {}

  // Greedy: each line ends after the last spaces that fit, or else before the first character
  // that does not fit; a line holds at least one character. A leading mark is never measured
  // alone: it goes with the character after it.
  void wrap(std::u16string_view paragraph) {
    // An empty paragraph still yields a line, which keeps blank lines between line feeds.
    if (paragraph.empty() || fits(paragraph)) {
      lines_.emplace_back(paragraph);
      return;
    }
    const std::size_t end = paragraph.size();
    std::size_t start = 0;
    while (start < end && lines_.size() < kMaxTextLines) {
      // The shortest end this line may have: one character, or a mark with the character after it.
      // It is taken even when it does not fit, so start moves forward on each pass.
      std::size_t first = nextChar(paragraph, start);
      if (paragraph[start] == kTextMark && first < end)
        first = nextChar(paragraph, first);
      std::size_t lastBreak = start;
      std::size_t next = end;
      // With room for six characters of equal width, "aa bb cc" is tried up to 1, 3, 4, 6 and 7.
      // Ends 3 and 6 follow a space and fit, so lastBreak is 6 when 7 fails, and the lines are "aa
      // bb " and "cc".
      for (std::size_t probe = nextChar(paragraph, start);; probe = nextChar(paragraph, probe)) {
        // An end just before a space is skipped, so a word is measured with the spaces behind it
        // and the break falls after the whole run. The paragraph's end is not skipped, which makes
        // the loop stop there at the latest.
        if (probe < first || (probe < end && paragraph[probe] == kSpace))
          continue;
        if (fits(paragraph.substr(start, probe - start))) {
          if (probe == end)
            break;
          if (paragraph[probe - 1] == kSpace)
            lastBreak = probe;
          continue;
        }
        if (probe == first)
          next = probe;
        else if (lastBreak != start)
          next = lastBreak;
        else
          next = previousChar(paragraph, probe);
        break;
      }
      lines_.emplace_back(paragraph.substr(start, next - start));
      start = next;
    }
  }

private:
  bool fits(std::u16string_view text) const {
    // A text that cannot be measured has width 0 and so counts as fitting, unless the room is
    // negative.
    return MeasureTextWidth(std::u16string(text), size_, params_) <= available_;
  }

  double available_;
  const TextSizeParam &size_;
  const TextParam &params_;
  std::vector<std::u16string> &lines_;
};

// Whether the text holds one of the shift characters (spaces are none).
bool hasShiftChar(std::u16string_view text, const TextPreferences &preferences) {
  if (preferences.hasShiftChar == 0 || preferences.shiftChar.empty())
    return false;
  const std::u16string shiftChars = win::ansiToWide(preferences.shiftChar);
  // The preference holds its characters in one string. Each is looked for as a whole, surrogate
  // pairs included, and one hit is enough.
  for (std::size_t i = 0; i < shiftChars.size();) {
    const std::size_t next = nextChar(shiftChars, i);
    const std::u16string_view shiftChar = std::u16string_view(shiftChars).substr(i, next - i);
    if (shiftChar != u" " && text.find(shiftChar) != std::u16string_view::npos)
      return true;
    i = next;
  }
  return false;
}

// The result is a view into line, empty when line holds nothing but spaces.
std::u16string_view trimSpaces(std::u16string_view line) {
  const std::size_t first = line.find_first_not_of(kSpace);
  if (first == std::u16string_view::npos)
    return {};
  return line.substr(first, line.find_last_not_of(kSpace) - first + 1);
}

} // namespace

std::string NormalizeFontFaceName(const std::string &faceName) {
  for (const auto &[shortName, longName] : kLongFaceNames)
    if (win::lstrcmpiA(faceName, shortName) == 0)
      return longName;
  return faceName;
}

// The two ways differ on a miss: by face name the answer is 0, while a negative number from the
// font map is replaced and still answers 1. fontNumber is set either way, which lets DrawCellText
// ignore the result.
int GetCellFontNumber(const CGmCell &cell, int &fontNumber) {
  const GridmarqSetup &options = currentOptions();
  const CGmFont &font = *cell.GetFont();
  if (options.UseFontOpt != 0) {
    const std::optional<int> found = DrawingFontNumber(font.name);
    fontNumber = found.value_or(activeFontNumber());
    return found ? 1 : 0;
  }
  const int mapped =
      DrawingMappedFontNumber(options.FontMap, font.name, font.bold != 0, font.italic != 0);
  fontNumber = mapped >= 0 ? mapped : activeFontNumber();
  return 1;
}

double MeasureTextWidth(const std::u16string &text, const TextSizeParam &size,
                        const TextParam &params) {
  // A template spares the temporary element the active symbology, which a width does not need.
  static const MSElement kTemplate;
  MSElement element;
  if (mdlText_createWide(&element, &kTemplate, text, DPoint3d{0.0, 0.0, 0.0}, nullptr, size,
                         params) != ustation::kSuccess)
    return 0.0;
  const int view = measuringView != -1 ? measuringView : tcbP->currentView;
  std::array<DPoint3d, 5> box;
  if (mdlText_extractShape(&box, element, view) != ustation::kSuccess)
    return 0.0;
  // The element is made without a rotation, so its text runs along x. Taking the difference of two
  // corners cancels the offset that the justification gives the box.
  return box[1].x - box[0].x;
}

std::vector<std::u16string> SplitCellText(const CGmCell &cell, const TextSizeParam &size,
                                          const TextParam &params, bool rotated) {
  std::vector<std::u16string> lines;
  const char16_t *stored = cell.GetText();
  if (!stored)
    return lines;
  const GridmarqSetup &options = currentOptions();
  // Turned text runs along the cell's height, so the height limits it and the indent plays no
  // part.
  const double available =
      rotated ? cell.GetMergeHeight() - options.TopMargin
              : cell.GetMergeWidth() - options.LeftMargin - indentOf(cell, options);
  LineWrapper wrapper(available, size, params, lines);
  const std::u16string_view text(stored);
  // start may equal the text's size, so an empty text gives one empty line and a closing line feed
  // adds one. For an "a" and a line feed, start goes from 0 to 2, the size, and a second, empty
  // line follows.
  for (std::size_t start = 0; start <= text.size() && lines.size() < kMaxTextLines;) {
    const std::size_t lineFeed = std::min(text.find(kLineFeed, start), text.size());
    const std::u16string_view paragraph = text.substr(start, lineFeed - start);
    if (cell.GetWrapText() != 0)
      wrapper.wrap(paragraph);
    else
      lines.emplace_back(paragraph);
    start = lineFeed + 1;
  }
  return lines;
}

void JustifyHorizontalText(const TextSizeParam &size, TextParam &params, DPoint3d &origin,
                           const CGmCell &cell) {
  const GridmarqSetup &options = currentOptions();
  justifyVertically(size, params, origin, cell, options);
  const double indent = indentOf(cell, options);
  // origin.x comes in as the cell's left edge. With left 10, width 40, LeftMargin 2 and indent 3,
  // left gives 15, right 45 and centre 30; centred text ignores margin and indent.
  const int horizontal = horizontalPart(cell);
  if (horizontal == 2)
    origin.x = origin.x + cell.GetMergeWidth() - options.LeftMargin - indent;
  else if (horizontal == 1)
    origin.x += cell.GetMergeWidth() * 0.5;
  else
    origin.x = origin.x + options.LeftMargin + indent;
  params.just = kHorizontalJust[horizontal][verticalPart(cell)];
}

void JustifyRotatedText(const TextSizeParam &size, TextParam &params, DPoint3d &origin,
                        const CGmCell &cell) {
  const GridmarqSetup &options = currentOptions();
  justifyVertically(size, params, origin, cell, options);
  const int horizontal = horizontalPart(cell);
  if (horizontal == 2)
    origin.x = origin.x + cell.GetMergeWidth() - options.LeftMargin;
  else if (horizontal == 1)
    origin.x += cell.GetMergeWidth() * 0.5;
  else
    origin.x += options.LeftMargin;
  // Whatever is not upward takes the downward table, so horizontal cells must go to
  // JustifyHorizontalText instead.
  const JustTable &table = cell.GetOrientation() == office::kXlUpward ? kUpwardJust : kDownwardJust;
  params.just = table[horizontal][verticalPart(cell)];
}

int DrawCellText(const CGmCell &cell, MSElementDescr &tableCell) {
  const GridmarqSetup &options = currentOptions();
  const CGmFont &font = *cell.GetFont();
  bool bold = font.bold != 0;
  int colour = COLOR_BYLEVEL;
  if (options.TextClrOpt == 1) {
    colour = DrawingColorIndex(font.colour);
  } else if (options.TextClrOpt == 2) {
    // The colour now stands for bold, so the flag is cleared after choosing it: the text then gets
    // neither the bold parameter nor the bold weight.
    colour = OptionColorIndex(bold ? options.BoldColorIndex : options.RegularColorIndex);
    bold = false;
  }
  const char16_t *stored = cell.GetText();
  if (!stored)
    return 0;
  const std::u16string_view text(stored);

  const int orientation = cell.GetOrientation();
  RotMatrix rotation;
  mdlRMatrix_fromAngle(&rotation, orientation == office::kXlUpward     ? fc_piover2P
                                  : orientation == office::kXlDownward ? -fc_piover2P
                                                                       : 0.0);
  // The cell's top grows down the sheet while drawing y grows upward, hence the sign.
  DPoint3d origin{cell.GetLeft(), -cell.GetTop(), 0.0};
  // Margin and indent may use up the width exactly: with LeftMargin 2 and indent 3, a width of 5
  // goes on and 4.9 answers 0.
  if (options.LeftMargin + indentOf(cell, options) > cell.GetMergeWidth() ||
      cell.GetMergeHeight() < options.TopMargin)
    return 0;

  const TextSizeParam size{1, font.size * options.TextWFactor, font.size};
  TextParam params;
  GetCellFontNumber(cell, params.font);
  params.bold = bold;
  params.italic = font.italic != 0;
  if (font.underline != 0) {
    params.underline = true;
    params.underlineSpacing = kUnderlineSpacingRatio * font.size;
  }

  const TextPreferences preferences = DrawingTextPreferences();
  // The shift moves horizontal text down and turned text to the right; it stays 0 when no shift
  // character occurs in the text.
  const double shift =
      hasShiftChar(text, preferences) ? preferences.shiftPoints * options.ScaleFactor() : 0.0;
  const bool rotated = orientation != office::kXlHorizontal;
  if (rotated) {
    origin.x += shift;
    JustifyRotatedText(size, params, origin, cell);
  } else {
    origin.y -= shift;
    JustifyHorizontalText(size, params, origin, cell);
  }
  std::vector<std::u16string> lines = SplitCellText(cell, size, params, rotated);
  const int weight = bold ? preferences.boldWeight : preferences.regularWeight;
  const std::optional<LevelId> level = LayerLevel(options.TextLayer, options.TextLayerId);

  // A single line is drawn from the text as stored, keeping a leading mark and outer spaces; the
  // lines of a node are trimmed.
  if (lines.size() == 1) {
    MSElement element;
    if (mdlText_createWide(&element, nullptr, std::u16string(text), origin, &rotation, size,
                           params) != ustation::kSuccess)
      return 1;
    mdlElement_setSymbology(&element, colour, weight, std::nullopt);
    mdlElement_setProperties(&element, level);
    mdlElmdscr_appendElement(&tableCell, std::move(element));
    return 1;
  }

  const MSFont *msFont = ustation::findFont(static_cast<std::uint32_t>(params.font));
  // A font that findFont does not know counts as not TrueType, so its mark goes too. This comes
  // before the trim, which then sees the text behind the mark.
  if (!lines.empty() && !lines.front().empty() && lines.front().front() == kTextMark &&
      !(msFont && mdlFontMgr_isTrueTypeFont(*msFont)))
    lines.front().erase(0, 1);
  // The trimmed view points into line itself, so a new string is built from it before line is
  // overwritten.
  for (std::u16string &line : lines)
    line = std::u16string(trimSpaces(line));
  std::unique_ptr<MSElementDescr> node;
  if (mdlTextNode_createWithStringsWide(&node, lines, origin, &rotation, size, params) !=
      ustation::kSuccess)
    return 1;
  mdlElmdscr_setSymbology(node.get(), colour, weight, std::nullopt);
  mdlElmdscr_setProperties(node.get(), level);
  mdlElmdscr_appendDscr(&tableCell, std::move(node));
  return 1;
}
