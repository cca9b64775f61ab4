/*
 * Builds a WorkbookData from an xlsx package by following relationships from the package root to
 * the workbook part, and from there to the theme, styles, shared strings, sheets and their
 * drawings. The order matters: the theme is read before the styles and drawings that use its
 * colors, and the shared strings fill data.texts before the sheets append their own. The sheets
 * share one cell budget and one text list. A list of file positions maps tab numbers to worksheets
 * for the active tab and local names. A fault in a sheet's cells throws, while one in its drawing
 * becomes a repair note.
 */
#include "platform/office/xlsx/workbook_reader.h"

#include "platform/office/xlsx/document_properties_reader.h"
#include "platform/office/xlsx/drawing_reader.h"
#include "platform/office/xlsx/styles_reader.h"
#include "platform/office/xlsx/text_metrics.h"
#include "platform/office/xlsx/workbook_error.h"
#include "platform/office/xlsx/worksheet_reader.h"
#include "platform/office/xlsx/xml_part.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace office {

namespace {

struct Relationship {
  std::string id;
  std::string type;   // the last segment of the type URI ("worksheet", "styles", ...)
  std::string target; // part name within the package
};

std::string folderOf(const std::string &partName) {
  const std::size_t slash = partName.rfind('/');
  return slash == std::string::npos ? std::string() : partName.substr(0, slash + 1);
}

// Resolves a relationship target against the folder of its source part.
std::string resolveTarget(const std::string &sourceFolder, std::string target) {
  // A leading slash makes the target start at the package root; otherwise it is relative to the
  // source folder. From xl/drawings/ the target ../media/image1.png gives
  // xl/drawings/../media/image1.png, which the loop below reduces to xl/media/image1.png.
  std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : sourceFolder + target;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // A .. step at the root has nothing to remove and is ignored, so the result stays a name
    // within the package.
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos)
      break;
    start = slash + 1;
  }
  std::string resolved;
  for (const std::string &part : parts)
    resolved += (resolved.empty() ? "" : "/") + part;
  return resolved;
}

// For xl/workbook.xml this gives xl/_rels/workbook.xml.rels. The empty name stands for the package
// itself and gives _rels/.rels, which is where readWorkbook starts.
std::string relationshipsPartOf(const std::string &partName) {
  const std::size_t slash = partName.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : partName.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? partName : partName.substr(slash + 1);
  return folder + "_rels/" + name + ".rels";
}

std::vector<Relationship> readRelationships(ZipArchive &archive, const std::string &sourcePart) {
  std::vector<Relationship> relationships;
  const std::string relsName = relationshipsPartOf(sourcePart);
  const auto bytes = archive.read(relsName);
  // A part need not have relationships, so a missing .rels part gives an empty list and not an
  // error.
  if (!bytes)
    return relationships;
  const pugi::xml_document document = parseXmlPart(*bytes, archive.displayName(), relsName);
  const std::string folder = folderOf(sourcePart);
  for (pugi::xml_node node = childNamed(document, "Relationships").first_child(); node;
       node = node.next_sibling()) {
    // External targets point outside the package, so they must not be resolved as part names.
    if (!isNamed(node, "Relationship") ||
        std::string_view(node.attribute("TargetMode").as_string()) == "External")
      continue;
    std::string type = node.attribute("Type").as_string();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is kept as the
    // type.
    type = type.substr(type.rfind('/') + 1);
    relationships.push_back({node.attribute("Id").as_string(), type,
                             resolveTarget(folder, node.attribute("Target").as_string())});
  }
  return relationships;
}

// Returns the first match as a pointer into the caller's vector, so it holds only while that
// vector lives unchanged.
const Relationship *findByType(const std::vector<Relationship> &relationships,
                               std::string_view type) {
  for (const Relationship &relationship : relationships)
    if (relationship.type == type)
      return &relationship;
  return nullptr;
}

// Tries the related part first and then the fallback name, also when the relationship exists but
// its part does not. An empty result means that nothing was found or that the part itself is
// empty; callers treat both alike.
std::string readOptional(ZipArchive &archive, const Relationship *relationship,
                         const std::string &fallback) {
  if (relationship != nullptr)
    if (auto bytes = archive.read(relationship->target))
      return std::move(*bytes);
  if (!fallback.empty())
    if (auto bytes = archive.read(fallback))
      return std::move(*bytes);
  return {};
}

// Takes the bytes by value because the parser works inside this buffer, which has to outlive the
// document.
void readSharedStrings(std::string bytes, const std::string &file, const WorkbookReadLimits &limits,
                       std::vector<std::string> &texts) {
  if (bytes.empty())
    return;
  const pugi::xml_document document = parseXmlPartInPlace(bytes, file, "the shared strings part");
  for (pugi::xml_node item = childNamed(document, "sst").first_child(); item;
       item = item.next_sibling()) {
    if (!isNamed(item, "si"))
      continue;
    if (texts.size() >= limits.maxSharedStrings)
      throwWorkbookError(file, "the shared strings part holds too many strings");
    // Each si adds one entry, even with an empty text, because cells refer to shared strings by
    // position.
    texts.push_back(readRichText(item));
  }
}

