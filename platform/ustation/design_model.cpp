#include "platform/ustation/design_model.h"

#include <algorithm>
#include <limits>

namespace ustation {

DesignModel::DesignModel() : colorTable_(defaultColorTable()) {
  levels_.push_back({kDefaultLevelId, u"Default"});
}

// Our table: 0 white, 1 to 7 the primaries and mixes, 8 to 223 a 6 x 6 x 6 colour cube, 224
// to 255 greys from light to black.
ColorTable DesignModel::defaultColorTable() {
  ColorTable table{};
  const RgbColorDef basics[8] = {{255, 255, 255}, {0, 0, 255},   {0, 255, 0},   {255, 0, 0},
                                 {255, 255, 0},   {255, 0, 255}, {255, 127, 0}, {0, 255, 255}};
  for (int i = 0; i < 8; ++i)
    table[static_cast<std::size_t>(i)] = basics[i];
  std::size_t index = 8;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        table[index++] = {static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                          static_cast<std::uint8_t>(b * 51)};
  for (int i = 0; index < table.size(); ++i, ++index) {
    const auto level = static_cast<std::uint8_t>(248 - i * 8);
    table[index] = {level, level, level};
  }
  return table;
}

const Level *DesignModel::findLevel(std::u16string_view name) const {
  auto found =
      std::find_if(levels_.begin(), levels_.end(), [&](const Level &l) { return l.name == name; });
  return found == levels_.end() ? nullptr : &*found;
}

const Level *DesignModel::findLevel(LevelId id) const {
  auto found =
      std::find_if(levels_.begin(), levels_.end(), [&](const Level &l) { return l.id == id; });
  return found == levels_.end() ? nullptr : &*found;
}

std::optional<LevelId> DesignModel::createLevel(std::u16string name) {
  if (name.empty() || name.size() > kMaxLevelNameChars || findLevel(name))
    return std::nullopt;
  LevelId id = kDefaultLevelId;
  for (const auto &level : levels_)
    id = std::max(id, level.id);
  // The largest id marks the end of a level iteration.
  if (id >= std::numeric_limits<LevelId>::max() - 1)
    return std::nullopt;
  ++id;
  levels_.push_back({id, std::move(name)});
  return id;
}

FilePos DesignModel::add(std::unique_ptr<MSElementDescr> descr) {
  // IDs in one pass. The next ID never wraps round to IDs already given: a descriptor that would
  // need it is refused and takes none.
  const ElementId first = nextElementId_;
  bool numbered = true;
  forEachElement(*descr, [&](MSElement &element) {
    if (nextElementId_ == std::numeric_limits<ElementId>::max())
      numbered = false;
    else if (numbered)
      element.id = newElementId();
  });
  if (!numbered) {
    nextElementId_ = first;
    return 0;
  }
  const FilePos position = nextFilePos();
  elements_.push_back({position, false, std::move(descr)});
  return position;
}

StoredElement *DesignModel::find(FilePos filePos) {
  if (filePos == 0 || filePos > elements_.size())
    return nullptr;
  return &elements_[filePos - 1];
}

const StoredElement *DesignModel::find(FilePos filePos) const {
  return const_cast<DesignModel *>(this)->find(filePos);
}

StoredElement *DesignModel::findById(ElementId id) {
  const auto found = std::ranges::find_if(elements_, [id](const StoredElement &stored) {
    return !stored.deleted && stored.descr->el.id == id;
  });
  return found == elements_.end() ? nullptr : &*found;
}

RasterAttachment &DesignModel::attachRaster(RasterAttachment raster) {
  return attachRaster(std::move(raster), rasters_.size());
}

RasterAttachment &DesignModel::attachRaster(RasterAttachment raster, std::size_t index) {
  raster.model = this;
  const auto at = rasters_.begin() + static_cast<std::ptrdiff_t>(std::min(index, rasters_.size()));
  return **rasters_.insert(at, std::make_unique<RasterAttachment>(std::move(raster)));
}

bool DesignModel::detachRaster(const RasterAttachment *raster) {
  auto found = std::find_if(rasters_.begin(), rasters_.end(),
                            [&](const auto &owned) { return owned.get() == raster; });
  if (found == rasters_.end())
    return false;
  rasters_.erase(found);
  return true;
}

bool DesignModel::sameContent(const DesignModel &other) const {
  if (name_ != other.name_ || levels_ != other.levels_ || colorTable_ != other.colorTable_ ||
      uorPerMaster_ != other.uorPerMaster_ || nextElementId_ != other.nextElementId_ ||
      elements_.size() != other.elements_.size() || rasters_.size() != other.rasters_.size())
    return false;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const auto &a = elements_[i];
    const auto &b = other.elements_[i];
    if (a.filePos != b.filePos || a.deleted != b.deleted || !(*a.descr == *b.descr))
      return false;
  }
  for (std::size_t i = 0; i < rasters_.size(); ++i)
    if (!rasters_[i]->sameAs(*other.rasters_[i]))
      return false;
  return true;
}

} // namespace ustation

int mdlLevel_getIdFromName(LevelId *levelId, DgnModelRef *model, LevelId,
                           const std::u16string &name) {
  if (!model || !levelId)
    return ustation::kError;
  const auto *level = model->findLevel(std::u16string_view(name));
  if (!level)
    return ustation::kError;
  *levelId = level->id;
  return ustation::kSuccess;
}

int mdlLevel_getName(std::u16string *name, DgnModelRef *model, LevelId levelId) {
  if (!model || !name)
    return ustation::kError;
  const auto *level = model->findLevel(levelId);
  if (!level)
    return ustation::kError;
  *name = level->name;
  return ustation::kSuccess;
}

int mdlLevel_create(LevelId *levelId, DgnModelRef *model, const std::u16string &name, int) {
  if (!model || !levelId)
    return ustation::kError;
  const auto created = model->createLevel(name);
  if (!created)
    return ustation::kError;
  *levelId = *created;
  return ustation::kSuccess;
}

std::unique_ptr<LevelIterator> mdlLevelIterator_create(DgnModelRef *model) {
  if (!model)
    return nullptr;
  auto iterator = std::make_unique<LevelIterator>();
  iterator->model = model;
  return iterator;
}

LevelId mdlLevelIterator_getNext(LevelIterator *iterator) {
  if (!iterator || iterator->next >= iterator->model->levels().size())
    return kLevelIteratorEnd;
  return iterator->model->levels()[iterator->next++].id;
}

void mdlLevelIterator_free(std::unique_ptr<LevelIterator> &iterator) { iterator.reset(); }

int mdlColor_elementColorToRGB(RgbColorDef *rgb, DgnModelRef *model, int colorIndex) {
  if (!rgb || !model || colorIndex < 0 || colorIndex > 255)
    return ustation::kError;
  *rgb = model->colorTable()[static_cast<std::size_t>(colorIndex)];
  return ustation::kSuccess;
}
