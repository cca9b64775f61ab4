#pragma once

#include "platform/ustation/command_state.h"

#include <vector>

// Locating elements for the active modify command: a data point offers the live elements whose
// range holds it (within kLocateTolerance), newest first, to the command's filter.

namespace ustation {

// File positions of the live elements whose range holds the point, newest first.
std::vector<FilePos> locateCandidates(const DesignModel &model, const DPoint3d &point);

} // namespace ustation

// Auto-locate runs the filter on cursor motions; the other two arguments are not used.
int mdlAutoLocate_enable(int enable, int, int);
// Any element type may be located.
void mdlLocate_normal();
// LOCATE_FILTER or LOCATE_NOTHING_FOUND of the active command; other types, and the default
// command, are refused.
int mdlLocate_setFunction(int type, LocateFunc_Filter filter);
int mdlLocate_setFunction(int type, LocateFunc_NothingFound nothingFound);
// Starts locating afresh: the located element is forgotten.
void mdlLocate_init();
// Mode 1: the file position of the located element (0 when none), its model into *model when
// given. Other modes answer 0.
FilePos mdlElement_getFilePos(int mode, DgnModelRef **model);
