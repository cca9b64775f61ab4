#pragma once

// The update of linked tables: each table re-read from its workbook in one hidden Excel and
// replaced in place, the old cell deleted as an undoable change.

#include "platform/office/excel_interfaces.h"
#include "platform/ustation/element.h"
#include "platform/ustation/geometry.h"

// Every linked table of the selection set, the last selected first. With skipUnchanged, tables
// whose workbook file has not changed since the stored time are left as they are.
void UpdateGridmarq_Selected(int skipUnchanged);
// Accept callback of the located update. Always 1.
int Gridmarq_Update_Accept(const DPoint3d *point, int view);
// 1 when the table at the file position was replaced (the caller deletes the old cell); 0 when
// it stays as it was. Once Excel has ended, the receiver window holds it no more and the run
// asks it nothing further.
int UpdateTableFromWorkbook(office::_Application &excel, FilePos filePos, int skipUnchanged);

// The selection when one is active, else the locate command with the accept above.
int UpdateGridmarq_CallBack();
// Selects every element, updates the tables among them and frees the selection.
int UpdateGridmarq_AllCallBack();
// 1; 0 after the catch-all message.
int UpdateGridmarq_Start();
int UpdateGridmarq_All();

extern "C" {
int Gridmarq_Update();
int Gridmarq_Update_All();
int Gridmarq_Update_Selected();
}
