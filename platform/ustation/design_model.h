#pragma once

#include "platform/ustation/element.h"
#include "platform/ustation/raster_attachment.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ustation {

struct Level {
  LevelId id = 0;
  std::u16string name;

  friend bool operator==(const Level &, const Level &) = default;
};

struct RgbColorDef {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const RgbColorDef &, const RgbColorDef &) = default;
};

using ColorTable = std::array<RgbColorDef, 256>;

// An element as the model keeps it: its file position stays when it is deleted.
struct StoredElement {
  FilePos filePos = 0;
  bool deleted = false;
  std::unique_ptr<MSElementDescr> descr;
  bool highlighted = false; // as the views draw it now; not part of the design file
};

// One design model: levels, colour table, elements in file-position order, element IDs and
// raster attachments.
class DesignModel {
public:
  static constexpr LevelId kDefaultLevelId = 64;
  static constexpr std::size_t kMaxLevelNameChars = 511;
  static constexpr double kDefaultUorPerMaster = 10000.0;

  DesignModel();

  const std::u16string &name() const { return name_; }
  void setName(std::u16string name) { name_ = std::move(name); }

  const std::vector<Level> &levels() const { return levels_; }
  const Level *findLevel(std::u16string_view name) const;
  const Level *findLevel(LevelId id) const;
  // A new level with the next free id; nothing when the name is empty, too long or taken.
  std::optional<LevelId> createLevel(std::u16string name);
  // Replaces every level (the design file's load); ids and names must be unique.
  void setLevels(std::vector<Level> levels) { levels_ = std::move(levels); }

  const ColorTable &colorTable() const { return colorTable_; }
  void setColor(int index, RgbColorDef rgb) {
    colorTable_.at(static_cast<std::size_t>(index)) = rgb;
  }
  void setColorTable(const ColorTable &table) { colorTable_ = table; }
  static ColorTable defaultColorTable();

  double uorPerMaster() const { return uorPerMaster_; }
  void setUorPerMaster(double uors) { uorPerMaster_ = uors; }

  // Adds a descriptor at the end: every element gets a new ID; answers the file position, 0 when
  // the IDs are used up.
  FilePos add(std::unique_ptr<MSElementDescr> descr);
  StoredElement *find(FilePos filePos);
  const StoredElement *find(FilePos filePos) const;
  // The live element whose header has the ID; null when there is none.
  StoredElement *findById(ElementId id);
  const std::vector<StoredElement> &elements() const { return elements_; }
  // The design file's load: elements as stored, with their IDs.
  void restoreElement(StoredElement element) { elements_.push_back(std::move(element)); }
  ElementId nextElementId() const { return nextElementId_; }
  void setNextElementId(ElementId id) { nextElementId_ = id; }
  ElementId newElementId() { return nextElementId_++; }
  FilePos nextFilePos() const { return static_cast<FilePos>(elements_.size() + 1); }

  RasterAttachment &attachRaster(RasterAttachment raster);
  // At the index among the rasters, or last past them.
  RasterAttachment &attachRaster(RasterAttachment raster, std::size_t index);
  // Detaches and frees the raster; false when it is not one of this model's.
  bool detachRaster(const RasterAttachment *raster);
  const std::vector<std::unique_ptr<RasterAttachment>> &rasters() const { return rasters_; }

  // Same levels, colours, elements, IDs and rasters.
  bool sameContent(const DesignModel &other) const;

private:
  std::u16string name_ = u"Default";
  std::vector<Level> levels_;
  ColorTable colorTable_;
  double uorPerMaster_ = kDefaultUorPerMaster;
  std::vector<StoredElement> elements_;
  ElementId nextElementId_ = 1;
  std::vector<std::unique_ptr<RasterAttachment>> rasters_;
};

} // namespace ustation

using DgnModelRef = ustation::DesignModel;
using RgbColorDef = ustation::RgbColorDef;

inline constexpr LevelId kLevelIteratorEnd = static_cast<LevelId>(-1);

int mdlLevel_getIdFromName(LevelId *levelId, DgnModelRef *model, LevelId parentLevel,
                           const std::u16string &name);
int mdlLevel_getName(std::u16string *name, DgnModelRef *model, LevelId levelId);
// A new level in the model with the next free id; the level code is not used.
int mdlLevel_create(LevelId *levelId, DgnModelRef *model, const std::u16string &name,
                    int levelCode);
struct LevelIterator {
  const DgnModelRef *model = nullptr;
  std::size_t next = 0;
};
std::unique_ptr<LevelIterator> mdlLevelIterator_create(DgnModelRef *model);
// The next level id in the model's order, kLevelIteratorEnd at the end.
LevelId mdlLevelIterator_getNext(LevelIterator *iterator);
void mdlLevelIterator_free(std::unique_ptr<LevelIterator> &iterator);

int mdlColor_elementColorToRGB(RgbColorDef *rgb, DgnModelRef *model, int colorIndex);
