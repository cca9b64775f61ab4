// Writes the workbook of the visual check: every Excel border style and weight, diagonals, every
// fill pattern, the nine alignment pairs with indents, upward and downward texts, wrapped
// paragraphs, merged areas and font styles, on the sheet "Check" with A1:F30 as its print area.
//
//   visual_check_workbook <output.xlsx>

#include <xlsxwriter.h>

#include <cstdio>
#include <string>

namespace {

struct Named {
  int code;
  const char *name;
};

constexpr Named kBorderStyles[] = {
    {LXW_BORDER_THIN, "thin"},
    {LXW_BORDER_MEDIUM, "medium"},
    {LXW_BORDER_DASHED, "dashed"},
    {LXW_BORDER_DOTTED, "dotted"},
    {LXW_BORDER_THICK, "thick"},
    {LXW_BORDER_DOUBLE, "double"},
    {LXW_BORDER_HAIR, "hair"},
    {LXW_BORDER_MEDIUM_DASHED, "medium dashed"},
    {LXW_BORDER_DASH_DOT, "dash dot"},
    {LXW_BORDER_MEDIUM_DASH_DOT, "medium dash dot"},
    {LXW_BORDER_DASH_DOT_DOT, "dash dot dot"},
    {LXW_BORDER_MEDIUM_DASH_DOT_DOT, "medium dash dot dot"},
    {LXW_BORDER_SLANT_DASH_DOT, "slant dash dot"},
};

constexpr Named kPatterns[] = {
    {LXW_PATTERN_SOLID, "solid"},
    {LXW_PATTERN_MEDIUM_GRAY, "medium gray"},
    {LXW_PATTERN_DARK_GRAY, "dark gray"},
    {LXW_PATTERN_LIGHT_GRAY, "light gray"},
    {LXW_PATTERN_DARK_HORIZONTAL, "dark horizontal"},
    {LXW_PATTERN_DARK_VERTICAL, "dark vertical"},
    {LXW_PATTERN_DARK_DOWN, "dark down"},
    {LXW_PATTERN_DARK_UP, "dark up"},
    {LXW_PATTERN_DARK_GRID, "dark grid"},
    {LXW_PATTERN_DARK_TRELLIS, "dark trellis"},
    {LXW_PATTERN_LIGHT_HORIZONTAL, "light horizontal"},
    {LXW_PATTERN_LIGHT_VERTICAL, "light vertical"},
    {LXW_PATTERN_LIGHT_DOWN, "light down"},
    {LXW_PATTERN_LIGHT_UP, "light up"},
    {LXW_PATTERN_LIGHT_GRID, "light grid"},
    {LXW_PATTERN_LIGHT_TRELLIS, "light trellis"},
    {LXW_PATTERN_GRAY_125, "gray 12.5%"},
    {LXW_PATTERN_GRAY_0625, "gray 6.25%"},
};

lxw_format *textFormat(lxw_workbook *book) {
  lxw_format *format = workbook_add_format(book);
  format_set_font_name(format, "Arial");
  format_set_font_size(format, 9);
  return format;
}

void writeBorders(lxw_workbook *book, lxw_worksheet *sheet) {
  lxw_format *label = textFormat(book);
  int row = 0;
  for (const Named &style : kBorderStyles) {
    worksheet_write_string(sheet, row, 0, style.name, label);
    lxw_format *box = workbook_add_format(book);
    format_set_border(box, static_cast<std::uint8_t>(style.code));
    worksheet_write_blank(sheet, row, 1, box);
    lxw_format *diagonal = workbook_add_format(book);
    format_set_diag_type(diagonal,
                         row % 2 == 0 ? LXW_DIAGONAL_BORDER_UP_DOWN : LXW_DIAGONAL_BORDER_UP);
    format_set_diag_border(diagonal, static_cast<std::uint8_t>(style.code));
    format_set_diag_color(diagonal, LXW_COLOR_BLUE);
    worksheet_write_blank(sheet, row, 2, diagonal);
    row += 1;
  }
}

void writePatterns(lxw_workbook *book, lxw_worksheet *sheet) {
  lxw_format *label = textFormat(book);
  int row = 0;
  for (const Named &pattern : kPatterns) {
    worksheet_write_string(sheet, row, 3, pattern.name, label);
    lxw_format *fill = workbook_add_format(book);
    format_set_pattern(fill, static_cast<std::uint8_t>(pattern.code));
    format_set_fg_color(fill, 0x1F4E79);
    format_set_bg_color(fill, 0xFFE699);
    worksheet_write_blank(sheet, row, 4, fill);
    row += 1;
  }
}

void writeAlignments(lxw_workbook *book, lxw_worksheet *sheet) {
  constexpr std::uint8_t kHorizontal[] = {LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
  constexpr std::uint8_t kVertical[] = {LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER,
                                        LXW_ALIGN_VERTICAL_BOTTOM};
  const char *names[3][3] = {{"left top", "left middle", "left bottom"},
                             {"centre top", "centre middle", "centre bottom"},
                             {"right top", "right middle", "right bottom"}};
  for (int v = 0; v < 3; ++v) {
    worksheet_set_row(sheet, 19 + v, 36, nullptr);
    for (int h = 0; h < 3; ++h) {
      lxw_format *format = textFormat(book);
      format_set_align(format, kHorizontal[h]);
      format_set_align(format, kVertical[v]);
      format_set_border(format, LXW_BORDER_HAIR);
      if (h != 1)
        format_set_indent(format, 1);
      worksheet_write_string(sheet, 19 + v, h, names[h][v], format);
    }
  }
  lxw_format *number = textFormat(book);
  worksheet_write_number(sheet, 19, 3, 1234.5, number); // General: numbers to the right
}

void writeTurnedWrappedMerged(lxw_workbook *book, lxw_worksheet *sheet) {
  worksheet_set_row(sheet, 23, 80, nullptr);
  lxw_format *upward = textFormat(book);
  format_set_rotation(upward, 90);
  worksheet_write_string(sheet, 23, 0, "upward text", upward);
  lxw_format *downward = textFormat(book);
  format_set_rotation(downward, -90);
  worksheet_write_string(sheet, 23, 1, "downward text", downward);
  lxw_format *wrapped = textFormat(book);
  format_set_text_wrap(wrapped);
  format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);
  worksheet_write_string(sheet, 23, 2,
                         "A wrapped paragraph of several words that does not fit on one line.\n"
                         "A second paragraph after a line feed.",
                         wrapped);
  lxw_format *merged = textFormat(book);
  format_set_align(merged, LXW_ALIGN_CENTER);
  format_set_align(merged, LXW_ALIGN_VERTICAL_CENTER);
  format_set_border(merged, LXW_BORDER_MEDIUM);
  format_set_bg_color(merged, 0xDDEBF7);
  worksheet_merge_range(sheet, 23, 3, 25, 4, "merged D24:E26", merged);
}

void writeFontStyles(lxw_workbook *book, lxw_worksheet *sheet) {
  struct Style {
    const char *text;
    const char *font;
    double size;
    bool bold, italic, underline;
    lxw_color_t colour;
  };
  const Style styles[] = {
      {"bold", "Arial", 10, true, false, false, LXW_COLOR_BLACK},
      {"italic", "Arial", 10, false, true, false, LXW_COLOR_BLACK},
      {"underline", "Arial", 10, false, false, true, LXW_COLOR_BLACK},
      {"bold italic red", "Arial", 10, true, true, false, LXW_COLOR_RED},
      {"Times New Roman 14", "Times New Roman", 14, false, false, false, LXW_COLOR_BLACK},
      {"Courier New", "Courier New", 10, false, false, false, 0x00B050},
  };
  int column = 0;
  for (const Style &style : styles) {
    lxw_format *format = workbook_add_format(book);
    format_set_font_name(format, style.font);
    format_set_font_size(format, style.size);
    if (style.bold)
      format_set_bold(format);
    if (style.italic)
      format_set_italic(format);
    if (style.underline)
      format_set_underline(format, LXW_UNDERLINE_SINGLE);
    format_set_font_color(format, style.colour);
    worksheet_write_string(sheet, 27 + column / 3, column % 3 * 2, style.text, format);
    ++column;
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: visual_check_workbook <output.xlsx>\n");
    return 2;
  }
  lxw_workbook *book = workbook_new(argv[1]);
  if (!book) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  lxw_worksheet *sheet = workbook_add_worksheet(book, "Check");
  worksheet_set_column(sheet, 0, 5, 16, nullptr);
  writeBorders(book, sheet);
  writePatterns(book, sheet);
  writeAlignments(book, sheet);
  writeTurnedWrappedMerged(book, sheet);
  writeFontStyles(book, sheet);
  worksheet_print_area(sheet, 0, 0, 29, 5);
  worksheet_set_selection(sheet, 0, 0, 29, 5);
  if (workbook_close(book) != LXW_NO_ERROR) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
