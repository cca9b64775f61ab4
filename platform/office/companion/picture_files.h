#pragma once

// Pictures of the selection written where the receiver attaches them: the design file's folder.

#include <optional>
#include <string>

namespace office {

struct PictureFile {
  std::string path;   // Windows path, set when the picture was written or found there
  std::string reason; // why it was left out, otherwise
};

// PNG, JPEG, GIF or BMP bytes (known by their content) as <workbook>_<FNV-1a 64>.<extension> in
// the folder (a Windows path with its trailing backslash); created exclusively, reused when it
// already holds the same bytes. workbookName keeps its ASCII letters, digits, '-' and '_'.
PictureFile writePictureFile(const std::string &bytes, const std::string &folder,
                             const std::string &workbookName);

} // namespace office
