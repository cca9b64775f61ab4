#pragma once

#include "platform/ustation/element.h"

#include <unordered_set>
#include <vector>

namespace ustation {
class DesignModel;
}
using DgnModelRef = ustation::DesignModel;

namespace ustation {

// The selection set: file positions of live elements of the active model, each once, in the
// order they were selected. Deleted elements leave it.
class SelectionSet {
public:
  // False when the position holds no live element of the model.
  bool add(const DesignModel &model, FilePos filePos);
  // Every live element of the model; false when there is none.
  bool selectAll(const DesignModel &model);
  void remove(FilePos filePos);
  void clear();
  const std::vector<FilePos> &positions() const { return positions_; }

private:
  std::vector<FilePos> positions_;
  std::unordered_set<FilePos> members_;
};

} // namespace ustation

struct ElementRef {
  FilePos filePos = 0;
};

bool mdlSelect_isActive();
// Selects every live element of the active model: kSuccess, or non-zero when there is none.
int mdlSelect_allElements();
int mdlSelect_numSelected();
// The entry at the index and its model (either out argument may be null); kError past the end.
int mdlSelect_getElement(int index, ElementRef *elementRef, DgnModelRef **model);
FilePos elementRef_getFilePos(ElementRef elementRef);
int mdlSelect_freeAll();
