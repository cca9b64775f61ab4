#include "platform/ustation/design_file.h"

#include "platform/ustation/json_text_reader.h"
#include "platform/win/text.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <istream>
#include <iterator>
#include <new>
#include <set>
#include <unordered_set>
#include <vector>

namespace ustation {

namespace {

// A reason the file is refused.
struct Damaged {
  std::string reason;
};

[[noreturn]] void fail(const std::string &reason) { throw Damaged{reason}; }

// A value as the reader keeps it, all of them in one list in the order of the text: a
// container's values follow it, up to its `end`.
struct Node {
  enum class Kind : std::uint8_t { Null, Boolean, Unsigned, Signed, Float, String, Array, Object };
  explicit Node(Kind of) : kind(of) {}

  Kind kind;
  bool boolean = false;
  std::uint32_t end = 0;   // past the last of its values
  std::uint32_t count = 0; // a container's values
  std::string_view key;    // in an object, the member's name
  std::string_view text;
  union {
    std::uint64_t unsignedValue;
    std::int64_t signedValue;
    double floatValue = 0;
  };
};

using Kind = Node::Kind;

// One of the values kept.
class Value {
public:
  Value(const std::vector<Node> &nodes, std::uint32_t index) : nodes_(&nodes), index_(index) {}

  bool isObject() const { return node().kind == Kind::Object; }
  bool isArray() const { return node().kind == Kind::Array; }
  bool isString() const { return node().kind == Kind::String; }
  bool isBoolean() const { return node().kind == Kind::Boolean; }
  bool isUnsigned() const { return node().kind == Kind::Unsigned; }
  bool isWhole() const { return isUnsigned() || node().kind == Kind::Signed; }
  bool isNumber() const { return isWhole() || node().kind == Kind::Float; }
  bool boolean() const { return node().boolean; }
  std::string_view text() const { return node().text; }
  std::uint64_t unsignedValue() const { return node().unsignedValue; }
  std::int64_t signedValue() const {
    return isUnsigned() ? static_cast<std::int64_t>(node().unsignedValue) : node().signedValue;
  }
  double number() const {
    switch (node().kind) {
    case Kind::Unsigned:
      return static_cast<double>(node().unsignedValue);
    case Kind::Signed:
      return static_cast<double>(node().signedValue);
    default:
      return node().floatValue;
    }
  }
  std::size_t size() const { return node().count; }

  // A container's values, in order.
  class Iterator {
  public:
    Iterator(const std::vector<Node> &nodes, std::uint32_t index) : nodes_(&nodes), index_(index) {}
    Value operator*() const { return {*nodes_, index_}; }
    Iterator &operator++() {
      index_ = (*nodes_)[index_].end;
      return *this;
    }
    bool operator!=(const Iterator &other) const { return index_ != other.index_; }

  private:
    const std::vector<Node> *nodes_;
    std::uint32_t index_;
  };
  Iterator begin() const { return {*nodes_, index_ + 1}; }
  Iterator end() const { return {*nodes_, node().end}; }

  std::string_view key() const { return node().key; }
  std::optional<Value> find(std::string_view name) const {
    for (Value member : *this) {
      const std::string_view key = member.key();
      // Most names differ in their length or first letter.
      if (key.size() == name.size() && (name.empty() || key[0] == name[0]) && key == name)
        return member;
    }
    return std::nullopt;
  }

private:
  const Node &node() const { return (*nodes_)[index_]; }

