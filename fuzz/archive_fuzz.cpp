// Any bytes as a class-library archive of a font map and of a table: each read either refuses
// them with an archive error or gives what stores, loads and stores again to the same bytes.

#include "fuzz/fuzz_check.h"
#include "platform/classlib/archive.h"
#include "src/model/command_state.h"
#include "src/model/font_map.h"
#include "src/model/options.h"
#include "src/model/table.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Loads the bytes into a fresh object; false when the archive refuses them.
template <typename Object> bool load(Object &object, std::vector<std::uint8_t> bytes) {
  try {
    classlib::Archive archive(std::move(bytes));
    object.Serialize(archive);
    return true;
  } catch (const classlib::ArchiveException &) {
    return false;
  }
}

template <typename Object> std::vector<std::uint8_t> stored(Object &object) {
  classlib::Archive archive;
  object.Serialize(archive);
  return archive.bytes();
}

template <typename Object> void checkRoundTrip(const std::vector<std::uint8_t> &input) {
  Object first;
  if (!load(first, input))
    return;
  const std::vector<std::uint8_t> written = stored(first);
  Object second;
  fuzzCheck(load(second, written), "the archive refuses the bytes written from what it read");
  fuzzCheck(stored(second) == written, "the bytes stored again differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::vector<std::uint8_t> input(data, data + size);
  checkRoundTrip<ExcelFontMapArray>(input);
  // Borders read their weights from the current options.
  GridmarqSetup options;
  CurrentSetup = &options;
  checkRoundTrip<CGridmarq>(input);
  CurrentSetup = nullptr;
  return 0;
}
