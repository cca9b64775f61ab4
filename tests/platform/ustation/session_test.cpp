/*
 * Drives the session through the mdl functions and checks what they return, what state they leave
 * and what they write to the observable log. Levels and colours are reached through a model
 * reference; parameters, variables, capabilities and status fields belong to the session. Output
 * calls and completion bars go straight to the log, or are first gathered in a kept object and
 * shown later in order. Several tests compare the complete list of logged texts, so an extra or
 * missing entry fails them.
 */
#include "platform/ustation/design_model.h"
#include "platform/ustation/native_window.h"
#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

class SessionTest : public ::testing::Test {
protected:
  // Brings a fresh session for each test, so that levels, parameters and variables set in one do
  // not reach the next.
  testsupport::ScopedPlatformRoot root_;
};

TEST_F(SessionTest, LevelsByNameByIdInOrderAndCreated) {
  DgnModelRef *model = mdlModelRef_getActive();
  LevelId id = 0;
  ASSERT_EQ(mdlLevel_getIdFromName(&id, model, -1, u"Default"), ustation::kSuccess);
  EXPECT_EQ(id, 64u);
  // Level names are matched with their case: "default" does not find "Default".
  EXPECT_EQ(mdlLevel_getIdFromName(&id, model, -1, u"default"), ustation::kError);
  LevelId borders = 0, texts = 0;
  ASSERT_EQ(mdlLevel_create(&borders, model, u"Borders", -1), ustation::kSuccess);
  ASSERT_EQ(mdlLevel_create(&texts, model, u"Texts", -1), ustation::kSuccess);
  EXPECT_NE(borders, texts);
  // A name already taken, an empty one and one of 512 characters are each refused.
  EXPECT_EQ(mdlLevel_create(&id, model, u"Borders", -1), ustation::kError);
  EXPECT_EQ(mdlLevel_create(&id, model, u"", -1), ustation::kError);
  EXPECT_EQ(mdlLevel_create(&id, model, std::u16string(512, u'L'), -1), ustation::kError);

  std::u16string name;
  ASSERT_EQ(mdlLevel_getName(&name, model, texts), ustation::kSuccess);
  EXPECT_EQ(name, u"Texts");
  EXPECT_EQ(mdlLevel_getName(&name, model, 9999), ustation::kError);

  auto iterator = mdlLevelIterator_create(model);
  std::vector<LevelId> order;
  // The end is told by kLevelIteratorEnd, not by zero, so that value can never serve as a level's
  // id.
  for (LevelId next; (next = mdlLevelIterator_getNext(iterator.get())) != kLevelIteratorEnd;)
    order.push_back(next);
  mdlLevelIterator_free(iterator);
  // The default level comes first, then the created ones in the order they were made.
  EXPECT_EQ(order, (std::vector<LevelId>{64, borders, texts}));
}

TEST_F(SessionTest, LevelLibraryOnlyWhenAttached) {
  EXPECT_EQ(mdlLevelLibrary_getModelRefEx(mdlModelRef_getActive()), nullptr);
  auto library = std::make_unique<ustation::DesignModel>();
  library->createLevel(u"Shared");
  // The session takes ownership of the library; from here on it is reached through the model
  // reference looked up below.
  ustation::Session::instance().setLevelLibrary(std::move(library));
  DgnModelRef *found = mdlLevelLibrary_getModelRefEx(mdlModelRef_getActive());
  ASSERT_NE(found, nullptr);
  LevelId id = 0;
  EXPECT_EQ(mdlLevel_getIdFromName(&id, found, -1, u"Shared"), ustation::kSuccess);
}

TEST_F(SessionTest, ColourTableHasEveryIndexAndRefusesOthers) {
  RgbColorDef rgb;
  ASSERT_EQ(mdlColor_elementColorToRGB(&rgb, mdlModelRef_getActive(), 3), ustation::kSuccess);
  EXPECT_EQ(rgb, (RgbColorDef{255, 0, 0}));
  // 255 is the last index of the table; 256 and -1 fall just outside it and give an error, not a
  // wrapped or clamped colour.
  ASSERT_EQ(mdlColor_elementColorToRGB(&rgb, mdlModelRef_getActive(), 255), ustation::kSuccess);
  EXPECT_EQ(rgb, (RgbColorDef{0, 0, 0}));
  EXPECT_EQ(mdlColor_elementColorToRGB(&rgb, mdlModelRef_getActive(), 256), ustation::kError);
  EXPECT_EQ(mdlColor_elementColorToRGB(&rgb, mdlModelRef_getActive(), -1), ustation::kError);
}

