// Writes the workbook of the visual check: every Excel border style and weight, diagonals, every
// fill pattern, the nine alignment pairs with indents, upward and downward texts, wrapped
// paragraphs, merged areas and font styles, a picture, and a rectangle, an oval and an arrow
// (libxlsxwriter writes no shapes: they are added to the drawing part as Excel writes them), on
// the sheet "Check" with A1:F30 as its print area. The project's example workbook.
//
//   visual_check_workbook <output.xlsx>

#include <xlsxwriter.h>
#include <zip.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A libxlsxwriter code together with the label written beside its sample cell.
struct Named {
  int code;
  const char *name;
};

// One row per entry from the top of the sheet: the 13 styles take rows 1 to 13 of columns A to C.
// The alignment samples start in row 20, so the list can grow only to 19 entries before they
// overlap.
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

// The 18 patterns take rows 1 to 18 of columns D and E. The number sample stands in D20, so here
// too 19 entries are the limit.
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

// Returns a new format on each call, so a caller can change it without affecting other cells.
// libxlsxwriter applies a format as it stands when the workbook is closed, so a shared one would
// give its last settings to every cell using it. The workbook owns the format and frees it on
// closing.
lxw_format *textFormat(lxw_workbook *book) {
  lxw_format *format = workbook_add_format(book);
  format_set_font_name(format, "Arial");
  format_set_font_size(format, 9);
  return format;
}

// Writes three cells per style: the name in column A, a box with that border in B and a cell with
// that style as its diagonal in C.
void writeBorders(lxw_workbook *book, lxw_worksheet *sheet) {
  lxw_format *label = textFormat(book);
  int row = 0;
  for (const Named &style : kBorderStyles) {
    worksheet_write_string(sheet, row, 0, style.name, label);
    lxw_format *box = workbook_add_format(book);
    format_set_border(box, static_cast<std::uint8_t>(style.code));
    // A blank cell with a format is still written to the file; that way the border shows without
    // any text.
    worksheet_write_blank(sheet, row, 1, box);
    lxw_format *diagonal = workbook_add_format(book);
    // Even rows counted from 0 get both diagonals and odd rows only the rising one, so both kinds
    // appear: row 0, thin, is crossed, and row 1, medium, has a single line.
    format_set_diag_type(diagonal,
                         row % 2 == 0 ? LXW_DIAGONAL_BORDER_UP_DOWN : LXW_DIAGONAL_BORDER_UP);
    format_set_diag_border(diagonal, static_cast<std::uint8_t>(style.code));
    format_set_diag_color(diagonal, LXW_COLOR_BLUE);
    worksheet_write_blank(sheet, row, 2, diagonal);
    row += 1;
  }
}

// Uses the same rows as the borders but columns D and E, so the two lists stand side by side.
void writePatterns(lxw_workbook *book, lxw_worksheet *sheet) {
  lxw_format *label = textFormat(book);
  int row = 0;
  for (const Named &pattern : kPatterns) {
    worksheet_write_string(sheet, row, 3, pattern.name, label);
    lxw_format *fill = workbook_add_format(book);
    format_set_pattern(fill, static_cast<std::uint8_t>(pattern.code));
    // A pattern other than solid draws its lines or dots in the foreground colour over the
    // background colour, so both are set to make them distinguishable.
    format_set_fg_color(fill, 0x1F4E79);
    format_set_bg_color(fill, 0xFFE699);
    worksheet_write_blank(sheet, row, 4, fill);
    row += 1;
  }
}

