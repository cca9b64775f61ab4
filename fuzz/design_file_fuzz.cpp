// Any bytes as a design file: the reader refuses them or gives a model whose own text reads back
// to the same model and the same text; read from a stream in pieces (of a size the first byte
// picks), the same bytes give the same model or the same refusal.

#include "fuzz/fuzz_check.h"
#include "platform/ustation/design_file.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  const auto model = ustation::readDesignFileText(text);
  if (size > 0) {
    std::istringstream in(text);
    const auto inPieces = ustation::readDesignFile(in, size, 1 + data[0] % 64);
    fuzzCheck(static_cast<bool>(inPieces) == static_cast<bool>(model),
              "read in pieces, the file is taken or refused otherwise");
    if (!model)
      fuzzCheck(inPieces.refusal().reason == model.refusal().reason,
                "read in pieces, the file is refused for another reason");
    else
      fuzzCheck((*inPieces)->sameContent(**model), "read in pieces, the model differs");
  }
  if (!model)
    return 0;
  const std::string written = ustation::designFileText(**model);
  const auto again = ustation::readDesignFileText(written);
  fuzzCheck(static_cast<bool>(again), "the reader refuses the text written from what it read");
  fuzzCheck((*again)->sameContent(**model), "the model read back differs");
  fuzzCheck(ustation::designFileText(**again) == written, "the text written again differs");
  return 0;
}
