#pragma once

#include <string>

#include "platform/classlib/ole_date_time.h"
#include "src/model/string_arrays.h"

// One link of a table to its source.
struct xlslinkinfo {
  std::string workbookPath; // full, relative or the file name alone
  std::string worksheet;
  std::string range;           // an absolute range address, or a range name (no "$")
  CDWordArrayEx filePositions; // of the table cells that carry the link
  classlib::OleDateTime time;  // of the workbook when the table was last built
};
