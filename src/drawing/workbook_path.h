#pragma once

#include <string>
#include <string_view>

// The folder of the active design file, with a trailing backslash.
std::string GetDgnFolder();

// The file to open for a workbook path as a table's link stores it: a path with a drive as it
// stands; a bare file name from the design file's folder or else the first MS_RFDIR folder that
// holds it; a dot-relative path from the design file's folder; a rooted path on the design
// file's drive. Anything not found or not resolvable comes back as stored.
std::string ResolveWorkbookPath(std::string_view storedPath);
