// Any bytes as a workbook: the reader either reads them or raises an AutomationError, and what
// it reads can be measured and shown.

#include "fuzz/read_and_show.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  readAndShowWorkbook(std::string_view(reinterpret_cast<const char *>(data), size));
  return 0;
}