TEST_F(SessionTest, ActiveParametersAndAFreshSessionPerRoot) {
  std::uint32_t value = 0;
  ASSERT_EQ(mdlParams_getActive(&value, ACTIVEPARAM_LEVEL), ustation::kSuccess);
  EXPECT_EQ(value, 64u);
  ASSERT_EQ(mdlParams_getActive(&value, ACTIVEPARAM_FONT), ustation::kSuccess);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(mdlParams_getActive(&value, 999), ustation::kError);
  // A value other than the default 0, so that reading 0 under the second root proves the session
  // there is new.
  mdlParams_setActive(3, ACTIVEPARAM_FONT);
  {
    testsupport::ScopedPlatformRoot other;
    mdlParams_getActive(&value, ACTIVEPARAM_FONT);
    EXPECT_EQ(value, 0u);
  }
}

TEST_F(SessionTest, ConfigurationVariablesExpand) {
  auto &session = ustation::Session::instance();
  // PROJECT is not yet set here, so the reference to it can only be resolved when the variable is
  // expanded. The text then becomes "D:\refs\;" followed by "E:\job\" and "refs\".
  session.setConfigVariable("MS_RFDIR", "D:\\refs\\;$(PROJECT)refs\\");
  session.setConfigVariable("PROJECT", "E:\\job\\");
  EXPECT_EQ(mdlSystem_expandCfgVar("$(MS_RFDIR)"), "D:\\refs\\;E:\\job\\refs\\");
  // An undefined variable vanishes from the text, while a reference without its closing bracket is
  // left as it stands.
  EXPECT_EQ(mdlSystem_expandCfgVar("a$(UNDEFINED)b"), "ab");
  EXPECT_EQ(mdlSystem_expandCfgVar("no variables"), "no variables");
  EXPECT_EQ(mdlSystem_expandCfgVar("$(unclosed"), "$(unclosed");
  // Each expansion gives one more "x" and the same reference again. Only the first three
  // characters are compared, which leaves the depth at which expansion stops open.
  session.setConfigVariable("LOOP", "x$(LOOP)");
  EXPECT_EQ(mdlSystem_expandCfgVar("$(LOOP)").substr(0, 3), "xxx"); // stops, does not hang
}

TEST_F(SessionTest, CapabilitiesAndViews) {
  EXPECT_TRUE(mdlCapability_isEnabled(CAPABILITY_SHX_FONTS));
  // Switching one capability off must leave the others as they were.
  ustation::Session::instance().setCapability(CAPABILITY_SHX_FONTS, false);
  EXPECT_FALSE(mdlCapability_isEnabled(CAPABILITY_SHX_FONTS));
  EXPECT_TRUE(mdlCapability_isEnabled(CAPABILITY_TRUETYPE_FONTS));
  EXPECT_EQ(mdlView_updateSingle(2), ustation::kSuccess);
  EXPECT_EQ(mdlView_updateSingle(8), ustation::kError);
  // One successful update counts once, for its own view.
  EXPECT_EQ(ustation::Session::instance().viewUpdates(2), 1);
  // One master unit is 10000 units of resolution, so 1.5 gives 15000.
  EXPECT_NEAR(mdlCnv_masterUnitsToUors(1.5), 15000.0, 1e-9);
}