  const std::vector<Node> *nodes_;
  std::uint32_t index_;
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

// A container being read.
struct Frame {
  Part part = Part::Value;
  std::uint32_t node = 0;      // its value among the nodes
  std::string_view key;        // of the object's member being read
  std::size_t ordinal = 0;     // an item's number in its list
  std::size_t count = 0;       // a list's items so far; an element's components; an entry's element
  std::size_t depth = 0;       // an element's depth below its entry
  std::size_t owner = 0;       // the frame whose values this one counts in
  std::size_t values = 0;      //
  std::size_t keptStrings = 0; // unescaped texts kept when an item began
  // Names of an object's members, once it has more than a few.
  std::unique_ptr<std::unordered_set<std::string>> names;
};

std::string nameOf(const std::vector<Frame> &frames, std::size_t frame);

// How a message names the next item of a list, or the item numbered `ordinal`.
std::string itemName(const std::vector<Frame> &frames, std::size_t list, std::size_t ordinal) {
  const std::string number = std::to_string(ordinal);
  switch (frames[list].part) {
  case Part::Levels:
    return "a level";
  case Part::Elements:
    return "element " + number;
  case Part::Rasters:
    return "raster " + number;
  default:
    return nameOf(frames, list - 1) + " component " + number;
  }
}

std::string nameOf(const std::vector<Frame> &frames, std::size_t frame) {
  if (frames[frame].part == Part::Model)
    return "the model";
  if (frame == 0)
    return "the file";
  if (isList(frames[frame - 1].part))
    return itemName(frames, frame - 1, frames[frame].ordinal);
  return nameOf(frames, frame - 1);
}

// How a message names a part: a fixed name or a frame's, with what is added to it. The name is
// made only when a message needs it.
class Where {
public:
  Where(const char *name) : name_(name) {}
  Where(const std::vector<Frame> &frames, std::size_t frame) : frames_(&frames), frame_(frame) {}

