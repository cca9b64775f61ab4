#pragma once

// The link manager command: the links of the selected tables, or of one located table, shown in
// the link manager dialog.

#include "platform/ustation/geometry.h"

// The selection's linked tables in the dialog, or else a locate command for one table.
int ManageLink_CallBack();
// The located table in the dialog, then the default command.
int ManageLink_Accept(const DPoint3d *point, int view);
// Every linked table of the selection set in the dialog; the selection is emptied.
void ManageLink_Selected();

extern "C" int Gridmarq_ManageLink();
