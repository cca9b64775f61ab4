/*
 * Stores a picture under a name derived from its content, so sending the same picture again finds
 * the file already there. The bytes choose the extension, their hash and the workbook's name form
 * the file name, and the file is created without ever replacing another. Each refusal returns a
 * reason in place of a path.
 */
#include "platform/office/companion/picture_files.h"

#include "platform/win/platform_root.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace office {

namespace {

constexpr std::size_t kMaxPath = 259;

std::optional<std::string> extensionOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
    return ".png";
  if (bytes.starts_with("\xFF\xD8\xFF"))
    return ".jpg";
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
    return ".gif";
  // Two letters alone could begin ordinary text, so a minimum length is asked for as well.
  if (bytes.starts_with("BM") && bytes.size() > 14)
    return ".bmp";
  return std::nullopt;
}

bool isMetafile(std::string_view bytes) {
  // The length is tested first because substr throws when its start lies past the end.
  const bool emf = bytes.size() >= 44 && bytes.substr(40, 4) == " EMF";
  const bool wmf = bytes.starts_with("\xD7\xCD\xC6\x9A") ||
                   bytes.starts_with(std::string_view("\x01\x00\x09\x00", 4)) ||
                   bytes.starts_with(std::string_view("\x02\x00\x09\x00", 4));
  return emf || wmf;
}

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char byte : bytes) {
    // Where char is signed, a byte such as 0xFF would otherwise widen to 64 one bits and change
    // the hash, and with it the file name.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes into a file that must not exist yet.
bool createExclusively(const std::filesystem::path &path, std::string_view bytes) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0)
    return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step <= 0)
      break;
    written += static_cast<std::size_t>(step);
  }
  // close stands first so that it runs even after a short write. A partial file is removed, or it
  // would hold the name and block later attempts.
  const bool complete = ::close(descriptor) == 0 && written == bytes.size();
  if (!complete)
    std::filesystem::remove(path);
  return complete;
}

} // namespace

PictureFile writePictureFile(const std::string &bytes, const std::string &folder,
                             const std::string &workbookName) {
  const auto extension = extensionOf(bytes);
  if (!extension)
    return {{},
            isMetafile(bytes) ? "EMF and WMF pictures are not sent"
                              : "it is not a PNG, JPEG, GIF or BMP image"};
  const auto hostFolder = folder.empty() ? std::nullopt : win::toHostPath(folder);
  std::error_code error;
  if (!hostFolder || !std::filesystem::is_directory(*hostFolder, error))
    return {{}, "there is no drawing folder to write it to"};

  // Without a dot rfind gives npos and the whole name stays; "Budget.v2.xlsx" becomes "Budget.v2",
  // then "Budgetv2".
  std::string stem = workbookName.substr(0, workbookName.rfind('.'));
  std::erase_if(stem, [](char c) {
    return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
             c == '-' || c == '_');
  });
  // Sixteen hex digits, zero-padded, and the terminator.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a64(bytes)));
  const std::string name = stem + "_" + hash + *extension;
  const std::string separator = folder.ends_with('\\') || folder.ends_with('/') ? "" : "\\";
  const std::string path = folder + separator + name;
  if (path.size() > kMaxPath)
    return {{}, "its path would be longer than 259 characters"};
  const std::filesystem::path hostPath = *hostFolder / name;
  if (createExclusively(hostPath, bytes))
    return {path, {}};
  // Creation also fails when the name is taken: equal bytes make that file the answer, different
  // ones leave it untouched and the picture is refused.
  if (std::filesystem::is_regular_file(hostPath, error) && readFile(hostPath) == bytes)
    return {path, {}};
  return {{}, "its file cannot be written"};
}

} // namespace office
