#pragma once

#include "platform/office/xlsx/workbook_data.h"
#include "platform/office/xlsx/zip_archive.h"

#include <string>
#include <string_view>

namespace office {

struct WorkbookReadLimits {
  ZipLimits zip;
  std::size_t maxSheets = 4096;
  std::size_t maxCells = 8'000'000; // cells and merged areas of all sheets
  std::size_t maxSharedStrings = 4'000'000;
  std::size_t maxDefinedNames = 65536;
};

// Reads a .xlsx workbook. displayName names the file in error descriptions. Every problem of
// the file raises an AutomationError.
WorkbookData readWorkbook(ZipArchive &archive, const WorkbookReadLimits &limits = {});
WorkbookData readWorkbookFile(const std::string &posixPath, const std::string &displayName,
                              const WorkbookReadLimits &limits = {});
WorkbookData readWorkbookBytes(std::string_view bytes, const std::string &displayName,
                               const WorkbookReadLimits &limits = {});

} // namespace office
