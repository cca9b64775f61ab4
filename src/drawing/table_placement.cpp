#include "src/drawing/table_placement.h"

#include "platform/ustation/command_state.h"
#include "platform/ustation/design_model.h"
#include "platform/ustation/dynamics.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/raster.h"
#include "platform/ustation/session.h"
#include "platform/win/text.h"
#include "src/drawing/picture_shape.h"
#include "src/drawing/resolve_table_fonts.h"
#include "src/drawing/table_drawing.h"
#include "src/model/command_state.h"
#include "src/model/options.h"
#include "src/model/static_module_state.h"
#include "src/model/table.h"
#include "src/model/uti_func.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr std::size_t kMaxPrefixChars = 23;
constexpr int kRasterFlags = 14;

std::string hexId(ElementId id) {
  char text[17];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id));
  return text;
}

bool hasNothingToDraw(const CGridmarq &table) {
  const bool noCells = table.rows.empty() || table.rows.front().cells.empty();
  return noCells && table.shapes.empty();
}

// The prefix, "_" and at least one hexadecimal digit, case ignored.
bool namedAfter(const std::string &name, const std::string &prefix) {
  if (prefix.size() >= kMaxPrefixChars || name.size() < prefix.size() + 2)
    return false;
  if (!win::equalsNoCase(name.substr(0, prefix.size()), prefix) || name[prefix.size()] != '_')
    return false;
  for (std::size_t i = prefix.size() + 1; i < name.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

void georeferenceRaster(const CPictureShape &picture, const DPoint3d &origin, RasterTurn turn) {
  GeoReferenceInfo georeference;
  if (mdlRaster_geoReferenceInfoGet(&georeference, picture.raster) != ustation::kSuccess)
    return;
  const GridmarqSetup &options = *CurrentSetup;
  const double factor = options.ScaleFactor();
  const double ox = mdlCnv_masterUnitsToUors(origin.x);
  const double oy = mdlCnv_masterUnitsToUors(origin.y);
  georeference.originX += ox;
  georeference.originY += oy;
  georeference.extentX = mdlCnv_masterUnitsToUors(options.Scale.x * picture.width * factor);
  georeference.extentY = mdlCnv_masterUnitsToUors(options.Scale.y * picture.height * factor);
  const double a = mdlRMatrix_toAngle(&options.Rotation);
  if (turn == RasterTurn::Always || CUtiFunc::IsGreater(std::abs(a), 0)) {
    const double dx = georeference.originX - ox;
    const double dy = georeference.originY - oy;
    georeference.originX = ox + std::cos(a) * dx - std::sin(a) * dy;
    georeference.originY = oy + std::sin(a) * dx + std::cos(a) * dy;
    georeference.angle = a * 180 / kPi;
  }
  mdlRaster_geoReferenceInfoSet(&georeference, picture.raster, kRasterFlags);
}

} // namespace

Transform PlacementTransform(const DPoint3d &origin, double x, double y, double z) {
  Transform transform;
  mdlTMatrix_fromRMatrix(&transform, &CurrentSetup->Rotation);
  mdlTMatrix_scale(&transform, &transform, x, y, z);
  mdlTMatrix_setTranslation(&transform, &origin);
  return transform;
}

std::string NextRasterName(ElementId cellId) {
  char counter[9];
  std::snprintf(counter, sizeof counter, "%X", static_cast<unsigned>(rasterCounter));
  const std::string name = hexId(cellId) + "_" + counter;
  ++rasterCounter;
  return name;
}

std::optional<ElementId> AddPendingTableCell(const Transform &transform) {
  std::unique_ptr<MSElementDescr> descriptor = std::move(pendingDescriptor);
  mdlElmdscr_transform(descriptor.get(), transform);
  mdlElmdscr_display(descriptor.get(), mdlModelRef_getActive(), 0);
  const FilePos filePos = mdlElmdscr_add(std::move(descriptor));
  MSElement cell;
  if (filePos == 0 ||
      mdlElement_read(&cell, mdlModelRef_getActive(), filePos) != ustation::kSuccess)
    return std::nullopt;
  return mdlElement_getID(cell);
}

void AttachTablePictures(CGridmarq &table, ElementId cellId, const DPoint3d &origin,
                         RasterTurn turn) {
  for (const auto &shape : table.shapes) {
    auto *picture = dynamic_cast<CPictureShape *>(shape.get());
    if (picture == nullptr || picture->Draw(nullptr) == 0 || picture->raster == nullptr)
      continue;
    RasterExtendedInfo info;
    mdlRaster_extendedInfoGet(&info, picture->raster);
    info.state = 3;
    info.name = NextRasterName(cellId);
    mdlRaster_extendedInfoSet(&info, picture->raster, 1);
    georeferenceRaster(*picture, origin, turn);
  }
}

int BuildTableElements(CGridmarq &table, MSElementDescr *descriptor, const DPoint3d *origin,
                       ElementId *placedId) {
  classlib::AfxManageState state(AfxGetStaticModuleState());
  if (hasNothingToDraw(table))
    return 0;
  ResolveTableFonts(table);
  table.ResolveCenterAcrossSelection();
  table.NormaliseMergedCells();
  mdlCurrTrans_begin();
  mdlCurrTrans_masterUnitsIdentity(0);
  BorderLinesBuild borderLines(table);
  DrawTableContents(table, descriptor);
  DrawTableBorders(borderLines, descriptor);
  DrawTableShapes(table, descriptor);
  int result = 1;
  if (origin == nullptr) {
    mdlAccuSnap_enableSnap(1);
    mdlDynamic_setElmDescr(descriptor);
    mdlState_dynamicUpdate(PlacementDynamics, 0);
  } else {
    const GridmarqSetup &options = *CurrentSetup;
    const double factor = options.ScaleFactor();
    const std::optional<ElementId> cellId = AddPendingTableCell(PlacementTransform(
        *origin, factor * options.Scale.x, factor * options.Scale.y, options.Scale.z));
    if (cellId) {
      AttachTablePictures(table, *cellId, *origin, RasterTurn::BeyondTolerance);
      if (placedId != nullptr)
        *placedId = *cellId;
    } else {
      result = 0;
    }
  }
  mdlCurrTrans_end();
  return result;
}

void PlacementDynamics(const DPoint3d *point) {
  const double factor = CurrentSetup->ScaleFactor();
  const Transform transform = PlacementTransform(*point, factor, factor, 1.0);
  MSElementDescr *buffer = dgnBufP;
  mdlElement_transform(buffer, buffer, transform);
}

int CloseTableRasters(const std::string &prefix, ElementId elementId,
                      std::optional<ElementId> keepId) {
  const std::string tablePrefix = prefix.empty() ? hexId(elementId) : prefix;
  const std::string keptPrefix = keepId ? hexId(*keepId) : std::string();
  std::unique_ptr<RasterContainer> container = mdlRaster_systemRasterContainerGet();
  std::unique_ptr<ContainerIterator> iterator = mdlCntr_iteratorCreate(container.get(), 1);
  while ((mdlCntr_iteratorStateGet(iterator.get()) & kIteratorValid) != 0) {
    DgnRasterP raster = mdlCntr_valueGet(iterator.get());
    mdlCntr_iteratorNext(iterator.get());
    RasterExtendedInfo info;
    if (mdlRaster_extendedInfoGet(&info, raster) != ustation::kSuccess)
      continue;
    if (!namedAfter(info.name, tablePrefix) || (keepId && namedAfter(info.name, keptPrefix)))
      continue;
    info.state = 1;
    mdlRaster_extendedInfoSet(&info, raster, kRasterFlags);
    mdlRaster_fileClose(raster, kRasterFlags);
    mdlRaster_eventSynchronize(kRasterFlags);
  }
  mdlCntr_iteratorDestroy(iterator);
  mdlCntr_release(container);
  return 1;
}
