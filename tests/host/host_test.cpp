/*
 * Runs the built host program as a separate process on small scripts and compares its printed
 * lines, exit status, error text and saved design with what is expected. Each test gets its own
 * platform root with a work folder, where the script, the design file and any other output go. The
 * steps mostly call exports of the test library, whose callbacks print messages, so the order of
 * the output lines shows the order in which the host called them. A parameterised suite covers the
 * runs that must stop with a reason and leave the design as it was.
 */
#include "platform/ustation/design_file.h"
#include "platform/win/platform_root.h"
#include "tests/host/host_process.h"
#include "tests/support/scoped_platform_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A file that cannot be opened reads as empty text, so a comparison of two reads says something
// only where the file is known to exist.
std::string readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the host prints around the steps of the test library.
const std::vector<std::string> kStart{"Message: initialised", "InitApplicationDll: 0",
                                      "IsAttachAppMenu: 1"};
// Also looked for on its own by the failure tests, because a run that stops halfway must still
// unload the library.
const std::vector<std::string> kEnd{"Message: unloaded", "UnloadApplicationDll: 0"};

// Puts the lines of the steps between the lines of loading and unloading. The result is matched
// whole and in order, so one extra, absent or swapped line fails the test.
std::vector<std::string> framed(std::vector<std::string> lines) {
  std::vector<std::string> all = kStart;
  all.insert(all.end(), lines.begin(), lines.end());
  all.insert(all.end(), kEnd.begin(), kEnd.end());
  return all;
}

// The host is run in folder_, so relative paths in a script, such as maps/floor.gfm, are meant
// from there. The design does not exist at first; a test that needs one writes it or lets a first
// run save it.
class HostTest : public ::testing::Test {
protected:
  // design_ is built from folder_ and folder_ from root_, which works because members are
  // initialised in the order of their declaration below.
  HostTest() : folder_(root_.folder() / "work"), design_(folder_ / "plan.dgn.json") {
    std::filesystem::create_directories(folder_);
  }

  // Runs a script with the test library on the design file.
  testsupport::ProcessResult runScript(const std::string &script,
                                       const std::string &library = TEST_ENTRY_POINTS,
                                       std::vector<std::string> more = {}) {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the host starts.
    std::ofstream(folder_ / "steps.txt", std::ios::binary) << script;
    std::vector<std::string> arguments{"--design", design_.string(), "--library",
                                       library,    "--root",         root_.folder().string()};
    // Extra options such as --no-excel must come before "run", which starts the part of the
    // command line that names the script.
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.insert(arguments.end(), {"run", "steps.txt"});
    return testsupport::runGridmarq(arguments, folder_);
  }

  // Reads the design the last run saved. A refused file is recorded as a test failure with its
  // reason and gives null, so callers assert on the pointer before they use it.
  std::unique_ptr<ustation::DesignModel> savedModel() const {
    auto model = ustation::readDesignFileText(readFile(design_));
    if (!model) {
      ADD_FAILURE() << model.refusal().reason;
      return nullptr;
    }
    return std::move(*model);
  }

  // Declared first, so that it is set up before the paths taken from it and destroyed after them.
  testsupport::ScopedPlatformRoot root_;
  std::filesystem::path folder_;
  std::filesystem::path design_;
};

// The second point names no view and is reported in view 3, so a view given with a point holds for
// the points after it. The reset callback prints its message first and then starts the default
// command, which is what ends the primitive and calls its clean-up. With the default command
// running, the end of the script has nothing more to clean up.
TEST_F(HostTest, PrimitiveCommandCallbacksInOrder) {
  const auto result = runScript("keyin Test_Primitive\n"
                                "point 1 2.5 view 3   # a data point in view 3\n"
                                "point 4 5\n"
                                "reset\n");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, ElementsAreArray(framed({
                              "State: start primitive",
                              "Prompt: Enter a point:",
                              "Test_Primitive: 1",
                              "Message: data point 1,2.5 view 3",
                              "Message: data point 4,5 view 3",
                              "Message: reset",
                              "State: end primitive",
                              "State: clean-up",
                              "Message: clean-up",
                              "State: start default",
                          })));
  EXPECT_THAT(result.err, IsEmpty());
}

