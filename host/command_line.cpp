/*
 * Turns the argument vector into Options in one pass from left to right, then fills in the
 * defaults that depend on the whole of it. The short commands are not run here: they expand into
 * the same lines of text that a script would hold, so they go through the same step reader as run
 * and -e. The first problem ends the pass, with its reason left in the UsageError. The words that
 * bring the steps also take the rest of the arguments, so options such as --design must stand
 * before them.
 */
#include "host/command_line.h"

#include "host/script.h"

namespace host {

namespace {

// Returns false so that an expander can report and leave in one statement. A caller with no
// interest in the reason may pass a null error.
bool fail(UsageError *error, std::string reason) {
  if (error)
    error->reason = std::move(reason);
  return false;
}

// "create [BOOK] [--sheet S] [--range R] [--at X,Y]": the create key-in, the workbook (by
// default the example) in Excel at the sheet and range (by default the used range), Send, and a
// data point that places the table.
bool expandCreate(const std::vector<std::string> &args, std::size_t pos, Options &options,
                  UsageError *error) {
  // A first word starting with "--" is an option, not the workbook: "create --at 1,2" keeps the
  // example, while "create a.xlsx" moves pos past the name.
  const std::string book = pos < args.size() && args[pos].rfind("--", 0) != 0
                               ? args[pos++]
                               : std::string(GRIDMARQ_EXAMPLE_WORKBOOK);
  std::optional<std::string> sheet, range;
  std::string x = "0", y = "0";
  while (pos < args.size()) {
    const std::string &flag = args[pos];
    // Flags and values come in pairs. This is checked before the flag's name, so a lone unknown
    // flag is told that it needs a value.
    if (pos + 1 >= args.size())
      return fail(error, flag + " needs a value");
    const std::string &value = args[pos + 1];
    if (flag == "--sheet") {
      sheet = value;
    } else if (flag == "--range") {
      range = value;
    } else if (flag == "--at") {
      const std::size_t comma = value.find(',');
      // parseNumber must use up the whole of each half, so "10,-2.5" passes, while "1," fails on
      // its empty half and "1,2,3" fails on "2,3". The halves stay text and reach the point step
      // just as they were typed.
      if (comma == std::string::npos || !parseNumber(value.substr(0, comma)) ||
          !parseNumber(value.substr(comma + 1)))
        return fail(error, "--at needs X,Y");
      x = value.substr(0, comma);
      y = value.substr(comma + 1);
    } else {
      return fail(error, "unknown option of create: " + flag);
    }
    pos += 2;
  }
  // The order is the order of play. The sheet must come before select or used, which act on the
  // active sheet. "create a.xlsx --at 10,5" gives: keyin Gridmarq_Create, excel open a.xlsx, excel
  // used, excel send, point 10 5.
  options.stepLines = {"keyin Gridmarq_Create", "excel open " + stepWord(book)};
  if (sheet)
    options.stepLines.push_back("excel sheet " + stepWord(*sheet));
  options.stepLines.push_back(range ? "excel select " + stepWord(*range) : "excel used");
  options.stepLines.push_back("excel send");
  options.stepLines.push_back("point " + x + " " + y);
  // Tells parseCommandLine to derive the output names, and runHost to fail on boxes and print both
  // paths.
  options.createJob = true;
  options.workbook = book;
  return true;
}

// "update": every linked table whose workbook changed; "update --all": every linked table.
bool expandUpdate(const std::vector<std::string> &args, std::size_t pos, Options &options,
                  UsageError *error) {
  if (pos == args.size()) {
    options.stepLines = {"select all", "keyin Gridmarq_Update_Selected"};
    return true;
  }
  // Exactly one word may follow, so "update --all x" is refused.
  if (pos + 1 == args.size() && args[pos] == "--all") {
    options.stepLines = {"keyin Gridmarq_Update_All"};
    return true;
  }
  return fail(error, "update takes only --all");
}

} // namespace

std::optional<Options> parseCommandLine(const std::vector<std::string> &args, UsageError *error) {
  Options options;
  bool haveSteps = false;
  std::size_t pos = 0;
  // Takes the flag at pos and the word after it. With the flag at 0, pos becomes 2 and args[1] is
  // the answer. On failure the reason is already set, so callers just return nothing.
  auto value = [&](const std::string &flag) -> std::optional<std::string> {
    if (pos + 1 >= args.size()) {
      fail(error, flag + " needs a value");
      return std::nullopt;
    }
    pos += 2;
    return args[pos - 1];
  };
  while (pos < args.size() && !haveSteps) {
    const std::string &arg = args[pos];
    // Leaves at once, so help needs neither a design file nor steps; a bad argument before it is
    // still an error.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    if (arg == "--no-excel") {
      options.noExcel = true;
      ++pos;
    } else if (arg == "--design" || arg == "--library" || arg == "--root" || arg == "--svg") {
      const auto given = value(arg);
      if (!given)
        return std::nullopt;
      // An empty design path would look the same as no --design at the check further down.
      if (given->empty()) {
        fail(error, arg + " needs a path");
        return std::nullopt;
      }
      (arg == "--design"    ? options.design
       : arg == "--library" ? options.library.emplace()
       : arg == "--root"    ? options.root.emplace()
                            : options.svg.emplace()) = *given;
    } else if (arg == "run") {
      const auto given = value(arg);
      if (!given)
        return std::nullopt;
      options.scriptFile = *given;
      // value() has moved pos past the script's name, so anything but the end means extra words.
      if (pos != args.size()) {
        fail(error, "nothing may follow run SCRIPT");
        return std::nullopt;
      }
      haveSteps = true;
    } else if (arg == "-e") {
      // Everything after -e is a step, one an argument, even a word that starts with "--".
      options.stepLines.assign(args.begin() + static_cast<std::ptrdiff_t>(pos) + 1, args.end());
      if (options.stepLines.empty()) {
        fail(error, "-e needs steps");
        return std::nullopt;
      }
      haveSteps = true;
    } else if (arg == "create" || arg == "update") {
      // Both expanders share one signature, so the word picks the function; pos + 1 skips that
      // word. Whichever fails has set the error.
      if (!(arg == "create" ? expandCreate : expandUpdate)(args, pos + 1, options, error))
        return std::nullopt;
      haveSteps = true;
    } else {
      fail(error, "unknown argument: " + arg);
      return std::nullopt;
    }
  }
  if (options.design.empty() && options.createJob) {
    // "data/plan.v2.xlsx" becomes plan.v2.dgn in the current folder. The extension is appended
    // because replace_extension would take ".v2" for the old one and give plan.dgn.
    options.design = std::filesystem::current_path() / options.workbook.stem();
    options.design += ".dgn";
  }
  // Must follow the default above, since the view takes its folder and name from the design, given
  // or derived.
  if (options.createJob && !options.svg)
    options.svg = std::filesystem::path(options.design).replace_extension(".svg");
  // Only a run without create can still lack a design here.
  if (options.design.empty()) {
    fail(error, "--design FILE is needed");
    return std::nullopt;
  }
  if (!haveSteps) {
    fail(error, "no steps: give run SCRIPT, -e STEP..., create or update");
    return std::nullopt;
  }
  return options;
}