TEST_F(SessionTest, WhatTheUserSeesIsRecorded) {
  auto &log = win::ObservableLog::instance();
  mdlOutput_prompt("Identify an Gridmarq:");
  mdlOutput_printf(MSG_MESSAGE, "Done!");
  mdlOutput_error("Unable to update.");
  // 9 names no place for output: the call returns -1 and the text must not turn up among the
  // messages.
  EXPECT_EQ(mdlOutput_printf(9, "nowhere"), -1);
  // The last argument decides on an alert box. With true the text is logged both as an alert and
  // in the message center, with false in the message center alone.
  mdlOutput_messageCenter(12, "ERROR !", "", true);
  mdlOutput_messageCenter(12, "Raster attached", "", false);
  mdlDialog_openMessageBox(-97, "Error raise in CreateGridmarq_CallBack", 1);
  mdlDialog_openAdvisoryBox(-97, "Quandrel Gridmarq", "Failed to initialize environment.", 3);
  EXPECT_TRUE(log.contains("prompt", "Identify an Gridmarq:"));
  EXPECT_TRUE(log.contains("message", "Done!"));
  EXPECT_TRUE(log.contains("error", "Unable to update."));
  EXPECT_FALSE(log.contains("message", "nowhere"));
  EXPECT_EQ(log.textsOf("alertBox"), std::vector<std::string>{"ERROR !"});
  EXPECT_EQ(log.textsOf("messageCenter"), (std::vector<std::string>{"ERROR !", "Raster attached"}));
  EXPECT_TRUE(log.contains("messageBox", "Error raise in CreateGridmarq_CallBack"));
  EXPECT_TRUE(log.contains("advisoryCaption", "Quandrel Gridmarq"));
  EXPECT_TRUE(log.contains("advisory", "Failed to initialize environment."));
  // Besides the log, the session keeps the prompt and message now showing.
  const auto &fields = ustation::Session::instance().statusFields();
  EXPECT_EQ(fields.prompt, "Identify an Gridmarq:");
  EXPECT_EQ(fields.message, "Done!");
}

TEST_F(SessionTest, CompletionBarOpensUpdatesOnChangesAndCloses) {
  CompletionBarP bar = mdlDialog_openCompletionBar("Drawing the contents:");
  mdlDialog_updateCompletionBar(bar, "Drawing the contents:", 0); // shown already
  mdlDialog_updateCompletionBar(bar, "Drawing the contents:", 33);
  mdlDialog_updateCompletionBar(bar, "Drawing the contents:", 33);
  // The percentage is unchanged but the text is new, which is enough for an entry.
  mdlDialog_updateCompletionBar(bar, "Drawing the borders:", 33);
  // 140 is clamped to 100 and logged so; the update to 100 after it therefore changes nothing and
  // adds no entry.
  mdlDialog_updateCompletionBar(bar, "Drawing the borders:", 140);
  mdlDialog_updateCompletionBar(bar, "Drawing the borders:", 100);
  EXPECT_EQ(bar->percent(), 100);
  mdlDialog_closeCompletionBar(bar);
  mdlDialog_closeCompletionBar(bar); // already closed: nothing
  EXPECT_EQ(win::ObservableLog::instance().textsOf("completionBar"),
            (std::vector<std::string>{
                "open: Drawing the contents:", "33%: Drawing the contents:",
                "33%: Drawing the borders:", "100%: Drawing the borders:", "close"}));
  EXPECT_TRUE(ustation::Session::instance().completionBars().empty());
}

// A kept bar shows nothing; its updates, shown on an open bar later, give what they would have
// given there: repeats, clamps and a first update equal to what the bar shows included.
TEST_F(SessionTest, KeptCompletionBarShowsItsUpdatesLaterInOrder) {
  // 0 at the start equals what a newly opened bar shows, 50 is repeated, and 120 and -5 lie
  // outside the range of a percentage.
  const std::pair<const char *, int> updates[] = {
      {"Parsing the borders:", 0},    {"Parsing the borders:", 50},
      {"Parsing the borders:", 50},   {"Parsing the borders:", 120},
      {"Processing the borders:", 0}, {"Processing the borders:", -5},
      {"Processing the borders:", 60}};
  // The same updates on an open bar give the log to compare with, so the test needs no list of its
  // own.
  CompletionBarP direct = mdlDialog_openCompletionBar("Parsing the borders:");
  for (const auto &[text, percent] : updates)
    mdlDialog_updateCompletionBar(direct, text, percent);
  mdlDialog_closeCompletionBar(direct);
  const auto expected = win::ObservableLog::instance().textsOf("completionBar");
  // Without this the direct run's entries would still stand in the log when the kept bar is
  // checked for silence.
  win::ObservableLog::instance().clear();

  ustation::KeptCompletionBar kept;
  // A kept bar is passed where an open one would go, so the code that reports progress need not
  // know which it has.
  for (const auto &[text, percent] : updates)
    mdlDialog_updateCompletionBar(&kept, text, percent);
  EXPECT_TRUE(win::ObservableLog::instance().textsOf("completionBar").empty());
  CompletionBarP shown = mdlDialog_openCompletionBar("Parsing the borders:");
  kept.showOn(shown);
  mdlDialog_closeCompletionBar(shown);
  EXPECT_EQ(win::ObservableLog::instance().textsOf("completionBar"), expected);
}

