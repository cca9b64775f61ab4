#pragma once

#include "platform/win/platform_root.h"
#include "platform/win/registry.h"
#include "platform/win/registry_hive.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The registry of one machine: its three hives, each read from its file at first use and saved
// after every change, and the handles open on their keys.
namespace win {

struct RegistryHive {
  HKEY root;
  std::string_view rootName;
  std::vector<std::string_view> standardKeys; // present on every machine
  RegistryKey top;
  bool loaded = false;
  std::optional<std::string> error;
};

struct OpenKey {
  std::size_t hive;
  std::vector<std::string> path;
  REGSAM access;
};

class RegistrySession {
public:
  // The session of the current platform root.
  static RegistrySession &current();

  std::optional<std::size_t> hiveIndexOf(HKEY root) const;
  RegistryHive &hive(std::size_t index);

  // The open key behind a handle; predefined keys have every access.
  LONG resolve(HKEY handle, OpenKey &open);
  RegistryKey *find(const OpenKey &open);

  HKEY addHandle(OpenKey open);
  bool closeHandle(HKEY handle);

  // Applies change; when it reports a change the hive is saved. When the hive cannot be saved,
  // or would be refused when read again, it is put back and the error answered.
  template <typename Change> LONG mutate(std::size_t index, Change change) {
    RegistryHive &h = hive(index);
    if (batchDepth_ > 0) {
      if (!batchBackups_[index])
        batchBackups_[index] = h.top;
      bool changed = false;
      const LONG result = change(changed);
      batchChanged_[index] = batchChanged_[index] || (result == ERROR_SUCCESS && changed);
      return result;
    }
    RegistryKey backup = h.top;
    bool changed = false;
    const LONG result = change(changed);
    if (result != ERROR_SUCCESS || !changed)
      return result;
    if (const LONG saved = save(h); saved != ERROR_SUCCESS) {
      h.top = std::move(backup);
      return saved;
    }
    return ERROR_SUCCESS;
  }

  // See RegistryBatch.
  void beginBatch() { ++batchDepth_; }
  void endBatch();

private:
  friend class PerMachine<RegistrySession>;
  RegistrySession() = default;
  void reset();
  static void load(RegistryHive &hive);
  static LONG save(const RegistryHive &hive);

  std::array<RegistryHive, 3> hives_;
  std::map<std::uintptr_t, OpenKey> handles_;
  int batchDepth_ = 0;
  std::array<std::optional<RegistryKey>, 3> batchBackups_; // each hive as the batch found it
  std::array<bool, 3> batchChanged_{};
  // Handles are never reused, not even across sessions.
  static inline std::uintptr_t nextHandle_ = 0x1000;
};

} // namespace win
