#include "platform/win/registry.h"

#include "platform/win/observable_log.h"
#include "platform/win/platform_root.h"
#include "platform/win/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace win {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::uintmax_t kMaxHiveFileSize = 64u << 20;
constexpr std::size_t kMaxKeyNameLength = 255;
// Levels of keys below a hive's root, as Windows allows.
constexpr std::size_t kMaxKeyDepth = 512;

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct Key {
  std::string name;
  std::vector<Value> values;
  std::vector<Key> subkeys; // ordered by name without regard to case

  Key *findSubkey(std::string_view wanted) {
    for (auto &subkey : subkeys)
      if (equalsNoCase(subkey.name, wanted))
        return &subkey;
    return nullptr;
  }
  Key &addSubkey(std::string_view newName) {
    auto at = std::find_if(subkeys.begin(), subkeys.end(),
                           [&](const Key &k) { return lstrcmpiA(k.name, newName) > 0; });
    return *subkeys.insert(at, Key{std::string(newName), {}, {}});
  }
  Value *findValue(std::string_view wanted) {
    for (auto &value : values)
      if (equalsNoCase(value.name, wanted))
        return &value;
    return nullptr;
  }
};

struct Hive {
  HKEY root;
  std::string_view rootName;
  std::vector<std::string_view> standardKeys; // present on every machine
  Key top;
  bool loaded = false;
  std::optional<std::string> error;
};

struct OpenKey {
  std::size_t hive;
  std::vector<std::string> path;
  REGSAM access;
};

bool hasControlCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Splits "a\b\c"; a trailing backslash is allowed, a leading one or an empty name is not.
std::optional<std::vector<std::string>> splitKeyPath(std::string_view path) {
  std::vector<std::string> names;
  if (path.empty())
    return names;
  if (path.back() == '\\')
    path.remove_suffix(1);
  std::size_t start = 0;
  while (true) {
    const auto end = path.find('\\', start);
    const auto name = path.substr(start, end == path.npos ? path.npos : end - start);
    if (name.empty())
      return std::nullopt;
    names.emplace_back(name);
    if (end == path.npos)
      return names;
    start = end + 1;
  }
}

// ---- the .reg text form ----

void appendQuoted(std::string &out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"')
      out += '\\';
    out += c;
  }
  out += '"';
}

void appendHex(std::string &out, const std::vector<BYTE> &data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i > 0)
      out += ',';
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0xF];
  }
}

// REG_SZ data that reads back the same from "text": valid UTF-8, printable, one terminator.
bool isPlainText(const Value &value) {
  if (value.type != REG_SZ || value.data.empty() || value.data.back() != 0)
    return false;
  const std::string text(value.data.begin(), value.data.end() - 1);
  return !hasControlCharacter(text) && wideToAnsi(ansiToWide(text)) == text;
}

void appendValue(std::string &out, const Value &value) {
  if (value.name.empty())
    out += '@';
  else
    appendQuoted(out, value.name);
  out += '=';
  char buffer[32];
  if (isPlainText(value)) {
    appendQuoted(out, std::string_view(reinterpret_cast<const char *>(value.data.data()),
                                       value.data.size() - 1));
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    const DWORD number =
        value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) | (DWORD(value.data[3]) << 24);
    std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
    out += buffer;
  } else {
    if (value.type == REG_BINARY) {
      out += "hex:";
    } else {
      std::snprintf(buffer, sizeof buffer, "hex(%x):", value.type);
      out += buffer;
    }
    appendHex(out, value.data);
  }
  out += '\n';
}

void appendKey(std::string &out, const Key &key, const std::string &path, bool isTop) {
  if (!isTop || !key.values.empty()) {
    out += "\n[" + path + "]\n";
    for (const auto &value : key.values)
      appendValue(out, value);
  }
  for (const auto &subkey : key.subkeys)
    appendKey(out, subkey, path + "\\" + subkey.name, false);
}

std::string serialize(const Hive &hive) {
  std::string out(kHeader);
  out += '\n';
  appendKey(out, hive.top, std::string(hive.rootName), true);
  return out;
}