  Where with(const char *suffix) const {
    Where where = *this;
    where.suffix_ = suffix;
    return where;
  }
  std::string str() const { return (frames_ ? nameOf(*frames_, frame_) : name_) + suffix_; }

private:
  const char *name_ = "";
  const std::vector<Frame> *frames_ = nullptr;
  std::size_t frame_ = 0;
  const char *suffix_ = "";
};

std::string operator+(const Where &where, const char *text) { return where.str() + text; }

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Readers that refuse anything but the expected kind and range.
Value member(Value object, std::string_view name, const Where &where) {
  if (!object.isObject())
    fail(where + " is not an object");
  const auto found = object.find(name);
  if (!found)
    fail(where + " has no " + quoted(name));
  return *found;
}

double number(Value object, std::string_view name, const Where &where) {
  const Value value = member(object, name, where);
  if (!value.isNumber() || !std::isfinite(value.number()))
    fail(where + ": " + quoted(name) + " is not a finite number");
  return value.number();
}

std::int64_t integer(Value object, std::string_view name, std::int64_t low, std::int64_t high,
                     const Where &where) {
  const Value value = member(object, name, where);
  if (!value.isWhole())
    fail(where + ": " + quoted(name) + " is not a whole number");
  if (value.isUnsigned() && value.unsignedValue() > static_cast<std::uint64_t>(high))
    fail(where + ": " + quoted(name) + " is out of range");
  const std::int64_t v = value.signedValue();
  if (v < low || v > high)
    fail(where + ": " + quoted(name) + " is out of range");
  return v;
}

std::uint64_t unsignedInteger(Value object, std::string_view name, const Where &where) {
  const Value value = member(object, name, where);
  if (!value.isUnsigned())
    fail(where + ": " + quoted(name) + " is not a whole number of 0 or more");
  return value.unsignedValue();
}

bool boolean(Value object, std::string_view name, const Where &where) {
  const Value value = member(object, name, where);
  if (!value.isBoolean())
    fail(where + ": " + quoted(name) + " is not true or false");
  return value.boolean();
}

std::string_view text(Value object, std::string_view name, const Where &where) {
  const Value value = member(object, name, where);
  if (!value.isString())
    fail(where + ": " + quoted(name) + " is not a text");
  return value.text();
}

Value array(Value object, std::string_view name, const Where &where) {
  const Value value = member(object, name, where);
  if (!value.isArray())
    fail(where + ": " + quoted(name) + " is not a list");
  return value;
}

// A list of exactly `size` finite numbers.
template <std::size_t size>
std::array<double, size> numbers(Value value, const Where &where, const char *what) {
  if (!value.isArray() || value.size() != size)
    fail(where + what);
  std::array<double, size> read{};
  std::size_t i = 0;
  for (Value item : value) {
    if (!item.isNumber() || !std::isfinite(item.number()))
      fail(where + what);
    read[i++] = item.number();
  }
  return read;
}

DPoint3d point(Value value, const Where &where) {
  const auto xyz = numbers<3>(value, where, " is not a point of three numbers");
  return {xyz[0], xyz[1], xyz[2]};
}

RotMatrix rotation(Value value, const Where &where) {
  const auto values = numbers<9>(value, where, " is not a matrix of nine numbers");
  RotMatrix m;
  for (std::size_t i = 0; i < 9; ++i)
    m.form3d[i / 3][i % 3] = values[i];
  return m;
}

// Components inside components, containers open at once, and values one part of the file (an
// element, a level, a raster or the rest) may hold: what a damaged file cannot go past.
constexpr std::size_t kMaxDepth = 64;
constexpr std::size_t kMaxOpenContainers = 256;
constexpr std::size_t kMaxValuesPerPart = std::size_t{1} << 18;

// The element a value holds, with its components as already read.
std::unique_ptr<MSElementDescr>
parseElement(Value j, const Where &where, std::vector<std::unique_ptr<MSElementDescr>> components) {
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
    const Value points = array(j, "points", where);
    const std::size_t low = e.type == LINE_STRING_ELM ? 2 : e.type == SHAPE_ELM ? 4 : 2;
    const std::size_t high = e.type == LINE_ELM ? 2 : 5000;
    if (points.size() < low || points.size() > high)
      fail(where + " has a wrong number of points");
    e.points.reserve(points.size());
    for (Value p : points)
      e.points.push_back(point(p, where.with(" point")));
    if (e.type == SHAPE_ELM)
      e.filled = boolean(j, "filled", where);
    break;
  }
  case ELLIPSE_ELM:
  case ARC_ELM:
    e.origin = point(member(j, "origin", where), where.with(" origin"));
    e.rotation = rotation(member(j, "rotation", where), where.with(" rotation"));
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
    e.origin = point(member(j, "origin", where), where.with(" origin"));
    e.rotation = rotation(member(j, "rotation", where), where.with(" rotation"));
    const Value size = member(j, "size", where);
    const Where sized = where.with(" size");
    e.textSize.mode = static_cast<int>(integer(size, "mode", 0, 255, sized));
    e.textSize.width = number(size, "width", sized);
    e.textSize.height = number(size, "height", sized);
    const Value param = member(j, "param", where);
    const Where at = where.with(" param");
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
    e.origin = point(member(j, "origin", where), where.with(" origin"));
    e.rotation = rotation(member(j, "rotation", where), where.with(" rotation"));
    e.scale = point(member(j, "scale", where), where.with(" scale"));
    e.pointCell = boolean(j, "pointCell", where);
    e.patternCell = boolean(j, "patternCell", where);
    break;
  default:
    fail(where + " is of unknown type " + std::to_string(e.type));
  }
  if (j.find("linkages")) {
    const Value linkages = array(j, "linkages", where);
    e.linkages.reserve(linkages.size());
    for (Value l : linkages) {
      const auto key =
          static_cast<std::uint16_t>(integer(l, "key", 0, 0xFFFF, where.with(" linkage")));
      e.linkages.push_back({key, win::ansiToWide(text(l, "text", where.with(" linkage")))});
    }
  }
  if (elementSize(e) > kMaxElementBytes)
    fail(where + " is larger than an element may be");
  if (j.find("components")) {
    if (e.type != CELL_HEADER_ELM && e.type != TEXT_NODE_ELM)
      fail(where + " has components but is no cell or text node");
    array(j, "components", where);
    descr->components = std::move(components);
  }
  return descr;
}

std::int32_t int32(Value object, std::string_view name, const Where &where) {
  return static_cast<std::int32_t>(integer(object, name, INT32_MIN, INT32_MAX, where));
}

RasterAttachment parseRaster(Value j, const Where &where) {
  RasterAttachment r;
  r.path = text(j, "path", where);
  r.fullPath = text(j, "fullPath", where);
  r.pixelWidth = static_cast<int>(integer(j, "pixelWidth", 0, 0x7FFFFFFF, where));
  r.pixelHeight = static_cast<int>(integer(j, "pixelHeight", 0, 0x7FFFFFFF, where));
  const Value geo = member(j, "geoReference", where);
  const Where g = where.with(" georeference");
  r.geoReference = {number(geo, "originX", g),  number(geo, "originY", g),
                    number(geo, "originZ", g),  number(geo, "extentX", g),
                    number(geo, "extentY", g),  number(geo, "angle", g),
                    number(geo, "affinity", g), int32(geo, "units", g)};
  const Value ext = member(j, "extendedInfo", where);
  r.extendedInfo.state = int32(ext, "state", where);
  r.extendedInfo.name = text(ext, "name", where);
  if (r.extendedInfo.name.size() >= RasterExtendedInfo::kNameCapacity)
    fail(where + " has a name that is too long");
  const Value rendering = member(j, "renderingInfo", where);
  r.renderingInfo.displayed = int32(rendering, "displayed", where);
  r.renderingInfo.opacity = static_cast<std::uint8_t>(integer(rendering, "opacity", 0, 255, where));
  r.renderingInfo.printable = int32(rendering, "printable", where);
  return r;
}

// The lists of the model, each item read as soon as it ends.
struct Lists {
  std::vector<Level> levels;
  std::set<LevelId> levelIds;
  std::set<std::u16string> levelNames;
  std::vector<StoredElement> elements;
  std::vector<ElementId> largestIds; // of each element with its components
  std::unordered_set<ElementId> elementIds;
  std::vector<RasterAttachment> rasters;
};

// Keeps the file's values, except that every level, element and raster becomes the model's own
// form as soon as it ends and only an empty list stays in their place. The values so kept are
// the file's small members alone, and the load takes little more than the model.
class DocumentReader {
public:
  explicit DocumentReader(std::string_view text) : piece_(text), json_(text) {}
  // The text in pieces, the first given; see JsonTextReader::NextPiece.
  DocumentReader(std::string_view first, JsonTextReader::NextPiece nextPiece)
      : piece_(first), json_(first, [this, next = std::move(nextPiece)] {
          keepTextsOfPiece();
          piece_ = next();
          return piece_;
        }) {}