// Writes a 3 by 3 block in A20:C22, with the horizontal alignment changing by column and the
// vertical one by row.
void writeAlignments(lxw_workbook *book, lxw_worksheet *sheet) {
  constexpr std::uint8_t kHorizontal[] = {LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
  constexpr std::uint8_t kVertical[] = {LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER,
                                        LXW_ALIGN_VERTICAL_BOTTOM};
  // Indexed by horizontal alignment first, then vertical: h = 0 and v = 2 gives "left bottom",
  // written in A22.
  const char *names[3][3] = {{"left top", "left middle", "left bottom"},
                             {"centre top", "centre middle", "centre bottom"},
                             {"right top", "right middle", "right bottom"}};
  for (int v = 0; v < 3; ++v) {
    // At 36 points the row is four times the height of the 9 point text, so top, middle and bottom
    // can be told apart.
    worksheet_set_row(sheet, 19 + v, 36, nullptr);
    for (int h = 0; h < 3; ++h) {
      lxw_format *format = textFormat(book);
      // The two calls do not overwrite each other: libxlsxwriter keeps horizontal and vertical
      // alignment separately and tells from the code which one is meant.
      format_set_align(format, kHorizontal[h]);
      format_set_align(format, kVertical[v]);
      format_set_border(format, LXW_BORDER_HAIR);
      // An indent applies to left and right alignment. libxlsxwriter would write a centred cell
      // with an indent as left-aligned, so the middle column gets none.
      if (h != 1)
        format_set_indent(format, 1);
      worksheet_write_string(sheet, 19 + v, h, names[h][v], format);
    }
  }
  lxw_format *number = textFormat(book);
  worksheet_write_number(sheet, 19, 3, 1234.5, number); // General: numbers to the right
}

// Fills row 24, made 80 points high to hold the turned and wrapped texts. The merged area also
// covers the two rows below it.
void writeTurnedWrappedMerged(lxw_workbook *book, lxw_worksheet *sheet) {
  worksheet_set_row(sheet, 23, 80, nullptr);
  lxw_format *upward = textFormat(book);
  // Positive angles turn anticlockwise: 90 reads from bottom to top, and -90 below reads from top
  // to bottom.
  format_set_rotation(upward, 90);
  worksheet_write_string(sheet, 23, 0, "upward text", upward);
  lxw_format *downward = textFormat(book);
  format_set_rotation(downward, -90);
  worksheet_write_string(sheet, 23, 1, "downward text", downward);
  lxw_format *wrapped = textFormat(book);
  // Excel breaks the line at the line feed in the text only when wrapping is on.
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
  // Rows and columns count from 0 and both ends are included, so 23, 3 to 25, 4 is D24:E26, as the
  // text says. The text goes into the first cell; the others get formatted blanks, so the border
  // encloses the whole area.
  worksheet_merge_range(sheet, 23, 3, 25, 4, "merged D24:E26", merged);
}

// Writes one text per font style, three to a row, in rows 28 and 29.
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
    // Every second column is used, so that a long text can run into the empty cell beside it.
    // Index 4, "Times New Roman 14", goes to row 27 + 1 and column 1 * 2, which is C29.
    worksheet_write_string(sheet, 27 + column / 3, column % 3 * 2, style.text, format);
    ++column;
  }
}

// A 48 x 32 PNG: a blue to orange gradient.
std::vector<unsigned char> picturePng() {
  constexpr int kWidth = 48, kHeight = 32;
  std::vector<unsigned char> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Multiplying before dividing keeps the steps in whole numbers, and each channel stays
      // within a byte: at x = 47 red is 31 + 219 = 250 and blue 121 - 118 = 3; at y = 31 green is
      // 78 + 96 = 174.
      pixels.push_back(static_cast<unsigned char>(31 + 224 * x / kWidth));
      pixels.push_back(static_cast<unsigned char>(78 + 100 * y / kHeight));
      pixels.push_back(static_cast<unsigned char>(121 - 121 * x / kWidth));
    }
  std::vector<unsigned char> png;
  // The writer hands its output to a callback. The lambda captures nothing, so it converts to a
  // plain function pointer, and the vector reaches it through the context argument.
  stbi_write_png_to_func(
      [](void *context, void *data, int size) {
        auto *out = static_cast<std::vector<unsigned char> *>(context);
        const auto *bytes = static_cast<const unsigned char *>(data);
        // Appends rather than assigns, so the result is right however many pieces the output comes
        // in.
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, kWidth, kHeight, 3, pixels.data(), kWidth * 3);
  return png;
}

