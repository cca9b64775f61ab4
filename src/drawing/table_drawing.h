#pragma once

struct MSElement;
struct MSElementDescr;
class CGmLine;
class CGridmarq;

// The table's graphics appended to its cell's descriptor. Every coordinate is an Excel point as
// one master unit, y upwards; the options are those of CurrentSetup.

// The border lines, with a completion bar; 0 when the options leave borders out, else 1.
int DrawTableBorders(const CGridmarq &table, MSElementDescr *descriptor);
// Colour, weight and line style of one border line element under LineClrOpt. Returns 1.
int SetBorderSymbology(MSElement *element, const CGmLine &line);
