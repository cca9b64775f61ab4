/*
 * Turns font maps into archive bytes and back, and adds the steps around that: choosing a path,
 * saving and loading. Saving builds the whole content in memory before the target is replaced.
 * Loading checks the size, then the header and version, then reads the entries and resolves their
 * fonts again. LoadFontMapFile turns file and archive exceptions into a message box and an empty
 * result; SaveFontMapFile reports file exceptions.
 */
#include "src/drawing/font_map_file.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/file_dialog.h"
#include "platform/classlib/file_exception.h"
#include "platform/classlib/message_box.h"
#include "platform/classlib/wnd.h"
#include "platform/win/atomic_file.h"
#include "platform/win/paths.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"
#include "src/drawing/font_preferences.h"

#include <cerrno>
#include <filesystem>

namespace {

constexpr const char *kHeader = "Gridmarq MS Font Map";
// Written to each file and also the highest version accepted on reading: 1 passes, 2 is refused.
constexpr std::int32_t kFileVersion = 1;
constexpr const char *kFilter = "Font Map Files (*.gfm)|*.gfm|All Files (*.*)|*.*||";
constexpr const char *kCaption = "Quandrel Gridmarq";

std::filesystem::path hostPathOf(const std::string &path) {
  // A path without a host form becomes a file exception, so callers report it like any other file
  // error.
  const auto host = win::toHostPath(path);
  if (!host)
    throw classlib::FileException(classlib::FileCause::BadPath, path);
  return *host;
}

void writeReplacing(const std::string &path, const std::vector<std::uint8_t> &bytes) {
  // Cleared so that a failure below is not reported with the error number of some earlier call.
  errno = 0;
  if (!win::writeFileAtomically(
          hostPathOf(path),
          std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size())))
    throw classlib::FileException::fromErrno(errno, path);
}

void reportArchiveError(const std::string &path, const classlib::ArchiveException &error) {
  classlib::AfxMessageBox(path + ": " + error.what(), classlib::kMbOk | classlib::kMbIconError);
}

} // namespace

std::vector<std::uint8_t> FontMapFileBytes(const ExcelFontMapArray &map) {
  classlib::Archive archive;
  // Serialize both reads and writes a map, so it works on a copy and leaves the caller's const map
  // alone.
  ExcelFontMapArray copy = map;
  archive << std::string(kHeader) << kFileVersion;
  copy.Serialize(archive);
  return archive.bytes();
}

FontMapFileRead ReadFontMapFile(classlib::Archive &archive, ExcelFontMapArray &map) {
  std::string header;
  std::int32_t version = 0;
  // Only the header and version are read inside the try: a file too short for them is simply not a
  // font map, while damage in the entries reaches the caller as an exception.
  try {
    archive >> header >> version;
  } catch (const classlib::ArchiveException &) {
    return FontMapFileRead::NotFontMapFile;
  }
  if (!win::equalsNoCase(header, kHeader) || version > kFileVersion)
    return FontMapFileRead::NotFontMapFile;
  // Reading into a local map keeps the caller's map unchanged if Serialize throws or the limit is
  // exceeded; 65536 entries pass, 65537 do not.
  ExcelFontMapArray read;
  read.Serialize(archive);
  if (read.size() > kMaxFontMapFileEntries)
    throw classlib::ArchiveException(classlib::ArchiveCause::BadFormat);
  map = std::move(read);
  return FontMapFileRead::Read;
}

std::optional<std::string> ChooseFontMapFile(bool open) {
  classlib::CFileDialog dialog(
      open, "gfm", open ? "" : "Untitled",
      open ? 0 : classlib::OFN_HIDEREADONLY | classlib::OFN_OVERWRITEPROMPT, kFilter);
  dialog.m_ofn.lpstrInitialDir = ReadFontMapFolder();
  if (dialog.DoModal() != classlib::kIdOk)
    return std::nullopt;
  // For "C:\maps\a.gfm" the stored folder is "C:\maps\". It is remembered once a file is chosen,
  // even if saving or loading then fails.
  std::string folder = dialog.GetPathName();
  win::PathRemoveFileSpecA(folder);
  win::PathAddBackslashA(folder);
  WriteFontMapFolder(folder);
  return dialog.GetPathName();
}

void SaveFontMapFile(const std::string &path, const ExcelFontMapArray &map) {
  try {
    writeReplacing(path, FontMapFileBytes(map));
  } catch (const classlib::FileException &error) {
    error.reportError();
  }
}

std::optional<ExcelFontMapArray> LoadFontMapFile(classlib::CWnd &owner, const std::string &path) {
  try {
    // Checked before opening, so an oversized file is not read at all; exactly 16777216 bytes
    // still pass. A missing file or a folder goes on to openFile.
    const auto status = win::_stat(path);
    if (status && !status->isDirectory && status->size > kMaxFontMapFileBytes)
      throw classlib::ArchiveException(classlib::ArchiveCause::BadFormat);
    classlib::Archive archive = classlib::Archive::openFile(path);
    ExcelFontMapArray map;
    if (ReadFontMapFile(archive, map) == FontMapFileRead::NotFontMapFile) {
      owner.MessageBox("This is not a valid font map file.", kCaption, classlib::kMbOk);
      return std::nullopt;
    }
    for (ExcelFontMap &entry : map)
      entry.SetFromDisplayName(entry.GetDisplayName());
    return map;
  } catch (const classlib::FileException &error) {
    error.reportError();
  } catch (const classlib::ArchiveException &error) {
    reportArchiveError(path, error);
  }
  return std::nullopt;
}

std::optional<ExcelFontMapArray> LoadChosenFontMapFile(classlib::CWnd &owner) {
  const auto path = ChooseFontMapFile(true);
  return path ? LoadFontMapFile(owner, *path) : std::nullopt;
}
