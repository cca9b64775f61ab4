/*
 * Finds the elements under a data point and sets up how the active command locates them. The
 * settings live in the command loop's active state, which the setters change only while a command
 * other than the default one is running. The located element is also held by the loop, so clearing
 * and querying it work on that one record.
 */
#include "platform/ustation/locate.h"

#include "platform/ustation/element_create.h"
#include "platform/ustation/session.h"

namespace ustation {

namespace {

// Compares x and y only, so z never rules an element out. The tolerance widens each side and the
// limits count as inside; an empty range holds nothing.
bool holds(const Range &range, const DPoint3d &point) {
  return !range.empty && point.x >= range.low.x - kLocateTolerance &&
         point.x <= range.high.x + kLocateTolerance && point.y >= range.low.y - kLocateTolerance &&
         point.y <= range.high.y + kLocateTolerance;
}

} // namespace

std::vector<FilePos> locateCandidates(const DesignModel &model, const DPoint3d &point) {
  std::vector<FilePos> candidates;
  const auto &elements = model.elements();
  for (auto element = elements.rbegin(); element != elements.rend(); ++element)
    if (!element->deleted && holds(rangeOf(*element->descr), point))
      candidates.push_back(element->filePos);
  return candidates;
}

} // namespace ustation

namespace {

ustation::CommandLoop &commands() { return ustation::Session::instance().commands(); }

} // namespace

int mdlAutoLocate_enable(int enable, int, int) {
  auto &loop = commands();
  if (loop.defaultActive())
    return ustation::kError;
  loop.active().autoLocate = enable != 0;
  return ustation::kSuccess;
}

void mdlLocate_normal() {}

// The callback's type picks the overload, and the type code must agree with it: a filter passed
// with LOCATE_NOTHING_FOUND is refused and the state stays as it was.
int mdlLocate_setFunction(int type, LocateFunc_Filter filter) {
  auto &loop = commands();
  if (type != LOCATE_FILTER || loop.defaultActive())
    return ustation::kError;
  loop.active().filter = std::move(filter);
  return ustation::kSuccess;
}

int mdlLocate_setFunction(int type, LocateFunc_NothingFound nothingFound) {
  auto &loop = commands();
  if (type != LOCATE_NOTHING_FOUND || loop.defaultActive())
    return ustation::kError;
  loop.active().nothingFound = std::move(nothingFound);
  return ustation::kSuccess;
}

void mdlLocate_init() { commands().forgetLocated(); }

FilePos mdlElement_getFilePos(int mode, DgnModelRef **model) {
  if (mode != 1)
    return 0;
  const FilePos located = commands().located();
  // With nothing located the model is set to null along with the answer 0; a mode other than 1
  // returns earlier and leaves *model unwritten.
  if (model)
    *model = located ? &ustation::Session::instance().activeModel() : nullptr;
  return located;
}