struct NoCaseLess {
  bool operator()(std::string_view a, std::string_view b) const { return lstrcmpiA(a, b) < 0; }
};

// A key while its hive file is read: names looked up through ordered indexes, so that large
// files read in n log n.
struct ParsedKey {
  std::string name;
  std::vector<Value> values;
  std::map<std::string, std::size_t, NoCaseLess> valueIndex;
  std::map<std::string, std::unique_ptr<ParsedKey>, NoCaseLess> subkeys;

  Key toKey() {
    Key key{std::move(name), std::move(values), {}};
    key.subkeys.reserve(subkeys.size());
    for (auto &entry : subkeys)
      key.subkeys.push_back(entry.second->toKey());
    return key;
  }
};

class HiveParser {
public:
  HiveParser(Hive &hive, std::string_view text) : hive_(hive), text_(text) {}

  // The reason the text is refused, or nothing when it was read.
  std::optional<std::string> parse() {
    if (text_.starts_with("\xEF\xBB\xBF"))
      text_.remove_prefix(3);
    bool headerSeen = false;
    std::string line;
    while (nextLine(line)) {
      if (line.find_first_not_of(" \t") == std::string::npos || line[0] == ';')
        continue;
      if (!headerSeen) {
        if (line != kHeader)
          return fail("the first line is not \"" + std::string(kHeader) + "\"");
        headerSeen = true;
      } else if (line[0] == '[') {
        if (auto problem = readSection(line))
          return fail(*problem);
      } else if (line[0] == '"' || line[0] == '@') {
        while (line.ends_with('\\') && line.find("=hex") != std::string::npos) {
          std::string next;
          if (!nextLine(next))
            return fail("the file ends inside a value");
          line.pop_back();
          line += next.substr(std::min(next.size(), next.find_first_not_of(" \t")));
        }
        if (auto problem = readValue(line))
          return fail(*problem);
      } else {
        return fail("unexpected text");
      }
    }
    if (!headerSeen)
      return fail("the first line is not \"" + std::string(kHeader) + "\"");
    hive_.top = top_.toKey();
    return std::nullopt;
  }

private:
  bool nextLine(std::string &line) {
    if (position_ >= text_.size())
      return false;
    const auto end = text_.find('\n', position_);
    line = text_.substr(position_, end == text_.npos ? text_.npos : end - position_);
    position_ = end == text_.npos ? text_.size() : end + 1;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    ++lineNumber_;
    return true;
  }

  std::string fail(const std::string &reason) const {
    return "line " + std::to_string(lineNumber_) + ": " + reason;
  }

  std::optional<std::string> readSection(std::string_view line) {
    if (line.back() != ']')
      return "a key line does not end with \"]\"";
    const auto names = splitKeyPath(line.substr(1, line.size() - 2));
    if (!names || names->empty() || !equalsNoCase(names->front(), hive_.rootName))
      return "a key outside " + std::string(hive_.rootName);
    if (names->size() - 1 > kMaxKeyDepth)
      return "a key nested too deeply";
    current_ = &top_;
    for (std::size_t i = 1; i < names->size(); ++i) {
      const auto &name = (*names)[i];
      if (hasControlCharacter(name) || name.size() > kMaxKeyNameLength)
        return "a key name that is not allowed";
      auto &subkey = current_->subkeys[name];
      if (!subkey)
        subkey = std::make_unique<ParsedKey>(ParsedKey{name, {}, {}, {}});
      current_ = subkey.get();
    }
    return std::nullopt;
  }

  // A quoted text from pos (at the opening quote); pos ends after the closing quote.
  static std::optional<std::string> readQuoted(std::string_view line, std::size_t &pos) {
    std::string text;
    for (++pos; pos < line.size(); ++pos) {
      char c = line[pos];
      if (c == '"') {
        ++pos;
        return text;
      }
      if (c == '\\') {
        if (++pos >= line.size() || (line[pos] != '\\' && line[pos] != '"'))
          return std::nullopt;
        c = line[pos];
      }
      text += c;
    }
    return std::nullopt;
  }