// Besides showing a picture, this makes libxlsxwriter write a drawing part. Without it addShapes
// would find no part to extend and would fail.
void writePicture(lxw_worksheet *sheet, const std::vector<unsigned char> &png) {
  lxw_image_options options{};
  // The offsets are in pixels. At 9525 EMUs to a pixel, 8 and 4 equal the 76200 and 38100 used for
  // the shapes, so picture and shapes share one left margin in column F.
  options.x_offset = 8;
  options.y_offset = 4;
  worksheet_insert_image_buffer_opt(sheet, 1, 5, png.data(), png.size(), &options);
}

// One cell anchor in Excel's form: from (column, row) to (column, row), offsets in EMUs.
std::string anchor(int fromCol, int fromRow, int toCol, int toRow, const std::string &body) {
  // Columns and rows count from 0. Both corners use the same offsets, so a shape is exactly as
  // large as the cells between them: from (5, 8) to (6, 11) is one column wide and three rows
  // high.
  auto corner = [](const char *tag, int col, int row) {
    return std::string("<xdr:") + tag + "><xdr:col>" + std::to_string(col) +
           "</xdr:col><xdr:colOff>76200</xdr:colOff><xdr:row>" + std::to_string(row) +
           "</xdr:row><xdr:rowOff>38100</xdr:rowOff></xdr:" + tag + ">";
  };
  return "<xdr:twoCellAnchor>" + corner("from", fromCol, fromRow) + corner("to", toCol, toRow) +
         body + "<xdr:clientData/></xdr:twoCellAnchor>";
}

// Builds the XML of one shape with centred text. The arguments go in unescaped, so name and text
// must not contain XML special characters. The line width is in EMUs, 12700 to a point, and the
// text size in hundredths of a point, so 900 is 9 points.
std::string shape(int id, const char *name, const char *geometry, const char *fill,
                  const char *text) {
  return std::string("<xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr><xdr:cNvPr id=\"") +
         std::to_string(id) + "\" name=\"" + name +
         "\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:prstGeom prst=\"" + geometry +
         "\"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val=\"" + fill +
         "\"/></a:solidFill><a:ln w=\"12700\"><a:solidFill><a:srgbClr val=\"1F4E79\"/>"
         "</a:solidFill></a:ln></xdr:spPr><xdr:txBody><a:bodyPr vertOverflow=\"clip\" "
         "rtlCol=\"0\" anchor=\"ctr\"/><a:lstStyle/><a:p><a:pPr algn=\"ctr\"/><a:r><a:rPr "
         "lang=\"en-US\" sz=\"900\"/><a:t>" +
         text + "</a:t></a:r></a:p></xdr:txBody></xdr:sp>";
}

// Builds a connector, which carries no text. The tail end is the end of the line in DrawingML, so
// the arrowhead sits at the anchor's "to" corner. The name uses one less than the id: id 5 gives
// "Straight Arrow Connector 4". The line is 19050 EMUs or 1.5 points wide.
std::string arrow(int id) {
  return "<xdr:cxnSp macro=\"\"><xdr:nvCxnSpPr><xdr:cNvPr id=\"" + std::to_string(id) +
         "\" name=\"Straight Arrow Connector " + std::to_string(id - 1) +
         "\"/><xdr:cNvCxnSpPr/></xdr:nvCxnSpPr><xdr:spPr><a:prstGeom prst=\"straightConnector1\">"
         "<a:avLst/></a:prstGeom><a:ln w=\"19050\"><a:solidFill><a:srgbClr val=\"C00000\"/>"
         "</a:solidFill><a:tailEnd type=\"triangle\"/></a:ln></xdr:spPr></xdr:cxnSp>";
}

