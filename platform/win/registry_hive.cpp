#include "platform/win/registry_hive.h"

#include "platform/win/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>

namespace win {
namespace {

bool hasControlCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

struct NoCaseLess {
  bool operator()(std::string_view a, std::string_view b) const { return lstrcmpiA(a, b) < 0; }
};

template <typename Keys> auto lowerBound(Keys &subkeys, std::string_view name) {
  return std::lower_bound(
      subkeys.begin(), subkeys.end(), name,
      [](const RegistryKey &k, std::string_view n) { return lstrcmpiA(k.name, n) < 0; });
}

// ---- writing ----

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
bool isPlainText(const RegistryValue &value) {
  if (value.type != REG_SZ || value.data.empty() || value.data.back() != 0)
    return false;
  const std::string text(value.data.begin(), value.data.end() - 1);
  return !hasControlCharacter(text) && wideToAnsi(ansiToWide(text)) == text;
}

void appendValue(std::string &out, const RegistryValue &value) {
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

void appendKey(std::string &out, const RegistryKey &key, const std::string &path, bool isTop) {
  if (!isTop || !key.values.empty()) {
    out += "\n[" + path + "]\n";
    for (const auto &value : key.values)
      appendValue(out, value);
  }
  for (const auto &subkey : key.subkeys)
    appendKey(out, subkey, path + "\\" + subkey.name, false);
}

// ---- reading ----

// A key while its hive text is read: names looked up through ordered indexes, so that keys and
// values in any order read in n log n.
struct ParsedKey {
  std::string name;
  std::vector<RegistryValue> values;
  std::map<std::string, std::size_t, NoCaseLess> valueIndex;
  std::map<std::string, std::unique_ptr<ParsedKey>, NoCaseLess> subkeys;

  RegistryKey toKey() {
    RegistryKey key{std::move(name), std::move(values), {}};
    key.subkeys.reserve(subkeys.size());
    for (auto &entry : subkeys)
      key.subkeys.push_back(entry.second->toKey());
    return key;
  }
};

class HiveParser {
public:
  HiveParser(std::string_view text, std::string_view rootName) : text_(text), rootName_(rootName) {}

  OrRefusal<RegistryKey> parse() {
    if (text_.size() > kMaxHiveTextSize)
      return Refusal{"it is too large"};
    if (text_.starts_with("\xEF\xBB\xBF"))
      text_.remove_prefix(3);
    bool headerSeen = false;
    std::string line;
    while (nextLine(line)) {
      if (line.find_first_not_of(" \t") == std::string::npos || line[0] == ';')
        continue;
      std::optional<std::string> problem;
      if (!headerSeen) {
        if (line != kHiveHeader)
          problem = "the first line is not \"" + std::string(kHiveHeader) + "\"";
        headerSeen = true;
      } else if (line[0] == '[') {
        problem = readSection(line);
      } else if (line[0] == '"' || line[0] == '@') {
        problem = readValue(line);
      } else {
        problem = "unexpected text";
      }
      if (problem)
        return fail(*problem);
    }
    if (!headerSeen)
      return fail("the first line is not \"" + std::string(kHiveHeader) + "\"");
    return top_.toKey();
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

  Refusal fail(const std::string &reason) const {
    return {"line " + std::to_string(lineNumber_) + ": " + reason};
  }

  std::optional<std::string> readSection(std::string_view line) {
    if (line.back() != ']')
      return "a key line does not end with \"]\"";
    const auto names = splitKeyPath(line.substr(1, line.size() - 2));
    if (!names || names->empty() || !equalsNoCase(names->front(), rootName_))
      return "a key outside " + std::string(rootName_);
    if (names->size() - 1 > kMaxKeyDepth)
      return "a key nested too deeply";
    current_ = &top_;
    for (std::size_t i = 1; i < names->size(); ++i) {
      const auto &name = (*names)[i];
      if (!isAllowedKeyName(name))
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

  // Hex data may go on over lines that end with "\"; any other data is one line.
  std::optional<std::string> readValue(std::string_view line) {
    if (!current_)
      return "a value before the first key";
    RegistryValue value;
    std::size_t pos = 0;
    if (line[0] == '@') {
      pos = 1;
    } else {
      auto name = readQuoted(line, pos);
      if (!name || !isAllowedValueName(*name))
        return "a value name that cannot be read";
      value.name = std::move(*name);
    }
    if (pos >= line.size() || line[pos] != '=')
      return "a value without \"=\"";
    std::string data(line.substr(pos + 1));
    if (data.starts_with("hex")) {
      while (data.ends_with('\\')) {
        std::string next;
        if (!nextLine(next))
          return "the file ends inside a value";
        data.pop_back();
        data += next.substr(std::min(next.size(), next.find_first_not_of(" \t")));
      }
    }
    if (auto problem = readData(data, value))
      return problem;
    const auto [at, added] = current_->valueIndex.try_emplace(value.name, current_->values.size());
    if (added) {
      current_->values.push_back(std::move(value));
    } else {
      RegistryValue &existing = current_->values[at->second];
      existing.type = value.type;
      existing.data = std::move(value.data);
    }
    return std::nullopt;
  }

  static std::optional<std::string> readData(std::string_view data, RegistryValue &value) {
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
      if (colon == data.npos)
        return "a hex value without \":\"";
      const std::string_view kind = data.substr(3, colon - 3);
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
    return std::nullopt;
  }

  std::string_view text_;
  std::string_view rootName_;
  std::size_t position_ = 0;
  int lineNumber_ = 0;
  ParsedKey top_;
  ParsedKey *current_ = nullptr;
};

} // namespace

RegistryKey *RegistryKey::findSubkey(std::string_view wanted) {
  const auto at = lowerBound(subkeys, wanted);
  return at != subkeys.end() && equalsNoCase(at->name, wanted) ? &*at : nullptr;
}

const RegistryKey *RegistryKey::findSubkey(std::string_view wanted) const {
  return const_cast<RegistryKey *>(this)->findSubkey(wanted);
}

RegistryKey &RegistryKey::addSubkey(std::string_view newName) {
  return *subkeys.insert(lowerBound(subkeys, newName), RegistryKey{std::string(newName), {}, {}});
}

RegistryValue *RegistryKey::findValue(std::string_view wanted) {
  for (auto &value : values)
    if (equalsNoCase(value.name, wanted))
      return &value;
  return nullptr;
}

bool isAllowedKeyName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxKeyNameLength && !hasControlCharacter(name) &&
         name.find('\\') == name.npos;
}

bool isAllowedValueName(std::string_view name) { return !hasControlCharacter(name); }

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

std::string hiveText(const RegistryKey &top, std::string_view rootName) {
  std::string out(kHiveHeader);
  out += '\n';
  appendKey(out, top, std::string(rootName), true);
  return out;
}

OrRefusal<RegistryKey> readHiveText(std::string_view text, std::string_view rootName) {
  return HiveParser(text, rootName).parse();
}

} // namespace win
