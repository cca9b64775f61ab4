// Any bytes as the two linkages of a blob (a length line, then the Base64 text) and as Base64
// text alone: what is read is written again and reads back to the same bytes.

#include "fuzz/fuzz_check.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/linkage.h"
#include "platform/win/observable_log.h"
#include "platform/win/text.h"
#include "src/model/base64.h"
#include "src/model/uti_func.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint16_t kLengthKey = 20;
constexpr std::uint16_t kDataKey = 21;

MSElement emptyCell() {
  MSElement header;
  mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
  return header;
}

void checkBase64(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  CBase64::decode(text, bytes);
  std::string encoded;
  CBase64::encode(bytes, encoded);
  std::vector<std::uint8_t> again;
  fuzzCheck(CBase64::decode(encoded, again) == 1, "Base64 refuses its own text");
  fuzzCheck(again == bytes, "Base64 bytes differ after a write and a read back");
  std::u16string wide;
  CBase64::encode(bytes, wide);
  fuzzCheck(win::wideToAnsi(wide) == encoded, "the wide and narrow Base64 texts differ");
}

void checkBlob(std::string_view input) {
  const std::size_t lineEnd = input.find('\n');
  MSElement element = emptyCell();
  mdlLinkage_appendStringLinkage(&element, kLengthKey, win::ansiToWide(input.substr(0, lineEnd)));
  if (lineEnd != std::string_view::npos)
    mdlLinkage_appendStringLinkage(&element, kDataKey, win::ansiToWide(input.substr(lineEnd + 1)));
  std::vector<std::uint8_t> bytes;
  // A blob of no bytes is stored with the length 0, which reads as no blob at all.
  if (!CUtiFunc::ReadBlobLinkages(element, bytes, kLengthKey, kDataKey) || bytes.empty())
    return;
  MSElement written = emptyCell();
  if (!CUtiFunc::WriteBlobLinkages(written, bytes, kLengthKey, kDataKey))
    return; // more than an element holds
  std::vector<std::uint8_t> again;
  fuzzCheck(CUtiFunc::ReadBlobLinkages(written, again, kLengthKey, kDataKey) == 1,
            "the blob written from what was read does not read back");
  fuzzCheck(again == bytes, "the blob's bytes differ after a write and a read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char *>(data), size);
  checkBase64(input);
  checkBlob(input);
  // Refused decodes tell the user in a message box; the log would only grow.
  win::ObservableLog::instance().clear();
  return 0;
}
