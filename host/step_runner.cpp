#include "host/step_runner.h"

#include "platform/ustation/session.h"
#include "platform/win/observable_log.h"
#include "platform/win/window.h"

#include <exception>
#include <iostream>

namespace host {

namespace {

ustation::Session &session() { return ustation::Session::instance(); }

std::optional<std::string> noView(long long view) {
  return "view " + std::to_string(view) + " does not exist";
}

std::optional<std::string> noElement(long long filePos) {
  return "no element at file position " + std::to_string(filePos);
}

std::optional<FilePos> filePosOf(const std::string &word) {
  const auto value = parseInteger(word);
  if (!value || *value <= 0 || *value > static_cast<long long>(UINT32_MAX))
    return std::nullopt;
  return static_cast<FilePos>(*value);
}

// Steps that only prepare what comes next leave "the last step" as it was for expect.
bool actsOnTheSession(const Step &step) {
  return step.keyword() != "expect" && step.keyword() != "answer";
}

} // namespace

std::optional<std::string> StepRunner::run(const Step &step) {
  const std::size_t logStart = win::ObservableLog::instance().entries().size();
  std::optional<std::string> failure;
  try {
    failure = dispatch(step);
    if (!failure)
      win::PumpMessages();
  } catch (const std::exception &error) {
    failure = std::string("an exception left the library: ") + error.what();
  } catch (...) {
    failure = "an exception left the library";
  }
  if (actsOnTheSession(step))
    lastStepLogStart_ = logStart;
  return failure;
}

std::optional<std::string> StepRunner::callExport(const std::string &name) {
  const EntryPoint entry = library_.entryPoint(name);
  if (!entry)
    return "unknown export " + name;
  const int result = entry();
  std::cout << name << ": " << result << '\n';
  return std::nullopt;
}

std::optional<std::string> StepRunner::dispatch(const Step &step) {
  const std::string &keyword = step.keyword();
  if (keyword == "keyin")
    return callExport(step.words[1]);
  if (keyword == "point" || keyword == "motion")
    return point(step);
  if (keyword == "reset") {
    session().commands().reset();
    return std::nullopt;
  }
  if (keyword == "identify") {
    const auto filePos = filePosOf(step.words[1]);
    if (!filePos || !session().commands().identify(*filePos))
      return noElement(*parseInteger(step.words[1]));
    return std::nullopt;
  }
  if (keyword == "select")
    return select(step);
  if (keyword == "view") {
    const long long view = *parseInteger(step.words[1]);
    if (view < 0 || view >= ustation::kNumberOfViews)
      return noView(view);
    session().setCurrentView(static_cast<int>(view));
    return std::nullopt;
  }
  if (keyword == "undo")
    return session().undo() ? std::nullopt : std::optional<std::string>("nothing to undo");
  if (keyword == "cfg") {
    const std::string &assignment = step.words[1];
    const std::size_t equals = assignment.find('=');
    session().setConfigVariable(assignment.substr(0, equals), assignment.substr(equals + 1));
    return std::nullopt;
  }
  if (keyword == "expect")
    return expect(step);
  return "\"" + step.text() + "\" cannot be played here";
}

std::optional<std::string> StepRunner::point(const Step &step) {
  const DPoint3d at{*parseNumber(step.words[1]), *parseNumber(step.words[2]), 0.0};
  long long view = session().controlBlock().currentView;
  if (step.words.size() == 5)
    view = *parseInteger(step.words[4]);
  if (view < 0 || view >= ustation::kNumberOfViews)
    return noView(view);
  if (step.keyword() == "point")
    session().commands().dataPoint(at, static_cast<int>(view));
  else
    session().commands().motion(at, static_cast<int>(view));
  return std::nullopt;
}

std::optional<std::string> StepRunner::select(const Step &step) {
  auto &selection = session().selection();
  if (step.words[1] == "all") {
    selection.selectAll(session().activeModel());
    return std::nullopt;
  }
  if (step.words[1] == "none") {
    selection.clear();
    return std::nullopt;
  }
  for (std::size_t i = 1; i < step.words.size(); ++i) {
    const auto filePos = filePosOf(step.words[i]);
    if (!filePos || !selection.add(session().activeModel(), *filePos))
      return noElement(*parseInteger(step.words[i]));
  }
  return std::nullopt;
}

std::optional<std::string> StepRunner::expect(const Step &step) const {
  const auto &entries = win::ObservableLog::instance().entries();
  const std::string &kind = step.words[1];
  const std::string &text = step.words[2];
  for (std::size_t i = lastStepLogStart_; i < entries.size(); ++i)
    if (entries[i].kind == kind && entries[i].text.starts_with(text))
      return std::nullopt;
  return "no " + kind + " entry starting \"" + text + "\" since the last step";
}

} // namespace host
