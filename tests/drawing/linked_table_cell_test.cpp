#include "src/drawing/table_linkages.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char *kNotSaved = "Unable to update. You did not save the Excel file originally.\n";

class LinkedTableCellTest : public ::testing::Test {
protected:
  static MSElement cell(const std::u16string &name) {
    MSElement header;
    EXPECT_EQ(mdlCell_create(&header, name, nullptr, false), ustation::kSuccess);
    return header;
  }

  static FilePos add(const MSElement &element) {
    std::unique_ptr<MSElementDescr> descr;
    mdlElmdscr_new(&descr, nullptr, element);
    return mdlElmdscr_add(descr.get());
  }

  static std::vector<std::string> messages() {
    return win::ObservableLog::instance().textsOf("message");
  }

  testsupport::ScopedPlatformRoot root_;
};

TEST_F(LinkedTableCellTest, ATableCellWithItsWorkbookLinkageIsLinked) {
  MSElement header = cell(u"cell_GRIDMARQ");
  mdlLinkage_appendStringLinkage(&header, 2, u"$A$1:$B$2");
  mdlLinkage_appendStringLinkage(&header, kLinkWorkbookKey, u"");
  EXPECT_EQ(IsLinkedTableCell(header), 1);
  EXPECT_EQ(IsLinkedTableCell(add(header)), 1);
  EXPECT_TRUE(messages().empty());
}

TEST_F(LinkedTableCellTest, ATableCellWithoutWorkbookIsReportedUnlessSilenced) {
  MSElement bare = cell(kTableCellName);
  MSElement withoutWorkbook = cell(kTableCellName);
  mdlLinkage_appendStringLinkage(&withoutWorkbook, kLinkRangeKey, u"$A$1");
  mdlLinkage_appendStringLinkage(&withoutWorkbook, 50, u"1");

  for (const MSElement *element : {&bare, &withoutWorkbook}) {
    win::ObservableLog::instance().clear();
    EXPECT_EQ(IsLinkedTableCell(*element, LinkMessage::Silent), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(IsLinkedTableCell(add(*element)), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{kNotSaved});
  }
}

TEST_F(LinkedTableCellTest, OtherElementsAreNoTableCellsWithoutAMessage) {
  MSElement otherCell = cell(u"Cell_Other");
  mdlLinkage_appendStringLinkage(&otherCell, kLinkWorkbookKey, u"D:\\book.xlsx");
  const DPoint3d points[2] = {{0, 0, 0}, {1, 1, 0}};
  MSElement line;
  ASSERT_EQ(mdlLine_create(&line, nullptr, points), ustation::kSuccess);
  mdlLinkage_appendStringLinkage(&line, kLinkWorkbookKey, u"D:\\book.xlsx");

  EXPECT_EQ(IsLinkedTableCell(otherCell), 0);
  EXPECT_EQ(IsLinkedTableCell(line), 0);
  EXPECT_EQ(IsLinkedTableCell(add(otherCell)), 0);
  EXPECT_EQ(IsLinkedTableCell(add(line)), 0);
  EXPECT_EQ(IsLinkedTableCell(FilePos{999}), 0); // nothing there
  EXPECT_TRUE(messages().empty());
}

TEST_F(LinkedTableCellTest, ADeletedTableCellCannotBeRead) {
  MSElement header = cell(kTableCellName);
  mdlLinkage_appendStringLinkage(&header, kLinkWorkbookKey, u"D:\\book.xlsx");
  const FilePos position = add(header);
  ASSERT_EQ(mdlElement_undoableDelete(nullptr, position, false), ustation::kSuccess);
  EXPECT_EQ(IsLinkedTableCell(position), 0);
  EXPECT_TRUE(messages().empty());
}

} // namespace
