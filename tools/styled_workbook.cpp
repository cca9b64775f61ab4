// Writes a styled table of ten columns for the create benchmark: a merged header row, a wrapped
// text column, alternating fills and thin borders on every cell. The header's text can be given,
// so that a workbook can be written again with a change.
//
//   styled_workbook <output.xlsx> <rows> [header]

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
  const int rows = argc == 3 || argc == 4 ? std::atoi(argv[2]) : 0;
  if (rows < 2) {
    std::fprintf(stderr, "usage: styled_workbook <output.xlsx> <rows of at least 2> [header]\n");
    return 2;
  }
  constexpr int kColumns = 10;
  lxw_workbook *book = workbook_new(argv[1]);
  if (!book) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  lxw_worksheet *sheet = workbook_add_worksheet(book, "Table");
  lxw_format *header = workbook_add_format(book);
  format_set_bold(header);
  format_set_align(header, LXW_ALIGN_CENTER);
  format_set_bg_color(header, 0xBDD7EE);
  format_set_border(header, LXW_BORDER_THIN);
  lxw_format *plain[2];
  lxw_format *wrapped[2];
  for (int shade = 0; shade < 2; ++shade) {
    plain[shade] = workbook_add_format(book);
    format_set_border(plain[shade], LXW_BORDER_THIN);
    wrapped[shade] = workbook_add_format(book);
    format_set_border(wrapped[shade], LXW_BORDER_THIN);
    format_set_text_wrap(wrapped[shade]);
    if (shade == 1) {
      format_set_bg_color(plain[shade], 0xF2F2F2);
      format_set_bg_color(wrapped[shade], 0xF2F2F2);
    }
  }
  worksheet_set_column(sheet, 1, 1, 24, nullptr);
  worksheet_merge_range(sheet, 0, 0, 0, kColumns - 1, argc == 4 ? argv[3] : "Schedule of rooms",
                        header);
  for (int row = 1; row < rows; ++row) {
    const int shade = row % 2;
    for (int column = 0; column < kColumns; ++column) {
      if (column == 1)
        worksheet_write_string(sheet, row, column, "Room finishes to the architect's schedule",
                               wrapped[shade]);
      else if (column % 2 == 0)
        worksheet_write_number(sheet, row, column, row * 10.0 + column, plain[shade]);
      else
        worksheet_write_string(sheet, row, column, ("R" + std::to_string(row)).c_str(),
                               plain[shade]);
    }
  }
  if (workbook_close(book) != LXW_NO_ERROR) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
