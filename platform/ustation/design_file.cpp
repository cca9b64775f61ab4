#include "platform/ustation/design_file.h"

#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/win/atomic_file.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <new>
#include <system_error>

namespace ustation {

namespace {

using nlohmann::json;

json pointJson(const DPoint3d &p) { return json::array({p.x, p.y, p.z}); }

json rotationJson(const RotMatrix &m) {
  json values = json::array();
  for (const auto &row : m.form3d)
    for (double v : row)
      values.push_back(v);
  return values;
}

json elementJson(const MSElementDescr &descr) {
  const MSElement &e = descr.el;
  json j = {{"type", e.type},   {"id", e.id},         {"level", e.level},
            {"color", e.color}, {"weight", e.weight}, {"style", e.style}};
  switch (e.type) {
  case LINE_ELM:
  case LINE_STRING_ELM:
  case SHAPE_ELM: {
    json points = json::array();
    for (const auto &p : e.points)
      points.push_back(pointJson(p));
    j["points"] = points;
    if (e.type == SHAPE_ELM)
      j["filled"] = e.filled;
    break;
  }
  case ELLIPSE_ELM:
  case ARC_ELM:
    j["origin"] = pointJson(e.origin);
    j["rotation"] = rotationJson(e.rotation);
    j["primaryAxis"] = e.primaryAxis;
    j["secondaryAxis"] = e.secondaryAxis;
    if (e.type == ARC_ELM) {
      j["startAngle"] = e.startAngle;
      j["sweepAngle"] = e.sweepAngle;
    } else {
      j["filled"] = e.filled;
    }
    break;
  case TEXT_ELM:
  case TEXT_NODE_ELM:
    if (e.type == TEXT_ELM)
      j["text"] = win::wideToAnsi(e.text);
    j["origin"] = pointJson(e.origin);
    j["rotation"] = rotationJson(e.rotation);
    j["size"] = {
        {"mode", e.textSize.mode}, {"width", e.textSize.width}, {"height", e.textSize.height}};
    j["param"] = {{"font", e.textParam.font},
                  {"just", e.textParam.just},
                  {"bold", e.textParam.bold},
                  {"italic", e.textParam.italic},
                  {"underline", e.textParam.underline},
                  {"underlineSpacing", e.textParam.underlineSpacing},
                  {"lineSpacing", e.textParam.lineSpacing}};
    break;
  case CELL_HEADER_ELM:
    j["name"] = win::wideToAnsi(e.cellName);
    j["origin"] = pointJson(e.origin);
    j["rotation"] = rotationJson(e.rotation);
    j["scale"] = pointJson(e.scale);
    j["pointCell"] = e.pointCell;
    j["patternCell"] = e.patternCell;
    break;
  default:
    break;
  }
  if (!e.linkages.empty()) {
    json linkages = json::array();
    for (const auto &l : e.linkages)
      linkages.push_back({{"key", l.key}, {"text", win::wideToAnsi(l.text)}});
    j["linkages"] = linkages;
  }
  if (!descr.components.empty()) {
    json components = json::array();
    for (const auto &c : descr.components)
      components.push_back(elementJson(*c));
    j["components"] = components;
  }
  return j;
}

std::string hexColor(const RgbColorDef &c) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "#";
  for (std::uint8_t v : {c.red, c.green, c.blue}) {
    text += digits[v >> 4];
    text += digits[v & 15];
  }
  return text;
}

void refuse(const std::string &windowsPath, const std::string &reason) {
  mdlOutput_error("The design file \"" + windowsPath + "\" cannot be opened: " + reason + ".");
}

} // namespace

std::string designFileText(const DesignModel &model) {
  json elements = json::array();
  for (const auto &stored : model.elements())
    elements.push_back({{"filePos", stored.filePos},
                        {"deleted", stored.deleted},
                        {"element", elementJson(*stored.descr)}});
  json levels = json::array();
  for (const auto &level : model.levels())
    levels.push_back({{"id", level.id}, {"name", win::wideToAnsi(level.name)}});
  json colors = json::array();
  for (const auto &color : model.colorTable())
    colors.push_back(hexColor(color));
  json rasters = json::array();
  for (const auto &r : model.rasters()) {
    const auto &g = r->geoReference;
    rasters.push_back(
        {{"path", r->path},
         {"fullPath", r->fullPath},
         {"pixelWidth", r->pixelWidth},
         {"pixelHeight", r->pixelHeight},
         {"geoReference",
          {{"originX", g.originX},
           {"originY", g.originY},
           {"originZ", g.originZ},
           {"extentX", g.extentX},
           {"extentY", g.extentY},
           {"angle", g.angle},
           {"affinity", g.affinity},
           {"units", g.units}}},
         {"extendedInfo", {{"state", r->extendedInfo.state}, {"name", r->extendedInfo.name}}},
         {"renderingInfo",
          {{"displayed", r->renderingInfo.displayed},
           {"opacity", r->renderingInfo.opacity},
           {"printable", r->renderingInfo.printable}}}});
  }
  json root = {{"format", kDesignFileFormat},
               {"version", kDesignFileVersion},
               {"uorPerMaster", model.uorPerMaster()},
               {"nextElementId", model.nextElementId()},
               {"model",
                {{"name", win::wideToAnsi(model.name())},
                 {"levels", levels},
                 {"colorTable", colors},
                 {"elements", elements},
                 {"rasters", rasters}}}};
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool saveDesignFile(const std::string &windowsPath) {
  const auto hostPath = win::toHostPath(windowsPath);
  if (!hostPath) {
    mdlOutput_error("The design file \"" + windowsPath + "\" cannot be saved: no such folder.");
    return false;
  }
  if (!win::writeFileAtomically(*hostPath, designFileText(Session::instance().activeModel()))) {
    mdlOutput_error("The design file \"" + windowsPath + "\" cannot be saved.");
    return false;
  }
  tcbP->dgnfilenm = windowsPath;
  return true;
}

bool openDesignFile(const std::string &windowsPath) {
  const auto hostPath = win::toHostPath(windowsPath);
  std::error_code error;
  if (!hostPath || !std::filesystem::is_regular_file(*hostPath, error)) {
    refuse(windowsPath, "it does not exist");
    return false;
  }
  const auto size = std::filesystem::file_size(*hostPath, error);
  if (error || size > kMaxDesignFileBytes) {
    refuse(windowsPath, "it is too large");
    return false;
  }
  win::OrRefusal<std::unique_ptr<DesignModel>> model = win::Refusal{kOutOfMemoryReason};
  try {
    std::string content(size, '\0');
    std::ifstream in(*hostPath, std::ios::binary);
    if (!in.read(content.data(), static_cast<std::streamsize>(content.size()))) {
      refuse(windowsPath, "it cannot be read");
      return false;
    }
    model = readDesignFileText(content);
  } catch (const std::bad_alloc &) {
    // model still holds the refusal for want of memory
  }
  if (!model) {
    refuse(windowsPath, model.refusal().reason);
    return false;
  }
  Session::instance().setActiveModel(std::move(*model));
  tcbP->dgnfilenm = windowsPath;
  return true;
}

} // namespace ustation
