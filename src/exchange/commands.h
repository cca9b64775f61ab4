#pragma once

// The commands behind the exports: the start functions, which guard a command body with a
// catch-all message, and the callbacks the commands install.

#include "platform/ustation/element.h"
#include "platform/ustation/geometry.h"

#include <functional>

namespace ustation {
class DesignModel;
}
using DgnModelRef = ustation::DesignModel;

// 1; 0 after the catch-all message.
int CreateGridmarq_Start();
// Keeps the data point's view for measuring texts, then runs the edit body.
void Gridmarq_Edit_Accept(const DPoint3d *point, int view);

// Callbacks of the commands.
int CreateDataPointCallback(const DPoint3d *point, int view);
int EditAcceptCallback(const DPoint3d *point, int view);
// Starts the default command; the clean-up resets the run. 1.
int ResetCallback();
// Frees the selection set and resets the environment. 1.
int CleanupCallback();
// 1 for a linked table cell while no run is set up, else 0.
int LocateFilterCallback(int action, const MSElement *element, DgnModelRef *model, FilePos filePos);
void NothingFoundCallback();
// The modify command that locates one linked table with the callbacks above, accepting it with
// the given callback, and its prompt "Identify an Gridmarq:".
void StartTableLocate(const std::function<int(const DPoint3d *, int)> &accept);

// The library's exports for the host: no arguments, an int answer.
extern "C" {
int Gridmarq_Create();
int Gridmarq_Edit();
int IsAttachAppMenu();
int InitApplicationDll();
int UnloadApplicationDll();
}
