#include "platform/ustation/selection_set.h"

#include "platform/ustation/session.h"

#include <algorithm>

namespace ustation {

bool SelectionSet::add(const DesignModel &model, FilePos filePos) {
  const auto *stored = model.find(filePos);
  if (!stored || stored->deleted)
    return false;
  if (members_.insert(filePos).second)
    positions_.push_back(filePos);
  return true;
}

bool SelectionSet::selectAll(const DesignModel &model) {
  clear();
  for (const auto &element : model.elements())
    if (!element.deleted) {
      positions_.push_back(element.filePos);
      members_.insert(element.filePos);
    }
  return !positions_.empty();
}

void SelectionSet::remove(FilePos filePos) {
  if (members_.erase(filePos))
    positions_.erase(std::find(positions_.begin(), positions_.end(), filePos));
}

void SelectionSet::clear() {
  positions_.clear();
  members_.clear();
}

} // namespace ustation

namespace {

ustation::SelectionSet &selection() { return ustation::Session::instance().selection(); }

} // namespace

bool mdlSelect_isActive() { return !selection().positions().empty(); }

int mdlSelect_allElements() {
  auto &session = ustation::Session::instance();
  return session.selection().selectAll(session.activeModel()) ? ustation::kSuccess
                                                              : ustation::kError;
}

int mdlSelect_numSelected() { return static_cast<int>(selection().positions().size()); }

int mdlSelect_getElement(int index, ElementRef *elementRef, DgnModelRef **model) {
  const auto &positions = selection().positions();
  if (index < 0 || static_cast<std::size_t>(index) >= positions.size())
    return ustation::kError;
  if (elementRef)
    elementRef->filePos = positions[static_cast<std::size_t>(index)];
  if (model)
    *model = &ustation::Session::instance().activeModel();
  return ustation::kSuccess;
}

FilePos elementRef_getFilePos(ElementRef elementRef) { return elementRef.filePos; }

int mdlSelect_freeAll() {
  selection().clear();
  return ustation::kSuccess;
}
