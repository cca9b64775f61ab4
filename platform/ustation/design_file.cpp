/*
 * Saves the active model as one JSON document and opens such a document as the new active model.
 * On saving, writeDesignFileText walks the model with a JsonTextWriter, whose pieces pass through
 * a SinkThread into a file that is committed at the end. Keys are written by hand in sorted order,
 * so a new member must go in at its sorted place. Repeated rotations and text settings are copied
 * from text already written, and large cells are split into runs. Opening checks path and size,
 * leaves the parsing to readDesignFile and replaces the session's model only on success.
 */
#include "platform/ustation/design_file.h"

#include "platform/ustation/json_text_writer.h"
#include "platform/ustation/ordered_runs.h"
#include "platform/ustation/output.h"
#include "platform/ustation/pieced_text.h"
#include "platform/ustation/repeated_text.h"
#include "platform/ustation/session.h"
#include "platform/ustation/sink_thread.h"
#include "platform/win/atomic_file.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <fstream>
#include <new>
#include <span>
#include <system_error>

namespace ustation {

namespace {

// Members are written in the order of their names, as the document form sorts them.
void writePoint(JsonTextWriter &w, const DPoint3d &p) {
  w.beginArray();
  w.value(p.x);
  w.value(p.y);
  w.value(p.z);
  w.endArray();
}

// The nine numbers form one flat array, row after row, without an inner array for each row.
void writeRotation(JsonTextWriter &w, const RotMatrix &m) {
  w.beginArray();
  for (const auto &row : m.form3d)
    for (double v : row)
      w.value(v);
  w.endArray();
}

void writeTextSize(JsonTextWriter &w, const TextSizeParam &size) {
  w.beginObject();
  w.key("height");
  w.value(size.height);
  w.key("mode");
  w.value(size.mode);
  w.key("width");
  w.value(size.width);
  w.endObject();
}

void writeTextParam(JsonTextWriter &w, const TextParam &param) {
  w.beginObject();
  w.key("bold");
  w.value(param.bold);
  w.key("font");
  w.value(param.font);
  w.key("italic");
  w.value(param.italic);
  w.key("just");
  w.value(param.just);
  w.key("lineSpacing");
  w.value(param.lineSpacing);
  w.key("underline");
  w.value(param.underline);
  w.key("underlineSpacing");
  w.value(param.underlineSpacing);
  w.endObject();
}

// A value written after its key, copied when the next one at the same depth is written from the
// same numbers.
template <std::size_t N> class RepeatedValue {
public:
  using Numbers = typename RepeatedText<N>::Numbers;

  template <typename Write>
  void write(JsonTextWriter &w, const Numbers &numbers, const Write &writeValue) {
    // A copy needs the same depth as well as the same numbers. On the first call no real depth
    // equals the start value of depth_, so the value is written out.
    if (depth_ == w.depth())
      if (const std::string *text = kept_.find(numbers)) {
        w.valueText(*text);
        return;
      }
    // Between mark and since only writeValue writes, so the kept text is that of this value alone,
    // without its key.
    const std::size_t mark = w.mark();
    writeValue();
    kept_.keep(numbers, w.since(mark));
    // This relies on writeValue closing whatever it opens: the depth is then again the one the
    // value was started at.
    depth_ = w.depth();
  }

private:
  RepeatedText<N> kept_;
  std::size_t depth_ = static_cast<std::size_t>(-1); // none written yet
};

// Each kind of value has its own slot, sized by the numbers it is compared by: 9 matrix entries, 7
// fields of a TextParam and 3 of a TextSizeParam. Writing changes the slots, so threads must not
// share one of these; writeComponents gives every branch its own.
struct RepeatedValues {
  RepeatedValue<9> rotation;
  RepeatedValue<7> param;
  RepeatedValue<3> size;
};

void writeRotation(JsonTextWriter &w, const RotMatrix &m, RepeatedValues &repeated) {
  RepeatedValue<9>::Numbers numbers;
  // i / 3 is the row and i % 3 the column, so i = 5 takes row 1, column 2. This is the order in
  // which the matrix is written.
  for (std::size_t i = 0; i < 9; ++i)
    numbers[i] = bitsOf(m.form3d[i / 3][i % 3]);
  repeated.rotation.write(w, numbers, [&] { writeRotation(w, m); });
}

void writeTextSize(JsonTextWriter &w, const TextSizeParam &size, RepeatedValues &repeated) {
  // As with the text parameters, every field the writer puts out has to be in this list.
  repeated.size.write(w, {bitsOf(size.height), bitsOf(size.mode), bitsOf(size.width)},
                      [&] { writeTextSize(w, size); });
}

void writeTextParam(JsonTextWriter &w, const TextParam &param, RepeatedValues &repeated) {
  // The list must name each field that writeTextParam writes. If one were left out, two parameters
  // differing only there would count as equal, and the second would get the text of the first.
  repeated.param.write(w,
                       {param.bold, bitsOf(param.font), param.italic, bitsOf(param.just),
                        bitsOf(param.lineSpacing), param.underline, bitsOf(param.underlineSpacing)},
                       [&] { writeTextParam(w, param); });
}

// Declared ahead because writeComponents and writeElement call each other: a component may be a
// cell with components of its own.
void writeElement(JsonTextWriter &w, const MSElementDescr &descr, RepeatedValues &repeated);

// A large cell's components are written in runs on worker threads, each run on a branch of the
// writer, and merged in their order: the same text as one after the other. The branches are
// used again for later runs, so the text never stands whole.
constexpr std::size_t kComponentsInRun = 128;

void writeComponents(JsonTextWriter &w, const std::vector<std::unique_ptr<MSElementDescr>> &all,
                     RepeatedValues &repeated) {
  // The writer and its RepeatedValues come in as a pair, so a run on a worker thread touches only
  // what belongs to its own branch.
  const auto writeRun = [](JsonTextWriter &to, RepeatedValues &repeatedThere,
                           std::span<const std::unique_ptr<MSElementDescr>> run) {
    for (const auto &c : run) {
      writeElement(to, *c, repeatedThere);
      to.pass();
    }
  };
  const std::span<const std::unique_ptr<MSElementDescr>> components(all);
  // The run length is also the threshold: 128 components are written directly, while 129 go
  // through branches.
  if (components.size() <= kComponentsInRun) {
    writeRun(w, repeated, components);
    return;
  }
  // Every branch then starts after a value, and ends there.
  writeRun(w, repeated, components.first(1));
  const auto rest = components.subspan(1);
  // The branches are taken only after the first component is written; taken earlier, they would
  // start at the head of an empty array instead of after a value.
  std::vector<JsonTextWriter> branches(kRunParts, w.branch());
  std::vector<RepeatedValues> repeatedInBranches(kRunParts);
  // The division rounds up. With 300 components, 299 are left after the first, and (299 + 127) /
  // 128 gives 3 runs, of 128, 128 and 43.
  makeRunsInOrder((rest.size() + kComponentsInRun - 1) / kComponentsInRun,
                  [&](std::size_t run, std::size_t part) {
                    // run picks the components, part picks the branch and its repeated values.
                    // This needs makeRunsInOrder to keep a part from a new run until its last one
                    // is merged, since both would write to the same branch.
                    const std::size_t first = run * kComponentsInRun;
                    writeRun(branches[part], repeatedInBranches[part],
                             rest.subspan(first, std::min(kComponentsInRun, rest.size() - first)));
                  },
                  [&](std::size_t, std::size_t part) {
                    w.merge(branches[part]);
                    w.pass();
                  });
}

void writeElement(JsonTextWriter &w, const MSElementDescr &descr, RepeatedValues &repeated) {
  const MSElement &e = descr.el;
  const int type = e.type;
  // These flags choose the members by type. An arc without components or linkages gets color, id,
  // level, origin, primaryAxis, rotation, secondaryAxis, startAngle, style, sweepAngle, type and
  // weight. The tests below are split up and repeated because the members of one group do not sort
  // next to each other.
  const bool points = type == LINE_ELM || type == LINE_STRING_ELM || type == SHAPE_ELM;
  const bool conic = type == ELLIPSE_ELM || type == ARC_ELM;
  const bool text = type == TEXT_ELM || type == TEXT_NODE_ELM;
  const bool cell = type == CELL_HEADER_ELM;
  const bool placed = conic || text || cell;
  w.beginObject();
  w.key("color");
  w.value(e.color);
  // An element without components gets no such key rather than an empty array; linkages are
  // treated alike. The test looks at the list and not at the type, so components are written for
  // whatever element has them.
  if (!descr.components.empty()) {
    w.key("components");
    w.beginArray();
    writeComponents(w, descr.components, repeated);
    w.endArray();
  }
  if (type == SHAPE_ELM || type == ELLIPSE_ELM) {
    w.key("filled");
    w.value(e.filled);
  }
  w.key("id");
  w.value(e.id);
  w.key("level");
  w.value(e.level);
  if (!e.linkages.empty()) {
    w.key("linkages");
    w.beginArray();
    for (const auto &l : e.linkages) {
      w.beginObject();
      w.key("key");
      w.value(static_cast<std::int64_t>(l.key));
      w.key("text");
      w.value(win::wideToAnsi(l.text));
      w.endObject();
    }
    w.endArray();
  }
  if (cell) {
    w.key("name");
    w.value(win::wideToAnsi(e.cellName));
  }
  if (placed) {
    w.key("origin");
    writePoint(w, e.origin);
  }
  if (text) {
    w.key("param");
    writeTextParam(w, e.textParam, repeated);
  }
  if (cell) {
    w.key("patternCell");
    w.value(e.patternCell);
    w.key("pointCell");
    w.value(e.pointCell);
  }
  if (points) {
    w.key("points");
    w.beginArray();
    for (const auto &p : e.points)
      writePoint(w, p);
    w.endArray();
  }
  if (conic) {
    w.key("primaryAxis");
    w.value(e.primaryAxis);
  }
  if (placed) {
    w.key("rotation");
    writeRotation(w, e.rotation, repeated);
  }
  if (cell) {
    w.key("scale");
    writePoint(w, e.scale);
  }
  if (conic) {
    w.key("secondaryAxis");
    w.value(e.secondaryAxis);
  }
  if (text) {
    w.key("size");
    writeTextSize(w, e.textSize, repeated);
  }
  if (type == ARC_ELM) {
    w.key("startAngle");
    w.value(e.startAngle);
  }
  w.key("style");
  w.value(e.style);
  if (type == ARC_ELM) {
    w.key("sweepAngle");
    w.value(e.sweepAngle);
  }
  // Narrower than the flag text: a text node gets origin, param, rotation and size, but no text
  // member.
  if (type == TEXT_ELM) {
    w.key("text");
    w.value(win::wideToAnsi(e.text));
  }
  w.key("type");
  w.value(type);
  w.key("weight");
  w.value(e.weight);
  w.endObject();
}

// Each byte gives two digits, the high half first: red 255, green 128 and blue 0 give "#ff8000".
std::string hexColor(const RgbColorDef &c) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "#";
  for (std::uint8_t v : {c.red, c.green, c.blue}) {
    text += digits[v >> 4];
    text += digits[v & 15];
  }
  return text;
}

// The reason is set into the middle of a sentence that brings its own full stop, so callers pass
// it without one.
void refuse(const std::string &windowsPath, const std::string &reason) {
  mdlOutput_error("The design file \"" + windowsPath + "\" cannot be opened: " + reason + ".");
}

// The document; with a sink it leaves in pieces and the answer is empty.
std::string writeDesignFileText(const DesignModel &model, TextSink sink) {
  JsonTextWriter w(std::move(sink));
  w.beginObject();
  w.key("format");
  w.value(kDesignFileFormat);
  w.key("model");
  w.beginObject();
  w.key("colorTable");
  w.beginArray();
  for (const auto &color : model.colorTable())
    w.value(hexColor(color));
  w.endArray();
  w.key("elements");
  w.beginArray();
  // One set serves the whole list, so an element can reuse the text of a value written for the
  // element before it.
  RepeatedValues repeated;
  for (const auto &stored : model.elements()) {
    w.beginObject();
    w.key("deleted");
    // Deleted elements are written as well, marked by this flag, and keep their place in the list.
    w.value(stored.deleted);
    w.key("element");
    writeElement(w, *stored.descr, repeated);
    w.key("filePos");
    w.value(stored.filePos);
    w.endObject();
    w.pass();
  }
  w.endArray();
  w.key("levels");
  w.beginArray();
  for (const auto &level : model.levels()) {
    w.beginObject();
    w.key("id");
    w.value(level.id);
    w.key("name");
    w.value(win::wideToAnsi(level.name));
    w.endObject();
  }
  w.endArray();
  w.key("name");
  w.value(win::wideToAnsi(model.name()));
  w.key("rasters");
  w.beginArray();
  for (const auto &r : model.rasters()) {
    const auto &g = r->geoReference;
    w.beginObject();
    w.key("extendedInfo");
    w.beginObject();
    w.key("name");
    w.value(r->extendedInfo.name);
    w.key("state");
    w.value(r->extendedInfo.state);
    w.endObject();
    w.key("fullPath");
    w.value(r->fullPath);
    w.key("geoReference");
    w.beginObject();
    // The list is already in name order, and units, which sorts after originZ, follows on its own.
    for (const auto &[name, number] : {std::pair<const char *, double>{"affinity", g.affinity},
                                       {"angle", g.angle},
                                       {"extentX", g.extentX},
                                       {"extentY", g.extentY},
                                       {"originX", g.originX},
                                       {"originY", g.originY},
                                       {"originZ", g.originZ}}) {
      w.key(name);
      w.value(number);
    }
    w.key("units");
    w.value(g.units);
    w.endObject();
    w.key("path");
    w.value(r->path);
    w.key("pixelHeight");
    w.value(r->pixelHeight);
    w.key("pixelWidth");
    w.value(r->pixelWidth);
    w.key("renderingInfo");
    w.beginObject();
    w.key("displayed");
    w.value(r->renderingInfo.displayed);
    w.key("opacity");
    w.value(static_cast<std::int64_t>(r->renderingInfo.opacity));
    w.key("printable");
    w.value(r->renderingInfo.printable);
    w.endObject();
    w.endObject();
  }
  w.endArray();
  w.endObject();
  // Back in the outermost object: these values come from the model but stand beside "model", not
  // inside it.
  w.key("nextElementId");
  w.value(model.nextElementId());
  w.key("uorPerMaster");
  w.value(model.uorPerMaster());
  w.key("version");
  w.value(kDesignFileVersion);
  w.endObject();
  return w.finish();
}

} // namespace