// Elements 1 and 2 cross at (5, 5). The filter is asked about 2 first and turns it down as a plain
// line, then takes the line string 1, which goes to accept. At (50, 50) no element is near, so the
// filter is not called at all. "identify 3" names an element directly, yet the filter still
// decides and refuses it. The motion runs the same filter for auto-locate, but accept is not
// called, since nothing was clicked.
TEST_F(HostTest, ModifyCommandLocatesIdentifiesAndAutoLocates) {
  const auto result = runScript("keyin Test_AddElements\n"
                                "keyin Test_Modify\n"
                                "point 5 5\n"
                                "point 50 50\n"
                                "identify 3\n"
                                "motion 5 5\n"
                                "reset\n");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, ElementsAreArray(framed({
                              "Test_AddElements: 3",
                              "State: start modify",
                              "Prompt: Identify an element:",
                              "Test_Modify: 1",
                              "Message: filter 2",
                              "Message: filter 1",
                              "Locate: 1",
                              "Message: accept 1 at 5,5 view 0",
                              "Locate: nothing found",
                              "Message: none found",
                              "Message: filter 3",
                              "Locate: nothing found",
                              "Message: none found",
                              "Message: filter 2",
                              "Message: filter 1",
                              "Auto-locate: 1",
                              "Message: reset",
                              "State: end modify",
                              "State: clean-up",
                              "Message: clean-up",
                              "State: start default",
                          })));
}

// The dragged cell spans (0, 0) to (10, 5); moved by the cursor's (100, 200) it spans (100, 200)
// to (110, 205). Starting the second command ends the first, without a clean-up message because
// Test_Dynamics sets no such function. The second command is still open when the script ends, so
// the host ends it, with its clean-up, before it unloads the library.
TEST_F(HostTest, DynamicsFollowTheCursorAndTheOpenCommandCleansUpAtTheEnd) {
  const auto result = runScript("keyin Test_Dynamics\n"
                                "motion 100 200\n"
                                "keyin Test_Primitive\n");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, ElementsAreArray(framed({
                              "State: start primitive",
                              "AccuSnap: on",
                              "Test_Dynamics: 1",
                              "Dynamics: range 100,200 to 110,205",
                              "State: end primitive",
                              "State: start primitive",
                              "Prompt: Enter a point:",
                              "Test_Primitive: 1",
                              "State: end primitive",
                              "State: clean-up",
                              "Message: clean-up",
                              "State: start default",
                          })));
}

// The first select-all meets an empty design and fails, which shows the box and returns 0 without
// stopping the script. Deleting goes from the last selected to the first, 3 and then 1, so the
// undo brings them back the other way round, 1 and then 3. "expect undo 1" prints nothing when it
// is met.
TEST_F(HostTest, SelectionDeleteUndoAndTheSavedDesign) {
  const auto result = runScript("keyin Test_SelectAll\n"
                                "keyin Test_AddElements\n"
                                "select 1 3\n"
                                "view 2\n"
                                "keyin Test_DeleteSelected\n"
                                "undo\n"
                                "expect undo 1\n"
                                "keyin Test_SelectAll\n");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, ElementsAreArray(framed({
                              "Message box: Fialed to select all elements.",
                              "Test_SelectAll: 0",
                              "Test_AddElements: 3",
                              "View: update 2",
                              "Test_DeleteSelected: 2",
                              "Undo: 1",
                              "Undo: 3",
                              "Test_SelectAll: 3",
                          })));
  // The design file is read back as well, because the printed lines tell only what happened in
  // memory.
  const auto model = savedModel();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->elements().size(), 3u);
  // Both deleted by the one key-in, both back with the one undo.
  for (const auto &element : model->elements())
    EXPECT_FALSE(element.deleted);
}

// The export's result is printed before the message: PostMessageA only queues, and the window gets
// the message when the host pumps its loop after the key-in has returned.
TEST_F(HostTest, PostedMessagesArePumpedAfterTheStep) {
  const auto result = runScript("keyin Test_Post\n");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, ElementsAreArray(framed({
                              "Test_Post: 1",
                              "Message: posted message delivered",
                          })));
}

