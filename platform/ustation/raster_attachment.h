#pragma once

#include <cstdint>
#include <string>

namespace ustation {

class DesignModel;

// Georeference of a raster: origin and extents in UORs, angle in degrees.
struct GeoReferenceInfo {
  double originX = 0.0;
  double originY = 0.0;
  double originZ = 0.0;
  double extentX = 0.0;
  double extentY = 0.0;
  double angle = 0.0;
  double affinity = 0.0;  // kept as read
  std::int32_t units = 1; // kept as read

  friend bool operator==(const GeoReferenceInfo &, const GeoReferenceInfo &) = default;
};

// Extended information: a leading state word and the attachment's name.
struct RasterExtendedInfo {
  static constexpr std::size_t kNameCapacity = 64;

  std::int32_t state = 0;
  std::string name; // at most kNameCapacity - 1 bytes, cut on a character boundary

  friend bool operator==(const RasterExtendedInfo &, const RasterExtendedInfo &) = default;
};

// How the raster is shown.
struct RasterRenderingInfo {
  std::int32_t displayed = 0; // shown in views
  std::uint8_t opacity = 0;   // 0xFF: fully opaque
  std::int32_t printable = 0; // drawn when printed

  friend bool operator==(const RasterRenderingInfo &, const RasterRenderingInfo &) = default;
};

struct RasterAttachment {
  std::string path;     // as attached (may be relative to the design file's folder)
  std::string fullPath; // the Windows path it was opened from
  int pixelWidth = 0;
  int pixelHeight = 0;
  GeoReferenceInfo geoReference;
  RasterExtendedInfo extendedInfo;
  RasterRenderingInfo renderingInfo;
  DesignModel *model = nullptr;

  bool sameAs(const RasterAttachment &other) const {
    return path == other.path && fullPath == other.fullPath && pixelWidth == other.pixelWidth &&
           pixelHeight == other.pixelHeight && geoReference == other.geoReference &&
           extendedInfo == other.extendedInfo && renderingInfo == other.renderingInfo;
  }
};

} // namespace ustation

using DgnRasterP = ustation::RasterAttachment *;
using GeoReferenceInfo = ustation::GeoReferenceInfo;
using RasterExtendedInfo = ustation::RasterExtendedInfo;
using RasterRenderingInfo = ustation::RasterRenderingInfo;