  static std::optional<std::vector<BYTE>> readHexBytes(std::string_view text) {
    std::vector<BYTE> bytes;
    if (text.empty())
      return bytes;
    std::size_t pos = 0;
    while (true) {
      if (pos + 2 > text.size() || !std::isxdigit(static_cast<unsigned char>(text[pos])) ||
          !std::isxdigit(static_cast<unsigned char>(text[pos + 1])))
        return std::nullopt;
      bytes.push_back(static_cast<BYTE>(std::stoul(std::string(text.substr(pos, 2)), nullptr, 16)));
      pos += 2;
      if (pos == text.size())
        return bytes;
      if (text[pos] != ',')
        return std::nullopt;
      ++pos;
    }
  }

  static bool isHexNumber(std::string_view text, std::size_t maxDigits) {
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  }

  std::optional<std::string> readValue(std::string_view line) {
    if (!current_)
      return "a value before the first key";
    Value value;
    std::size_t pos = 0;
    if (line[0] == '@') {
      pos = 1;
    } else {
      auto name = readQuoted(line, pos);
      if (!name || hasControlCharacter(*name))
        return "a value name that cannot be read";
      value.name = std::move(*name);
    }
    if (pos >= line.size() || line[pos] != '=')
      return "a value without \"=\"";
    const std::string_view data = line.substr(pos + 1);
    if (data.starts_with('"')) {
      std::size_t end = 0;
      auto text = readQuoted(data, end);
      if (!text || end != data.size())
        return "a text value that cannot be read";
      value.type = REG_SZ;
      value.data.assign(text->begin(), text->end());
      value.data.push_back(0);
    } else if (data.starts_with("dword:")) {
      if (!isHexNumber(data.substr(6), 8))
        return "a dword value that cannot be read";
      const DWORD number = std::stoul(std::string(data.substr(6)), nullptr, 16);
      value.type = REG_DWORD;
      value.data = {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)};
    } else if (data.starts_with("hex")) {
      const auto colon = data.find(':');
      std::string_view kind = data.substr(3, colon == data.npos ? data.npos : colon - 3);
      if (colon == data.npos)
        return "a hex value without \":\"";
      if (kind.empty()) {
        value.type = REG_BINARY;
      } else if (kind.size() >= 3 && kind.front() == '(' && kind.back() == ')' &&
                 isHexNumber(kind.substr(1, kind.size() - 2), 8)) {
        value.type = std::stoul(std::string(kind.substr(1, kind.size() - 2)), nullptr, 16);
      } else {
        return "a hex value of an unreadable type";
      }
      auto bytes = readHexBytes(data.substr(colon + 1));
      if (!bytes)
        return "hex data that cannot be read";
      value.data = std::move(*bytes);
    } else {
      return "a value of an unknown form";
    }
    const auto [at, added] = current_->valueIndex.try_emplace(value.name, current_->values.size());
    if (added) {
      current_->values.push_back(std::move(value));
    } else {
      Value &existing = current_->values[at->second];
      existing.type = value.type;
      existing.data = std::move(value.data);
    }
    return std::nullopt;
  }

  Hive &hive_;
  std::string_view text_;
  std::size_t position_ = 0;
  int lineNumber_ = 0;
  ParsedKey top_;
  ParsedKey *current_ = nullptr;
};

// ---- the session ----

class Session {
public:
  static Session &current() {
    static PerMachine<Session> session([](Session &fresh) { fresh.reset(); });
    return session.get();
  }

  std::optional<std::size_t> hiveIndexOf(HKEY root) const {
    for (std::size_t i = 0; i < hives_.size(); ++i)
      if (hives_[i].root == root)
        return i;
    return std::nullopt;
  }

  Hive &hive(std::size_t index) {
    Hive &h = hives_[index];
    if (!h.loaded)
      load(h);
    return h;
  }

  // The open key behind a handle; predefined keys have every access.
  LONG resolve(HKEY handle, OpenKey &open) {
    if (const auto index = hiveIndexOf(handle)) {
      open = {*index, {}, KEY_ALL_ACCESS};
    } else if (const auto found = handles_.find(handle.value); found != handles_.end()) {
      open = found->second;
    } else {
      return ERROR_INVALID_HANDLE;
    }
    return hive(open.hive).error ? ERROR_BADDB : ERROR_SUCCESS;
  }

