#include "platform/ustation/design_file.h"

#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace ustation {

namespace {

using nlohmann::json;

// A reason the file is refused.
struct Damaged {
  std::string reason;
};

[[noreturn]] void fail(const std::string &reason) { throw Damaged{reason}; }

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

// Readers that refuse anything but the expected kind and range.
const json &member(const json &object, const char *name, const std::string &where) {
  if (!object.is_object())
    fail(where + " is not an object");
  auto found = object.find(name);
  if (found == object.end())
    fail(where + " has no \"" + name + "\"");
  return *found;
}

double number(const json &object, const char *name, const std::string &where) {
  const json &value = member(object, name, where);
  if (!value.is_number() || !std::isfinite(value.get<double>()))
    fail(where + ": \"" + name + "\" is not a finite number");
  return value.get<double>();
}

std::int64_t integer(const json &object, const char *name, std::int64_t low, std::int64_t high,
                     const std::string &where) {
  const json &value = member(object, name, where);
  if (!value.is_number_integer())
    fail(where + ": \"" + name + "\" is not a whole number");
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
    fail(where + ": \"" + name + "\" is out of range");
  const auto v = value.get<std::int64_t>();
  if (v < low || v > high)
    fail(where + ": \"" + name + "\" is out of range");
  return v;
}

std::uint64_t unsignedInteger(const json &object, const char *name, const std::string &where) {
  const json &value = member(object, name, where);
  if (!value.is_number_unsigned())
    fail(where + ": \"" + name + "\" is not a whole number of 0 or more");
  return value.get<std::uint64_t>();
}

bool boolean(const json &object, const char *name, const std::string &where) {
  const json &value = member(object, name, where);
  if (!value.is_boolean())
    fail(where + ": \"" + name + "\" is not true or false");
  return value.get<bool>();
}

std::string text(const json &object, const char *name, const std::string &where) {
  const json &value = member(object, name, where);
  if (!value.is_string())
    fail(where + ": \"" + name + "\" is not a text");
  return value.get<std::string>();
}

const json &array(const json &object, const char *name, const std::string &where) {
  const json &value = member(object, name, where);
  if (!value.is_array())
    fail(where + ": \"" + name + "\" is not a list");
  return value;
}

DPoint3d point(const json &value, const std::string &where) {
  if (!value.is_array() || value.size() != 3)
    fail(where + " is not a point of three numbers");
  double xyz[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number() || !std::isfinite(value[i].get<double>()))
      fail(where + " is not a point of three numbers");
    xyz[i] = value[i].get<double>();
  }
  return {xyz[0], xyz[1], xyz[2]};
}

RotMatrix rotation(const json &value, const std::string &where) {
  if (!value.is_array() || value.size() != 9)
    fail(where + " is not a matrix of nine numbers");
  RotMatrix m;
  for (std::size_t i = 0; i < 9; ++i) {
    if (!value[i].is_number() || !std::isfinite(value[i].get<double>()))
      fail(where + " is not a matrix of nine numbers");
    m.form3d[i / 3][i % 3] = value[i].get<double>();
  }
  return m;
}

constexpr std::size_t kMaxDepth = 64;

