#pragma once

#include "platform/ustation/design_model.h"
#include "platform/ustation/raster_attachment.h"

#include <memory>
#include <string>
#include <vector>

// Raster attachments of a model. A PNG, JPEG, BMP or GIF file is attached with its pixel size; a
// relative path is taken from the design file's folder and kept as given. Attachments are saved
// with the design file.

inline constexpr int kRasterOpenFailed = 1;

// kSuccess and the new attachment, or kRasterOpenFailed when the file cannot be read as an image.
int mdlRaster_fileOpen(DgnRasterP *raster, const std::string &path, DgnModelRef *model,
                       int readOnly, int display);
// Detaches the raster from its model and frees it.
int mdlRaster_fileClose(DgnRasterP raster, int flags);
int mdlRaster_eventSynchronize(int flags);

int mdlRaster_extendedInfoGet(RasterExtendedInfo *info, DgnRasterP raster);
// The name is cut to the record's capacity on a character boundary.
int mdlRaster_extendedInfoSet(const RasterExtendedInfo *info, DgnRasterP raster, int flags);
int mdlRaster_geoReferenceInfoGet(GeoReferenceInfo *info, DgnRasterP raster);
// Refused when a member is not a finite number.
int mdlRaster_geoReferenceInfoSet(const GeoReferenceInfo *info, DgnRasterP raster, int flags);
int mdlRaster_renderingInfoGet(RasterRenderingInfo *info, DgnRasterP raster);
int mdlRaster_renderingInfoSet(const RasterRenderingInfo *info, DgnRasterP raster, int flags);

// The rasters attached to the active model when the container was taken, in attachment order.
struct RasterContainer {
  std::vector<DgnRasterP> rasters;
};
struct ContainerIterator {
  const RasterContainer *container = nullptr;
  std::size_t position = 0;
};
// Iterator state bit: the iterator stands on a value.
inline constexpr int kIteratorValid = 4;

std::unique_ptr<RasterContainer> mdlRaster_systemRasterContainerGet();
std::unique_ptr<ContainerIterator> mdlCntr_iteratorCreate(RasterContainer *container, int forward);
int mdlCntr_iteratorStateGet(const ContainerIterator *iterator);
DgnRasterP mdlCntr_valueGet(const ContainerIterator *iterator);
void mdlCntr_iteratorNext(ContainerIterator *iterator);
void mdlCntr_iteratorDestroy(std::unique_ptr<ContainerIterator> &iterator);
void mdlCntr_release(std::unique_ptr<RasterContainer> &container);

namespace ustation {

// A Windows path taken from the design file's folder when it is relative.
std::string resolveAgainstDesignFolder(const std::string &path);

} // namespace ustation
