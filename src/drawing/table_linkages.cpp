#include "src/drawing/table_linkages.h"

#include "platform/classlib/archive.h"
#include "platform/ustation/design_model.h"
#include "platform/ustation/element_create.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/linkage.h"
#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/win/paths.h"
#include "platform/win/text.h"
#include "src/model/command_state.h"
#include "src/model/link_info.h"
#include "src/model/options.h"
#include "src/model/options_fields.h"
#include "src/model/options_registry.h"
#include "src/model/real_text.h"
#include "src/model/registry_store.h"
#include "src/model/uti_func.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

// Characters a link text keeps (a buffer of 512) and a snapshot text (a buffer of 260).
constexpr std::size_t kLinkTextChars = 511;
constexpr std::size_t kSnapshotTextChars = 259;
constexpr std::size_t kReadBufferChars = 512;

constexpr const char *kSnapshotVersion = "1";

// Every snapshot key from the first to the last names an option.
constexpr bool snapshotComplete() {
  for (std::uint16_t key = kFirstOptionKey; key <= kLastOptionKey; ++key)
    if (optionFieldIndexOfKey(key) < 0)
      return false;
  return true;
}
static_assert(snapshotComplete());

// The preferences of section Gridmarq of the current user's product key.
int linkPreference(std::string_view entry) {
  UseCompanyKey();
  return CRegistry::GetProfileInt(kProductSection, entry, 0);
}

constexpr int kRelativeToDesign = 1;
constexpr int kFileNameOnly = 2;

void appendText(MSElement &element, std::uint16_t key, std::string_view text,
                std::size_t maxChars) {
  mdlLinkage_appendStringLinkage(&element, key, win::mbstowcs(text, maxChars));
}

// Key 4 as a new table stores it: full, relative to the design file or the file name alone.
std::string storedWorkbookPath(const std::string &workbookPath) {
  switch (linkPreference("LinkPathType")) {
  case kRelativeToDesign:
    if (auto relative = win::PathRelativePathToA(tcbP->dgnfilenm, 0, workbookPath, 0))
      return *relative;
    return workbookPath;
  case kFileNameOnly: {
    const win::SplitPathResult parts = win::_splitpath(workbookPath);
    auto name = win::_makepath("", "", parts.fname, parts.ext);
    return name ? *name : workbookPath;
  }
  default:
    return workbookPath;
  }
}

} // namespace

int WriteLinkInfo(MSElement *cellHeader, const xlslinkinfo *link) {
  if (!link || !cellHeader)
    return 0;
  if (!link->workbookPath.empty() && link->workbookPath.back() == '\\')
    return 0;
  if (!link->range.empty())
    appendText(*cellHeader, kLinkRangeKey, link->range, kLinkTextChars);
  if (!link->worksheet.empty())
    appendText(*cellHeader, kLinkWorksheetKey, link->worksheet, kLinkTextChars);
  appendText(*cellHeader, kLinkTimeKey, link->time.format(), kLinkTextChars);
  if (FuncState == kFuncUpdate)
    appendText(*cellHeader, kLinkWorkbookKey, link->workbookPath, kLinkTextChars);
  else if (!link->workbookPath.empty())
    appendText(*cellHeader, kLinkWorkbookKey, storedWorkbookPath(link->workbookPath),
               kLinkTextChars);
  WriteOptionLinkages(cellHeader);
  if (linkPreference("SaveFontMapToCell"))
    SaveFontMapBlob(cellHeader);
  return 1;
}

int ReadLinkInfo(const MSElement &element, xlslinkinfo *link) {
  if (!link)
    return 0;
  int snapshotVersion = 0;
  std::string timeText;
  std::uint16_t key = 0;
  std::u16string wide;
  for (int index = 0; mdlLinkage_extractStringLinkageByIndex(&key, &wide, kReadBufferChars, element,
                                                             index) == ustation::kSuccess;
       ++index) {
    std::string text = win::wideToAnsi(wide);
    switch (key) {
    case kLinkRangeKey:
      link->range = text;
      break;
    case kLinkTimeKey:
      timeText = text;
      break;
    case kLinkWorkbookKey:
      link->workbookPath = text.substr(0, text.find('|'));
      break;
    case kLinkWorksheetKey:
      link->worksheet = text;
      break;
    case kRasterPrefixKey:
      if (CurrentSetup)
        CurrentSetup->RasterPrefix = text;
      break;
    case kSnapshotVersionKey:
      snapshotVersion = ParseLeadingInteger(text);
      break;
    default:
      break;
    }
    if (snapshotVersion <= 1)
      ReadOptionLinkage(key, &wide);
  }
  if (!link->time.parseDateTime(timeText))
    link->time.setStatus(classlib::OleDateTime::Status::Null);
  if (linkPreference("SaveFontMapToCell"))
    LoadFontMapBlob(&element);
  return 1;
}

