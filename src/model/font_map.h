#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace classlib {
class Archive;
}

// Kinds of MicroStation fonts.
inline constexpr int kFontTypeDgn = 1;
inline constexpr int kFontTypeTrueType = 2;
inline constexpr int kFontTypeShx = 3;

// The token that stands for MicroStation's active font in display names.
inline constexpr const char *kActiveFontToken = "*Active Font*";

// One mapping of an Excel font and style word to a MicroStation font.
class ExcelFontMap {
public:
  ExcelFontMap() = default;
  ExcelFontMap(std::string excelFontName, std::string styleWord);
  ExcelFontMap(const ExcelFontMap &) = default;
  ExcelFontMap &operator=(const ExcelFontMap &) = default;
  virtual ~ExcelFontMap() = default;

  // Writes or reads the entry, by the archive's direction.
  virtual void Serialize(classlib::Archive &archive);

  void SetMSFont(std::string name, int number, int type);

  // Resolved: a MicroStation font name and a number of 0 or more.
  bool isResolved() const { return !msFontName.empty() && fontNumber >= 0; }
  // Same Excel font name and style word, both without regard to case.
  bool matches(const std::string &name, const std::string &style) const;

  // "(DGN) ", "(SHX) " or "(TrueType) " by type, then the MicroStation font name.
  std::string GetDisplayName() const;
  // Sets name, type and number from a prefixed name, or the number alone from the active-font
  // token; anything else changes nothing.
  void SetFromDisplayName(const std::string &displayName);

  friend bool operator==(const ExcelFontMap &a, const ExcelFontMap &b) {
    return a.excelFontName == b.excelFontName && a.styleWord == b.styleWord &&
           a.msFontName == b.msFontName && a.fontNumber == b.fontNumber && a.fontType == b.fontType;
  }

  std::string excelFontName;
  std::string styleWord; // "Regular", "Bold", "Italic" or "Bold Italic"
  std::string msFontName;
  std::int32_t fontNumber = -1; // -1: unresolved
  std::int32_t fontType = kFontTypeTrueType;
};

// "Regular", "Bold", "Italic" or "Bold Italic" from an Excel font's flags.
std::string StyleWordOf(bool bold, bool italic);

// A font map: entries by value, in index order.
class ExcelFontMapArray {
public:
  ExcelFontMapArray() = default;
  ExcelFontMapArray(const ExcelFontMapArray &) = default;
  ExcelFontMapArray &operator=(const ExcelFontMapArray &) = default;
  virtual ~ExcelFontMapArray() = default;

  // Writes or reads the map. A read replaces the content only when the whole map was read.
  virtual void Serialize(classlib::Archive &archive);

  // Every access that may change an entry's name or style word drops the index of names.
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  ExcelFontMap &operator[](std::size_t index) {
    indexed_ = false;
    return entries_[index];
  }
  const ExcelFontMap &operator[](std::size_t index) const { return entries_[index]; }
  void add(ExcelFontMap entry) {
    indexed_ = false;
    entries_.push_back(std::move(entry));
  }
  void clear() {
    indexed_ = false;
    entries_.clear();
  }
  std::vector<ExcelFontMap>::iterator begin() {
    indexed_ = false;
    return entries_.begin();
  }
  std::vector<ExcelFontMap>::iterator end() {
    indexed_ = false;
    return entries_.end();
  }
  std::vector<ExcelFontMap>::const_iterator begin() const { return entries_.begin(); }
  std::vector<ExcelFontMap>::const_iterator end() const { return entries_.end(); }

  // Index of a matching entry, trying 0, n-1, 1, n-2, ...; -1 when none matches.
  int Find(const std::string &excelFontName, const std::string &styleWord) const;
  // Appends an unresolved entry unless the name and style word are present; looked up through
  // the index of names, so a table of many fonts fills in time proportional to its cells.
  void AddIfMissing(const std::string &excelFontName, bool bold, bool italic);
  // Font number of the first matching entry (itself possibly -1); -1 when none matches.
  int FindFontNumber(const std::string &excelFontName, const std::string &styleWord) const;
  int GetFontNumber(const std::string &excelFontName, bool bold, bool italic) const;
  // The MicroStation fields of the last matching entry; outputs untouched when none matches.
  void Lookup(const std::string &excelFontName, const std::string &styleWord,
              std::string &msFontName, int &fontNumber, int &fontType) const;

  // The registry's FontMap section (HKEY_CURRENT_USER, below the company path).
  // Writes one value "<name>*<style>" = display name when all three are non-empty.
  static void SaveEntry(const std::string &excelFontName, const std::string &styleWord,
                        const std::string &displayName);
  // Deletes the value SaveEntry writes for the name and style word.
  static void DeleteEntry(const std::string &excelFontName, const std::string &styleWord);
  void SaveToRegistry() const;
  // Replaces the content by the registry's resolved mappings.
  void LoadFromRegistry();
  void SetMapping(const std::string &excelFontName, const std::string &styleWord,
                  const std::string &displayName);
  // Gives every entry its mapping from the source, or the default when it has none of its own.
  void MergeFrom(const ExcelFontMapArray &source, const std::string &defaultDisplayName);

  friend bool operator==(const ExcelFontMapArray &a, const ExcelFontMapArray &b) {
    return a.entries_ == b.entries_;
  }

private:
  // Name and style word, ordered without regard to case as ExcelFontMap::matches compares them.
  using NameKey = std::pair<std::string, std::string>;
  struct NoCaseLess {
    bool operator()(const NameKey &a, const NameKey &b) const;
  };

  std::vector<ExcelFontMap> entries_;
  std::set<NameKey, NoCaseLess> names_;
  bool indexed_ = false;           // names_ holds the key of every entry
  std::optional<NameKey> lastKey_; // in names_ as it is, if any
};
