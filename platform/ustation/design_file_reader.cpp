#include "platform/ustation/design_file.h"

#include "platform/win/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <new>
#include <set>
#include <vector>

namespace ustation {

namespace {

using nlohmann::json;

// A reason the file is refused.
struct Damaged {
  std::string reason;
};

[[noreturn]] void fail(const std::string &reason) { throw Damaged{reason}; }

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

// Components inside components, containers open at once, and values one part of the file (an
// element, a level, a raster or the rest) may hold: what a damaged file cannot go past.
constexpr std::size_t kMaxDepth = 64;
constexpr std::size_t kMaxOpenContainers = 256;
constexpr std::size_t kMaxValuesPerPart = std::size_t{1} << 18;

// The element a value holds, with its components as already read.
std::unique_ptr<MSElementDescr>
parseElement(const json &j, const std::string &where,
             std::vector<std::unique_ptr<MSElementDescr>> components) {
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
    array(j, "components", where);
    descr->components = std::move(components);
  }
  return descr;
}

RasterAttachment parseRaster(const json &j, const std::string &where) {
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
  return r;
}

// The lists of the model, each item read as soon as it ends.
struct Lists {
  std::vector<Level> levels;
  std::set<LevelId> levelIds;
  std::set<std::u16string> levelNames;
  std::vector<StoredElement> elements;
  std::vector<ElementId> largestIds; // of each element with its components
  std::set<ElementId> elementIds;
  std::vector<RasterAttachment> rasters;
};

// The parts of a design file as the reader meets them.
enum class Part {
  Root,       // the file's object
  Model,      // its "model"
  Levels,     // the model's lists: items are read one at a time and not kept as values
  Elements,   //
  Rasters,    //
  Components, // an element's components
  Level,      // the items of the lists
  Entry,      // one of "elements": a file position, a deleted flag and an element
  Element,    // an entry's element or a component
  Raster,     //
  Value,      // anything inside the above
};

bool isList(Part part) {
  return part == Part::Levels || part == Part::Elements || part == Part::Rasters ||
         part == Part::Components;
}

// Builds the file's values as a tree, except that every level, element and raster becomes the
// model's own form as soon as it ends and only an empty list stays in the tree. The tree so
// holds the file's small members alone, and the load takes little more than the model.
class DocumentReader final : public nlohmann::json_sax<json> {
public:
  json root;
  Lists lists;

