#include "src/exchange/environment.h"

#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/native_window.h"
#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "src/drawing/workbook_path.h"
#include "src/model/command_state.h"
#include "src/model/registry_store.h"
#include "src/model/table.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace exchangetest {
namespace {

using ::testing::IsEmpty;

// What the companion finds in the named mapping: the text up to its NUL and the view's size.
struct Published {
  std::string text;
  std::size_t viewSize = 0;
};

std::optional<Published> readMapping() {
  const win::HANDLE mapping =
      win::OpenFileMappingA(win::FILE_MAP_READ, false, kLevelColorMappingName);
  if (mapping == nullptr)
    return std::nullopt;
  const auto view = win::MapViewOfFile(mapping, win::FILE_MAP_READ, 0, 0, 0);
  Published published;
  published.viewSize = view.size();
  for (std::byte b : view) {
    if (b == std::byte{0})
      break;
    published.text.push_back(static_cast<char>(b));
  }
  win::UnmapViewOfFile(view.data());
  win::CloseHandle(mapping);
  return published;
}

// A model whose colours are all black but the ones a test sets.
void blackColorTable() {
  ustation::ColorTable black{};
  ustation::Session::instance().activeModel().setColorTable(black);
}

std::string colorLine(const std::string &firstEntries, int blackAfter) {
  std::string line = std::string(kColorSectionTag) + "|" + firstEntries;
  for (int i = 0; i < blackAfter; ++i)
    line += "0|";
  return line + "\n";
}

void setLevels(std::vector<ustation::Level> levels, LevelId active) {
  ustation::Session::instance().activeModel().setLevels(std::move(levels));
  mdlParams_setActive(active, ACTIVEPARAM_LEVEL);
}

std::string currentUserString(const char *entry) {
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  return CRegistry::GetProfileString("Gridmarq", entry, "<missing>");
}

int currentUserInt(const char *entry) {
  CRegistry::SetRegistryKey(win::HKEY_CURRENT_USER, "Quandrel\\QuandrelV8");
  return CRegistry::GetProfileInt("Gridmarq", entry, -99);
}

using EnvironmentTest = ExchangeTest;

TEST_F(EnvironmentTest, TheMappingHoldsLevelsAndColoursByteForByte) {
  setLevels({{64, u"Default"}, {65, u"Walls"}}, 64);
  blackColorTable();
  auto &model = ustation::Session::instance().activeModel();
  model.setColor(3, {255, 0, 0});
  model.setColor(4, {0, 0, 255});
  model.setColor(5, {1, 2, 3});
  setUpCreateRun();

  const auto published = readMapping();
  ASSERT_TRUE(published);
  const std::string expected = std::string(kLevelSectionTag) + "|*Default|Walls|\n" +
                               colorLine("0|0|0|255|16711680|197121|", 250);
  EXPECT_EQ(published->text, expected);
  EXPECT_EQ(published->viewSize, expected.size() + 1);
}

TEST_F(EnvironmentTest, LevelListMarksOnlyTheActiveLevel) {
  setLevels({{64, u"Default"}, {65, u"Walls"}, {66, u"Doors"}}, 66);
  EXPECT_EQ(BuildLevelList(), std::string(kLevelSectionTag) + "|Default|Walls|*Doors|\n");
}

TEST_F(EnvironmentTest, LevelListOfAModelWithoutLevels) {
  setLevels({}, 64);
  EXPECT_EQ(BuildLevelList(), std::string(kLevelSectionTag) + "|\n");
}

TEST_F(EnvironmentTest, LevelNamesNeverBreakTheList) {
  setLevels({{64, u"A|B"}, {65, u"two\nlines"}, {66, u"Ébène"}}, 64);
  EXPECT_EQ(BuildLevelList(), std::string(kLevelSectionTag) + "|*A B|two lines|Ébène|\n");
}

TEST_F(EnvironmentTest, ALevelNameEndsAtItsFirstNul) {
  // A NUL inside the text would end the companion's copy there and hide the colour table.
  setLevels({{64, std::u16string(u"Roof\0hidden", 11)}, {65, u"Walls"}}, 65);
  setUpCreateRun();
  const auto published = readMapping();
  ASSERT_TRUE(published);
  EXPECT_EQ(published->text.substr(0, published->text.find('\n') + 1),
            std::string(kLevelSectionTag) + "|Roof|*Walls|\n");
  EXPECT_NE(published->text.find(kColorSectionTag), std::string::npos);
}

TEST_F(EnvironmentTest, LongLevelNamesAreCutAt259Characters) {
  setLevels({{64, std::u16string(300, u'x')}}, 1);
  EXPECT_EQ(BuildLevelList(), std::string(kLevelSectionTag) + "|" + std::string(259, 'x') + "|\n");
}

TEST_F(EnvironmentTest, SetUpWritesTheRegistryValuesForTheCompanion) {
  tcbP->dgnfilenm = "D:\\plans\\site\\block.dgn";
  root.mapDrive('D');
  FuncState = kFuncEdit;
  CurrentSetup = &CurrentTable.options;
  ASSERT_EQ(InitEnvironment(&CurrentTable), 1);
  EXPECT_EQ(currentUserString("CurDrawingFolder"), "D:\\plans\\site\\");
  EXPECT_EQ(currentUserInt("FuncState"), 1);
  EXPECT_EQ(idleFlag, 0);
}

TEST_F(EnvironmentTest, SetUpMakesAHiddenReceiverOverTheMainWindow) {
  const win::HWND receiver = setUpCreateRun();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(win::FindWindowA("", "2815DA81-AD05-4739-A2AA-3929B1E3CF56"), receiver);
  EXPECT_FALSE(win::IsWindowVisible(receiver));
  EXPECT_EQ(win::GetParent(receiver), mdlNativeWindow_getMainHandle(0));
  EXPECT_EQ(SignalWindow->GetTargetTable(), &CurrentTable);
}

TEST_F(EnvironmentTest, AnUpdateSetUpMakesNoMappingAndSuppressesTheFinish) {
  const win::HWND receiver = setUpUpdateRun();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(currentUserInt("FuncState"), 2);
  EXPECT_EQ(currentUserString("CurDrawingFolder"), GetDgnFolder());
  EXPECT_FALSE(readMapping());
  EXPECT_EQ(LevelColorMapping, nullptr);

  CGridmarq updated;
  SignalWindow->SetTargetTable(&updated);
  sendBegin(receiver, 1);
  sendEnd(receiver, 1);
  EXPECT_THAT(queuedFor(receiver), IsEmpty());
  SignalWindow->SetTargetTable(nullptr);
}

TEST_F(EnvironmentTest, ASecondSetUpReusesTheWindowAndReplacesTheMapping) {
  setLevels({{64, u"Default"}}, 64);
  const win::HWND first = setUpCreateRun();
  setLevels({{64, u"Default"}, {65, u"Added later"}}, 65);
  const win::HWND second = setUpCreateRun();

  EXPECT_EQ(first, second);
  const auto published = readMapping();
  ASSERT_TRUE(published);
  EXPECT_EQ(published->text.substr(0, published->text.find('\n') + 1),
            std::string(kLevelSectionTag) + "|Default|*Added later|\n");
}

TEST_F(EnvironmentTest, AMappingTheCompanionStillHoldsIsNeverOverrun) {
  // The companion keeps a small mapping of the same name open.
  const win::HANDLE held =
      win::CreateFileMappingA(win::INVALID_HANDLE_VALUE, win::PAGE_READWRITE | win::SEC_COMMIT, 0,
                              16, kLevelColorMappingName);
  ASSERT_NE(held, nullptr);
  const auto companionView = win::MapViewOfFile(held, win::FILE_MAP_WRITE, 0, 0, 0);
  ASSERT_EQ(companionView.size(), 16u);
  std::ranges::fill(companionView, std::byte{'?'});

  setUpCreateRun();
  EXPECT_TRUE(std::ranges::all_of(companionView, [](std::byte b) { return b == std::byte{0}; }));
  const auto boxes = win::ObservableLog::instance().textsOf("messageBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0], ::testing::MatchesRegex(
                            "Failed to create file-mapping object: environment\\.cpp: [0-9]+\\."));
  EXPECT_NE(SignalWindow, nullptr); // the set-up goes on

