#pragma once

// The bodies of the create and edit commands: the current table prepared, the environment set
// up, Excel started for the user; the receiver window's finish builds the table.

#include "platform/ustation/geometry.h"

void CreateGridmarq_CallBack();
// The located table cell is the session's located element.
void Gridmarq_Edit_CallBack();
// Data point of the create command: places the dragged table and attaches its pictures, then
// ends the run. Without a pending table nothing happens. Always 1.
int PlaceCreatedTable(const DPoint3d *point, int view);
