/*
 * Carries one run from the script to the saved design file and turns its outcome into the exit
 * status. The script is read first, so a script that does not read changes nothing on the machine;
 * then come the platform root, the design file and the library. play runs the steps between the
 * library's start and unload calls, and only a run that succeeded throughout writes its outputs.
 * The design model lives in the ustation session that these functions share, not in a value passed
 * between them.
 */
#include "host/host_session.h"

#include "host/desktop_opener.h"

#include "host/console.h"
#include "host/library.h"
#include "host/paths.h"
#include "host/script.h"
#include "host/step_runner.h"
#include "platform/classlib/dialog_driver.h"
#include "platform/office/companion/install/companion_install.h"
#include "platform/office/excel_registration.h"
#include "platform/ustation/design_file.h"
#include "platform/ustation/session.h"
#include "platform/ustation/svg_view.h"
#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"
#include "platform/win/window.h"

#include <fstream>
#include <future>
#include <iostream>
#include <sstream>

namespace host {

namespace {

void failure(const std::string &reason) {
  // Flushed first so that the reason appears after the output that led to it when both streams go
  // to one terminal.
  std::cout.flush();
  std::cerr << "gridmarq: " << reason << '\n';
}

void stepFailure(const Step &step, const std::string &reason) {
  failure("line " + std::to_string(step.line) + ": " + reason);
}

std::optional<Script> readScript(const Options &options) {
  Script script;
  if (options.scriptFile) {
    std::ifstream in(*options.scriptFile, std::ios::binary);
    if (!in) {
      failure("cannot read the script " + options.scriptFile->string());
      return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = parseScript(text.str());
  } else {
    script = parseSteps(options.stepLines);
  }
  // For -e and the short commands the line is the step's position in stepLines, counted from 1.
  if (script.error) {
    failure("line " + std::to_string(script.error->line) + ": " + script.error->reason);
    return std::nullopt;
  }
  return script;
}

std::filesystem::path defaultLibrary() {
  std::error_code error;
  // The link names the running program whatever the current folder is; the current folder is only
  // the fallback when it cannot be read.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path(".") : program.parent_path()) / "libgridmarq.so";
}

bool setUpMachine(const Options &options) {
  if (options.root) {
    std::error_code error;
    std::filesystem::create_directories(*options.root, error);
    // Must come before the installs below, which go onto the current platform root.
    win::PlatformRoot::instance().switchTo(*options.root);
  }
  if (options.noExcel)
    return true;
  if (!office::installExcel() || !office::installCompanionAddin()) {
    failure("Excel and the companion add-in cannot be installed on the platform root");
    return false;
  }
  return true;
}

// A missing file is a new design; a damaged one is refused and left as it is.
bool openDesign(const std::string &windowsPath, const std::filesystem::path &hostPath) {
  if (!std::filesystem::exists(hostPath)) {
    // Only the name is recorded; the file is first written by the save at the end of a successful
    // run.
    ustation::Session::instance().controlBlock().dgnfilenm = windowsPath;
    return true;
  }
  if (ustation::openDesignFile(windowsPath))
    return true;
  failure("the design file " + hostPath.string() + " cannot be opened");
  return false;
}

// The library with the two entry points every library must export.
std::optional<Library> loadLibrary(const Options &options) {
  std::string loaderError;
  auto library = Library::open(options.library.value_or(defaultLibrary()), &loaderError);
  if (!library) {
    failure(loaderError);
    return std::nullopt;
  }
  // Both are looked up before either is called, so a library that could not be unloaded is never
  // started.
  for (const char *required : {"InitApplicationDll", "UnloadApplicationDll"})
    if (!library->entryPoint(required)) {
      failure("the library exports no " + std::string(required));
      return std::nullopt;
    }
  return library;
}

Step keyin(const char *name) { return Step{0, {"keyin", name}, {}}; }

// The start exports, the steps up to the first that fails, the default command and the unload;
// true when all of them succeeded and every answer was used.
bool play(const Library &library, const Script &script, bool failOnBoxes) {
  StepRunner runner(library, failOnBoxes);
  std::optional<std::string> failed = runner.run(keyin("InitApplicationDll"));
  // This export is optional, and is called only after a successful start.
  if (!failed && library.entryPoint("IsAttachAppMenu"))
    failed = runner.run(keyin("IsAttachAppMenu"));
  if (failed)
    failure("at the start: " + *failed);
  bool succeeded = !failed;

  for (const Step &step : script.steps) {
    if (!succeeded)
      break;
    if (const auto reason = runner.run(step)) {
      stepFailure(step, *reason);
      succeeded = false;
    }
  }

  // These two run even after a failed step. The braces evaluate from left to right, so the default
  // command starts before the unload, and both have run before either reason is looked at.
  for (const auto &reason :
       {runner.startDefaultCommand(), runner.run(keyin("UnloadApplicationDll"))})
    if (reason) {
      failure("at the end: " + *reason);
      succeeded = false;
    }
  // An answer left over means that the dialog or box it was meant for never came. Counting after
  // the unload lets an answer used there count as used.
  if (const std::size_t unused = classlib::DialogDriver::instance().pendingAnswers()) {
    failure(std::to_string(unused) + (unused == 1 ? " answer was" : " answers were") + " not used");
    succeeded = false;
  }
  return succeeded;
}

} // namespace

int runHost(const Options &options) {
  const auto script = readScript(options);
  if (!script)
    return kExitUsage;
  if (!setUpMachine(options))
    return kExitStepFailed;

  // Set before the design file is opened and the library loaded, so that what they log is printed
  // as it happens.
  win::ObservableLog::instance().setListener(
      [](const win::LogEntry &entry) { std::cout << displayLine(entry) << '\n'; });
  UseDesktopOpener();

  const auto designPath = windowsPathOf(options.design);
  const auto svgPath = options.svg ? windowsPathOf(*options.svg) : std::nullopt;
  // An empty svgPath can mean no view was asked for or no drive maps it; options.svg tells the two
  // apart.
  if (!designPath || (options.svg && !svgPath)) {
    failure("no drive maps " + (designPath ? options.svg->string() : options.design.string()));
    return kExitStepFailed;
  }
  if (!openDesign(*designPath, options.design))
    return kExitStepFailed;

  auto library = loadLibrary(options);
  if (!library)
    return kExitStepFailed;
  bool succeeded = play(*library, *script, options.createJob);
  // A library whose functions are still held stays loaded until the process ends.
  if (ustation::Session::instance().commands().defaultActive() && !win::AnyWindowProcedure()) {
    std::string closeError;
    if (!library->close(&closeError)) {
      failure(closeError);
      succeeded = false;
    }
  }

  if (succeeded) {
    // The view and the design file are two outputs of the same finished model: the view is
    // written beside the design file and spoken of after it, as when written one after the other.
    const auto &model = ustation::Session::instance().activeModel();
    // The lambda holds model and svgPath by reference, so both must outlive the task, and the
    // model must not change while it runs. Having no view to write counts as success.
    auto view = std::async(std::launch::async,
                           [&] { return !svgPath || ustation::writeSvgView(model, *svgPath); });
    succeeded = ustation::saveDesignFile(*designPath);
    // Waits for the view even when the save failed.
    const bool viewWritten = view.get();
    if (succeeded && !viewWritten) {
      ustation::reportSvgViewUnwritten(*svgPath);
      succeeded = false;
    }
    if (!succeeded)
      failure("the design file or its view cannot be written");
  }
  // options.svg can be dereferenced because parseCommandLine gives each create job a view path.
  if (succeeded && options.createJob)
    std::cout << "Design file: " << options.design.string() << "\n"
              << "SVG view: " << options.svg->string() << '\n';
  std::cout.flush();
  return succeeded ? 0 : kExitStepFailed;
}

} // namespace host