  win::UnmapViewOfFile(companionView.data());
  win::CloseHandle(held);
}

TEST_F(EnvironmentTest, ResetUndoesTheRun) {
  const win::HWND receiver = setUpCreateRun();
  sendBegin(receiver, 1);
  sendCell(receiver, cellAt("$A$1"));
  CurrentTable.options.BorderLayer = "Borders";
  measuringView = 3;
  MSElement header;
  mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
  mdlElmdscr_new(&pendingDescriptor, nullptr, header);

  EXPECT_EQ(ResetEnvironment(), 1);
  EXPECT_FALSE(win::IsWindow(receiver));
  EXPECT_EQ(SignalWindow, nullptr);
  EXPECT_EQ(LevelColorMapping, nullptr);
  EXPECT_FALSE(readMapping());
  EXPECT_EQ(pendingDescriptor, nullptr);
  EXPECT_THAT(CurrentTable.rows, IsEmpty());
  EXPECT_EQ(CurrentTable.options.BorderLayer, "");
  EXPECT_EQ(CurrentSetup, nullptr);
  EXPECT_EQ(measuringView, -1);
  EXPECT_EQ(FuncState, kFuncCreate);
  EXPECT_EQ(idleFlag, 1);
}

TEST_F(EnvironmentTest, ResetWithNothingSetUp) {
  CurrentTable.rangeAddress = "$A$1:$B$2";
  CurrentTable.rows.emplace_back();
  CurrentSetup = &CurrentTable.options;
  FuncState = kFuncUpdate;
  idleFlag = 0;

  EXPECT_EQ(ResetEnvironment(), 1);
  EXPECT_THAT(CurrentTable.rows, IsEmpty());
  EXPECT_EQ(CurrentTable.rangeAddress, "$A$1:$B$2"); // kept for the next run to overwrite
  EXPECT_EQ(CurrentSetup, nullptr);
  EXPECT_EQ(FuncState, kFuncCreate);
  EXPECT_EQ(idleFlag, 1);
  EXPECT_THAT(win::ObservableLog::instance().entries(), IsEmpty());
}

} // namespace
} // namespace exchangetest