// The drawing objects of a sheet. A drawing part that cannot be read, and each damaged object,
// is left out as Excel's repair leaves it out, and told.
void readSheetDrawing(ZipArchive &archive, const std::string &sheetPart, const DrawingTheme &theme,
                      SheetData &sheet, std::vector<std::string> &repairs) {
  const std::vector<Relationship> relationships = readRelationships(archive, sheetPart);
  const Relationship *drawing = findByType(relationships, "drawing");
  if (drawing == nullptr)
    return;
  const std::string &file = archive.displayName();
  const auto repaired = [&](const std::string &what) {
    repairs.push_back("Excel repaired " + file + ": " + what);
  };
  try {
    // Pictures are related to the drawing part and not to the sheet, so their ids are looked up in
    // the drawing's own relationships. An unknown id gives an empty name.
    const std::vector<Relationship> pictures = readRelationships(archive, drawing->target);
    const auto target = [&](const std::string &id) {
      for (const Relationship &picture : pictures)
        if (picture.id == id)
          return picture.target;
      return std::string();
    };
    DrawingReadResult read = readDrawing(archive, drawing->target, theme, target);
    sheet.drawings = std::move(read.objects);
    for (const std::string &fault : read.faults)
      repaired("removed " + fault + ".");
  } catch (const AutomationError &error) {
    // Only an AutomationError is turned into a repair note here. The sheet then keeps its cells
    // and loses all its drawings.
    sheet.drawings.clear();
    repaired("removed the drawing part /" + drawing->target + " (" + error.description() + ").");
  }
}

} // namespace

