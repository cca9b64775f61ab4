// The parts of a workbook as the input, packed into a zip here, so that mutations reach the XML
// readers past the zip's checksums. The input is a list of parts separated by lines of "=====";
// each part is its name on the first line, then its bytes.

#include "fuzz/read_and_show.h"
#include "tests/support/packed_parts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSeparator = "\n=====\n";
constexpr std::size_t kMaxParts = 32;

using testsupport::packParts;
using testsupport::Part;

std::vector<Part> splitParts(std::string_view input) {
  std::vector<Part> parts;
  while (!input.empty() && parts.size() < kMaxParts) {
    const std::size_t end = input.find(kSeparator);
    std::string_view chunk = input.substr(0, end);
    input =
        end == std::string_view::npos ? std::string_view() : input.substr(end + kSeparator.size());
    const std::size_t newline = chunk.find('\n');
    if (newline == std::string_view::npos || newline == 0)
      continue;
    parts.push_back({std::string(chunk.substr(0, newline)), chunk.substr(newline + 1)});
  }
  return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string packed =
      packParts(splitParts(std::string_view(reinterpret_cast<const char *>(data), size)));
  if (!packed.empty())
    readAndShowWorkbook(packed);
  return 0;
}
