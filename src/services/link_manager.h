#pragma once

// The link list of the link manager: the table cells of the active model grouped by their link
// (workbook, worksheet and range, compared without case), in the order the groups were met.

#include "platform/ustation/element.h"
#include "src/model/link_info.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Characters a link text of a re-pointed or replaced table keeps.
inline constexpr std::size_t kLinkManTextChars = 259;

// The workbook path with its beginning oldFolder (compared without case) replaced by newFolder;
// the path as it stands when it does not begin so; nothing when the new path would pass
// kLinkManTextChars characters.
std::optional<std::string> ReplacedFolderPath(const std::string &workbookPath,
                                              std::string_view oldFolder,
                                              std::string_view newFolder);

class CXlsLinkMan {
public:
  // Adds the cell to the group of its link; an empty workbook text or position 0 adds nothing.
  void AddElement(const xlslinkinfo &link, FilePos filePos);
  // 1 when workbook, worksheet and range are each equal without regard to case, else 0.
  static int KeyEquals(const xlslinkinfo &a, const xlslinkinfo &b);
  // Writes the new link into every cell of the groups of the old one, which take its key;
  // 0 when either workbook text is empty.
  int UpdateLink(const xlslinkinfo &newLink, const xlslinkinfo &oldLink);
  // Replaces the beginning oldFolder of the groups' workbook texts; a group whose text would
  // grow too long keeps it. Returns 1.
  int ReplaceFolder(const std::string &oldFolder, const std::string &newFolder);
  // Every cell of every group drawn normally.
  void RedrawAll() const;
  // RedrawAll, then the cells of the groups equal to the link drawn highlighted.
  void Highlight(const xlslinkinfo &link) const;

  const std::vector<xlslinkinfo> &GetLinks() const { return links_; }

private:
  std::vector<xlslinkinfo> links_;
};
