#pragma once

#include <filesystem>
#include <string_view>

namespace win {

// Replaces file by content, or leaves it as it was. The bytes go to "<file>.tmp" beside it
// (one temporary name per file, so a killed save leaves at most one behind, overwritten by the
// next), are flushed to disk, and the temporary file is then renamed over file. On any failure
// the temporary file is removed.
bool writeFileAtomically(const std::filesystem::path &file, std::string_view content);

} // namespace win