std::unique_ptr<MSElementDescr> parseElement(const json &j, const std::string &where,
                                             std::size_t depth) {
  if (depth > kMaxDepth)
    fail(where + " is nested too deeply");
  auto descr = std::make_unique<MSElementDescr>();
  MSElement &e = descr->el;
  e.type = static_cast<int>(integer(j, "type", 0, 255, where));
  e.id = unsignedInteger(j, "id", where);
  e.level = static_cast<LevelId>(integer(j, "level", 0, 0xFFFFFFFF, where));
  e.color = static_cast<int>(integer(j, "color", -1, 255, where));
  e.weight = static_cast<int>(integer(j, "weight", -1, 31, where));
  e.style = static_cast<int>(integer(j, "style", 0, 7, where));
  switch (e.type) {
  case LINE_ELM:
  case LINE_STRING_ELM:
  case SHAPE_ELM: {
    const json &points = array(j, "points", where);
    const std::size_t low = e.type == LINE_STRING_ELM ? 2 : e.type == SHAPE_ELM ? 4 : 2;
    const std::size_t high = e.type == LINE_ELM ? 2 : 5000;
    if (points.size() < low || points.size() > high)
      fail(where + " has a wrong number of points");
    for (const auto &p : points)
      e.points.push_back(point(p, where + " point"));
    if (e.type == SHAPE_ELM)
      e.filled = boolean(j, "filled", where);
    break;
  }
  case ELLIPSE_ELM:
  case ARC_ELM:
    e.origin = point(member(j, "origin", where), where + " origin");
    e.rotation = rotation(member(j, "rotation", where), where + " rotation");
    e.primaryAxis = number(j, "primaryAxis", where);
    e.secondaryAxis = number(j, "secondaryAxis", where);
    if (e.primaryAxis < 0 || e.secondaryAxis < 0)
      fail(where + " has a negative radius");
    if (e.type == ARC_ELM) {
      e.startAngle = number(j, "startAngle", where);
      e.sweepAngle = number(j, "sweepAngle", where);
    } else {
      e.filled = boolean(j, "filled", where);
    }
    break;
  case TEXT_ELM:
  case TEXT_NODE_ELM: {
    if (e.type == TEXT_ELM)
      e.text = win::ansiToWide(text(j, "text", where));
    e.origin = point(member(j, "origin", where), where + " origin");
    e.rotation = rotation(member(j, "rotation", where), where + " rotation");
    const json &size = member(j, "size", where);
    e.textSize.mode = static_cast<int>(integer(size, "mode", 0, 255, where + " size"));
    e.textSize.width = number(size, "width", where + " size");
    e.textSize.height = number(size, "height", where + " size");
    const json &param = member(j, "param", where);
    const std::string at = where + " param";
    e.textParam.font = static_cast<int>(integer(param, "font", 0, 0x7FFFFFFF, at));
    e.textParam.just = static_cast<int>(integer(param, "just", 0, 14, at));
    e.textParam.bold = boolean(param, "bold", at);
    e.textParam.italic = boolean(param, "italic", at);
    e.textParam.underline = boolean(param, "underline", at);
    e.textParam.underlineSpacing = number(param, "underlineSpacing", at);
    e.textParam.lineSpacing = number(param, "lineSpacing", at);
    break;
  }
  case CELL_HEADER_ELM:
    e.cellName = win::ansiToWide(text(j, "name", where));
    e.origin = point(member(j, "origin", where), where + " origin");
    e.rotation = rotation(member(j, "rotation", where), where + " rotation");
    e.scale = point(member(j, "scale", where), where + " scale");
    e.pointCell = boolean(j, "pointCell", where);
    e.patternCell = boolean(j, "patternCell", where);
    break;
  default:
    fail(where + " is of unknown type " + std::to_string(e.type));
  }
  if (j.contains("linkages")) {
    for (const auto &l : array(j, "linkages", where)) {
      const auto key = static_cast<std::uint16_t>(integer(l, "key", 0, 0xFFFF, where + " linkage"));
      e.linkages.push_back({key, win::ansiToWide(text(l, "text", where + " linkage"))});
    }
  }
  if (elementSize(e) > kMaxElementBytes)
    fail(where + " is larger than an element may be");
  if (j.contains("components")) {
    if (e.type != CELL_HEADER_ELM && e.type != TEXT_NODE_ELM)
      fail(where + " has components but is no cell or text node");
    const json &components = array(j, "components", where);
    for (std::size_t i = 0; i < components.size(); ++i)
      descr->components.push_back(
          parseElement(components[i], where + " component " + std::to_string(i + 1), depth + 1));
  }
  return descr;
}

void parseRaster(DesignModel &model, const json &j, const std::string &where) {
  RasterAttachment r;
  r.path = text(j, "path", where);
  r.fullPath = text(j, "fullPath", where);
  r.pixelWidth = static_cast<int>(integer(j, "pixelWidth", 0, 0x7FFFFFFF, where));
  r.pixelHeight = static_cast<int>(integer(j, "pixelHeight", 0, 0x7FFFFFFF, where));
  const json &geo = member(j, "geoReference", where);
  const std::string g = where + " georeference";
  r.geoReference = {number(geo, "originX", g),
                    number(geo, "originY", g),
                    number(geo, "originZ", g),
                    number(geo, "extentX", g),
                    number(geo, "extentY", g),
                    number(geo, "angle", g),
                    number(geo, "affinity", g),
                    static_cast<std::int32_t>(integer(geo, "units", INT32_MIN, INT32_MAX, g))};
  const json &ext = member(j, "extendedInfo", where);
  r.extendedInfo.state =
      static_cast<std::int32_t>(integer(ext, "state", INT32_MIN, INT32_MAX, where));
  r.extendedInfo.name = text(ext, "name", where);
  if (r.extendedInfo.name.size() >= RasterExtendedInfo::kNameCapacity)
    fail(where + " has a name that is too long");
  const json &rendering = member(j, "renderingInfo", where);
  r.renderingInfo.displayed =
      static_cast<std::int32_t>(integer(rendering, "displayed", INT32_MIN, INT32_MAX, where));
  r.renderingInfo.opacity = static_cast<std::uint8_t>(integer(rendering, "opacity", 0, 255, where));
  r.renderingInfo.printable =
      static_cast<std::int32_t>(integer(rendering, "printable", INT32_MIN, INT32_MAX, where));
  model.attachRaster(std::move(r));
}

