#pragma once

struct MSElement;
struct MSElementDescr;
class CGmLine;
class CGridmarq;

// The table's graphics appended to its cell's descriptor, which must be given. Every coordinate is
// an Excel point as one master unit, y upwards; the options are those of CurrentSetup.

// Fills, cell texts, then the patterns and diagonals of each cell, in three passes over the cells
// with a completion bar. Returns 1.
int DrawTableContents(const CGridmarq &table, MSElementDescr *descriptor);
// The border lines, with a completion bar; 0 when the options leave borders out, else 1.
int DrawTableBorders(const CGridmarq &table, MSElementDescr *descriptor);
// The drawing objects other than pictures (attached once the table is placed), then the texts of
// drawing objects. Returns 1.
int DrawTableShapes(const CGridmarq &table, MSElementDescr *descriptor);
// Colour, weight and line style of one border line element under LineClrOpt. Returns 1.
int SetBorderSymbology(MSElement *element, const CGmLine &line);