// Adds the shapes to the sheet's drawing part, before its end tag.
bool addShapes(const char *path) {
  int error = 0;
  // Without the create flag a missing file is an error and no empty archive is made.
  zip_t *archive = zip_open(path, 0, &error);
  if (!archive)
    return false;
  // libxlsxwriter numbers drawing parts from 1, and this workbook has a single sheet with
  // drawings.
  constexpr const char *kPart = "xl/drawings/drawing1.xml";
  zip_stat_t stat;
  zip_file_t *file =
      zip_stat(archive, kPart, 0, &stat) == 0 ? zip_fopen(archive, kPart, 0) : nullptr;
  // Sized from the archive's own record of the uncompressed length; it stays empty when the part
  // was not found.
  std::string xml(file ? stat.size : 0, '\0');
  // A short read counts as a failure, since a cut-off part must not be written back.
  const bool read =
      file && zip_fread(file, xml.data(), xml.size()) == static_cast<zip_int64_t>(xml.size());
  if (file)
    zip_fclose(file);
  const std::size_t end = xml.rfind("</xdr:wsDr>");
  if (!read || end == std::string::npos) {
    // Discarding drops the changes and leaves the file on disk as it was.
    zip_discard(archive);
    return false;
  }
  // The shapes must lie inside the root element, so they go in just before its end tag. Their ids
  // 3, 4 and 5 differ from each other, as ids within one drawing must.
  xml.insert(end, anchor(5, 8, 6, 11, shape(3, "Rectangle 2", "rect", "FFE699", "Rectangle")) +
                      anchor(5, 12, 6, 15, shape(4, "Oval 3", "ellipse", "DDEBF7", "Oval")) +
                      anchor(5, 15, 6, 17, arrow(5)));
  // libzip reads this buffer only in zip_close and then releases it with free, as the last
  // argument of zip_source_buffer asks. It therefore has to come from malloc and cannot be the
  // local string.
  char *bytes = static_cast<char *>(std::malloc(xml.size()));
  std::copy(xml.begin(), xml.end(), bytes);
  zip_source_t *source = zip_source_buffer(archive, bytes, xml.size(), 1);
  // The overwrite flag replaces the part of that name; without it the call would fail on the
  // existing entry. The archive takes over the source only on success, so it is freed here on
  // failure.
  if (!source || zip_file_add(archive, kPart, source, ZIP_FL_OVERWRITE) < 0) {
    zip_source_free(source);
    zip_discard(archive);
    return false;
  }
  // The archive is written only here, so the result covers the actual write to disk.
  return zip_close(archive) == 0;
}

} // namespace

// Builds the sheet with libxlsxwriter, closes it and then reopens the finished file to add the
// shapes. Exits with 2 for wrong usage and 1 when a step fails; if only the shapes fail, the
// workbook without them stays on disk.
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
  // Columns A to F get one width, so the shapes' size follows from it as well.
  worksheet_set_column(sheet, 0, 5, 16, nullptr);
  writeBorders(book, sheet);
  writePatterns(book, sheet);
  writeAlignments(book, sheet);
  writeTurnedWrappedMerged(book, sheet);
  writeFontStyles(book, sheet);
  const std::vector<unsigned char> png = picturePng();
  writePicture(sheet, png);
  // Column F holds only drawing objects: a formatted blank keeps it in the used range.
  lxw_format *thin = workbook_add_format(book);
  format_set_border(thin, LXW_BORDER_THIN);
  worksheet_write_blank(sheet, 29, 5, thin);
  // Bounds count from 0 and are inclusive, so 29 and 5 mean F30. The selection below covers the
  // same range.
  worksheet_print_area(sheet, 0, 0, 29, 5);
  worksheet_set_selection(sheet, 0, 0, 29, 5);
  // Closing writes the file and frees the workbook with its sheets and formats, so none of those
  // pointers may be used afterwards.
  if (workbook_close(book) != LXW_NO_ERROR) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  // Only possible after closing, since the file does not exist in full before that.
  if (!addShapes(argv[1])) {
    std::fprintf(stderr, "cannot add the shapes to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
