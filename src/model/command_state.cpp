#include "src/model/command_state.h"

#include "src/model/table.h"

int FuncState = kFuncCreate;
GridmarqSetup *CurrentSetup = nullptr;
int measuringView = -1;
MSElementDescr *pendingDescriptor = nullptr;
int rasterCounter = 0;
int idleFlag = 1;

CGridmarq CurrentTable;

GridmarqSetup *GetCurrentSetup() { return CurrentSetup; }