// Texts kept on another thread touch neither the log nor the fields; shown up to a mark, they come
// in their order, each once, and the thread's keeping ends with its scope.
TEST_F(SessionTest, KeptOutputShowsAThreadsTextsUpToEachMark) {
  win::ObservableLog::instance().clear();
  // Declared outside the thread because it must outlive it: the texts are shown from here after
  // the thread has ended.
  ustation::KeptOutput kept;
  std::thread([&] {
    // Redirects the output of the thread that creates it, so it has to be made inside the thread.
    ustation::KeptOutput::Keeping keeping(kept);
    // A mark applies to the texts that follow it: "first" and "second" stand under 1, "third"
    // under 3.
    kept.setMark(1);
    mdlOutput_error("first");
    mdlOutput_prompt("second");
    kept.setMark(3);
    mdlOutput_message("third");
    // A refused destination returns -1 while texts are kept too, and nothing is kept for it: the
    // log ends with three entries.
    EXPECT_EQ(mdlOutput_printf(7, "refused"), -1);
  }).join();
  EXPECT_TRUE(win::ObservableLog::instance().entries().empty());
  EXPECT_TRUE(ustation::Session::instance().statusFields().error.empty());

  // 0 lies below the first mark, so nothing is shown yet.
  kept.showUpTo(0);
  EXPECT_TRUE(win::ObservableLog::instance().entries().empty());
  // Shows the texts under mark 1 and holds back the one under 3. The repeated call finds nothing
  // left to show, which is why each text is logged once.
  kept.showUpTo(2);
  kept.showUpTo(2);
  EXPECT_EQ(win::ObservableLog::instance().textsOf("error"), std::vector<std::string>{"first"});
  EXPECT_EQ(win::ObservableLog::instance().textsOf("prompt"), std::vector<std::string>{"second"});
  EXPECT_TRUE(win::ObservableLog::instance().textsOf("message").empty());
  kept.showUpTo(3);
  EXPECT_EQ(win::ObservableLog::instance().entries().size(), 3u);
  EXPECT_EQ(ustation::Session::instance().statusFields().message, "third");

  // This thread was never redirected, so its text is logged at once.
  mdlOutput_message("direct");
  EXPECT_EQ(win::ObservableLog::instance().textsOf("message"),
            (std::vector<std::string>{"third", "direct"}));
}

} // namespace

namespace {

TEST_F(SessionTest, MainWindowIsOneVisibleTopLevelWindow) {
  const win::HWND main = mdlNativeWindow_getMainHandle(0);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(win::IsWindowVisible(main));
  // Asking again must give the same window, not create another.
  EXPECT_EQ(mdlNativeWindow_getMainHandle(0), main);
  EXPECT_EQ(win::FindWindowA("", "MicroStation"), main);
}

TEST_F(SessionTest, LevelIdsStopBeforeTheIterationEnd) {
  DgnModelRef *model = mdlModelRef_getActive();
  // Puts a level on the highest usable id. The next id would be kLevelIteratorEnd itself, at which
  // an iteration would stop early, so creating a level has to fail.
  model->setLevels({{kLevelIteratorEnd - 1, u"Top"}});
  LevelId id = 0;
  EXPECT_EQ(mdlLevel_create(&id, model, u"Above", -1), ustation::kError);
  auto iterator = mdlLevelIterator_create(model);
  // The highest id is still handed out as a level before the end is reported.
  EXPECT_EQ(mdlLevelIterator_getNext(iterator.get()), kLevelIteratorEnd - 1);
  EXPECT_EQ(mdlLevelIterator_getNext(iterator.get()), kLevelIteratorEnd);
}

} // namespace
