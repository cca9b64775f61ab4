#include "src/services/link_manager.h"

#include "platform/classlib/ole_date_time.h"
#include "platform/ustation/design_model.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/session.h"
#include "platform/ustation/text_conversion.h"
#include "platform/win/text.h"
#include "src/drawing/table_linkages.h"

#include <algorithm>

namespace {

constexpr int kDrawNormal = 0;
constexpr int kDrawHighlight = 2;

std::u16string linkText(std::string_view text) {
  std::u16string wide;
  mdlCnv_convertMultibyteToUnicode(text, &wide, kLinkManTextChars);
  return wide;
}

// Sets keys 4, 5, 2 and 3 of the element; false, with the element unchanged, when one does not
// fit.
bool writeLink(MSElement &element, const xlslinkinfo &link) {
  MSElement changed = element;
  const std::string now = classlib::OleDateTime::currentTime().format();
  const bool written =
      mdlLinkage_setStringLinkage(&changed, kLinkWorkbookKey, linkText(link.workbookPath)) ==
          ustation::kSuccess &&
      mdlLinkage_setStringLinkage(&changed, kLinkWorksheetKey, linkText(link.worksheet)) ==
          ustation::kSuccess &&
      mdlLinkage_setStringLinkage(&changed, kLinkRangeKey, linkText(link.range)) ==
          ustation::kSuccess &&
      mdlLinkage_setStringLinkage(&changed, kLinkTimeKey, linkText(now)) == ustation::kSuccess;
  if (written)
    element = std::move(changed);
  return written;
}

void display(FilePos filePos, int drawMode) {
  MSElement element;
  if (mdlElement_read(&element, mdlModelRef_getActive(), filePos) == ustation::kSuccess)
    mdlElement_display(element, drawMode);
}

} // namespace

std::optional<std::string> ReplacedFolderPath(const std::string &workbookPath,
                                              std::string_view oldFolder,
                                              std::string_view newFolder) {
  if (workbookPath.size() < oldFolder.size() ||
      win::_mbsicmp(std::string_view(workbookPath).substr(0, oldFolder.size()), oldFolder) != 0)
    return workbookPath;
  std::string replaced = std::string(newFolder) + workbookPath.substr(oldFolder.size());
  if (win::ansiToWide(replaced).size() > kLinkManTextChars)
    return std::nullopt;
  return replaced;
}

void CXlsLinkMan::AddElement(const xlslinkinfo &link, FilePos filePos) {
  if (link.workbookPath.empty() || filePos == 0)
    return;
  const auto group =
      std::ranges::find_if(links_, [&](const xlslinkinfo &g) { return KeyEquals(g, link); });
  if (group != links_.end()) {
    if (std::ranges::find(group->filePositions, filePos) == group->filePositions.end())
      group->filePositions.push_back(filePos);
    return;
  }
  links_.push_back({link.workbookPath, link.worksheet, link.range, {filePos}, {}});
}

int CXlsLinkMan::KeyEquals(const xlslinkinfo &a, const xlslinkinfo &b) {
  return win::_mbsicmp(a.workbookPath, b.workbookPath) == 0 &&
                 win::_mbsicmp(a.worksheet, b.worksheet) == 0 &&
                 win::_mbsicmp(a.range, b.range) == 0
             ? 1
             : 0;
}

int CXlsLinkMan::UpdateLink(const xlslinkinfo &newLink, const xlslinkinfo &oldLink) {
  if (newLink.workbookPath.empty() || oldLink.workbookPath.empty())
    return 0;
  for (xlslinkinfo &group : links_) {
    if (!KeyEquals(group, oldLink))
      continue;
    for (const FilePos filePos : group.filePositions) {
      MSElement element;
      if (mdlElement_read(&element, mdlModelRef_getActive(), filePos) != ustation::kSuccess)
        continue;
      if (writeLink(element, newLink))
        mdlElement_rewrite(element, nullptr, filePos);
    }
    group.workbookPath = newLink.workbookPath;
    group.worksheet = newLink.worksheet;
    group.range = newLink.range;
  }
  return 1;
}

int CXlsLinkMan::ReplaceFolder(const std::string &oldFolder, const std::string &newFolder) {
  for (xlslinkinfo &group : links_)
    if (auto replaced = ReplacedFolderPath(group.workbookPath, oldFolder, newFolder))
      group.workbookPath = std::move(*replaced);
  return 1;
}

void CXlsLinkMan::RedrawAll() const {
  for (const xlslinkinfo &group : links_)
    for (const FilePos filePos : group.filePositions)
      display(filePos, kDrawNormal);
}

void CXlsLinkMan::Highlight(const xlslinkinfo &link) const {
  RedrawAll();
  for (const xlslinkinfo &group : links_)
    if (KeyEquals(group, link))
      for (const FilePos filePos : group.filePositions)
        display(filePos, kDrawHighlight);
}
