// The main job: the host's create on the example and on corpus workbooks, the edit of a placed
// table after its workbook changed, undo, and the failures that leave the design file alone.

#include "tests/e2e/host_e2e_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::kinds;
using e2e::linkage;
using e2e::liveElements;
using e2e::readFile;
using ::testing::Contains;
using ::testing::HasSubstr;
using json = nlohmann::json;

using e2e::kCellType;
using e2e::kLineType;
using e2e::kShapeType;
using e2e::kTextType;

class CreateEditE2eTest : public e2e::HostE2eTest {
protected:
  // The one table of a design file, after checking it is the only element.
  json onlyTable(const std::string &name) const {
    const std::vector<json> live = liveElements(design(name));
    EXPECT_EQ(live.size(), 1u);
    if (live.empty())
      return json::object();
    EXPECT_EQ(live[0]["type"].get<int>(), kCellType);
    EXPECT_EQ(live[0]["name"].get<std::string>(), "Cell_Gridmarq");
    return live[0];
  }
};

TEST_F(CreateEditE2eTest, CreateFromTheExampleSavesTheTableAndItsView) {
  const auto result = host({"create"});
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, Contains("Design file: " + (work_ / "example.dgn").string()));
  EXPECT_THAT(result.out, Contains("SVG view: " + (work_ / "example.svg").string()));
  const json table = onlyTable("example.dgn");
  EXPECT_EQ(linkage(table, 2), "$A$1:$F$30");
  EXPECT_EQ(linkage(table, 5), "Check");
  EXPECT_THAT(linkage(table, 4), HasSubstr("example.xlsx"));
  EXPECT_FALSE(linkage(table, 3).empty());
  EXPECT_EQ(linkage(table, 50), "1"); // the option snapshot
  const std::map<int, int> counted = kinds(table);
  EXPECT_GT(counted.at(kTextType), 40);
  EXPECT_GT(counted.at(kLineType), 100);
  EXPECT_GT(counted.at(kShapeType), 10);
  const json rasters = design("example.dgn")["model"]["rasters"];
  ASSERT_EQ(rasters.size(), 1u);
  EXPECT_EQ(rasters[0]["extendedInfo"]["name"].get<std::string>(),
            (std::ostringstream() << std::uppercase << std::hex << table["id"].get<std::uint64_t>())
                    .str() +
                "_0");
  const std::string svg = readFile(work_ / "example.svg");
  EXPECT_THAT(svg, HasSubstr("<svg"));
  EXPECT_THAT(svg, HasSubstr("class=\"raster\""));
  EXPECT_THAT(svg, HasSubstr("merged D24:E26"));
}

