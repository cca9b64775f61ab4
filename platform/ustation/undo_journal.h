#pragma once

#include "platform/ustation/element.h"
#include "platform/ustation/raster_attachment.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ustation {

class DesignModel;
class SelectionSet;

// What undo reverses: the changes of the last primitive or modify command as one step; a change
// made while the default command is active is a step of its own.
class UndoJournal {
public:
  // A primitive or modify command starts: its changes gather in a new step.
  void beginCommand() { steps_.emplace_back(); }
  void clear() { steps_.clear(); }

  void recordAdded(FilePos filePos, bool defaultCommand);
  void recordDeleted(FilePos filePos, bool defaultCommand);
  void recordRasterAttached(const RasterAttachment *raster, bool defaultCommand);
  // Before the raster is detached: a copy and its place among the model's rasters.
  void recordRasterClosed(const RasterAttachment &raster, std::size_t index, bool defaultCommand);

  // Reverses the last step that changed something, newest change first, logging "undo" for
  // each; false when there is none.
  bool undo(DesignModel &model, SelectionSet &selection);

private:
  struct Change {
    enum class Kind { Added, Deleted, RasterAttached, RasterClosed } kind;
    FilePos filePos = 0;
    const RasterAttachment *raster = nullptr;
    std::shared_ptr<RasterAttachment> closed = nullptr;
    std::size_t rasterIndex = 0;
  };

  std::vector<Change> &stepFor(bool defaultCommand);
  void replaceRaster(const RasterAttachment *from, const RasterAttachment *to);

  std::vector<std::vector<Change>> steps_;
};

} // namespace ustation
