#pragma once

// A design model with table cells linked by the library's own linkage writer, and reads of
// their links back.

#include "platform/ustation/design_model.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "src/drawing/table_linkages.h"
#include "src/model/link_info.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline xlslinkinfo makeLink(std::string workbook, std::string sheet = "Sheet1",
                            std::string range = "$A$1:$C$3") {
  xlslinkinfo made;
  made.workbookPath = std::move(workbook);
  made.worksheet = std::move(sheet);
  made.range = std::move(range);
  return made;
}

class LinkedTablesTest : public ::testing::Test {
protected:
  // A table cell carrying the link, added to the active model; its file position.
  static FilePos addTable(const xlslinkinfo &tableLink) {
    MSElement header;
    EXPECT_EQ(mdlCell_create(&header, kTableCellName, nullptr, false), ustation::kSuccess);
    EXPECT_EQ(WriteLinkInfo(&header, &tableLink), 1);
    return add(header);
  }

  static FilePos add(const MSElement &element) {
    std::unique_ptr<MSElementDescr> descr;
    mdlElmdscr_new(&descr, nullptr, element);
    const FilePos position = mdlElmdscr_add(descr.get());
    EXPECT_NE(position, 0U);
    return position;
  }

  static FilePos addLine() {
    const DPoint3d points[2] = {{0, 0, 0}, {1, 1, 0}};
    MSElement line;
    EXPECT_EQ(mdlLine_create(&line, nullptr, points), ustation::kSuccess);
    return add(line);
  }

  static MSElement read(FilePos position) {
    MSElement element;
    EXPECT_EQ(mdlElement_read(&element, mdlModelRef_getActive(), position), ustation::kSuccess);
    return element;
  }

  // The link the table cell at the position carries now.
  static xlslinkinfo linkAt(FilePos position) {
    xlslinkinfo stored;
    ReadLinkInfo(read(position), &stored);
    return stored;
  }

  static std::vector<std::string> logged(std::string_view kind) {
    return win::ObservableLog::instance().textsOf(kind);
  }

  testsupport::ScopedPlatformRoot root_;
};