WorkbookData readWorkbook(ZipArchive &archive, const WorkbookReadLimits &limits) {
  const std::string &file = archive.displayName();
  WorkbookData data;

  const std::vector<Relationship> packageRelationships = readRelationships(archive, "");
  const Relationship *officeDocument = findByType(packageRelationships, "officeDocument");
  // A package without an officeDocument relationship is still read if its workbook part has the
  // usual name.
  const std::string workbookPart =
      officeDocument != nullptr ? officeDocument->target : "xl/workbook.xml";
  const auto workbookBytes = archive.read(workbookPart);
  if (!workbookBytes)
    throwWorkbookError(file, "the package has no workbook part");
  const pugi::xml_document workbookDocument = parseXmlPart(*workbookBytes, file, workbookPart);
  const pugi::xml_node workbook = childNamed(workbookDocument, "workbook");
  if (!workbook)
    throwWorkbookError(file, workbookPart + " is not a workbook");
  const std::vector<Relationship> relationships = readRelationships(archive, workbookPart);

  // Needed before the sheets, because readWorksheet converts ISO date cells with it. A missing
  // attribute reads as false.
  data.date1904 = attributeNamed(childNamed(workbook, "workbookPr"), "date1904").as_bool();

  ColorContext colors;
  const std::string themeBytes = readOptional(archive, findByType(relationships, "theme"), "");
  readTheme(themeBytes, file, colors);
  StylesResult styles =
      readStyles(readOptional(archive, findByType(relationships, "styles"), ""), file, colors);
  const DrawingTheme drawingTheme(themeBytes, file, colors);
  data.formats = std::move(styles.formats);
  data.defaultFont = styles.defaultFont;
  data.maxDigitWidth =
      TextMetrics::instance().maxDigitWidth(data.defaultFont.name, data.defaultFont.size);
  readSharedStrings(readOptional(archive, findByType(relationships, "sharedStrings"), ""), file,
                    limits, data.texts);
  // Taken before the sheets append inline strings to the same list. With 10 shared strings the
  // first inline string gets index 10, and a shared string cell asking for 10 is still refused.
  const std::size_t sharedStringCount = data.texts.size();

  const pugi::xml_node sheets = childNamed(workbook, "sheets");
  // Passed by reference in SheetReadContext, so it runs down across the sheets: if the limit is
  // 8,000,000 and the first sheet uses 5,000,000, the others have 3,000,000 left.
  std::size_t cellBudget = limits.maxCells;
  // The file numbers every sheet (active tab, local names); chart sheets are not read, so each
  // position keeps the worksheet it is, if any.
  std::vector<std::optional<std::size_t>> worksheetAtPosition;
  for (pugi::xml_node sheetNode = sheets.first_child(); sheetNode;
       sheetNode = sheetNode.next_sibling()) {
    if (!isNamed(sheetNode, "sheet"))
      continue;
    if (worksheetAtPosition.size() >= limits.maxSheets)
      throwWorkbookError(file, "the workbook holds too many sheets");
    // Added before the type check so that skipped sheets still take a position. A worksheet, a
    // chart sheet and a worksheet give 0, none, 1.
    worksheetAtPosition.emplace_back();
    const std::string id = attributeNamed(sheetNode, "id").as_string();
    const auto relationship = std::find_if(relationships.begin(), relationships.end(),
                                           [&](const Relationship &r) { return r.id == id; });
    // Chart sheets and dialog sheets are not worksheets.
    if (relationship == relationships.end() || relationship->type != "worksheet")
      continue;
    // The index the sheet gets when it is pushed at the end of this pass. A failure in between
    // throws, so position and index cannot drift apart.
    worksheetAtPosition.back() = data.sheets.size();
    SheetData sheet;
    sheet.name = sheetNode.attribute("name").as_string();
    if (sheet.name.empty())
      throwWorkbookError(file, "a sheet has no name");
    const std::string_view state = sheetNode.attribute("state").as_string("visible");
    sheet.visibility = state == "hidden"       ? kXlSheetHidden
                       : state == "veryHidden" ? kXlSheetVeryHidden
                                               : kXlSheetVisible;
    auto bytes = archive.read(relationship->target);
    if (!bytes)
      throwWorkbookError(file, "the part " + relationship->target + " of sheet \"" + sheet.name +
                                   "\" is missing");
    const SheetReadContext context{file, relationship->target, sharedStringCount,
                                   data.formats.size(), cellBudget};
    // The part may be parsed inside bytes, so their content must not be used after this call.
    readWorksheet(*bytes, context, data.date1904, sheet, data.texts);
    readSheetDrawing(archive, relationship->target, drawingTheme, sheet, data.repairs);
    data.sheets.push_back(std::move(sheet));
  }
  if (data.sheets.empty())
    throwWorkbookError(file, "the workbook has no worksheet");

  if (pugi::xml_node view = childNamed(childNamed(workbook, "bookViews"), "workbookView")) {
    const unsigned active = view.attribute("activeTab").as_uint();
    // With positions 0, none, 1, an activeTab of 2 selects worksheet 1, while 1 (the chart sheet)
    // and 7 (out of range) fall back to 0. Worksheet 0 exists, since an empty list has thrown
    // above.
    data.activeSheet =
        active < worksheetAtPosition.size() ? worksheetAtPosition[active].value_or(0) : 0;
  }
  if (pugi::xml_node names = childNamed(workbook, "definedNames")) {
    for (pugi::xml_node name = names.first_child(); name; name = name.next_sibling()) {
      if (!isNamed(name, "definedName"))
        continue;
      if (data.names.size() >= limits.maxDefinedNames)
        throwWorkbookError(file, "the workbook holds too many defined names");
      DefinedName defined;
      defined.name = name.attribute("name").as_string();
      // Built-in names lose their six-character prefix: _xlnm.Print_Area becomes Print_Area.
      if (defined.name.rfind("_xlnm.", 0) == 0)
        defined.name = defined.name.substr(6);
      if (pugi::xml_attribute local = name.attribute("localSheetId")) {
        // A file position, not an index into data.sheets: with positions 0, none, 1, the value 2
        // becomes local sheet 1. A name without this attribute keeps the initial localSheet of
        // DefinedName.
        const unsigned index = local.as_uint();
        if (index >= worksheetAtPosition.size())
          throwWorkbookError(file, "the defined name \"" + defined.name + "\" belongs to no sheet");
        // A chart sheet's own names name no cells.
        if (!worksheetAtPosition[index])
          continue;
        defined.localSheet = *worksheetAtPosition[index];
      }
      defined.reference = name.text().get();
      data.names.push_back(std::move(defined));
    }
  }

  // Both property parts hang on the package and not on the workbook, so they are looked up in
  // packageRelationships.
  const std::string core = readOptional(
      archive, findByType(packageRelationships, "core-properties"), "docProps/core.xml");
  const std::string app = readOptional(
      archive, findByType(packageRelationships, "extended-properties"), "docProps/app.xml");
  data.properties = readDocumentProperties(core, app, file);
  return data;
}

WorkbookData readWorkbookFile(const std::string &posixPath, const std::string &displayName,
                              const WorkbookReadLimits &limits) {
  ZipArchive archive = ZipArchive::openFile(posixPath, displayName, limits.zip);
  return readWorkbook(archive, limits);
}

WorkbookData readWorkbookBytes(std::string_view bytes, const std::string &displayName,
                               const WorkbookReadLimits &limits) {
  ZipArchive archive = ZipArchive::openMemory(bytes, displayName, limits.zip);
  return readWorkbook(archive, limits);
}

} // namespace office