std::unique_ptr<DesignModel> parse(const json &root) {
  if (!root.is_object() || !root.contains("format") || root["format"] != kDesignFileFormat)
    fail("it is not a design file");
  if (integer(root, "version", 0, INT32_MAX, "the file") != kDesignFileVersion)
    fail("its version is not " + std::to_string(kDesignFileVersion));
  auto model = std::make_unique<DesignModel>();
  const double uors = number(root, "uorPerMaster", "the file");
  if (uors <= 0)
    fail("its units factor is not positive");
  model->setUorPerMaster(uors);
  const json &m = member(root, "model", "the file");
  model->setName(win::ansiToWide(text(m, "name", "the model")));

  std::vector<Level> levels;
  std::set<LevelId> ids;
  std::set<std::u16string> names;
  for (const auto &l : array(m, "levels", "the model")) {
    Level level{static_cast<LevelId>(integer(l, "id", 1, 0xFFFFFFFE, "a level")),
                win::ansiToWide(text(l, "name", "a level"))};
    if (level.name.empty() || level.name.size() > DesignModel::kMaxLevelNameChars ||
        !ids.insert(level.id).second || !names.insert(level.name).second)
      fail("a level has an empty, too long or repeated name or id");
    levels.push_back(std::move(level));
  }
  model->setLevels(std::move(levels));

  const json &colors = array(m, "colorTable", "the model");
  if (colors.size() != 256)
    fail("its colour table does not hold 256 entries");
  ColorTable table{};
  for (std::size_t i = 0; i < 256; ++i) {
    const std::string hex = colors[i].is_string() ? colors[i].get<std::string>() : std::string();
    if (hex.size() != 7 || hex[0] != '#' || !std::all_of(hex.begin() + 1, hex.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        }))
      fail("colour " + std::to_string(i) + " is not written as #rrggbb");
    std::uint8_t values[3];
    for (int c = 0; c < 3; ++c)
      values[c] = static_cast<std::uint8_t>(std::stoul(hex.substr(1 + 2 * c, 2), nullptr, 16));
    table[i] = {values[0], values[1], values[2]};
  }
  model->setColorTable(table);

  const ElementId nextId = unsignedInteger(root, "nextElementId", "the file");
  if (nextId == 0)
    fail("its next element ID is 0");
  std::set<ElementId> elementIds;
  const json &elements = array(m, "elements", "the model");
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const std::string where = "element " + std::to_string(i + 1);
    StoredElement stored;
    stored.filePos = static_cast<FilePos>(integer(elements[i], "filePos", 1, 0xFFFFFFFF, where));
    if (stored.filePos != i + 1)
      fail(where + " is not at its file position");
    stored.deleted = boolean(elements[i], "deleted", where);
    stored.descr = parseElement(member(elements[i], "element", where), where, 0);
    bool unique = true;
    forEachElement(*stored.descr, [&](const MSElement &e) {
      unique = unique && e.id != 0 && e.id < nextId && elementIds.insert(e.id).second;
    });
    if (!unique)
      fail(where + " has an element ID that is 0, repeated or not below the next ID");
    model->restoreElement(std::move(stored));
  }
  model->setNextElementId(nextId);

  const json &rasters = array(m, "rasters", "the model");
  for (std::size_t i = 0; i < rasters.size(); ++i)
    parseRaster(*model, rasters[i], "raster " + std::to_string(i + 1));
  return model;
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

std::unique_ptr<DesignModel> parseDesignFile(const std::string &text, std::string *reason) {
  try {
    return parse(json::parse(text));
  } catch (const Damaged &damaged) {
    if (reason)
      *reason = damaged.reason;
  } catch (const json::exception &) {
    if (reason)
      *reason = "it is not valid JSON";
  }
  return nullptr;
}

bool saveDesignFile(const std::string &windowsPath) {
  const auto hostPath = win::toHostPath(windowsPath);
  if (!hostPath) {
    mdlOutput_error("The design file \"" + windowsPath + "\" cannot be saved: no such folder.");
    return false;
  }
  const std::string content = designFileText(Session::instance().activeModel());
  auto temporary = *hostPath;
  temporary += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      mdlOutput_error("The design file \"" + windowsPath + "\" cannot be saved.");
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, *hostPath, error);
  if (error) {
    std::filesystem::remove(temporary, error);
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
  std::ifstream in(*hostPath, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  if (!in) {
    refuse(windowsPath, "it cannot be read");
    return false;
  }
  std::string reason;
  auto model = parseDesignFile(content.str(), &reason);
  if (!model) {
    refuse(windowsPath, reason);
    return false;
  }
  Session::instance().setActiveModel(std::move(model));
  tcbP->dgnfilenm = windowsPath;
  return true;
}

} // namespace ustation
