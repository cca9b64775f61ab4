/*
 * Assembles element descriptors, edits them as whole trees, and moves them in and out of the
 * active model. Edits walk header and components with forEachElement, while the mdlElement
 * functions treat a single element. Adding checks every element of the tree first, then hands it
 * to the active model and records the new position in the undo journal. Reading, rewriting and
 * deleting go through liveElement, so an element marked deleted is no longer reachable by them.
 * Reads return copies, which means that changes to them reach the model only through a rewrite or
 * a new add.
 */
#include "platform/ustation/element_descriptor.h"

#include "platform/win/observable_log.h"

#include "platform/ustation/session.h"

namespace {

// A value that is not given passes. Callers run this on all three before applying any, so one bad
// value leaves the element or tree wholly unchanged. Unlike colour and weight, style does not
// accept -1.
bool validSymbology(std::optional<int> color, std::optional<int> weight, std::optional<int> style) {
  return (!color || (*color >= -1 && *color <= 255)) &&
         (!weight || (*weight >= -1 && *weight <= 31)) && (!style || (*style >= 0 && *style <= 7));
}

void applySymbology(MSElement &element, std::optional<int> color, std::optional<int> weight,
                    std::optional<int> style) {
  if (color)
    element.color = *color;
  if (weight)
    element.weight = *weight;
  if (style)
    element.style = *style;
}

// Only these two types may receive components; the append functions refuse other parents.
bool complexHeader(const MSElement &element) {
  return element.type == CELL_HEADER_ELM || element.type == TEXT_NODE_ELM;
}

// The size limit applies to each element by itself, not to the tree's total. After the first
// failure the walk goes on, but the remaining elements are no longer measured.
bool fits(const MSElementDescr &descr) {
  bool ok = true;
  ustation::forEachElement(descr, [&](const MSElement &element) {
    ok = ok && ustation::elementSize(element) <= kMaxElementBytes && ustation::storable(element);
  });
  return ok;
}

} // namespace

int mdlElmdscr_new(std::unique_ptr<MSElementDescr> *out, const MSElementDescr *,
                   const MSElement &element) {
  // Type 0 marks an element that was never filled, and the append and add functions refuse it too.
  if (!out || element.type == 0)
    return ustation::kError;
  auto descr = std::make_unique<MSElementDescr>();
  descr->el = element;
  *out = std::move(descr);
  return ustation::kSuccess;
}

int mdlElmdscr_appendElement(MSElementDescr *descr, const MSElement &element) {
  // The copy is made before the component list changes, so the element may come from the same
  // descriptor.
  return mdlElmdscr_appendElement(descr, MSElement(element));
}

int mdlElmdscr_appendElement(MSElementDescr *descr, MSElement &&element) {
  // The checks come before the move, so a refused element still holds its contents.
  if (!descr || !complexHeader(descr->el) || element.type == 0)
    return ustation::kError;
  auto component = std::make_unique<MSElementDescr>();
  component->el = std::move(element);
  descr->components.push_back(std::move(component));
  return ustation::kSuccess;
}

int mdlElmdscr_appendDscr(MSElementDescr *parent, std::unique_ptr<MSElementDescr> child) {
  // The child was passed by value, so it is destroyed when the parent refuses it. It may have
  // components of its own, which is how nested cells arise.
  if (!parent || !child || !complexHeader(parent->el))
    return ustation::kError;
  parent->components.push_back(std::move(child));
  return ustation::kSuccess;
}

int mdlElmdscr_transform(MSElementDescr *descr, const Transform &transform) {
  if (!descr)
    return ustation::kError;
  // One transformer serves the whole tree, so header and components receive the same transform.
  ustation::ElementTransformer transformer(transform);
  ustation::forEachElement(*descr, [&](MSElement &element) { transformer.apply(element); });
  return ustation::kSuccess;
}

int mdlElmdscr_display(const MSElementDescr *descr, DgnModelRef *model, int) {
  // Only the arguments are checked here; the model is not changed and nothing is logged.
  return descr && model ? ustation::kSuccess : ustation::kError;
}

namespace {

bool addable(const MSElementDescr *descr) { return descr && descr->el.type != 0 && fits(*descr); }

FilePos addToActiveModel(std::unique_ptr<MSElementDescr> descr) {
  auto &session = ustation::Session::instance();
  const FilePos position = session.activeModel().add(std::move(descr));
  // Position 0 means that the model took nothing, so there is nothing to undo.
  if (position != 0)
    session.undoJournal().recordAdded(position, session.changesStandAlone());
  return position;
}

} // namespace

FilePos mdlElmdscr_add(MSElementDescr *descr) {
  if (!addable(descr))
    return 0;
  // The model receives a clone; the caller keeps its own descriptor and can add it again as a
  // further element.
  const FilePos position = addToActiveModel(descr->clone());
  if (position == 0)
    return 0;
  // The new IDs exist only in the stored copy, so they are collected there and written back. This
  // relies on the clone having the same shape and on both walks visiting the elements in the same
  // order: the third ID read belongs to the third element written.
  std::vector<ElementId> ids;
  ustation::forEachElement(*ustation::Session::instance().activeModel().find(position)->descr,
                           [&](const MSElement &element) { ids.push_back(element.id); });
  auto id = ids.begin();
  ustation::forEachElement(*descr, [&](MSElement &element) { element.id = *id++; });
  return position;
}

