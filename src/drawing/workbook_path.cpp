#include "src/drawing/workbook_path.h"

#include "platform/ustation/session.h"
#include "platform/win/paths.h"
#include "platform/win/text.h"
#include "platform/win/win_types.h"
#include "src/model/string_tokenizer.h"

namespace {

// A path as a buffer of MAX_PATH characters holds it.
std::string fitPathBuffer(std::string_view path) {
  return win::wcstombs(win::ansiToWide(path), win::MAX_PATH - 1);
}

std::string resolveBareName(std::string_view name) {
  std::string inDesignFolder = GetDgnFolder();
  if (win::PathAppendA(inDesignFolder, name) && win::PathFileExistsA(inDesignFolder))
    return inDesignFolder;

  CStringTokenizer folders(mdlSystem_expandCfgVar("$(MS_RFDIR)"), ";");
  std::string folder;
  while (folders.NextToken(folder)) {
    if (!win::PathAddBackslashA(folder))
      continue;
    // A name that does not fit behind the folder cannot be there.
    std::string candidate = folder + std::string(name);
    if (candidate.size() < win::MAX_PATH && win::PathFileExistsA(candidate))
      return candidate;
  }
  return std::string(name);
}

} // namespace

std::string GetDgnFolder() {
  std::string folder = fitPathBuffer(tcbP->dgnfilenm);
  win::PathRemoveFileSpecA(folder);
  win::PathAddBackslashA(folder);
  return folder;
}

std::string ResolveWorkbookPath(std::string_view storedPath) {
  const win::SplitPathResult parts = win::_splitpath(storedPath);
  if (!parts.drive.empty())
    return std::string(storedPath);
  if (parts.dir.empty())
    return resolveBareName(storedPath);
  if (parts.dir.front() == '.') {
    auto canonical = win::PathCanonicalizeA(GetDgnFolder() + std::string(storedPath));
    return canonical ? *canonical : std::string(storedPath);
  }
  if (parts.dir.front() == '\\') {
    const std::string designDrive = win::_splitpath(tcbP->dgnfilenm).drive;
    auto combined = win::PathCombineA(designDrive, storedPath);
    return combined ? *combined : std::string(storedPath);
  }
  return std::string(storedPath);
}
