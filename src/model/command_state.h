#pragma once

#include <cstdint>
#include <memory>

class GridmarqSetup;
class CGridmarq;
struct MSElementDescr;

// The current function.
inline constexpr int kFuncCreate = 0;
inline constexpr int kFuncEdit = 1;
inline constexpr int kFuncUpdate = 2;

// The command state shared by the commands, the model and the drawing code. Touched only on
// the host's user-interface thread.
extern int FuncState;
// Options of the table being processed; none outside a run.
extern GridmarqSetup *CurrentSetup;
// View that measures texts; -1 for the host's current view.
extern int measuringView;
// The table cell built for placement.
extern std::unique_ptr<MSElementDescr> pendingDescriptor;
// Running number in raster names; never reset.
extern int rasterCounter;
// Non-zero while no run has its environment set up.
extern int idleFlag;

// The one table that create and edit fill.
extern CGridmarq CurrentTable;

GridmarqSetup *GetCurrentSetup();
