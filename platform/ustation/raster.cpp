/*
 * Attaches image files to a design model as rasters and lets callers read, change, list and close
 * them. Opening resolves the path, reads only the image's dimensions and records the attachment in
 * the undo journal. The later calls taking a raster handle first check it against the active
 * model's list, and refuse it before reading anything through it. Listing works on a snapshot
 * container walked by an iterator.
 */
#include "platform/ustation/raster.h"

#include "platform/ustation/session.h"
#include "platform/win/platform_root.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO_WRITE
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>

namespace ustation {

namespace {

// A drive prefix alone makes a path not relative, so "C:a.png" is left as it is, and so is an
// empty path.
bool isRelativeWindowsPath(const std::string &path) {
  const bool drive = path.size() >= 2 && path[1] == ':';
  const bool rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
  return !path.empty() && !drive && !rooted;
}

// The longest valid UTF-8 prefix of at most maxBytes bytes.
std::string cutUtf8(const std::string &text, std::size_t maxBytes) {
  if (text.size() <= maxBytes)
    return text;
  std::size_t length = maxBytes;
  // text[length] is the first byte dropped; while it is a continuation byte the cut lies inside a
  // character and moves back. For "aé" (3 bytes) and maxBytes 2, the cut moves from 2 to 1,
  // leaving "a".
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;
  return text.substr(0, length);
}

// A closed raster's handle may still be passed in: it is only compared, never followed, until
// it is found among the active model's attachments.
bool attached(DgnRasterP raster) {
  if (!raster)
    return false;
  const auto &rasters = Session::instance().activeModel().rasters();
  return std::any_of(rasters.begin(), rasters.end(),
                     [&](const auto &owned) { return owned.get() == raster; });
}

} // namespace

std::string resolveAgainstDesignFolder(const std::string &path) {
  if (!isRelativeWindowsPath(path))
    return path;
  const std::string &design = tcbP->dgnfilenm;
  const std::size_t slash = design.find_last_of("\\/");
  if (slash == std::string::npos)
    return path;
  // Keeps the separator: design "C:\jobs\a.dgn" and path "img\b.png" give "C:\jobs\img\b.png". A
  // design name without a separator has no folder to offer, and the path comes back unchanged.
  return design.substr(0, slash + 1) + path;
}

} // namespace ustation

// Every check comes before the attachment is made, so a failed open leaves the model, the journal
// and *raster unchanged.
int mdlRaster_fileOpen(DgnRasterP *raster, const std::string &path, DgnModelRef *model, int, int) {
  if (!raster || !model)
    return kRasterOpenFailed;
  const std::string fullPath = ustation::resolveAgainstDesignFolder(path);
  const auto hostPath = win::toHostPath(fullPath);
  int width = 0;
  int height = 0;
  int components = 0;
  if (!hostPath || !stbi_info(hostPath->c_str(), &width, &height, &components))
    return kRasterOpenFailed;
  ustation::RasterAttachment attachment;
  attachment.path = path;
  attachment.fullPath = fullPath;
  attachment.pixelWidth = width;
  attachment.pixelHeight = height;
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path
  // becomes the name.
  attachment.extendedInfo.name = path.substr(path.find_last_of("\\/") + 1);
  attachment.extendedInfo.name = ustation::cutUtf8(attachment.extendedInfo.name,
                                                   ustation::RasterExtendedInfo::kNameCapacity - 1);
  // One pixel starts out as one master unit: an 800 by 600 image covers 800 by 600 master units,
  // stored in UORs.
  attachment.geoReference.extentX = mdlCnv_masterUnitsToUors(width);
  attachment.geoReference.extentY = mdlCnv_masterUnitsToUors(height);
  *raster = &model->attachRaster(std::move(attachment));
  auto &session = ustation::Session::instance();
  session.undoJournal().recordRasterAttached(*raster, session.changesStandAlone());
  return ustation::kSuccess;
}

int mdlRaster_fileClose(DgnRasterP raster, int) {
  // Must come first: raster->model is followed below, which a closed handle would not allow.
  if (!ustation::attached(raster))
    return ustation::kError;
  const auto &rasters = raster->model->rasters();
  // The position and the journal entry are taken while the raster is still in its model's list;
  // after detachRaster it could not be found there. Closing the second of three records index 1.
  const auto index = static_cast<std::size_t>(
      std::find_if(rasters.begin(), rasters.end(),
                   [&](const auto &owned) { return owned.get() == raster; }) -
      rasters.begin());
  auto &session = ustation::Session::instance();
  session.undoJournal().recordRasterClosed(*raster, index, session.changesStandAlone());
  raster->model->detachRaster(raster);
  return ustation::kSuccess;
}