// Answers are set up before the key-in that uses them, and the set, check, show and press lines
// belong to the dialog answer above them. The second Test_Dialog has no answer left, so the host
// presses Enter, which hits the default button OK. Its dialog is a new object, so it reports
// "Table 1" and 0 and nothing of the first one's input. Yes comes back as 6, OK as 1 and Cancel as
// 2.
TEST_F(HostTest, DialogsBoxesAndFileDialogsAreAnsweredAsScripted) {
  std::filesystem::create_directories(folder_ / "maps");
  const auto result = runScript("answer dialog \"Name the table\"\n"
                                "set 1001 \"Ground floor\"\n"
                                "check 1002 1\n"
                                "show 1003\n"
                                "press 1\n"
                                "keyin Test_Dialog\n"
                                "keyin Test_Dialog   # unanswered: Enter\n"
                                "answer box \"Replace the table?\" Yes\n"
                                "keyin Test_Boxes\n"
                                "answer file maps/floor.gfm\n"
                                "keyin Test_FileDialog\n"
                                "answer file cancel\n"
                                "keyin Test_FileDialog\n"
                                "answer folder maps\n"
                                "keyin Test_FolderBrowser\n"
                                "answer folder cancel\n"
                                "keyin Test_FolderBrowser\n");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // The library gets Windows paths, and the work folder differs between runs, so the expected text
  // is worked out here from the real path.
  const std::string chosen = *win::toWindowsPath(folder_ / "maps" / "floor.gfm");
  const std::string folderChosen = *win::toWindowsPath(folder_ / "maps");
  EXPECT_THAT(result.out, ElementsAreArray(framed({
                              "Dialog: Name the table",
                              "Window: shown: Name the table",
                              "Dialog action: Name the table: type 1001 \"Ground floor\"",
                              "Dialog action: Name the table: check 1002 1",
                              "Dialog action: Name the table: show 1003",
                              "Dialog list: Ground floor | 3 x 4",
                              "Dialog list: Roof | 2 x 2",
                              "Dialog action: Name the table: press 1",
                              "Dialog result: Name the table: OK",
                              "Message: name Ground floor, borders 1",
                              "Test_Dialog: 1",
                              "Dialog: Name the table",
                              "Window: shown: Name the table",
                              "Dialog action: Name the table: enter",
                              "Dialog result: Name the table: OK",
                              "Message: name Table 1, borders 0",
                              "Test_Dialog: 1",
                              "Message box: A box of the CAD host.",
                              "Message box: Replace the table?",
                              "Message box answer: Yes",
                              "Test_Boxes: 6",
                              "File dialog: Save As: Font map files (*.gfm)|*.gfm||, name map",
                              "File dialog answer: " + chosen,
                              "Message: file " + chosen,
                              "Test_FileDialog: 1",
                              "File dialog: Save As: Font map files (*.gfm)|*.gfm||, name map",
                              "File dialog answer: Cancel",
                              "Test_FileDialog: 2",
                              "Folder browser: Pick a Directory",
                              "Folder browser answer: " + folderChosen,
                              "Message: folder " + folderChosen,
                              "Test_FolderBrowser: 1",
                              "Folder browser: Pick a Directory",
                              "Folder browser answer: Cancel",
                              "Test_FolderBrowser: 0",
                          })));
}

// Sales is a name defined in the workbook; selecting it gives $G$1:$H$10 on "sheet One".
// Test_ReadExcel then reads sheet and selection through the library's own pointer, which shows
// that the script's steps and the library share one Excel. Quit comes last, before the "unloaded"
// message, because UnloadApplicationDll quits Excel first.
TEST_F(HostTest, ExcelStepsActOnTheExcelTheLibraryStarted) {
  const std::string book = std::string(GRIDMARQ_CORPUS_DIR) + "/excel-made/defined_name02.xlsx";
  const auto result = runScript("keyin Test_StartExcel\n"
                                "excel open \"" +
                                book +
                                "\"\n"
                                "excel select Sales\n"
                                "keyin Test_ReadExcel\n"
                                "excel select B2:C3\n"
                                "keyin Test_ReadExcel\n"
                                "excel sheet \"sheet One\"\n");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, ElementsAreArray(framed({
                              "Excel: Visible",
                              "Test_StartExcel: 1",
                              "Excel: Open " + *win::toWindowsPath(book),
                              "Excel: Select sheet One!$G$1:$H$10",
                              "Message: sheet sheet One, selection $G$1:$H$10",
                              "Test_ReadExcel: 1",
                              "Excel: Select sheet One!$B$2:$C$3",
                              "Message: sheet sheet One, selection $B$2:$C$3",
                              "Test_ReadExcel: 1",
                              "Excel: Activate defined_name02.xlsx sheet One",
                              "Excel: Quit",
                          })));

  const auto missing = runScript("keyin Test_StartExcel\n"
                                 "excel open \"" +
                                 book +
                                 "\"\n"
                                 "excel sheet Nope\n");
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.err, "gridmarq: line 3: Excel: No visible sheet is named \"Nope\".\n");
}

