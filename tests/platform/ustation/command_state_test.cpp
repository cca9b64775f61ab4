/*
 * Runs the command loop through starts, resets, data points and motions, and compares the
 * session's log with the exact order expected. Callbacks write "call" entries into the same log as
 * the session's own entries, so one list shows when a callback ran relative to a command starting,
 * ending or cleaning up. The locate tests build on three fixed lines whose file positions follow
 * the order of adding. The dynamics tests drag a small cell and read the logged ranges. Functions
 * are attached to the running command, so a command has to be started before its functions are
 * set.
 */
#include "platform/ustation/command_state.h"
#include "platform/ustation/dynamics.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/locate.h"
#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "tests/support/scoped_platform_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Callbacks record "call" entries, so that their order shows beside the session's own.
void call(const std::string &what) { win::ObservableLog::instance().record("call", what); }

// Makes a callback without a point argument; it serves for resets and for clean-ups. The entry is
// written before the follow-up runs, so whatever the follow-up logs comes after it.
StateFunc_Reset recorder(const std::string &what, std::function<void()> then = nullptr) {
  // Captures by value, because the command loop calls this long after the arguments of recorder
  // are gone.
  return [what, then] {
    call(what);
    if (then)
      then();
    return 1;
  };
}

// Coordinates are cut to whole numbers and z is left out, so expected texts stay short: (3, 4, 0)
// in view 5 gives "point 3,4 view 5".
StateFunc_DataPoint pointRecorder(const std::string &what) {
  return [what](const DPoint3d *point, int view) {
    call(what + " " + std::to_string(static_cast<int>(point->x)) + "," +
         std::to_string(static_cast<int>(point->y)) + " view " + std::to_string(view));
    return 1;
  };
}

// The log entries of the kinds a command run shows, as "kind: text".
std::vector<std::string> events() {
  // Entries of other kinds are dropped, so unrelated logging does not disturb the exact
  // comparisons.
  std::vector<std::string> out;
  for (const auto &entry : win::ObservableLog::instance().entries())
    if (entry.kind == "state" || entry.kind == "call" || entry.kind == "locate" ||
        entry.kind == "autoLocate" || entry.kind == "dynamics")
      out.push_back(entry.kind + ": " + entry.text);
  return out;
}

ustation::CommandLoop &loop() { return ustation::Session::instance().commands(); }

class CommandStateTest : public ::testing::Test {
protected:
  testsupport::ScopedPlatformRoot root_;
};

// One scenario and the complete list of entries it must leave, in order; an extra entry fails just
// as a missing one does.
struct OrderCase {
  const char *name;
  std::function<void()> run;
  std::vector<std::string> expected;
};

// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const OrderCase &orderCase, std::ostream *out) { *out << orderCase.name; }

class CommandOrderTest : public ::testing::TestWithParam<OrderCase> {
protected:
  testsupport::ScopedPlatformRoot root_;
};

