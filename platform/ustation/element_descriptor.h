#pragma once

#include "platform/ustation/design_model.h"
#include "platform/ustation/element.h"

#include <memory>
#include <optional>

// Element descriptors and elements in the active model. Symbology members that are not given
// stay as they are; colour 0 to 255 or -1 (by level), weight 0 to 31 or -1 (by level), line
// style 0 to 7; other values are refused.

int mdlElmdscr_new(std::unique_ptr<MSElementDescr> *out, const MSElementDescr *header,
                   const MSElement &element);
// Appends a copy of the element as the last component of a cell or text node.
int mdlElmdscr_appendElement(MSElementDescr *descr, const MSElement &element);
// The same, taking the element over instead of copying it.
int mdlElmdscr_appendElement(MSElementDescr *descr, MSElement &&element);
// The parent takes the child over as its last component.
int mdlElmdscr_appendDscr(MSElementDescr *parent, std::unique_ptr<MSElementDescr> child);
int mdlElmdscr_transform(MSElementDescr *descr, const Transform &transform);
int mdlElmdscr_display(const MSElementDescr *descr, DgnModelRef *model, int drawMode);
// Adds a copy of the descriptor to the active model; every element gets a new ID (written back
// into the descriptor too). Answers the file position, 0 when nothing was added (an element too
// large or one the design file cannot hold).
FilePos mdlElmdscr_add(MSElementDescr *descr);
// The same, the model taking the descriptor over instead of a copy.
FilePos mdlElmdscr_add(std::unique_ptr<MSElementDescr> descr);
void mdlElmdscr_freeAll(std::unique_ptr<MSElementDescr> *descr);
int mdlElmdscr_setSymbology(MSElementDescr *descr, std::optional<int> color,
                            std::optional<int> weight, std::optional<int> style);
int mdlElmdscr_setProperties(MSElementDescr *descr, std::optional<LevelId> level);

int mdlElement_setSymbology(MSElement *element, std::optional<int> color, std::optional<int> weight,
                            std::optional<int> style);
int mdlElement_setProperties(MSElement *element, std::optional<LevelId> level);
int mdlElement_transform(MSElement *out, const MSElement *in, const Transform &transform);
// Draw mode 0 (normal) and 2 (highlighted) of a model's element, found by its ID, stay as the
// views show it (the SVG view too) and are recorded in the observable log as "elementDisplay"
// ("<ID> normal" or "<ID> highlighted"); other modes draw nothing that stays.
int mdlElement_display(const MSElement &element, int drawMode);
// The header element at a file position; deleted elements cannot be read.
int mdlElement_read(MSElement *out, DgnModelRef *model, FilePos filePos);
// The whole descriptor at a file position.
int mdlElmdscr_read(std::unique_ptr<MSElementDescr> *out, DgnModelRef *model, FilePos filePos);
// Replaces the header element at a file position; it keeps its position, ID and components and
// must stay of the same type. The old element is not needed.
int mdlElement_rewrite(const MSElement &element, const MSElement *oldElement, FilePos filePos);
ElementId mdlElement_getID(const MSElement &element);
int mdlElement_getType(const MSElement &element);
// Marks the element at the position deleted; it keeps its position in the file, leaves the
// selection set and comes back with the next undo.
int mdlElement_undoableDelete(const MSElement *element, FilePos filePos, bool display);