  // The file's value, once the whole text is read.
  Value read() {
    using Step = JsonTextReader::Step;
    for (;;) {
      switch (json_.next()) {
      case Step::BeginObject:
        open(Kind::Object);
        break;
      case Step::BeginArray:
        open(Kind::Array);
        break;
      case Step::EndObject:
      case Step::EndArray:
        close();
        break;
      case Step::Key:
        key();
        break;
      case Step::String:
        scalar(Kind::String).text = keptText();
        break;
      case Step::Unsigned:
        scalar(Kind::Unsigned).unsignedValue = json_.unsignedValue();
        break;
      case Step::Signed:
        scalar(Kind::Signed).signedValue = json_.signedValue();
        break;
      case Step::Float:
        scalar(Kind::Float).floatValue = json_.floatValue();
        break;
      case Step::Boolean:
        scalar(Kind::Boolean).boolean = json_.boolean();
        break;
      case Step::Null:
        scalar(Kind::Null);
        break;
      case Step::End:
        return {nodes_, 0};
      case Step::Invalid:
        fail("it is not valid JSON");
      }
    }
  }

  Lists lists;

private:
  // Texts the values hold in the piece of text about to go are kept apart.
  void keepTextsOfPiece() {
    const auto keep = [&](std::string_view &text) {
      const std::less<const char *> before;
      if (!text.empty() && !before(text.data(), piece_.data()) &&
          before(text.data(), piece_.data() + piece_.size()))
        text = piecesTexts_.emplace_back(text);
    };
    for (Node &node : nodes_) {
      keep(node.key);
      keep(node.text);
    }
    for (Frame &frame : frames_)
      keep(frame.key);
  }