int mdlRaster_eventSynchronize(int) { return ustation::kSuccess; }

int mdlRaster_extendedInfoGet(RasterExtendedInfo *info, DgnRasterP raster) {
  if (!info || !ustation::attached(raster))
    return ustation::kError;
  *info = raster->extendedInfo;
  return ustation::kSuccess;
}

int mdlRaster_extendedInfoSet(const RasterExtendedInfo *info, DgnRasterP raster, int) {
  if (!info || !ustation::attached(raster))
    return ustation::kError;
  // Only the state and the name are taken over, and the name is cut to the same limit as on
  // opening.
  raster->extendedInfo.state = info->state;
  raster->extendedInfo.name =
      ustation::cutUtf8(info->name, ustation::RasterExtendedInfo::kNameCapacity - 1);
  return ustation::kSuccess;
}

int mdlRaster_geoReferenceInfoGet(GeoReferenceInfo *info, DgnRasterP raster) {
  if (!info || !ustation::attached(raster))
    return ustation::kError;
  *info = raster->geoReference;
  return ustation::kSuccess;
}

int mdlRaster_geoReferenceInfoSet(const GeoReferenceInfo *info, DgnRasterP raster, int) {
  if (!info || !ustation::attached(raster))
    return ustation::kError;
  // All seven values are checked before any is stored, so one NaN or infinity leaves the old
  // placement whole. Zero and negative values pass.
  for (double value : {info->originX, info->originY, info->originZ, info->extentX, info->extentY,
                       info->angle, info->affinity})
    if (!std::isfinite(value))
      return ustation::kError;
  raster->geoReference = *info;
  return ustation::kSuccess;
}

int mdlRaster_renderingInfoGet(RasterRenderingInfo *info, DgnRasterP raster) {
  if (!info || !ustation::attached(raster))
    return ustation::kError;
  *info = raster->renderingInfo;
  return ustation::kSuccess;
}

int mdlRaster_renderingInfoSet(const RasterRenderingInfo *info, DgnRasterP raster, int) {
  if (!info || !ustation::attached(raster))
    return ustation::kError;
  raster->renderingInfo = *info;
  return ustation::kSuccess;
}

// The container holds bare pointers copied at this moment. Rasters opened later do not appear, and
// closing one during a walk shifts no positions; its pointer stays in the container and must not
// be followed.
std::unique_ptr<RasterContainer> mdlRaster_systemRasterContainerGet() {
  auto container = std::make_unique<RasterContainer>();
  for (const auto &raster : ustation::Session::instance().activeModel().rasters())
    container->rasters.push_back(raster.get());
  return container;
}

// The iterator points to the container without owning it, so the container must outlive it.
std::unique_ptr<ContainerIterator> mdlCntr_iteratorCreate(RasterContainer *container, int) {
  if (!container)
    return nullptr;
  auto iterator = std::make_unique<ContainerIterator>();
  iterator->container = container;
  return iterator;
}

// The other iterator calls rely on this check. With three rasters, positions 0 to 2 are valid and
// 3 answers 0, where mdlCntr_valueGet gives null and mdlCntr_iteratorNext stays put.
int mdlCntr_iteratorStateGet(const ContainerIterator *iterator) {
  return iterator && iterator->position < iterator->container->rasters.size() ? kIteratorValid : 0;
}

DgnRasterP mdlCntr_valueGet(const ContainerIterator *iterator) {
  if (!mdlCntr_iteratorStateGet(iterator))
    return nullptr;
  return iterator->container->rasters[iterator->position];
}

void mdlCntr_iteratorNext(ContainerIterator *iterator) {
  if (mdlCntr_iteratorStateGet(iterator))
    ++iterator->position;
}

// Resets the caller's own pointer to null, so a second call does nothing.
void mdlCntr_iteratorDestroy(std::unique_ptr<ContainerIterator> &iterator) { iterator.reset(); }

void mdlCntr_release(std::unique_ptr<RasterContainer> &container) { container.reset(); }
