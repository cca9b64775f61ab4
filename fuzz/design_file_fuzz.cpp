// Any bytes as a design file: the reader refuses them or gives a model whose own text reads back
// to the same model and the same text.

#include "fuzz/fuzz_check.h"
#include "platform/ustation/design_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  const auto model = ustation::readDesignFileText(text);
  if (!model)
    return 0;
  const std::string written = ustation::designFileText(**model);
  const auto again = ustation::readDesignFileText(written);
  fuzzCheck(static_cast<bool>(again), "the reader refuses the text written from what it read");
  fuzzCheck((*again)->sameContent(**model), "the model read back differs");
  fuzzCheck(ustation::designFileText(**again) == written, "the text written again differs");
  return 0;
}