  bool null() override { return scalar(nullptr); }
  bool boolean(bool value) override { return scalar(value); }
  bool number_integer(number_integer_t value) override { return scalar(value); }
  bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
  bool number_float(number_float_t value, const string_t &) override { return scalar(value); }
  bool string(string_t &value) override { return scalar(std::move(value)); }
  bool binary(binary_t &) override { fail("it is not valid JSON"); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool key(string_t &name) override {
    Frame &top = frames_.back();
    if (top.value.contains(name))
      fail(top.where + " repeats \"" + name + "\"");
    top.key = std::move(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override {
    fail("it is not valid JSON");
  }

private:
  struct Frame {
    Part part = Part::Value;
    json value;            // as read; a list keeps nothing
    std::string key;       // of the object's member being read
    std::string where;     // how a message names the part
    std::size_t count = 0; // a list's items so far; an element's components; an entry's element
    std::size_t depth = 0; // an element's depth below its entry
    std::size_t owner = 0; // the frame whose values this one counts in
    std::size_t values = 0;
  };

  // The part of a container that opens inside the top frame.
  Part partOf(const json &container) const {
    if (frames_.empty())
      return container.is_object() ? Part::Root : Part::Value;
    const Frame &parent = frames_.back();
    const bool object = container.is_object();
    switch (parent.part) {
    case Part::Root:
      return object && parent.key == "model" ? Part::Model : Part::Value;
    case Part::Model:
      if (object)
        return Part::Value;
      if (parent.key == "levels")
        return Part::Levels;
      if (parent.key == "elements")
        return Part::Elements;
      return parent.key == "rasters" ? Part::Rasters : Part::Value;
    case Part::Entry:
      return object && parent.key == "element" ? Part::Element : Part::Value;
    case Part::Element:
      return !object && parent.key == "components" ? Part::Components : Part::Value;
    case Part::Levels:
      return Part::Level;
    case Part::Elements:
      return Part::Entry;
    case Part::Rasters:
      return Part::Raster;
    case Part::Components:
      return Part::Element;
    default:
      return Part::Value;
    }
  }

  // How a message names the next item of the list on top.
  std::string nextItem() const {
    const Frame &list = frames_.back();
    const std::string number = std::to_string(list.count + 1);
    switch (list.part) {
    case Part::Levels:
      return "a level";
    case Part::Elements:
      return "element " + number;
    case Part::Rasters:
      return "raster " + number;
    default:
      return frames_[frames_.size() - 2].where + " component " + number;
    }
  }

  void countValue() {
    Frame &owner = frames_[frames_.back().owner];
    if (++owner.values > kMaxValuesPerPart)
      fail(owner.where + " holds too many values");
  }

  // Adds a value to the top frame.
  void place(json value) {
    countValue();
    Frame &top = frames_.back();
    if (top.value.is_object())
      top.value[top.key] = std::move(value);
    else
      top.value.push_back(std::move(value));
  }

  bool scalar(json value) {
    if (frames_.empty()) {
      root = std::move(value);
      return true;
    }
    if (isList(frames_.back().part))
      fail(nextItem() + " is not an object");
    place(std::move(value));
    return true;
  }

  bool open(json container) {
    if (frames_.size() == kMaxOpenContainers)
      fail("it is nested too deeply");
    Frame frame;
    frame.part = partOf(container);
    if (!frames_.empty() && isList(frames_.back().part) && !container.is_object())
      fail(nextItem() + " is not an object");
    if (frames_.empty()) {
      frame.where = "the file";
    } else if (isList(frames_.back().part)) {
      frame.where = nextItem();
    } else {
      frame.where = frames_.back().where;
      frame.owner = frames_.back().owner;
    }
    if (frame.part == Part::Model)
      frame.where = "the model";
    if (frame.part == Part::Element && frames_.back().part == Part::Components) {
      frame.depth = frames_[frames_.size() - 2].depth + 1;
      if (frame.depth > kMaxDepth)
        fail(frame.where + " is nested too deeply");
    }
    // A list or an entry's element leaves an empty container in its parent's tree.
    if (isList(frame.part) || (frame.part == Part::Element && frames_.back().part == Part::Entry))
      place(container.is_object() ? json::object() : json::array());
    const bool ownsValues = frame.part != Part::Value && !isList(frame.part);
    frame.value = std::move(container);
    frames_.push_back(std::move(frame));
    if (ownsValues)
      frames_.back().owner = frames_.size() - 1;
    return true;
  }

  bool close() {
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    switch (frame.part) {
    case Part::Level:
      readLevel(frame);
      break;
    case Part::Entry:
      readEntry(frame);
      break;
    case Part::Element: {
      const auto first = finished_.end() - static_cast<std::ptrdiff_t>(frame.count);
      std::vector<std::unique_ptr<MSElementDescr>> components(
          std::make_move_iterator(first), std::make_move_iterator(finished_.end()));
      finished_.erase(first, finished_.end());
      finished_.push_back(parseElement(frame.value, frame.where, std::move(components)));
      break;
    }
    case Part::Raster:
      lists.rasters.push_back(parseRaster(frame.value, frame.where));
      break;
    case Part::Components:
      frames_.back().count = frame.count;
      return true;
    case Part::Levels:
    case Part::Elements:
    case Part::Rasters:
      return true;
    default:
      if (frames_.empty())
        root = std::move(frame.value);
      else
        place(std::move(frame.value));
      return true;
    }
    ++frames_.back().count;
    return true;
  }

  void readLevel(const Frame &frame) {
    Level level{static_cast<LevelId>(integer(frame.value, "id", 1, 0xFFFFFFFE, frame.where)),
                win::ansiToWide(text(frame.value, "name", frame.where))};
    if (level.name.empty() || level.name.size() > DesignModel::kMaxLevelNameChars ||
        !lists.levelIds.insert(level.id).second || !lists.levelNames.insert(level.name).second)
      fail("a level has an empty, too long or repeated name or id");
    lists.levels.push_back(std::move(level));
  }

  void readEntry(const Frame &frame) {
    const std::string &where = frame.where;
    StoredElement stored;
    stored.filePos = static_cast<FilePos>(integer(frame.value, "filePos", 1, 0xFFFFFFFF, where));
    if (stored.filePos != lists.elements.size() + 1)
      fail(where + " is not at its file position");
    stored.deleted = ustation::boolean(frame.value, "deleted", where);
    member(frame.value, "element", where);
    if (frame.count == 0)
      fail(where + " is not an object");
    stored.descr = std::move(finished_.back());
    finished_.pop_back();
    ElementId largest = 0;
    bool unique = true;
    forEachElement(*stored.descr, [&](const MSElement &e) {
      unique = unique && e.id != 0 && lists.elementIds.insert(e.id).second;
      largest = std::max(largest, e.id);
    });
    if (!unique)
      fail(where + " has an element ID that is 0, repeated or not below the next ID");
    lists.largestIds.push_back(largest);
    lists.elements.push_back(std::move(stored));
  }

  std::vector<Frame> frames_;
  std::vector<std::unique_ptr<MSElementDescr>> finished_; // elements waiting for their parent
};

std::unique_ptr<DesignModel> parse(const json &root, Lists &lists) {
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
  array(m, "levels", "the model");
  model->setLevels(std::move(lists.levels));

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
  array(m, "elements", "the model");
  for (std::size_t i = 0; i < lists.largestIds.size(); ++i)
    if (lists.largestIds[i] >= nextId)
      fail("element " + std::to_string(i + 1) +
           " has an element ID that is 0, repeated or not below the next ID");
  for (StoredElement &stored : lists.elements)
    model->restoreElement(std::move(stored));
  model->setNextElementId(nextId);

  array(m, "rasters", "the model");
  for (RasterAttachment &raster : lists.rasters)
    model->attachRaster(std::move(raster));
  return model;
}

} // namespace

win::OrRefusal<std::unique_ptr<DesignModel>> readDesignFileText(const std::string &text) {
  try {
    DocumentReader reader;
    if (!json::sax_parse(text, &reader))
      fail("it is not valid JSON");
    return parse(reader.root, reader.lists);
  } catch (const Damaged &damaged) {
    return win::Refusal{damaged.reason};
  } catch (const json::exception &) {
    return win::Refusal{"it is not valid JSON"};
  } catch (const std::bad_alloc &) {
    return win::Refusal{kOutOfMemoryReason};
  }
}

} // namespace ustation
