// The link manager run by the host from a script: the selection's tables listed, one link
// re-pointed, and the design file saved with it.

#include "platform/ustation/design_file.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/win/platform_root.h"
#include "tests/host/host_process.h"
#include "tests/support/scoped_platform_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using json = nlohmann::json;

// A design file of two tables linked to one workbook and a third to another, as stored links.
void writeDesign(const fs::path &path) {
  for (const char16_t *workbook : {u"D:\\Data\\Book.xlsx", u"d:\\data\\BOOK.xlsx", u"Other.xls"}) {
    MSElement header;
    mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
    mdlLinkage_appendStringLinkage(&header, 2, u"$A$1:$C$3");
    mdlLinkage_appendStringLinkage(&header, 5, u"Sheet1");
    mdlLinkage_appendStringLinkage(&header, 4, workbook);
    std::unique_ptr<MSElementDescr> descr;
    mdlElmdscr_new(&descr, nullptr, header);
    mdlElmdscr_add(descr.get());
  }
  ASSERT_TRUE(ustation::saveDesignFile(*win::toWindowsPath(path)));
}

std::string workbookOf(const json &element) {
  for (const json &entry : element["linkages"])
    if (entry["key"].get<int>() == 4)
      return entry["text"].get<std::string>();
  return {};
}

TEST(LinkManagerE2eTest, TheScriptListsTheSelectionsLinksAndRepointsOne) {
  testsupport::ScopedPlatformRoot root;
  const fs::path work = root.folder() / "work";
  fs::create_directories(work);
  const fs::path design = work / "plan.dgn";
  writeDesign(design);
  std::ofstream(work / "steps.txt", std::ios::binary) << "select all\n"
                                                         "answer dialog \"Link Manager\"\n"
                                                         "show 211\n"
                                                         "rows 211 0\n"
                                                         "set 201 E:\\Archive\\Book.xlsx\n"
                                                         "press 248\n"
                                                         "show 211\n"
                                                         "enter\n"
                                                         "keyin Gridmarq_ManageLink\n";
  const auto result = testsupport::runGridmarq(
      {"--design", design.string(), "--root", root.folder().string(), "run", "steps.txt"}, work);
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, Contains("Dialog list: Book.xlsx | Sheet1 | $A$1:$C$3 | D:\\Data\\"));
  EXPECT_THAT(result.out, Contains("Dialog list: Other.xls | Sheet1 | $A$1:$C$3 | "));
  EXPECT_THAT(result.out, Contains("Dialog list: Book.xlsx | Sheet1 | $A$1:$C$3 | E:\\Archive\\"));

  std::ifstream in(design, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const json saved = json::parse(text.str());
  std::vector<std::string> workbooks;
  for (const json &stored : saved["model"]["elements"])
    workbooks.push_back(workbookOf(stored["element"]));
  EXPECT_EQ(workbooks, (std::vector<std::string>{"E:\\Archive\\Book.xlsx", "E:\\Archive\\Book.xlsx",
                                                 "Other.xls"}));
}

} // namespace