TEST_P(CommandOrderTest, LogsInOrder) {
  GetParam().run();
  EXPECT_THAT(events(), ElementsAreArray(GetParam().expected));
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
const OrderCase kOrderCases[] = {
    {"ResetAloneNeverCleansUp",
     [] {
       // This reset callback starts no other command, so the primitive goes on running: two resets
       // give two calls, and neither an end nor a clean-up.
       mdlState_startPrimitive(pointRecorder("point"), recorder("reset"), 0, 0);
       mdlState_setFunction(STATE_COMMAND_CLEANUP, recorder("cleanup"));
       loop().reset();
       loop().reset();
     },
     {"state: start primitive", "call: reset", "call: reset"}},
    {"ResetStartingTheDefaultCommandCleansUpOnce",
     [] {
       // The first reset's callback starts the default command, which ends the primitive. The
       // second reset then meets the default command and logs nothing, hence a single "call:
       // reset".
       mdlState_startPrimitive(nullptr, recorder("reset", mdlState_startDefaultCommand), 0, 0);
       mdlState_setFunction(STATE_COMMAND_CLEANUP, recorder("cleanup"));
       loop().reset();
       loop().reset();
     },
     {"state: start primitive", "call: reset", "state: end primitive", "state: clean-up",
      "call: cleanup", "state: start default"}},
    {"CleanupStartingTheDefaultCommandRunsOnce",
     [] {
       mdlState_startPrimitive(nullptr, nullptr, 0, 0);
       // The clean-up asks for the default command while the loop is already on its way there. The
       // nested request must not run the clean-up again or log a second start.
       mdlState_setFunction(STATE_COMMAND_CLEANUP,
                            recorder("cleanup", mdlState_startDefaultCommand));
       mdlState_startDefaultCommand();
       mdlState_startDefaultCommand();
     },
     {"state: start primitive", "state: end primitive", "state: clean-up", "call: cleanup",
      "state: start default"}},
    {"CommandStartedInsideACleanupEndsBeforeTheOneAskedFor",
     [] {
       // Starting the modify command ends this primitive, whose clean-up starts another primitive.
       // That inner one must in turn be ended and cleaned up before the modify command starts, so
       // "call: inner" stands ahead of "state: start modify".
       mdlState_startPrimitive(nullptr, nullptr, 0, 0);
       mdlState_setFunction(STATE_COMMAND_CLEANUP, recorder("cleanup", [] {
                              mdlState_startPrimitive(nullptr, nullptr, 0, 0);
                              mdlState_setFunction(STATE_COMMAND_CLEANUP, recorder("inner"));
                            }));
       mdlState_startModifyCommand(nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0);
       mdlState_startDefaultCommand();
     },
     {"state: start primitive", "state: end primitive", "state: clean-up", "call: cleanup",
      "state: start primitive", "state: end primitive", "state: clean-up", "call: inner",
      "state: start modify", "state: end modify", "state: start default"}},
    {"ReplacedResetIsTheOneCalled",
     [] {
       mdlState_startModifyCommand(recorder("first"), nullptr, 0, 0, 0, 0, 0, 0, 0);
       // Setting a function replaces the one given at the start; "first" must not appear.
       mdlState_setFunction(STATE_RESET, recorder("second"));
       loop().reset();
     },
     {"state: start modify", "call: second"}},
    {"FunctionsBelongToTheCommandStartedBefore",
     [] {
       // The clean-up set here belongs to the primitive and runs when the modify command replaces
       // it. The modify command has none of its own, so its end is logged without a clean-up
       // entry.
       mdlState_startPrimitive(nullptr, nullptr, 0, 0);
       mdlState_setFunction(STATE_COMMAND_CLEANUP, recorder("first cleanup"));
       mdlState_startModifyCommand(recorder("modify reset"), nullptr, 0, 0, 0, 0, 0, 0, 0);
       loop().reset();
       mdlState_startDefaultCommand();
     },
     {"state: start primitive", "state: end primitive", "state: clean-up", "call: first cleanup",
      "state: start modify", "call: modify reset", "state: end modify", "state: start default"}},
    {"DefaultCommandIgnoresResetsAndDataPoints",
     [] {
       // The default command is already running at the beginning, so starting it logs nothing
       // either and the list stays empty.
       mdlState_startDefaultCommand();
       loop().reset();
       loop().dataPoint({1, 2, 0}, 0);
     },
     {}},
    {"PrimitiveDataPointGetsPointAndView",
     [] {
       mdlState_startPrimitive(pointRecorder("point"), nullptr, 0, 0);
       loop().dataPoint({3, 4, 0}, 5);
     },
     {"state: start primitive", "call: point 3,4 view 5"}},
};

INSTANTIATE_TEST_SUITE_P(Orders, CommandOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The first three calls meet the default command and are refused. With a modify command running, a
// function is taken only when its type is known and its signature fits that type.
TEST_F(CommandStateTest, RefusedFunctionTypesAndTheDefaultCommandHoldsNone) {
  auto nothing = [] { return 1; };
  auto filter = [](int, const MSElement *, DgnModelRef *, FilePos) { return 1; };
  EXPECT_EQ(mdlState_setFunction(STATE_RESET, nothing), ustation::kError);
  EXPECT_EQ(mdlLocate_setFunction(LOCATE_FILTER, filter), ustation::kError);
  EXPECT_EQ(mdlState_dynamicUpdate([](const DPoint3d *) {}, 0), ustation::kError);
  mdlState_startModifyCommand(nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(mdlState_setFunction(3, nothing), ustation::kError);
  EXPECT_EQ(mdlState_setFunction(STATE_COMMAND_CLEANUP, nothing), ustation::kSuccess);
  // The filter's signature does not fit the nothing-found slot, and the next line tries the
  // reverse, a function without arguments as a filter.
  EXPECT_EQ(mdlLocate_setFunction(LOCATE_NOTHING_FOUND, filter), ustation::kError);
  EXPECT_EQ(mdlLocate_setFunction(LOCATE_FILTER, [] {}), ustation::kError);
  EXPECT_EQ(mdlLocate_setFunction(LOCATE_FILTER, filter), ustation::kSuccess);
}

TEST_F(CommandStateTest, PointsSetTheCurrentView) {
  // The view follows points and motions even with no command started.
  loop().dataPoint({0, 0, 0}, 3);
  EXPECT_EQ(tcbP->currentView, 3);
  loop().motion({0, 0, 0}, 6);
  EXPECT_EQ(tcbP->currentView, 6);
  // A refused view number leaves the current one as it was.
  EXPECT_FALSE(ustation::Session::instance().setCurrentView(8));
  EXPECT_EQ(tcbP->currentView, 6);
}

// Three lines: 1 and 3 cross the point (5, 5), 2 lies far away.
class LocateTest : public CommandStateTest {
protected:
  // The order fixes the file positions 1, 2 and 3 that the tests below use as numbers.
  void SetUp() override {
    add({0, 5, 0}, {10, 5, 0});
    add({100, 100, 0}, {110, 100, 0});
    add({5, 0, 0}, {5, 10, 0});
  }

  // Static, so the line is built from its arguments alone; a file position of 0 means that the
  // element was not added.
  static void add(DPoint3d from, DPoint3d to) {
    const std::array<DPoint3d, 2> points{from, to};
    MSElementDescr descr;
    ASSERT_EQ(mdlLine_create(&descr.el, nullptr, points), ustation::kSuccess);
    ASSERT_NE(mdlElmdscr_add(&descr), 0u);
  }

  // A modify command whose filter records each candidate and takes those listed.
  static void startModify(std::vector<FilePos> taken, bool withFilter = true) {
    // The argument order differs from mdlState_startPrimitive: here the reset comes first and the
    // point function second, there it is the other way round.
    mdlState_startModifyCommand(recorder("reset"), pointRecorder("accept"), 0, 0, 0, 0, 0, 0, 0);
    if (withFilter)
      mdlLocate_setFunction(LOCATE_FILTER, [taken](int action, const MSElement *element,
                                                   DgnModelRef *model, FilePos filePos) {
        EXPECT_EQ(action, 0);
        EXPECT_EQ(model, mdlModelRef_getActive());
        EXPECT_EQ(element->type, LINE_ELM);
        call("filter " + std::to_string(filePos));
        // 1 takes the candidate and ends the search; 0 passes on to the next. The order within the
        // list has no effect, since the loop decides which candidate is offered first.
        return std::find(taken.begin(), taken.end(), filePos) != taken.end() ? 1 : 0;
      });
    mdlLocate_setFunction(LOCATE_NOTHING_FOUND, [] { call("nothing found"); });
    // Drops the entry for starting the command, so expected lists begin with the locate itself.
    win::ObservableLog::instance().clear();
  }
};

TEST_F(LocateTest, CandidatesAreTheElementsAtThePointNewestFirst) {
  auto &model = ustation::Session::instance().activeModel();
  EXPECT_THAT(ustation::locateCandidates(model, {5, 5, 0}), ElementsAre(3u, 1u));
  EXPECT_THAT(ustation::locateCandidates(model, {5.4, 10.4, 0}), ElementsAre(3u));
  EXPECT_THAT(ustation::locateCandidates(model, {50, 50, 0}), IsEmpty());
  // A deleted element is no longer a candidate, though the line it crossed still is.
  mdlElement_undoableDelete(nullptr, 3, true);
  EXPECT_THAT(ustation::locateCandidates(model, {5, 5, 0}), ElementsAre(1u));
}

// One data point offered to a modify command: what the filter takes, the file position located
// afterwards (0 for none) and the full log.
struct LocateCase {
  const char *name;
  DPoint3d point;
  std::vector<FilePos> taken;
  bool withFilter;
  FilePos located;
  std::vector<std::string> expected;
};

void PrintTo(const LocateCase &locateCase, std::ostream *out) { *out << locateCase.name; }

// Takes only the parameter interface, because LocateTest already derives from Test and
// TestWithParam would bring in a second copy of it.
class LocateCaseTest : public LocateTest, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(LocateCaseTest, OffersCandidatesToTheFilter) {
  const auto &param = GetParam();
  startModify(param.taken, param.withFilter);
  loop().dataPoint(param.point, 2);
  EXPECT_THAT(events(), ElementsAreArray(param.expected));
  // Asks for the located element; 0 comes back when the locate found nothing or the filter refused
  // everything.
  EXPECT_EQ(mdlElement_getFilePos(1, nullptr), param.located);
}

const LocateCase kLocateCases[] = {
    {"NothingThere",
     {50, 50, 0},
     {1, 2, 3},
     true,
     0,
     {"locate: nothing found", "call: nothing found"}},
    {"AllRejected",
     {5, 5, 0},
     {},
     true,
     0,
     {"call: filter 3", "call: filter 1", "locate: nothing found", "call: nothing found"}},
    {"SecondTaken",
     {5, 5, 0},
     {1},
     true,
     1,
     {"call: filter 3", "call: filter 1", "locate: 1", "call: accept 5,5 view 2"}},
    {"NoFilterTakesTheFirst", {5, 5, 0}, {}, false, 3, {"locate: 3", "call: accept 5,5 view 2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LocateCaseTest, ::testing::ValuesIn(kLocateCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocateTest, CommandStaysAfterAcceptAndLocatesAgain) {
  startModify({3});
  loop().dataPoint({5, 5, 0}, 0);
  loop().dataPoint({5, 9, 0}, 1);
  EXPECT_THAT(events(), ElementsAre("call: filter 3", "locate: 3", "call: accept 5,5 view 0",
                                    "call: filter 3", "locate: 3", "call: accept 5,9 view 1"));
  EXPECT_FALSE(loop().defaultActive());
}

TEST_F(LocateTest, LocatedElementIsForgottenByInitAndByTheNextLocate) {
  // The filter would take both lines; 3 is located because it is offered first.
  startModify({1, 3});
  DgnModelRef *model = nullptr;
  loop().dataPoint({5, 5, 0}, 0);
  EXPECT_EQ(mdlElement_getFilePos(1, &model), 3u);
  EXPECT_EQ(model, mdlModelRef_getActive());
  EXPECT_EQ(mdlElement_getFilePos(2, nullptr), 0u);
  mdlLocate_init();
  EXPECT_EQ(mdlElement_getFilePos(1, &model), 0u);
  loop().dataPoint({5, 5, 0}, 0);
  // A locate that finds nothing also clears the element left by the one before.
  loop().dataPoint({50, 50, 0}, 0);
  EXPECT_EQ(mdlElement_getFilePos(1, nullptr), 0u);
}

TEST_F(LocateTest, IdentifyOffersOneElementAtItsRangeCentre) {
  startModify({1, 3});
  EXPECT_TRUE(loop().identify(1));
  EXPECT_FALSE(loop().identify(9));
  mdlElement_undoableDelete(nullptr, 2, true);
  // An unknown position and a deleted element both return false and leave nothing in the log.
  EXPECT_FALSE(loop().identify(2));
  EXPECT_THAT(events(), ElementsAre("call: filter 1", "locate: 1", "call: accept 5,5 view 0"));
}

TEST_F(LocateTest, FilterStartingACommandEndsTheLocate) {
  mdlState_startModifyCommand(nullptr, pointRecorder("accept"), 0, 0, 0, 0, 0, 0, 0);
  mdlLocate_setFunction(LOCATE_FILTER, [](int, const MSElement *, DgnModelRef *, FilePos) {
    mdlState_startDefaultCommand();
    // Although the filter says it takes the element, the command it belonged to has ended. The
    // locate must stop there, with no accept, no nothing-found call and no located element.
    return 1;
  });
  mdlLocate_setFunction(LOCATE_NOTHING_FOUND, [] { call("nothing found"); });
  win::ObservableLog::instance().clear();
  loop().dataPoint({5, 5, 0}, 0);
  EXPECT_THAT(events(), ElementsAre("state: end modify", "state: start default"));
  EXPECT_EQ(mdlElement_getFilePos(1, nullptr), 0u);
}

TEST_F(LocateTest, AutoLocateRunsTheFilterOnMotionsAndLogsWhatItTakes) {
  startModify({1});
  loop().motion({5, 5, 0}, 0); // auto-locate is off
  mdlAutoLocate_enable(1, 1, 1);
  loop().motion({5, 5, 0}, 0);
  loop().motion({50, 50, 0}, 0);
  EXPECT_THAT(events(), ElementsAre("call: filter 3", "call: filter 1", "autoLocate: 1",
                                    "autoLocate: nothing"));
  EXPECT_EQ(mdlElement_getFilePos(1, nullptr), 0u); // a motion locates nothing
}

class DynamicsTest : public CommandStateTest {
protected:
  // A cell of one line from (0, 0) to (10, 5).
  static std::unique_ptr<MSElementDescr> cell() {
    MSElement header;
    mdlCell_create(&header, u"Cell_Gridmarq", nullptr, false);
    std::unique_ptr<MSElementDescr> descr;
    mdlElmdscr_new(&descr, nullptr, header);
    MSElement line;
    // The corners give the cell a range of 10 by 5, which the expected ranges add to the cursor
    // point.
    const std::array<DPoint3d, 2> points{{{0, 0, 0}, {10, 5, 0}}};
    mdlLine_create(&line, nullptr, points);
    mdlElmdscr_appendElement(descr.get(), line);
    return descr;
  }

  // Dynamics that move the buffer to the cursor point and record that they ran. The dragged
  // cell stays the caller's, kept while the command lasts.
  void startDragging() {
    // Comes first, because the default command refuses both the descriptor and the snap setting.
    mdlState_startPrimitive(nullptr, nullptr, 0, 0);
    dragged_ = cell();
    ASSERT_EQ(mdlDynamic_setElmDescr(dragged_.get()), ustation::kSuccess);
    mdlAccuSnap_enableSnap(1);
    mdlState_dynamicUpdate(
        [](const DPoint3d *point) {
          call("dynamics");
          Transform move;
          mdlTMatrix_setTranslation(&move, point);
          // Transforms the buffer into itself. dgnBufP holds a copy only during the update, so
          // this call belongs inside the callback.
          EXPECT_EQ(mdlElement_transform(dgnBufP, dgnBufP, move), ustation::kSuccess);
        },
        0);
    win::ObservableLog::instance().clear();
  }

  std::unique_ptr<MSElementDescr> dragged_;
};

TEST_F(DynamicsTest, EachMotionMovesAFreshCopy) {
  startDragging();
  // The buffer starts from the original cell at each motion: the second gives 1,2 to 11,7, where
  // moving the same copy on would have given 101,202 to 111,207.
  loop().motion({100, 200, 0}, 0);
  loop().motion({1, 2, 0}, 0);
  EXPECT_THAT(events(), ElementsAre("call: dynamics", "dynamics: range 100,200 to 110,205",
                                    "call: dynamics", "dynamics: range 1,2 to 11,7"));
  // Between updates the buffer is null.
  EXPECT_EQ(static_cast<MSElementDescr *>(dgnBufP), nullptr);
}

TEST_F(DynamicsTest, SilentOnceTheCommandEnds) {
  startDragging();
  mdlState_startDefaultCommand();
  loop().motion({100, 200, 0}, 0);
  EXPECT_THAT(events(), ElementsAre("state: end primitive", "state: start default"));
}

TEST_F(DynamicsTest, AccuSnapIsRecordedAndTheDefaultCommandRefusesDynamics) {
  auto descr = cell();
  // With only the default command running there is nothing that could drag the cell.
  EXPECT_EQ(mdlDynamic_setElmDescr(descr.get()), ustation::kError);
  EXPECT_EQ(mdlAccuSnap_enableSnap(1), ustation::kError);
  startDragging();
  EXPECT_TRUE(loop().active().accuSnap);
  // No update is under way, so the buffer is null and the transform reports an error.
  EXPECT_EQ(mdlElement_transform(dgnBufP, dgnBufP, Transform{}), ustation::kError);
}

TEST_F(DynamicsTest, TransformIntoAnotherDescriptorLeavesTheSource) {
  auto source = cell();
  MSElementDescr target;
  Transform move;
  const DPoint3d by{5, 0, 0};
  mdlTMatrix_setTranslation(&move, &by);
  ASSERT_EQ(mdlElement_transform(&target, source.get(), move), ustation::kSuccess);
  // The second end point moves from x 10 to 15 in the target, while the source must keep its 10.
  EXPECT_EQ(target.components.at(0)->el.points.at(1), (DPoint3d{15, 5, 0}));
  EXPECT_EQ(source->components.at(0)->el.points.at(1), (DPoint3d{10, 5, 0}));
}

} // namespace
