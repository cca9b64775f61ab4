/*
 * Keeps changes in steps and plays the newest step backwards. Elements stay in the model when
 * deleted, so undo only flips their mark. Closed rasters are freed, so the journal holds a copy
 * and, as a raster changes address, repoints the earlier steps that name it.
 */
#include "platform/ustation/undo_journal.h"

#include "platform/ustation/design_model.h"
#include "platform/ustation/selection_set.h"
#include "platform/win/observable_log.h"

#include <algorithm>
#include <string>

namespace ustation {

// An empty journal gets a step as well, so there is always a last one to answer. The reference
// holds only until another step is added.
std::vector<UndoJournal::Change> &UndoJournal::stepFor(bool defaultCommand) {
  if (defaultCommand || steps_.empty())
    steps_.emplace_back();
  return steps_.back();
}

void UndoJournal::recordAdded(FilePos filePos, bool defaultCommand) {
  stepFor(defaultCommand).push_back({.kind = Change::Kind::Added, .filePos = filePos});
}

void UndoJournal::recordDeleted(FilePos filePos, bool defaultCommand) {
  stepFor(defaultCommand).push_back({.kind = Change::Kind::Deleted, .filePos = filePos});
}

void UndoJournal::recordRasterAttached(const RasterAttachment *raster, bool defaultCommand) {
  stepFor(defaultCommand).push_back({.kind = Change::Kind::RasterAttached, .raster = raster});
}

void UndoJournal::recordRasterClosed(const RasterAttachment &raster, std::size_t index,
                                     bool defaultCommand) {
  std::vector<Change> &step = stepFor(defaultCommand);
  // Attached and closed in one step: undo has nothing to bring back.
  const auto attached = std::find_if(step.begin(), step.end(), [&](const Change &change) {
    return change.kind == Change::Kind::RasterAttached && change.raster == &raster;
  });
  if (attached != step.end()) {
    // May leave the step empty, which undo passes over.
    step.erase(attached);
    return;
  }
  step.push_back({.kind = Change::Kind::RasterClosed,
                  .closed = std::make_shared<RasterAttachment>(raster),
                  .rasterIndex = index});
  // Earlier steps must not follow the freed handle.
  replaceRaster(&raster, step.back().closed.get());
}

// Say step 1 attaches a raster and step 2 closes it: step 1 then points at the copy. Undoing step
// 2 attaches a new raster and points step 1 at that, so undoing step 1 detaches the right one.
void UndoJournal::replaceRaster(const RasterAttachment *from, const RasterAttachment *to) {
  for (auto &step : steps_)
    for (Change &change : step)
      if (change.kind == Change::Kind::RasterAttached && change.raster == from)
        change.raster = to;
}

bool UndoJournal::undo(DesignModel &model, SelectionSet &selection) {
  // Commands that changed nothing leave empty steps.
  while (!steps_.empty() && steps_.back().empty())
    steps_.pop_back();
  if (steps_.empty())
    return false;
  const std::vector<Change> step = std::move(steps_.back());
  steps_.pop_back();
  auto &log = win::ObservableLog::instance();
  // Backwards so that raster places fit: A and B, both closed at place 0, come back as B, then A
  // before it.
  for (auto change = step.rbegin(); change != step.rend(); ++change) {
    switch (change->kind) {
    case Change::Kind::Added:
      if (StoredElement *stored = model.find(change->filePos)) {
        stored->deleted = true;
        selection.remove(change->filePos);
        log.record("undo", "remove " + std::to_string(change->filePos));
      }
      break;
    case Change::Kind::Deleted:
      if (StoredElement *stored = model.find(change->filePos)) {
        stored->deleted = false;
        log.record("undo", std::to_string(change->filePos));
      }
      break;
    case Change::Kind::RasterAttached:
      if (model.detachRaster(change->raster))
        log.record("undo", "detach raster");
      break;
    case Change::Kind::RasterClosed: {
      const RasterAttachment &back = model.attachRaster(*change->closed, change->rasterIndex);
      // The copy goes away with this step, so earlier steps must move to the new raster.
      replaceRaster(change->closed.get(), &back);
      log.record("undo", "attach raster " + back.extendedInfo.name);
      break;
    }
    }
  }
  return true;
}

} // namespace ustation
