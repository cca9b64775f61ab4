// The parts of a workbook as the input, packed into a zip here, so that mutations reach the XML
// readers past the zip's checksums. The input is a list of parts separated by lines of "=====";
// each part is its name on the first line, then its bytes.

#include "fuzz/read_and_show.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSeparator = "\n=====\n";
constexpr std::size_t kMaxParts = 32;

struct Part {
  std::string name;
  std::string_view bytes;
};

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

// The parts as a stored (uncompressed) zip, or nothing when libzip refuses a name.
std::string packParts(const std::vector<Part> &parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (buffer == nullptr)
    return {};
  zip_source_keep(buffer);
  zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  if (archive == nullptr) {
    zip_source_free(buffer);
    return {};
  }
  for (const Part &part : parts) {
    zip_source_t *data = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
    const zip_int64_t index =
        data == nullptr ? -1 : zip_file_add(archive, part.name.c_str(), data, ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(data);
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  std::string packed;
  if (zip_close(archive) != 0) {
    zip_discard(archive);
  } else if (zip_source_open(buffer) == 0) {
    char chunk[65536];
    zip_int64_t got;
    while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
      packed.append(chunk, static_cast<std::size_t>(got));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return packed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string packed =
      packParts(splitParts(std::string_view(reinterpret_cast<const char *>(data), size)));
  if (!packed.empty())
    readAndShowWorkbook(packed);
  return 0;
}
