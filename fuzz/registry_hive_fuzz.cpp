// Any bytes as the text of a registry hive: the reader refuses them or gives a tree whose own
// text reads back to the same tree and the same text.

#include "fuzz/fuzz_check.h"
#include "platform/win/registry_hive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const auto top = win::readHiveText(text, kRoot);
  if (!top)
    return 0;
  const std::string written = win::hiveText(*top, kRoot);
  const auto again = win::readHiveText(written, kRoot);
  fuzzCheck(static_cast<bool>(again), "the reader refuses the text written from what it read");
  fuzzCheck(*again == *top, "the tree read back differs");
  fuzzCheck(win::hiveText(*again, kRoot) == written, "the text written again differs");
  return 0;
}
