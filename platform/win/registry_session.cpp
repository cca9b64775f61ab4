#include "platform/win/registry_session.h"

#include "platform/win/atomic_file.h"
#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"

#include <filesystem>
#include <fstream>

namespace win {
namespace {

namespace fs = std::filesystem;

fs::path fileOf(const RegistryHive &hive) {
  return PlatformRoot::instance().registryFolder() / (std::string(hive.rootName) + ".reg");
}

} // namespace

RegistrySession &RegistrySession::current() {
  static PerMachine<RegistrySession> session([](RegistrySession &fresh) { fresh.reset(); });
  return session.get();
}

void RegistrySession::reset() {
  handles_.clear();
  batchDepth_ = 0;
  batchBackups_ = {};
  batchChanged_ = {};
  hives_ = {RegistryHive{HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", {}, {}, false, {}},
            RegistryHive{HKEY_CURRENT_USER, "HKEY_CURRENT_USER", {"Software"}, {}, false, {}},
            RegistryHive{
                HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", {"SOFTWARE", "SYSTEM"}, {}, false, {}}};
}

std::optional<std::size_t> RegistrySession::hiveIndexOf(HKEY root) const {
  for (std::size_t i = 0; i < hives_.size(); ++i)
    if (hives_[i].root == root)
      return i;
  return std::nullopt;
}

RegistryHive &RegistrySession::hive(std::size_t index) {
  RegistryHive &h = hives_[index];
  if (!h.loaded)
    load(h);
  return h;
}

LONG RegistrySession::resolve(HKEY handle, OpenKey &open) {
  if (const auto index = hiveIndexOf(handle)) {
    open = {*index, {}, KEY_ALL_ACCESS};
  } else if (const auto found = handles_.find(handle.value); found != handles_.end()) {
    open = found->second;
  } else {
    return ERROR_INVALID_HANDLE;
  }
  return hive(open.hive).error ? ERROR_BADDB : ERROR_SUCCESS;
}

RegistryKey *RegistrySession::find(const OpenKey &open) {
  RegistryKey *key = &hive(open.hive).top;
  for (const auto &name : open.path)
    if (!(key = key->findSubkey(name)))
      return nullptr;
  return key;
}

HKEY RegistrySession::addHandle(OpenKey open) {
  const HKEY handle{nextHandle_++};
  handles_[handle.value] = std::move(open);
  return handle;
}

bool RegistrySession::closeHandle(HKEY handle) { return handles_.erase(handle.value) > 0; }

void RegistrySession::load(RegistryHive &hive) {
  hive.loaded = true;
  const fs::path file = fileOf(hive);
  std::error_code error;
  if (!fs::exists(file, error)) {
    for (auto name : hive.standardKeys)
      hive.top.addSubkey(name);
    return;
  }
  std::optional<Refusal> refusal;
  const auto size = fs::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) {
    refusal = Refusal{"it cannot be read"};
  } else if (size > kMaxHiveTextSize) {
    refusal = Refusal{"it is too large"};
  } else {
    std::string text(size, '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
      refusal = Refusal{"it cannot be read"};
    } else if (auto top = readHiveText(text, hive.rootName)) {
      hive.top = std::move(*top);
    } else {
      refusal = top.refusal();
    }
  }
  if (refusal) {
    hive.error = "The registry file " + file.string() + " is damaged (" + refusal->reason +
                 "); it was not loaded and will not be written.";
    ObservableLog::instance().record("error", *hive.error);
  }
}

void RegistrySession::endBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0)
    return;
  for (std::size_t i = 0; i < hives_.size(); ++i) {
    if (batchChanged_[i] && save(hives_[i]) != ERROR_SUCCESS)
      hives_[i].top = std::move(*batchBackups_[i]);
    batchBackups_[i].reset();
    batchChanged_[i] = false;
  }
}

RegistryBatch::RegistryBatch() { RegistrySession::current().beginBatch(); }

RegistryBatch::~RegistryBatch() { RegistrySession::current().endBatch(); }

LONG RegistrySession::save(const RegistryHive &hive) {
  const std::string text = hiveText(hive.top, hive.rootName);
  if (text.size() > kMaxHiveTextSize)
    return ERROR_NO_SYSTEM_RESOURCES;
  const fs::path file = fileOf(hive);
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  return writeFileAtomically(file, text) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

} // namespace win
