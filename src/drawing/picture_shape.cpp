/*
 * Attaches a picture's image file to the active model as a raster. Drawing first checks the import
 * mask, the path and the size, then resolves the path to an existing image file, opens it, and
 * finally sets its rendering and its position. Each refusal is reported in the message center with
 * its reason and leaves before a raster is opened.
 */
#include "src/drawing/picture_shape.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/ustation/design_model.h"
#include "platform/ustation/output.h"
#include "platform/ustation/raster.h"
#include "platform/ustation/session.h"
#include "platform/win/paths.h"
#include "platform/win/text.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "src/model/uti_func.h"

namespace {

constexpr int kMessageInfo = 12;

// Pictures and charts each have their own bit in the mask; an object of another type counts as
// imported.
bool imported(int officeShapeType) {
  const int importObj = CurrentSetup->ImportObj;
  return !((officeShapeType == kOfficeShapePicture && !(importObj & kImportPictures)) ||
           (officeShapeType == kOfficeShapeChart && !(importObj & kImportCharts)));
}

// Tests for finiteness first, so that NaN and infinity count as no size.
bool hasSize(double length) { return std::isfinite(length) && !CUtiFunc::IsEqual(length, 0); }

bool separator(char c) { return c == '\\' || c == '/'; }

bool imageExtension(std::string_view path) {
  static constexpr std::array<std::string_view, 5> kExtensions = {".png", ".jpg", ".jpeg", ".bmp",
                                                                  ".gif"};
  const std::string ext = win::_splitpath(path).ext;
  for (std::string_view known : kExtensions)
    if (win::equalsNoCase(ext, known))
      return true;
  return false;
}

// The full path of a picture file the peer named, or why it is not attached. Only a local
// image file, by a full path on a drive or relative to the design file's folder, is taken.
struct PictureFile {
  std::string fullPath;
  // Null means the file was found and fullPath is set; otherwise it points to a string literal, so
  // it needs no freeing.
  const char *refusal = nullptr;
};

// The checks go from the text of the path to the disk. "C:\a.png" is taken as it is, "pics\a.png"
// is joined to the design file's folder, while "C:a.png" and "\a.png" are refused because they
// depend on a current folder or drive.
PictureFile locatePicture(const std::string &path) {
  if (path.size() >= 2 && separator(path[0]) && separator(path[1]))
    return {{}, "a network or device path is not attached"};
  const std::size_t colon = path.find(':');
  // A drive letter puts the first colon at index 1; a scheme such as "http:" has it further on and
  // is refused.
  if (colon != std::string::npos && colon != 1)
    return {{}, "not a file path"};
  const bool onDrive = colon == 1;
  if ((onDrive && (path.size() < 3 || !separator(path[2]))) || (!onDrive && separator(path[0])))
    return {{}, "neither a full path nor one relative to the design file's folder"};
  std::string fullPath = path;
  if (!onDrive) {
    std::string folder = tcbP->dgnfilenm;
    const std::optional<std::string> combined =
        win::PathRemoveFileSpecA(folder) ? win::PathCombineA(folder, path) : std::nullopt;
    if (!combined)
      return {{}, "no design file folder to find it in"};
    fullPath = *combined;
  }
  const std::optional<win::FileStatus> status = win::_stat(fullPath);
  if (!status)
    return {{}, "file not found"};
  // The type is judged by the extension alone; the file's contents are not read here.
  if (status->isDirectory || !imageExtension(fullPath))
    return {{}, "not a PNG, JPEG, BMP or GIF image"};
  return {fullPath, nullptr};
}

void reportRefusal(const std::string &path, const char *reason) {
  mdlOutput_messageCenter(kMessageInfo, "Picture not attached",
                          path.empty() ? std::string(reason) : path + ": " + reason, false);
}

} // namespace

CPictureShape::CPictureShape(double left, double top, double width, double height, double,
                             std::string picturePath, int officeShapeType)
    : picturePath(std::move(picturePath)), officeShapeType(officeShapeType) {
  this->left = left;
  // Stored with y upwards, so the lower edge is top - height.
  this->top = -top;
  this->width = width;
  this->height = height;
}

int CPictureShape::Draw(MSElementDescr *) {
  if (!imported(officeShapeType))
    return 1;
  if (picturePath.empty()) {
    reportRefusal(picturePath, "no path");
    return 0;
  }
  if (!hasSize(width) || !hasSize(height)) {
    reportRefusal(picturePath, "the picture has no size");
    return 0;
  }
  const PictureFile file = locatePicture(picturePath);
  if (file.refusal) {
    reportRefusal(picturePath, file.refusal);
    return 0;
  }
  // The stored path becomes relative to the design file where possible, and the full path
  // otherwise, as between two drives. It changes before the file is opened, so it stays changed
  // even if opening fails; a later Draw resolves the relative form against the same folder.
  picturePath = win::PathRelativePathToA(tcbP->dgnfilenm, win::FILE_ATTRIBUTE_NORMAL, file.fullPath,
                                         win::FILE_ATTRIBUTE_NORMAL)
                    .value_or(file.fullPath);
  if (mdlRaster_fileOpen(&raster, picturePath, mdlModelRef_getActive(), 1, 1) !=
      ustation::kSuccess) {
    raster = nullptr;
    mdlOutput_messageCenter(kMessageInfo, "ERROR !", picturePath, true);
    return 0;
  }
  mdlOutput_messageCenter(kMessageInfo, "Raster attached", "", false);

  RasterRenderingInfo rendering;
  // Read, changed and written back, so that the settings not named here keep their values.
  mdlRaster_renderingInfoGet(&rendering, raster);
  rendering.opacity = 0xFF;
  rendering.displayed = 1;
  rendering.printable = 1;
  mdlRaster_renderingInfoSet(&rendering, raster, 1);

  const GridmarqSetup &options = *CurrentSetup;
  const double factor = options.ScaleFactor();
  GeoReferenceInfo georeference;
  mdlRaster_geoReferenceInfoGet(&georeference, raster);
  // The position is scaled in master units and then converted: left 72 with Scale.x 2 and a factor
  // of 0.5 gives 72 master units.
  georeference.originX = mdlCnv_masterUnitsToUors(options.Scale.x * left * factor);
  // The lower edge: a worksheet top of 100 is stored as -100, and with height 50 this gives -150
  // before scaling.
  georeference.originY = mdlCnv_masterUnitsToUors((top - height) * options.Scale.y * factor);
  georeference.extentX = mdlCnv_masterUnitsToUors(0);
  georeference.extentY = mdlCnv_masterUnitsToUors(0);
  mdlRaster_geoReferenceInfoSet(&georeference, raster, 1);
  return 1;
}