// The class lookup fails, and the export prints its error and returns 0. The exit status is still
// 0: an export's return value is printed but does not decide whether the run succeeded.
TEST_F(HostTest, WithoutExcelTheLibraryFindsNone) {
  const auto result = runScript("keyin Test_StartExcel\n", TEST_ENTRY_POINTS, {"--no-excel"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out,
              ElementsAreArray(framed({"Error: Excel is not installed.", "Test_StartExcel: 0"})));
}

// The assertion shows that no design was there, so the three elements read back can only come from
// a file this run made.
TEST_F(HostTest, NewDesignIsSavedWithItsView) {
  ASSERT_FALSE(std::filesystem::exists(design_));
  const auto result = runScript("keyin Test_AddElements\n", TEST_ENTRY_POINTS,
                                {"--svg", (folder_ / "plan.svg").string()});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  const auto model = savedModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->elements().size(), 3u);
  EXPECT_THAT(readFile(folder_ / "plan.svg"), HasSubstr("<svg"));
}

// Steps given after -e are one argument each, so "keyin Test_AddElements" stays together without a
// script file. No step sets a view, so the update after the delete is for view 0.
TEST_F(HostTest, ShortStepsFromTheCommandLine) {
  const auto result =
      testsupport::runGridmarq({"--design", design_.string(), "--library", TEST_ENTRY_POINTS,
                                "--root", root_.folder().string(), "-e", "keyin Test_AddElements",
                                "select all", "keyin Test_DeleteSelected"},
                               folder_);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out, ElementsAreArray(framed({"Test_AddElements: 3", "View: update 0",
                                                   "Test_DeleteSelected: 3"})));
}

// One script that must fail. Exit status 1 means the run began and was stopped; 2 means the script
// was turned down before anything ran. The reason leaves out the "gridmarq: " in front and the
// line end, which the test adds.
struct FailureCase {
  const char *name;
  const char *script;
  int exitStatus;
  const char *reason;
};

// GoogleTest finds this overload through the type's namespace and prints the case by name;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const FailureCase &failure, std::ostream *out) { *out << failure.name; }

// Takes over the folders and runScript of HostTest and adds the failing case as a parameter.
class HostFailureTest : public HostTest, public ::testing::WithParamInterface<FailureCase> {};

// A first, good run saves a design with three elements, so there is something that the failing run
// could damage.
TEST_P(HostFailureTest, StopsWithTheReasonAndLeavesTheDesign) {
  ASSERT_EQ(runScript("keyin Test_AddElements\n").exitStatus, 0);
  const std::string before = readFile(design_);
  const auto &param = GetParam();
  const auto result = runScript(param.script);
  EXPECT_EQ(result.exitStatus, param.exitStatus);
  EXPECT_EQ(result.err, std::string("gridmarq: ") + param.reason + "\n");
  // Compared byte by byte, so even saving the same elements again in another form would fail.
  EXPECT_EQ(readFile(design_), before);
  // Scripts are read in full before the library is loaded. UnknownStep shows it: its first line is
  // a good key-in, yet the output is empty, without even the "initialised" message.
  if (param.exitStatus == 2)
    EXPECT_THAT(result.out, IsEmpty()); // nothing ran
  else
    EXPECT_THAT(result.out, testing::IsSupersetOf(kEnd)); // the library is still unloaded
}

