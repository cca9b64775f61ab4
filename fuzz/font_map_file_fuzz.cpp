// Any bytes as a font map file: the reader either says it is no font map file, refuses the map
// with an archive error (leaving the map as it was), or gives a map that writes and reads back
// to the same map.

#include "fuzz/fuzz_check.h"
#include "platform/classlib/archive.h"
#include "src/drawing/font_map_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

ExcelFontMapArray untouched() {
  ExcelFontMapArray map;
  map.add(ExcelFontMap("untouched", "Regular"));
  return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size > kMaxFontMapFileBytes)
    return 0;
  ExcelFontMapArray map = untouched();
  try {
    classlib::Archive archive(std::vector<std::uint8_t>(data, data + size));
    if (ReadFontMapFile(archive, map) == FontMapFileRead::NotFontMapFile) {
      fuzzCheck(map == untouched(), "a file that is no font map file changed the map");
      return 0;
    }
  } catch (const classlib::ArchiveException &) {
    fuzzCheck(map == untouched(), "a damaged file changed the map");
    return 0;
  }
  fuzzCheck(map.size() <= kMaxFontMapFileEntries, "more entries than a file may hold");
  classlib::Archive again(FontMapFileBytes(map));
  ExcelFontMapArray reread;
  fuzzCheck(ReadFontMapFile(again, reread) == FontMapFileRead::Read,
            "the file written from what was read is refused");
  fuzzCheck(reread == map, "the map read back differs");
  return 0;
}