// With an empty sink the whole text comes back as one string.
std::string designFileText(const DesignModel &model) { return writeDesignFileText(model, {}); }

bool saveDesignFile(const std::string &windowsPath) {
  const auto hostPath = win::toHostPath(windowsPath);
  if (!hostPath) {
    mdlOutput_error("The design file \"" + windowsPath + "\" cannot be saved: no such folder.");
    return false;
  }
  win::AtomicFileWriter file(*hostPath);
  {
    // The inner block ends the life of the SinkThread before commit() is called. Its function
    // writes to file, so no piece may still be on its way when the file is committed.
    SinkThread writing([&](std::string_view piece) { file.write(piece); });
    writeDesignFileText(Session::instance().activeModel(),
                        [&](std::string_view piece) { writing.add(piece); });
  }
  if (!file.commit()) {
    mdlOutput_error("The design file \"" + windowsPath + "\" cannot be saved.");
    return false;
  }
  // Set only after a successful commit, so a failed save leaves the earlier file name in place.
  tcbP->dgnfilenm = windowsPath;
  return true;
}

bool openDesignFile(const std::string &windowsPath) {
  const auto hostPath = win::toHostPath(windowsPath);
  std::error_code error;
  // hostPath is tested first because the second test dereferences it. A folder is refused here
  // too, and a failed query counts as no file instead of throwing.
  if (!hostPath || !std::filesystem::is_regular_file(*hostPath, error)) {
    refuse(windowsPath, "it does not exist");
    return false;
  }
  const auto size = std::filesystem::file_size(*hostPath, error);
  // A file of exactly kMaxDesignFileBytes still passes. The error is tested first, as size means
  // nothing when it is set.
  if (error || size > kMaxDesignFileBytes) {
    refuse(windowsPath, "it is too large");
    return false;
  }
  // Binary mode keeps line ends from being translated, so the stream yields the bytes that size
  // counted.
  std::ifstream in(*hostPath, std::ios::binary);
  auto model = readDesignFile(in, size);
  if (!model) {
    refuse(windowsPath, model.refusal().reason);
    return false;
  }
  // Every refusal returns before this point, so a file that cannot be opened leaves both the
  // active model and the file name as they were.
  Session::instance().setActiveModel(std::move(*model));
  tcbP->dgnfilenm = windowsPath;
  return true;
}

} // namespace ustation