  // The last text read, kept as long as the value holding it.
  std::string_view keptText() {
    if (json_.textInInput())
      return json_.text();
    return strings_.emplace_back(json_.text());
  }

  // The part of a container that opens inside the top frame.
  Part partOf(Kind container) const {
    const bool object = container == Kind::Object;
    if (frames_.empty())
      return object ? Part::Root : Part::Value;
    const Frame &parent = frames_.back();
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

  std::string nextItem() const {
    return itemName(frames_, frames_.size() - 1, frames_.back().count + 1);
  }

  void countValue() {
    const std::size_t owner = frames_.back().owner;
    if (++frames_[owner].values > kMaxValuesPerPart)
      fail(nameOf(frames_, owner) + " holds too many values");
  }

  // A new value in the top frame's container.
  Node &append(Kind kind) {
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    Node &node = nodes_.emplace_back(kind);
    node.end = index + 1;
    if (!frames_.empty()) {
      const Frame &top = frames_.back();
      Node &container = nodes_[top.node];
      ++container.count;
      if (container.kind == Kind::Object)
        node.key = top.key;
    }
    return node;
  }

  void key() {
    const std::string_view name = json_.text();
    Frame &top = frames_.back();
    // Its members so far, all ended.
    nodes_[top.node].end = static_cast<std::uint32_t>(nodes_.size());
    const Value object(nodes_, top.node);
    // A few names are looked through; more go into a set.
    constexpr std::size_t kLookedThrough = 16;
    if (!top.names && object.size() >= kLookedThrough) {
      top.names = std::make_unique<std::unordered_set<std::string>>();
      for (Value member : object)
        top.names->emplace(member.key());
    }
    const bool repeated =
        top.names ? !top.names->emplace(name).second : object.find(name).has_value();
    if (repeated)
      fail(nameOf(frames_, frames_.size() - 1) + " repeats " + quoted(name));
    top.key = keptText();
  }

  Node &scalar(Kind kind) {
    if (!frames_.empty()) {
      if (isList(frames_.back().part))
        fail(nextItem() + " is not an object");
      countValue();
    }
    return append(kind);
  }

  void open(Kind container) {
    if (frames_.size() == kMaxOpenContainers)
      fail("it is nested too deeply");
    Frame frame;
    frame.part = partOf(container);
    const bool inList = !frames_.empty() && isList(frames_.back().part);
    if (inList && container != Kind::Object)
      fail(nextItem() + " is not an object");
    if (inList)
      frame.ordinal = frames_.back().count + 1;
    else if (!frames_.empty())
      frame.owner = frames_.back().owner;
    if (frame.part == Part::Element && frames_.back().part == Part::Components) {
      frame.depth = frames_[frames_.size() - 2].depth + 1;
      if (frame.depth > kMaxDepth)
        fail(itemName(frames_, frames_.size() - 1, frame.ordinal) + " is nested too deeply");
    }
    // A list or an entry's element is counted in its parent's values as it opens; other
    // containers as they end.
    if (isList(frame.part) || (frame.part == Part::Element && frames_.back().part == Part::Entry))
      countValue();
    // An item's values are kept apart from its list's and dropped once it is read.
    if (inList) {
      frame.node = static_cast<std::uint32_t>(nodes_.size());
      frame.keptStrings = strings_.size();
      nodes_.emplace_back(container).end = frame.node + 1;
    } else {
      frame.node = static_cast<std::uint32_t>(nodes_.size());
      append(container);
    }
    const bool ownsValues = frame.part != Part::Value && !isList(frame.part);
    frames_.push_back(std::move(frame));
    if (ownsValues)
      frames_.back().owner = frames_.size() - 1;
  }

  void close() {
    const std::size_t top = frames_.size() - 1;
    Frame &frame = frames_[top];
    nodes_[frame.node].end = static_cast<std::uint32_t>(nodes_.size());
    const Where where(frames_, top);
    switch (frame.part) {
    case Part::Level:
      readLevel(Value(nodes_, frame.node), where);
      break;
    case Part::Entry:
      readEntry(Value(nodes_, frame.node), frame.count, where);
      break;
    case Part::Element: {
      const auto first = finished_.end() - static_cast<std::ptrdiff_t>(frame.count);
      std::vector<std::unique_ptr<MSElementDescr>> components(
          std::make_move_iterator(first), std::make_move_iterator(finished_.end()));
      finished_.erase(first, finished_.end());
      finished_.push_back(parseElement(Value(nodes_, frame.node), where, std::move(components)));
      if (frames_[top - 1].part == Part::Entry) {
        // Only an empty object stays in the entry.
        drop(frame.node + 1);
        nodes_[frame.node].count = 0;
        nodes_[frame.node].end = frame.node + 1;
        frames_.pop_back();
        ++frames_.back().count;
        return;
      }
      break;
    }
    case Part::Raster:
      lists.rasters.push_back(parseRaster(Value(nodes_, frame.node), where));
      break;
    default: {
      const Part part = frame.part;
      const std::size_t count = frame.count;
      frames_.pop_back();
      if (part == Part::Components)
        frames_.back().count = count;
      else if (!isList(part) && !frames_.empty())
        countValue();
      return;
    }
    }
    // An item: its values go.
    drop(frame.node);
    strings_.resize(frame.keptStrings);
    frames_.pop_back();
    ++frames_.back().count;
  }

  // Drops the values from `first` on.
  void drop(std::uint32_t first) { nodes_.erase(nodes_.begin() + first, nodes_.end()); }

  void readLevel(Value value, const Where &where) {
    Level level{static_cast<LevelId>(integer(value, "id", 1, 0xFFFFFFFE, where)),
                win::ansiToWide(text(value, "name", where))};
    if (level.name.empty() || level.name.size() > DesignModel::kMaxLevelNameChars ||
        !lists.levelIds.insert(level.id).second || !lists.levelNames.insert(level.name).second)
      fail("a level has an empty, too long or repeated name or id");
    lists.levels.push_back(std::move(level));
  }

  void readEntry(Value value, std::size_t elements, const Where &where) {
    StoredElement stored;
    stored.filePos = static_cast<FilePos>(integer(value, "filePos", 1, 0xFFFFFFFF, where));
    if (stored.filePos != lists.elements.size() + 1)
      fail(where + " is not at its file position");
    stored.deleted = ustation::boolean(value, "deleted", where);
    member(value, "element", where);
    if (elements == 0)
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

  std::string_view piece_; // of the text, being read
  JsonTextReader json_;
  std::vector<Node> nodes_;
  std::deque<std::string> strings_;     // unescaped texts the nodes hold
  std::deque<std::string> piecesTexts_; // texts the nodes hold from pieces gone
  std::vector<Frame> frames_;
  std::vector<std::unique_ptr<MSElementDescr>> finished_; // elements waiting for their parent
};

std::uint8_t hexByte(std::string_view digits) {
  const auto value = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  return static_cast<std::uint8_t>(value(digits[0]) * 16 + value(digits[1]));
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::unique_ptr<DesignModel> parse(Value root, Lists &lists) {
  const auto format = root.isObject() ? root.find("format") : std::optional<Value>();
  if (!format || !format->isString() || format->text() != kDesignFileFormat)
    fail("it is not a design file");
  if (integer(root, "version", 0, INT32_MAX, "the file") != kDesignFileVersion)
    fail("its version is not " + std::to_string(kDesignFileVersion));
  auto model = std::make_unique<DesignModel>();
  const double uors = number(root, "uorPerMaster", "the file");
  if (uors <= 0)
    fail("its units factor is not positive");
  model->setUorPerMaster(uors);
  const Value m = member(root, "model", "the file");
  model->setName(win::ansiToWide(text(m, "name", "the model")));
  array(m, "levels", "the model");
  model->setLevels(std::move(lists.levels));

  const Value colors = array(m, "colorTable", "the model");
  if (colors.size() != 256)
    fail("its colour table does not hold 256 entries");
  ColorTable table{};
  std::size_t i = 0;
  for (Value color : colors) {
    const std::string_view hex = color.isString() ? color.text() : std::string_view();
    if (hex.size() != 7 || hex[0] != '#' || !std::all_of(hex.begin() + 1, hex.end(), isHexDigit))
      fail("colour " + std::to_string(i) + " is not written as #rrggbb");
    table[i++] = {hexByte(hex.substr(1)), hexByte(hex.substr(3)), hexByte(hex.substr(5))};
  }
  model->setColorTable(table);

  const ElementId nextId = unsignedInteger(root, "nextElementId", "the file");
  if (nextId == 0)
    fail("its next element ID is 0");
  array(m, "elements", "the model");
  for (std::size_t e = 0; e < lists.largestIds.size(); ++e)
    if (lists.largestIds[e] >= nextId)
      fail("element " + std::to_string(e + 1) +
           " has an element ID that is 0, repeated or not below the next ID");
  for (StoredElement &stored : lists.elements)
    model->restoreElement(std::move(stored));
  model->setNextElementId(nextId);

  array(m, "rasters", "the model");
  for (RasterAttachment &raster : lists.rasters)
    model->attachRaster(std::move(raster));
  return model;
}

// A stream's bytes in pieces of about `pieceBytes` that end with a line break (but the last), so
// that the text is never held whole. The design file's text has a line break after every value.
class LinePieces {
public:
  LinePieces(std::istream &in, std::size_t size, std::size_t pieceBytes)
      : in_(in), left_(size), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {}

  std::string_view next() {
    buffer_.erase(0, pieceEnd_);
    for (;;) {
      // The bytes before `from` hold no line break.
      const std::size_t from = buffer_.size();
      const std::size_t more = std::min(left_, pieceBytes_);
      buffer_.resize(from + more);
      if (more > 0 && !in_.read(buffer_.data() + from, static_cast<std::streamsize>(more)))
        fail("it cannot be read");
      left_ -= more;
      const auto lastBreak = std::string_view(buffer_).substr(from).find_last_of('\n');
      if (left_ == 0)
        pieceEnd_ = buffer_.size();
      else if (lastBreak != std::string_view::npos)
        pieceEnd_ = from + lastBreak + 1;
      else
        continue; // a line longer than a piece grows it
      return std::string_view(buffer_).substr(0, pieceEnd_);
    }
  }

private:
  std::istream &in_;
  std::size_t left_; // bytes not yet read
  std::size_t pieceBytes_;
  std::string buffer_;       // the piece, then the start of the next
  std::size_t pieceEnd_ = 0; //
};

template <typename Read> win::OrRefusal<std::unique_ptr<DesignModel>> refusedOrRead(Read read) {
  try {
    return read();
  } catch (const Damaged &damaged) {
    return win::Refusal{damaged.reason};
  } catch (const std::bad_alloc &) {
    return win::Refusal{kOutOfMemoryReason};
  }
}

} // namespace

win::OrRefusal<std::unique_ptr<DesignModel>> readDesignFileText(std::string_view text) {
  return refusedOrRead([&] {
    DocumentReader reader(text);
    const Value root = reader.read();
    return parse(root, reader.lists);
  });
}

win::OrRefusal<std::unique_ptr<DesignModel>> readDesignFile(std::istream &in, std::size_t size,
                                                            std::size_t pieceBytes) {
  return refusedOrRead([&] {
    LinePieces pieces(in, size, pieceBytes);
    const std::string_view first = pieces.next();
    DocumentReader reader(first, [&] { return pieces.next(); });
    const Value root = reader.read();
    return parse(root, reader.lists);
  });
}

} // namespace ustation