int WriteOptionLinkages(MSElement *element) {
  if (!element || !CurrentSetup)
    return 0;
  const GridmarqSetup &options = *CurrentSetup;
  appendText(*element, kSnapshotVersionKey, kSnapshotVersion, kSnapshotTextChars);
  for (std::uint16_t key = kFirstOptionKey; key <= kLastOptionKey; ++key) {
    const OptionField &field = *optionFieldOfKey(key);
    std::string text;
    if (field.kind == OptionKind::Real)
      text = FormatReal(options.*field.real);
    else if (field.kind == OptionKind::Level)
      text = options.*field.levelName;
    else
      text = std::to_string(options.*field.integer);
    appendText(*element, key, text, kSnapshotTextChars);
  }
  return 1;
}

int ReadOptionLinkage(std::uint16_t key, const std::u16string *text) {
  if (!text || !CurrentSetup)
    return 0;
  const OptionField *field =
      key >= kFirstOptionKey && key <= kLastOptionKey ? optionFieldOfKey(key) : nullptr;
  if (!field)
    return 1;
  GridmarqSetup &options = *CurrentSetup;
  const std::string value = win::wideToAnsi(*text);
  if (field->kind == OptionKind::Real) {
    // A text that is no number gives the field's default, as the registry does.
    static const GridmarqSetup defaults;
    options.*field->real = ParseLeadingReal(value).value_or(defaults.*field->real);
  } else if (field->kind == OptionKind::Level) {
    options.*field->levelName = value;
    if (!value.empty())
      CUtiFunc::GetOrCreateLevel(options.*field->levelId, value);
  } else {
    options.*field->integer = ParseLeadingInteger(value);
  }
  return 1;
}

int SaveFontMapBlob(MSElement *element) {
  if (!element || !CurrentSetup || CurrentSetup->UseFontOpt != 0)
    return 0;
  classlib::Archive archive;
  CurrentSetup->FontMap.Serialize(archive);
  return CUtiFunc::WriteBlobLinkages(*element, archive.bytes(), kFontMapBlobLengthKey,
                                     kFontMapBlobKey);
}

int LoadFontMapBlob(const MSElement *element) {
  if (!element || !CurrentSetup || CurrentSetup->UseFontOpt != 0)
    return 0;
  const bool blobStored = mdlLinkage_extractNamedStringLinkageByIndex(
                              nullptr, 0, kFontMapBlobLengthKey, 0, *element) == ustation::kSuccess;
  std::vector<std::uint8_t> bytes;
  bool damaged = blobStored;
  if (CUtiFunc::ReadBlobLinkages(*element, bytes, kFontMapBlobLengthKey, kFontMapBlobKey)) {
    try {
      classlib::Archive archive(std::move(bytes));
      CurrentSetup->FontMap.Serialize(archive);
      damaged = false;
    } catch (const classlib::ArchiveException &) {
      damaged = true;
    }
  }
  if (damaged)
    mdlOutput_printf(MSG_MESSAGE, "The font map stored in table " +
                                      std::to_string(mdlElement_getID(*element)) +
                                      " is damaged and was not loaded.\n");
  return 1;
}

int IsLinkedTableCell(FilePos filePos, LinkMessage message) {
  MSElement element;
  if (mdlElement_read(&element, mdlModelRef_getActive(), filePos) != ustation::kSuccess)
    return 0;
  return IsLinkedTableCell(element, message);
}

int IsLinkedTableCell(const MSElement &element, LinkMessage message) {
  if (mdlElement_getType(element) != CELL_HEADER_ELM)
    return 0;
  std::u16string name;
  if (mdlCell_extractName(&name, element) != ustation::kSuccess ||
      win::lstrcmpiW(name, kTableCellName) != 0)
    return 0;
  std::uint16_t key = 0;
  for (int index = 0; mdlLinkage_extractStringLinkageByIndex(&key, nullptr, 0, element, index) ==
                      ustation::kSuccess;
       ++index) {
    if (key == kLinkWorkbookKey)
      return 1;
  }
  if (message == LinkMessage::Show)
    mdlOutput_printf(MSG_MESSAGE,
                     "Unable to update. You did not save the Excel file originally.\n");
  return 0;
}
