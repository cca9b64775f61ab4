#pragma once

#include "platform/ustation/design_model.h"
#include "platform/win/refusal.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The design file: a JSON document with a format name and version, the model's name, levels,
// colour table, units factor, elements in file-position order (deleted ones kept and marked),
// the next element ID and the raster attachments. The same model always gives the same bytes.
// Texts are kept as UTF-8 (an unpaired surrogate or a byte that is not UTF-8 becomes U+FFFD).

namespace ustation {

inline constexpr const char *kDesignFileFormat = "Gridmarq design file";
inline constexpr int kDesignFileVersion = 1;
inline constexpr std::size_t kMaxDesignFileBytes = std::size_t{1} << 30;

// Why a file is refused when its model does not fit in memory.
inline constexpr const char *kOutOfMemoryReason = "there is not enough memory to load it";

std::string designFileText(const DesignModel &model);
// The model a text holds; refused when it is damaged or not a design file. It reads one element
// at a time, so it takes little more memory than the model it gives.
win::OrRefusal<std::unique_ptr<DesignModel>> readDesignFileText(std::string_view text);
// The same from the next `size` bytes of a stream, read in pieces of about `pieceBytes` so that
// the text is never held whole; refused too when they cannot be read.
inline constexpr std::size_t kDesignFilePieceBytes = std::size_t{1} << 20;
win::OrRefusal<std::unique_ptr<DesignModel>>
readDesignFile(std::istream &in, std::size_t size, std::size_t pieceBytes = kDesignFilePieceBytes);

// Writes the active model to the Windows path atomically (win::AtomicFileWriter), in pieces; the
// session's design file name becomes that path. False, with a message naming the file, when it
// cannot be written; an existing file then stays as it was.
bool saveDesignFile(const std::string &windowsPath);
// Makes the file's model the active model and its path the design file name. A missing,
// damaged or foreign file is refused with a message naming it; the session stays as it was.
bool openDesignFile(const std::string &windowsPath);

} // namespace ustation