const FailureCase kFailureCases[] = {
    {"UnknownExport", "keyin Test_AddElements\nkeyin Nope\nkeyin Test_AddElements\n", 1,
     "line 2: unknown export Nope"},
    {"ViewNine", "view 9\n", 1, "line 1: view 9 does not exist"},
    {"PointInViewEight", "point 1 1 view 8\n", 1, "line 1: view 8 does not exist"},
    {"IdentifyAnEmptyPosition", "identify 9\n", 1, "line 1: no element at file position 9"},
    {"SelectAnEmptyPosition", "select 1 0\n", 1, "line 1: no element at file position 0"},
    {"ExceptionOutOfTheLibrary", "keyin Test_Throw\n", 1,
     "line 1: an exception left the library: thrown on purpose"},
    {"NothingToUndo", "# nothing deleted\nundo\n", 1, "line 2: nothing to undo"},
    {"ExpectationNotMet", "keyin Test_Primitive\nexpect prompt Identify\n", 1,
     "line 2: no prompt entry starting \"Identify\" since the last step"},
    {"NoExcelOpen", "excel select A1\n", 1, "line 1: no Excel open"},
    {"RefusedDialogAction", "answer dialog \"Name the table\"\nset 9999 x\nkeyin Test_Dialog\n", 1,
     "line 3: a refused dialog action: Name the table: no control 9999"},
    {"UnusedAnswer", "answer box \"Nothing asks\" OK\n", 1, "1 answer was not used"},
    {"UnknownButton", "answer box \"Replace the table?\" Maybe\n", 1,
     "line 1: no button is named Maybe"},
    {"UnknownStep", "keyin Test_Primitive\njump 3\n", 2, "line 2: unknown step \"jump\""},
    {"BadPoint", "point 1\n", 2, "line 1: expected: point X Y [view N]"},
    {"UnterminatedQuote", "keyin \"Test\n", 2, "line 1: unterminated quote"},
    {"ActionOutsideADialog", "press 1\n", 2, "line 1: \"press\" belongs to an answer dialog"},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Failures, HostFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The host must stop here instead of starting a new design, because saving that would overwrite a
// file that might still be repaired by hand.
TEST_F(HostTest, DamagedDesignIsRefusedUntouched) {
  std::ofstream(design_, std::ios::binary) << "{ not a design";
  const auto result = runScript("keyin Test_AddElements\n");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_THAT(result.err, HasSubstr("cannot be opened"));
  EXPECT_EQ(readFile(design_), "{ not a design");
}

// The scripts are empty, so these failures come from loading alone. The loader's own message is
// matched in parts, since its full wording and the paths in it depend on the system.
TEST_F(HostTest, LibrariesThatCannotServeAreRefused) {
  const auto withoutUnload = runScript("", TEST_NO_UNLOAD);
  EXPECT_EQ(withoutUnload.exitStatus, 1);
  EXPECT_EQ(withoutUnload.err, "gridmarq: the library exports no UnloadApplicationDll\n");

  const auto missingSymbol = runScript("", TEST_MISSING_SYMBOL);
  EXPECT_EQ(missingSymbol.exitStatus, 1);
  EXPECT_THAT(missingSymbol.err, HasSubstr("undefined symbol"));
  EXPECT_THAT(missingSymbol.err, HasSubstr("notInThisPlatform"));

  const auto missingFile = runScript("", (folder_ / "none.so").string());
  EXPECT_EQ(missingFile.exitStatus, 1);
  EXPECT_THAT(missingFile.err, HasSubstr("none.so"));
  // None of the three runs got as far as saving, so no empty design may be left behind.
  EXPECT_FALSE(std::filesystem::exists(design_));
}

// Help that was asked for goes to standard output with status 0. The same usage text after a bad
// command line goes to standard error with status 2.
TEST_F(HostTest, HelpAndBadUsage) {
  const auto help = testsupport::runGridmarq({"--help"}, folder_);
  EXPECT_EQ(help.exitStatus, 0);
  ASSERT_FALSE(help.out.empty());
  EXPECT_THAT(help.out.front(), StartsWith("Usage: gridmarq --design FILE"));

  // In turn: no design, nothing to do, an unknown option, a place for "create" that cannot be
  // read, and an unknown option for "update". The last argument is printed on failure to tell
  // which one it was.
  for (const std::vector<std::string> &arguments :
       {std::vector<std::string>{"-e", "reset"},
        {"--design", "x.dgn.json"},
        {"--design", "x.dgn.json", "--bogus", "-e", "reset"},
        {"--design", "x.dgn.json", "create", "--at", "nowhere"},
        {"--design", "x.dgn.json", "update", "--some"}}) {
    const auto result = testsupport::runGridmarq(arguments, folder_);
    EXPECT_EQ(result.exitStatus, 2) << arguments.back();
    EXPECT_THAT(result.err, HasSubstr("Usage: gridmarq")) << arguments.back();
  }
}

// The shell's open goes to the desktop's opener as one argument, and is printed.
TEST_F(HostTest, TheShellsOpenGoesToTheDesktopsOpener) {
  // A small shell script stands in for the desktop's opener and writes its first argument to a
  // file. The address has a space in it: if it were split there, the file would end at "body=a".
  const std::filesystem::path opener = folder_ / "opener.sh";
  const std::filesystem::path opened = folder_ / "opened.txt";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
  // The script needs the execute permission, which a newly written file does not have.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The host inherits this process's environment through runProgram, so the variable is set here
  // and removed right after the run, before any check, to keep it from later tests in the same
  // process.
  setenv("GRIDMARQ_DESKTOP_OPENER", opener.c_str(), 1);
  const auto result = runScript("keyin Test_ShellOpen\n");
  unsetenv("GRIDMARQ_DESKTOP_OPENER");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_THAT(result.out,
              testing::Contains("Shell: open mailto:desk@maker.example?body=a b (show 1)"));
  // printf '%s' adds no line end, so the file must hold the address and nothing else.
  EXPECT_EQ(readFile(opened), "mailto:desk@maker.example?body=a b");
}

} // namespace