FilePos mdlElmdscr_add(std::unique_ptr<MSElementDescr> descr) {
  // The descriptor is consumed either way: a refused one is destroyed on return. The caller gets
  // only the position, not the new IDs.
  return addable(descr.get()) ? addToActiveModel(std::move(descr)) : 0;
}

void mdlElmdscr_freeAll(std::unique_ptr<MSElementDescr> *descr) {
  if (descr)
    descr->reset();
}

int mdlElmdscr_setSymbology(MSElementDescr *descr, std::optional<int> color,
                            std::optional<int> weight, std::optional<int> style) {
  if (!descr || !validSymbology(color, weight, style))
    return ustation::kError;
  ustation::forEachElement(
      *descr, [&](MSElement &element) { applySymbology(element, color, weight, style); });
  return ustation::kSuccess;
}

int mdlElmdscr_setProperties(MSElementDescr *descr, std::optional<LevelId> level) {
  if (!descr)
    return ustation::kError;
  ustation::forEachElement(*descr, [&](MSElement &element) {
    // Without a level the call still succeeds and changes nothing.
    if (level)
      element.level = *level;
  });
  return ustation::kSuccess;
}

int mdlElement_setSymbology(MSElement *element, std::optional<int> color, std::optional<int> weight,
                            std::optional<int> style) {
  if (!element || !validSymbology(color, weight, style))
    return ustation::kError;
  applySymbology(*element, color, weight, style);
  return ustation::kSuccess;
}

int mdlElement_setProperties(MSElement *element, std::optional<LevelId> level) {
  if (!element)
    return ustation::kError;
  if (level)
    element->level = *level;
  return ustation::kSuccess;
}

int mdlElement_transform(MSElement *out, const MSElement *in, const Transform &transform) {
  if (!out || !in)
    return ustation::kError;
  // Works on a copy, so in and out may be the same element.
  MSElement element = *in;
  ustation::transformElement(element, transform);
  *out = std::move(element);
  return ustation::kSuccess;
}

int mdlElement_display(const MSElement &element, int drawMode) {
  constexpr int kNormal = 0;
  constexpr int kHighlight = 2;
  if (element.type == 0)
    return ustation::kError;
  // Modes other than these two succeed without looking the element up, so they do so even for one
  // that is not in the model.
  if (drawMode != kNormal && drawMode != kHighlight)
    return ustation::kSuccess;
  // Found by ID, not by address, so a copy that was read earlier will do. An element without a
  // match in the active model is an error.
  auto *stored = ustation::Session::instance().activeModel().findById(element.id);
  if (!stored)
    return ustation::kError;
  stored->highlighted = drawMode == kHighlight;
  win::ObservableLog::instance().record("elementDisplay",
                                        std::to_string(element.id) +
                                            (stored->highlighted ? " highlighted" : " normal"));
  return ustation::kSuccess;
}

namespace {

ustation::StoredElement *liveElement(DgnModelRef *model, FilePos filePos) {
  // A missing model, an unknown position and a deleted element all come out as null, so callers
  // need one test.
  auto *stored = model ? model->find(filePos) : nullptr;
  return stored && !stored->deleted ? stored : nullptr;
}

} // namespace

int mdlElement_read(MSElement *out, DgnModelRef *model, FilePos filePos) {
  const auto *stored = liveElement(model, filePos);
  if (!out || !stored)
    return ustation::kError;
  *out = stored->descr->el;
  return ustation::kSuccess;
}

int mdlElmdscr_read(std::unique_ptr<MSElementDescr> *out, DgnModelRef *model, FilePos filePos) {
  const auto *stored = liveElement(model, filePos);
  if (!out || !stored)
    return ustation::kError;
  *out = stored->descr->clone();
  return ustation::kSuccess;
}

int mdlElement_rewrite(const MSElement &element, const MSElement *, FilePos filePos) {
  auto *stored = liveElement(&ustation::Session::instance().activeModel(), filePos);
  // The type has to match because the components stay in place: a cell header replaced by a line
  // would leave a line with components.
  if (!stored || stored->descr->el.type != element.type ||
      ustation::elementSize(element) > kMaxElementBytes || !ustation::storable(element))
    return ustation::kError;
  // Saved first because the assignment below overwrites it; the new element may carry another ID
  // or none.
  const ElementId id = stored->descr->el.id;
  stored->descr->el = element;
  stored->descr->el.id = id;
  return ustation::kSuccess;
}

ElementId mdlElement_getID(const MSElement &element) { return element.id; }

int mdlElement_getType(const MSElement &element) { return element.type; }

int mdlElement_undoableDelete(const MSElement *, FilePos filePos, bool) {
  auto &session = ustation::Session::instance();
  auto *stored = liveElement(&session.activeModel(), filePos);
  // A second delete of the same position fails here, so the journal gets one entry per deletion.
  if (!stored)
    return ustation::kError;
  // Only marked, so the stored descriptor remains available for undo while liveElement hides it.
  stored->deleted = true;
  session.selection().remove(filePos);
  session.undoJournal().recordDeleted(filePos, session.changesStandAlone());
  return ustation::kSuccess;
}