  Key *find(const OpenKey &open) {
    Key *key = &hive(open.hive).top;
    for (const auto &name : open.path)
      if (!(key = key->findSubkey(name)))
        return nullptr;
    return key;
  }

  HKEY addHandle(OpenKey open) {
    const HKEY handle{nextHandle_++};
    handles_[handle.value] = std::move(open);
    return handle;
  }

  bool closeHandle(HKEY handle) { return handles_.erase(handle.value) > 0; }

  // Applies change; when it reports a change the hive is saved, and put back when that fails.
  template <typename Change> LONG mutate(std::size_t index, Change change) {
    Hive &h = hive(index);
    Key backup = h.top;
    bool changed = false;
    const LONG result = change(changed);
    if (result != ERROR_SUCCESS || !changed)
      return result;
    if (!save(h)) {
      h.top = std::move(backup);
      return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
  }

private:
  friend class PerMachine<Session>;
  Session() = default;

  void reset() {
    handles_.clear();
    hives_ = {
        Hive{HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", {}, {}, false, {}},
        Hive{HKEY_CURRENT_USER, "HKEY_CURRENT_USER", {"Software"}, {}, false, {}},
        Hive{HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", {"SOFTWARE", "SYSTEM"}, {}, false, {}}};
  }

  static fs::path fileOf(const Hive &hive) {
    return PlatformRoot::instance().registryFolder() / (std::string(hive.rootName) + ".reg");
  }

  static void load(Hive &hive) {
    hive.loaded = true;
    const fs::path file = fileOf(hive);
    std::error_code error;
    std::optional<std::string> problem;
    if (!fs::exists(file, error)) {
      for (auto name : hive.standardKeys)
        hive.top.addSubkey(name);
      return;
    }
    std::string text;
    const auto size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
      problem = "it cannot be read";
    } else if (size > kMaxHiveFileSize) {
      problem = "it is too large";
    } else {
      text.resize(size);
      if (!in.read(text.data(), static_cast<std::streamsize>(size)))
        problem = "it cannot be read";
      else
        problem = HiveParser(hive, text).parse();
    }
    if (problem) {
      hive.top = Key{};
      hive.error = "The registry file " + file.string() + " is damaged (" + *problem +
                   "); it was not loaded and will not be written.";
      ObservableLog::instance().record("error", *hive.error);
    }
  }

  static bool save(const Hive &hive) {
    const fs::path file = fileOf(hive);
    const fs::path temporary = file.string() + ".tmp";
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      const std::string text = serialize(hive);
      if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) ||
          !out.flush())
        return false;
    }
    fs::rename(temporary, file, error);
    if (error) {
      fs::remove(temporary, error);
      return false;
    }
    return true;
  }

  std::array<Hive, 3> hives_;
  std::map<std::uintptr_t, OpenKey> handles_;
  // Handles are never reused, not even across sessions.
  static inline std::uintptr_t nextHandle_ = 0x1000;
};