TEST_F(CreateEditE2eTest, CreateFromCorpusWorkbooks) {
  const struct {
    const char *workbook;
    const char *range; // as linked
    int texts;         // at least
    int lines;         // at least
  } cases[] = {
      {"excel-made/format01.xlsx", "$A$1:$A$2", 2, 0},
      {"excel-made/format15.xlsx", "$A$1:$A$2", 2, 0},
      {"excel-made/merge_range01.xlsx", "$B$2:$D$2", 1, 0},
      {"real-world/Formatting.xlsx", "", 20, 0},
      {"real-world/50846-border_colours.xlsx", "", 2, 2},
      {"real-world/57893-many-merges.xlsx", "$A$1:$C$50000", 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.workbook);
    const fs::path book = fs::path(GRIDMARQ_CORPUS_DIR) / c.workbook;
    const auto result = host({"create", book.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string name = book.stem().string() + ".dgn";
    const json table = onlyTable(name);
    if (*c.range) {
      EXPECT_EQ(linkage(table, 2), c.range);
    }
    const std::map<int, int> counted = kinds(table);
    EXPECT_GE(counted.count(kTextType) ? counted.at(kTextType) : 0, c.texts);
    EXPECT_GE(counted.count(kLineType) ? counted.at(kLineType) : 0, c.lines);
    EXPECT_THAT(readFile(work_ / (book.stem().string() + ".svg")), HasSubstr("<svg"));
  }
}

TEST_F(CreateEditE2eTest, EditAfterTheWorkbookChangedReplacesTheTableInPlaceAndUndoBringsItBack) {
  const fs::path book = work_ / "plan.xlsx";
  fs::copy_file(fs::path(GRIDMARQ_CORPUS_DIR) / "excel-made/format01.xlsx", book);
  ASSERT_EQ(host({"create", book.string(), "--at", "100,50"}).exitStatus, 0);
  const json created = onlyTable("plan.dgn");
  const std::string filePos =
      std::to_string(liveElements(design("plan.dgn")).size() == 1
                         ? design("plan.dgn")["model"]["elements"][0]["filePos"].get<int>()
                         : 0);
  // The user turns the table by 30 degrees and doubles it; then the workbook changes.
  ASSERT_EQ(script("plan.dgn", "turn " + filePos + " 30 2\n").exitStatus, 0);
  fs::last_write_time(book, fs::last_write_time(book) + std::chrono::hours(1));
  fs::copy_file(fs::path(GRIDMARQ_CORPUS_DIR) / "excel-made/format15.xlsx", book,
                fs::copy_options::overwrite_existing);
  fs::last_write_time(book, fs::file_time_type::clock::now() + std::chrono::hours(2));

  const auto edit =
      script("plan.dgn", "keyin Gridmarq_Edit\nidentify " + filePos + "\nexcel send\n");
  ASSERT_EQ(edit.exitStatus, 0) << edit.err;
  const json edited = onlyTable("plan.dgn");
  EXPECT_NE(edited["id"], created["id"]);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(edited["origin"][i].get<double>(), created["origin"][i].get<double>(), 1e-6);
  EXPECT_NEAR(edited["rotation"][0].get<double>(), std::cos(30 * M_PI / 180), 1e-6);
  EXPECT_NEAR(edited["rotation"][3].get<double>(), std::sin(30 * M_PI / 180), 1e-6);
  EXPECT_NEAR(edited["scale"][0].get<double>(), 2, 1e-6);
  EXPECT_NEAR(edited["scale"][1].get<double>(), 2, 1e-6);
  EXPECT_EQ(linkage(edited, 4), linkage(created, 4));
  EXPECT_NE(linkage(edited, 3), linkage(created, 3));

  // Undo right after another edit brings the table as it was before that edit back.
  const std::string editedPos =
      std::to_string(design("plan.dgn")["model"]["elements"].back()["filePos"].get<int>());
  const auto undo =
      script("plan.dgn", "keyin Gridmarq_Edit\nidentify " + editedPos + "\nexcel send\nundo\n");
  ASSERT_EQ(undo.exitStatus, 0) << undo.err;
  EXPECT_EQ(onlyTable("plan.dgn")["id"], edited["id"]);
}

TEST_F(CreateEditE2eTest, FailuresShowTheirMessageAndLeaveTheDesignFile) {
  const fs::path book = work_ / "plan.xlsx";
  fs::copy_file(fs::path(GRIDMARQ_CORPUS_DIR) / "excel-made/format01.xlsx", book);
  ASSERT_EQ(host({"--design", "kept.dgn", "create", book.string()}).exitStatus, 0);
  const std::string kept = readFile(work_ / "kept.dgn");
  std::ofstream(work_ / "damaged.xlsx", std::ios::binary) << "not a workbook";

  const auto missing = host({"--design", "kept.dgn", "create", (work_ / "none.xlsx").string()});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_THAT(missing.err, HasSubstr("none.xlsx"));
  const auto damaged = host({"--design", "kept.dgn", "create", (work_ / "damaged.xlsx").string()});
  EXPECT_EQ(damaged.exitStatus, 1);
  EXPECT_THAT(damaged.err, HasSubstr("damaged.xlsx"));
  EXPECT_EQ(readFile(work_ / "kept.dgn"), kept);

  // Excel taken off the machine: its class is gone from the registry.
  const fs::path hive = root_.folder() / "registry" / "HKEY_CLASSES_ROOT.reg";
  std::istringstream lines(readFile(hive));
  std::string kept_hive;
  bool excelKey = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() == '[')
      excelKey = line.rfind("[HKEY_CLASSES_ROOT\\Excel.Application", 0) == 0;
    if (!excelKey)
      kept_hive += line + "\n";
  }
  std::ofstream(hive, std::ios::binary) << kept_hive;
  const auto noExcel = host({"--no-excel", "--design", "kept.dgn", "create", book.string()});
  EXPECT_EQ(noExcel.exitStatus, 1);
  EXPECT_THAT(noExcel.err, HasSubstr("Invalid class string"));
  EXPECT_EQ(readFile(work_ / "kept.dgn"), kept);

  // A machine without the companion: the set-up fails.
  fs::remove_all(root_.folder() / "ProgramData");
  fs::remove(hive);
  const auto noSetUp = host({"--no-excel", "--design", "kept.dgn", "create", book.string()});
  EXPECT_EQ(noSetUp.exitStatus, 1);
  EXPECT_THAT(noSetUp.err, HasSubstr("Failed to initialize environment."));
  EXPECT_EQ(readFile(work_ / "kept.dgn"), kept);
}

} // namespace
