#pragma once

#include "host/library.h"
#include "host/script.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Plays the user's steps against the session and the loaded library. After each step the posted
// messages are pumped until none is left. Export results go to standard output.

namespace host {

class StepRunner {
public:
  // failOnBoxes: a step that shows a message or advisory box fails with the box's text.
  StepRunner(const Library &library, bool failOnBoxes)
      : library_(library), failOnBoxes_(failOnBoxes) {}

  // Nothing when the step succeeded, else the reason (an exception out of the library
  // included).
  std::optional<std::string> run(const Step &step);

  // Starts the default command (the open one cleans up), as at the end of a run.
  std::optional<std::string> startDefaultCommand();

private:
  // Runs the action, pumps the posted messages and takes the dialog driver's refusals; what
  // escapes the library is caught.
  std::optional<std::string> guarded(const std::function<std::optional<std::string>()> &action);
  std::optional<std::string> dispatch(const Step &step);
  // Calls an export and prints "<name>: <result>"; the reason when it is not exported.
  std::optional<std::string> callExport(const std::string &name);
  std::optional<std::string> point(const Step &step);
  std::optional<std::string> select(const Step &step);
  std::optional<std::string> excel(const Step &step);
  // Turns (degrees, counter-clockwise) and scales a placed element about its origin.
  std::optional<std::string> turn(const Step &step);
  std::optional<std::string> answer(const Step &step);
  std::optional<std::string> expect(const Step &step) const;

  const Library &library_;
  bool failOnBoxes_ = false;
  std::size_t lastStepLogStart_ = 0;
};

} // namespace host