// Writes a word so that splitWords reads it back as one. An empty word becomes a pair of quotes,
// since it would otherwise vanish from the line.
std::string stepWord(const std::string &word) {
  if (!word.empty() && word.find_first_of(" \t\"#") == std::string::npos)
    return word;
  std::string out = "\"";
  for (const char c : word) {
    // A quote inside is doubled, which splitWords turns back into one: 5" pipe is written as "5""
    // pipe".
    if (c == '"')
      out += '"';
    out += c;
  }
  return out + '"';
}

// Nothing ties this text to the parsers, so a change to the options here or to the step checks in
// host/script.cpp has to be repeated in it by hand.
std::string usageText() {
  return R"(Usage: gridmarq --design FILE [--library SO] [--root DIR] [--svg FILE] [--no-excel]
                (run SCRIPT | -e STEP... | create [BOOK] [--sheet S --range R --at X,Y]
                 | update [--all])
       gridmarq --help

Opens the design file (a new one when it does not exist), loads the library (default:
libgridmarq.so beside this program), calls InitApplicationDll, plays the steps and prints
what the user sees; at the end calls UnloadApplicationDll and, when every step succeeded,
saves the design file and writes its SVG view.

  --root DIR    the platform root (default: GRIDMARQ_ROOT)
  --no-excel    install neither Excel nor the companion add-in on the root

Steps, one a line ("quoted texts", # comments):
  keyin EXPORT                 call an export of the library and print its result
  point X Y [view N]           a data point in master units (view 0 to 7)
  reset                        a reset
  motion X Y                   a cursor motion
  identify POS                 identify the element at a file position
  select POS...|all|none       the selection set
  view N                       make view N current
  undo                         undo the last command
  cfg NAME=VALUE               set a configuration variable
  excel open PATH|sheet NAME|select RANGE|used|send|cancel
                               the Excel user's actions, in the Excel started last (used:
                               select the active sheet's used range)
  excel crash FILENAME         every Excel ends, as in a crash, when asked to open a workbook
                               of that file name
  turn POS DEGREES [SCALE]     turn and scale a placed element about its origin
  answer dialog CAPTION        answer the next dialog of that caption with the actions below:
    set ID TEXT, check ID 0|1, choose ID TEXT, rows ID I,J, show ID (print a list's rows),
    press ID, enter, esc
  answer box TEXT BUTTON       answer the next box of that text
  answer file PATH|cancel      answer the next file dialog
  answer folder PATH|cancel    answer the next folder browser
  expect KIND TEXT             a log entry of the last step starts so

Short commands:
  create [BOOK]                keyin Gridmarq_Create, open BOOK (default: the example) in
                               Excel at --sheet and --range (default: the used range), send,
                               and place the table at --at (default 0,0); --design defaults
                               to BOOK's name with .dgn in the current folder, --svg to the
                               design's name with .svg; a box the library shows fails the
                               run; both paths are printed
  update                       select all, keyin Gridmarq_Update_Selected
  update --all                 keyin Gridmarq_Update_All

Exit status: 0 when every step succeeded, 1 when a step failed (its line and reason on
stderr; the design file is not saved), 2 for bad usage or a script that does not read.
)";
}

} // namespace host