LONG openKey(HKEY key, std::string_view subKey, REGSAM access, HKEY &result, bool create,
             DWORD *disposition) {
  result = HKEY{};
  Session &session = Session::current();
  OpenKey open;
  if (const LONG status = session.resolve(key, open); status != ERROR_SUCCESS)
    return status;
  const auto names = splitKeyPath(subKey);
  if (!names)
    return ERROR_BAD_PATHNAME;
  Key *node = session.find(open);
  if (!node)
    return ERROR_KEY_DELETED;
  std::size_t found = 0;
  for (; found < names->size(); ++found) {
    Key *subkey = node->findSubkey((*names)[found]);
    if (!subkey)
      break;
    node = subkey;
    open.path.push_back(node->name);
  }
  const bool missing = found < names->size();
  if (missing) {
    if (!create)
      return ERROR_FILE_NOT_FOUND;
    if (!(open.access & KEY_CREATE_SUB_KEY))
      return ERROR_ACCESS_DENIED;
    if (open.path.size() + (names->size() - found) > kMaxKeyDepth)
      return ERROR_INVALID_PARAMETER;
    for (std::size_t i = found; i < names->size(); ++i)
      if (hasControlCharacter((*names)[i]) || (*names)[i].size() > kMaxKeyNameLength)
        return ERROR_INVALID_PARAMETER;
    const LONG status = session.mutate(open.hive, [&](bool &changed) {
      Key *parent = session.find(open);
      for (std::size_t i = found; i < names->size(); ++i) {
        parent = &parent->addSubkey((*names)[i]);
        open.path.push_back(parent->name);
      }
      changed = true;
      return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS)
      return status;
  }
  if (disposition)
    *disposition = missing ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  open.access = access;
  result = session.addHandle(std::move(open));
  return ERROR_SUCCESS;
}

// The key behind a handle when the handle carries the access wanted.
LONG keyFor(HKEY handle, REGSAM wanted, OpenKey &open, Key *&key) {
  Session &session = Session::current();
  if (const LONG status = session.resolve(handle, open); status != ERROR_SUCCESS)
    return status;
  if (!(open.access & wanted))
    return ERROR_ACCESS_DENIED;
  key = session.find(open);
  return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Copies bytes into data by the size-then-data rule.
LONG answerData(const std::vector<BYTE> &bytes, std::span<BYTE> data, DWORD *dataSize) {
  if (data.data() && !dataSize)
    return ERROR_INVALID_PARAMETER;
  if (dataSize)
    *dataSize = static_cast<DWORD>(bytes.size());
  if (!data.data())
    return ERROR_SUCCESS;
  if (data.size() < bytes.size())
    return ERROR_MORE_DATA;
  std::copy(bytes.begin(), bytes.end(), data.begin());
  return ERROR_SUCCESS;
}

LONG answerName(const std::string &stored, std::string &name, DWORD *nameLength) {
  if (!nameLength)
    return ERROR_INVALID_PARAMETER;
  if (stored.size() + 1 > *nameLength)
    return ERROR_MORE_DATA;
  name = stored;
  *nameLength = static_cast<DWORD>(stored.size());
  return ERROR_SUCCESS;
}

} // namespace

LONG RegCreateKeyExA(HKEY key, std::string_view subKey, REGSAM access, HKEY &result,
                     DWORD *disposition) {
  return openKey(key, subKey, access, result, true, disposition);
}

LONG RegOpenKeyExA(HKEY key, std::string_view subKey, REGSAM access, HKEY &result) {
  return openKey(key, subKey, access, result, false, nullptr);
}

LONG RegCloseKey(HKEY key) {
  Session &session = Session::current();
  if (session.hiveIndexOf(key))
    return ERROR_SUCCESS;
  return session.closeHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExA(HKEY key, std::string_view valueName, DWORD *type, std::span<BYTE> data,
                      DWORD *dataSize) {
  OpenKey open;
  Key *node = nullptr;
  if (const LONG status = keyFor(key, KEY_QUERY_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  const Value *value = node->findValue(valueName);
  if (!value)
    return ERROR_FILE_NOT_FOUND;
  if (type)
    *type = value->type;
  return answerData(value->data, data, dataSize);
}

LONG RegSetValueExA(HKEY key, std::string_view valueName, DWORD type, std::span<const BYTE> data) {
  OpenKey open;
  Key *node = nullptr;
  if (const LONG status = keyFor(key, KEY_SET_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  if (hasControlCharacter(valueName))
    return ERROR_INVALID_PARAMETER;
  Session &session = Session::current();
  return session.mutate(open.hive, [&](bool &changed) {
    Key *target = session.find(open);
    if (Value *value = target->findValue(valueName)) {
      value->type = type;
      value->data.assign(data.begin(), data.end());
    } else {
      target->values.push_back({std::string(valueName), type, {data.begin(), data.end()}});
    }
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueA(HKEY key, std::string_view valueName) {
  OpenKey open;
  Key *node = nullptr;
  if (const LONG status = keyFor(key, KEY_SET_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  if (!node->findValue(valueName))
    return ERROR_FILE_NOT_FOUND;
  Session &session = Session::current();
  return session.mutate(open.hive, [&](bool &changed) {
    auto &values = session.find(open)->values;
    std::erase_if(values, [&](const Value &v) { return equalsNoCase(v.name, valueName); });
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteKeyA(HKEY key, std::string_view subKey) {
  OpenKey open;
  Key *node = nullptr;
  if (const LONG status = keyFor(key, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, open, node);
      status != ERROR_SUCCESS)
    return status;
  const auto names = splitKeyPath(subKey);
  if (!names)
    return ERROR_BAD_PATHNAME;
  if (names->empty())
    return ERROR_INVALID_PARAMETER;
  Key *parent = node;
  for (std::size_t i = 0; i + 1 < names->size(); ++i)
    if (!(parent = parent->findSubkey((*names)[i])))
      return ERROR_FILE_NOT_FOUND;
  const Key *target = parent->findSubkey(names->back());
  if (!target)
    return ERROR_FILE_NOT_FOUND;
  if (!target->subkeys.empty())
    return ERROR_ACCESS_DENIED;
  Session &session = Session::current();
  return session.mutate(open.hive, [&](bool &changed) {
    Key *p = session.find(open);
    for (std::size_t i = 0; i + 1 < names->size(); ++i)
      p = p->findSubkey((*names)[i]);
    std::erase_if(p->subkeys, [&](const Key &k) { return equalsNoCase(k.name, names->back()); });
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegQueryInfoKeyA(HKEY key, DWORD *subKeys, DWORD *maxSubKeyLength, DWORD *values,
                      DWORD *maxValueNameLength, DWORD *maxValueLength) {
  OpenKey open;
  Key *node = nullptr;
  if (const LONG status = keyFor(key, KEY_QUERY_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  DWORD longestSubkey = 0, longestName = 0, largestData = 0;
  for (const auto &subkey : node->subkeys)
    longestSubkey = std::max<DWORD>(longestSubkey, subkey.name.size());
  for (const auto &value : node->values) {
    longestName = std::max<DWORD>(longestName, value.name.size());
    largestData = std::max<DWORD>(largestData, value.data.size());
  }
  if (subKeys)
    *subKeys = static_cast<DWORD>(node->subkeys.size());
  if (maxSubKeyLength)
    *maxSubKeyLength = longestSubkey;
  if (values)
    *values = static_cast<DWORD>(node->values.size());
  if (maxValueNameLength)
    *maxValueNameLength = longestName;
  if (maxValueLength)
    *maxValueLength = largestData;
  return ERROR_SUCCESS;
}

LONG RegEnumKeyExA(HKEY key, DWORD index, std::string &name, DWORD *nameLength) {
  OpenKey open;
  Key *node = nullptr;
  if (const LONG status = keyFor(key, KEY_ENUMERATE_SUB_KEYS, open, node); status != ERROR_SUCCESS)
    return status;
  if (index >= node->subkeys.size())
    return ERROR_NO_MORE_ITEMS;
  return answerName(node->subkeys[index].name, name, nameLength);
}

LONG RegEnumValueA(HKEY key, DWORD index, std::string &name, DWORD *nameLength, DWORD *type,
                   std::span<BYTE> data, DWORD *dataSize) {
  OpenKey open;
  Key *node = nullptr;
  if (const LONG status = keyFor(key, KEY_QUERY_VALUE, open, node); status != ERROR_SUCCESS)
    return status;
  if (index >= node->values.size())
    return ERROR_NO_MORE_ITEMS;
  const Value &value = node->values[index];
  if (const LONG status = answerName(value.name, name, nameLength); status != ERROR_SUCCESS)
    return status;
  if (type)
    *type = value.type;
  return answerData(value.data, data, dataSize);
}

std::optional<std::string> registryHiveError(HKEY root) {
  Session &session = Session::current();
  const auto index = session.hiveIndexOf(root);
  if (!index)
    return std::nullopt;
  return session.hive(*index).error;
}

} // namespace win
