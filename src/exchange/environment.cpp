/*
 * Builds up and takes down the state that one run shares with the companion. InitEnvironment
 * writes the registry values, registers the add-in, creates the window and publishes the levels
 * and colours, in that order. It stops where registration or the window fails and leaves the
 * earlier steps for ResetEnvironment. The mapping's handle stays open after the text is written,
 * because the name lasts only while someone holds the object.
 */
#include "src/exchange/environment.h"

#include "platform/ustation/command_state.h"
#include "platform/ustation/design_model.h"
#include "platform/ustation/element_descriptor.h"
#include "platform/ustation/native_window.h"
#include "platform/ustation/output.h"
#include "platform/ustation/session.h"
#include "platform/win/text.h"
#include "src/drawing/workbook_path.h"
#include "src/exchange/addin_registration.h"
#include "src/model/command_state.h"
#include "src/model/options_registry.h"
#include "src/model/registry_store.h"
#include "src/model/table.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

std::unique_ptr<CSignalDlg> SignalWindow;
win::HANDLE LevelColorMapping = nullptr;

namespace {

constexpr std::size_t kMaxLevelNameChars = 259;

void reportMappingFailure(int line) {
  const std::string file = std::filesystem::path(__FILE__).filename().string();
  mdlDialog_openMessageBox(
      -97, "Failed to create file-mapping object: " + file + ": " + std::to_string(line) + ".", 1);
}

// A level name as the companion splits the list: up to its first NUL, at most 259 characters,
// and neither the separator nor the line end inside it.
std::string levelEntryName(std::u16string name) {
  // Without a NUL, find gives npos and the minimum keeps the whole name.
  name.resize(std::min(name.find(u'\0'), name.size()));
  if (name.size() > kMaxLevelNameChars) {
    name.resize(kMaxLevelNameChars);
    // A cut between the two halves of a surrogate pair would leave a lone high half at the end, so
    // that half is dropped and the name has 258 units.
    if (name.back() >= 0xD800 && name.back() <= 0xDBFF)
      name.pop_back();
  }
  std::string entry = win::wideToAnsi(name);
  // Replaced one for one, so "A|B" becomes "A B" and still counts as one entry.
  std::ranges::replace(entry, '|', ' ');
  std::ranges::replace(entry, '\n', ' ');
  return entry;
}

} // namespace

std::string BuildLevelList() {
  std::string list = std::string(kLevelSectionTag) + "|";
  std::uint32_t activeLevel = 0;
  mdlParams_getActive(&activeLevel, ACTIVEPARAM_LEVEL);
  DgnModelRef *model = mdlModelRef_getActive();
  auto iterator = mdlLevelIterator_create(model);
  for (LevelId id = mdlLevelIterator_getNext(iterator.get()); id != kLevelIteratorEnd;
       id = mdlLevelIterator_getNext(iterator.get())) {
    std::u16string name;
    mdlLevel_getName(&name, model, id);
    if (id == activeLevel)
      list += "*";
    list += levelEntryName(std::move(name));
    list += "|";
  }
  mdlLevelIterator_free(iterator);
  list += "\n";
  return list;
}

std::string BuildColorTable() {
  std::string table = std::string(kColorSectionTag) + "|";
  DgnModelRef *model = mdlModelRef_getActive();
  for (int index = 0; index < 256; ++index) {
    RgbColorDef rgb;
    mdlColor_elementColorToRGB(&rgb, model, index);
    // Red goes into the low byte, as in a Windows COLORREF: red 255, green 128, blue 0 give 255 +
    // 128 * 256 = 33023.
    const int packed = rgb.red + (rgb.green << 8) + (rgb.blue << 16);
    table += std::to_string(packed) + "|";
  }
  table += "\n";
  return table;
}

void PublishLevelsAndColors() {
  UseCompanyKey();
  // An update publishes nothing, but the company key has been selected by then.
  if (FuncState == kFuncUpdate)
    return;
  const std::string text = BuildLevelList() + BuildColorTable();
  if (text.empty())
    return;
  // The old handle goes first: creating a mapping under a name that still exists opens the
  // existing object with its old size.
  if (LevelColorMapping != nullptr) {
    win::CloseHandle(LevelColorMapping);
    LevelColorMapping = nullptr;
  }
  // One byte more for the NUL that ends the text for its reader.
  const std::size_t size = text.size() + 1;
  // The invalid handle value asks for memory backed by the paging file instead of a file on disk.
  LevelColorMapping =
      win::CreateFileMappingA(win::INVALID_HANDLE_VALUE, win::PAGE_READWRITE | win::SEC_COMMIT, 0,
                              static_cast<win::DWORD>(size), kLevelColorMappingName);
  if (LevelColorMapping == nullptr) {
    reportMappingFailure(__LINE__);
    return;
  }
  const std::span<std::byte> view =
      win::MapViewOfFile(LevelColorMapping, win::FILE_MAP_WRITE, 0, 0, 0);
  if (view.empty()) {
    reportMappingFailure(__LINE__);
    return;
  }
  // A mapping the companion still holds keeps its old size; a text that does not fit whole is
  // not published at all.
  if (view.size() < size) {
    // Cleared so that a reader finds an empty text rather than the levels of an earlier
    // publication.
    std::ranges::fill(view, std::byte{0});
    win::UnmapViewOfFile(view.data());
    reportMappingFailure(__LINE__);
    return;
  }
  std::fill_n(view.begin(), size, std::byte{0});
  std::memcpy(view.data(), text.data(), text.size());
  win::UnmapViewOfFile(view.data());
}

int InitEnvironment(CGridmarq *table) {
  // Cleared before the steps that can fail, so a caller that gets 0 must reset, or locating stays
  // blocked.
  idleFlag = 0;
  UseCompanyKey();
  CRegistry::WriteProfileString(kProductSection, "CurDrawingFolder", GetDgnFolder());
  CRegistry::WriteProfileInt(kProductSection, "FuncState", FuncState);
  if (!RegisterExcelAddin())
    return 0;
  if (SignalWindow == nullptr) {
    auto window = std::make_unique<CSignalDlg>();
    // On failure the local pointer destroys the window object and SignalWindow stays null.
    if (!window->Create(mdlNativeWindow_getMainHandle(0)))
      return 0;
    window->ShowWindow(win::SW_HIDE);
    SignalWindow = std::move(window);
  }
  if (table != nullptr)
    SignalWindow->SetTargetTable(table);
  else
    SignalWindow->SetNoFinish();
  // A failure here shows its message but does not change the result, so the run goes on without
  // the list.
  PublishLevelsAndColors();
  return 1;
}

// Can run several times in a row, as each resource is tested and its pointer or handle cleared
// once released.
int ResetEnvironment() {
  CurrentTable.Empty();
  CurrentSetup = nullptr;
  // The window is handed over for later deletion, because a reset may be reached from one of its
  // own message handlers.
  if (SignalWindow != nullptr)
    classlib::CWnd::DeleteWhenIdle(std::move(SignalWindow));
  if (LevelColorMapping != nullptr) {
    win::CloseHandle(LevelColorMapping);
    LevelColorMapping = nullptr;
  }
  if (pendingDescriptor != nullptr) {
    // Dynamics may still drag the pending cell; they stop before it goes.
    mdlState_dynamicUpdate(nullptr, 0);
    mdlElmdscr_freeAll(&pendingDescriptor);
  }
  measuringView = -1;
  FuncState = kFuncCreate;
  // Set last, so tables can be located again only once everything above has been released.
  idleFlag = 1;
  return 1;
}
