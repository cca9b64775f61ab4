/*
 * Defines the shared command state; the full descriptor type is included because pendingDescriptor
 * deletes its object from here.
 */
#include "src/model/command_state.h"

#include "platform/ustation/element_descriptor.h"
#include "src/model/table.h"

int FuncState = kFuncCreate;
GridmarqSetup *CurrentSetup = nullptr;
int measuringView = -1;
std::unique_ptr<MSElementDescr> pendingDescriptor;
int rasterCounter = 0;
int idleFlag = 1;

CGridmarq CurrentTable;

GridmarqSetup *GetCurrentSetup() { return CurrentSetup; }
