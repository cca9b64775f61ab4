/*
 * Keeps a list of Excel font name and style pairs, each with the font name, number and type
 * assigned to it. Pairs are compared without regard to case. Additions go through an index of the
 * pairs, built at the first addition and again after a load, while the lookups scan the list
 * itself. Bold and italic flags become a style word in one function, so added and sought pairs use
 * the same words.
 */
#include "src/model/font_map.h"

#include "platform/classlib/archive.h"
#include "platform/win/text.h"

namespace {

constexpr std::uint32_t kFontMapVersion = 1;
// Three empty strings and two integers: the least one entry takes in an archive.
constexpr std::size_t kSmallestEntryBytes = 3 + 4 + 4;

} // namespace

ExcelFontMap::ExcelFontMap(std::string excelFontName, std::string styleWord)
    : excelFontName(std::move(excelFontName)), styleWord(std::move(styleWord)) {}

void ExcelFontMap::Serialize(classlib::Archive &archive) {
  if (archive.isStoring()) {
    archive << excelFontName << styleWord << msFontName << fontNumber << fontType;
  } else {
    archive >> excelFontName >> styleWord >> msFontName >> fontNumber >> fontType;
  }
}

void ExcelFontMap::SetMSFont(std::string name, int number, int type) {
  msFontName = std::move(name);
  fontNumber = number;
  fontType = type;
}

bool ExcelFontMap::matches(const std::string &name, const std::string &style) const {
  return win::equalsNoCase(excelFontName, name) && win::equalsNoCase(styleWord, style);
}

std::string StyleWordOf(bool bold, bool italic) {
  if (bold && italic) {
    return "Bold Italic";
  }
  if (bold) {
    return "Bold";
  }
  return italic ? "Italic" : "Regular";
}

void ExcelFontMapArray::Serialize(classlib::Archive &archive) {
  if (archive.isStoring()) {
    archive << kFontMapVersion << static_cast<std::uint32_t>(entries_.size());
    for (ExcelFontMap &entry : entries_) {
      entry.Serialize(archive);
    }
    return;
  }
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  archive >> version >> count;
  // Checked before the vector is sized, so that a damaged count cannot request memory for entries
  // the archive has no bytes for: with 110 bytes left, at most 10 entries of 11 bytes pass.
  if (count > archive.remaining() / kSmallestEntryBytes) {
    throw classlib::ArchiveException(classlib::ArchiveCause::BadFormat);
  }
  // Read into a local list, so the present entries stay as they are when reading throws.
  std::vector<ExcelFontMap> loaded(count);
  for (ExcelFontMap &entry : loaded) {
    entry.Serialize(archive);
  }
  entries_ = std::move(loaded);
  // The index still describes the replaced entries; the next addition rebuilds it.
  indexed_ = false;
}

int ExcelFontMapArray::Find(const std::string &excelFontName, const std::string &styleWord) const {
  int front = 0;
  int back = static_cast<int>(entries_.size()) - 1;
  // Closes in from both ends, so a match near either end is found early; with duplicates the
  // result need not be the first one. For an empty list back is -1 and the loop is skipped.
  for (; front <= back; ++front, --back) {
    if (entries_[front].matches(excelFontName, styleWord)) {
      return front;
    }
    if (entries_[back].matches(excelFontName, styleWord)) {
      return back;
    }
  }
  return -1;
}

bool ExcelFontMapArray::NoCaseLess::operator()(const NameKey &a, const NameKey &b) const {
  const int names = win::lstrcmpiA(a.first, b.first);
  // The style decides only between equal names; keys that differ just in case count as one.
  return names != 0 ? names < 0 : win::lstrcmpiA(a.second, b.second) < 0;
}

void ExcelFontMapArray::AddIfMissing(const std::string &excelFontName, bool bold, bool italic) {
  if (!indexed_) {
    names_.clear();
    for (const ExcelFontMap &entry : entries_)
      names_.emplace(entry.excelFontName, entry.styleWord);
    indexed_ = true;
    lastKey_.reset();
  }
  std::string styleWord = StyleWordOf(bold, italic);
  // The cells of a range mostly share a font: the key met last is tried before the index.
  if (lastKey_ && lastKey_->first == excelFontName && lastKey_->second == styleWord)
    return;
  // insert looks the key up before it makes a node; emplace makes one first.
  if (names_.insert(NameKey(excelFontName, styleWord)).second)
    entries_.emplace_back(excelFontName, styleWord);
  // Remembered for a pair already present as well as for a new one; the style word is moved only
  // here, after its last use.
  lastKey_.emplace(excelFontName, std::move(styleWord));
}

int ExcelFontMapArray::FindFontNumber(const std::string &excelFontName,
                                      const std::string &styleWord) const {
  for (const ExcelFontMap &entry : entries_) {
    if (entry.matches(excelFontName, styleWord)) {
      return entry.fontNumber;
    }
  }
  return -1;
}

int ExcelFontMapArray::GetFontNumber(const std::string &excelFontName, bool bold,
                                     bool italic) const {
  return FindFontNumber(excelFontName, StyleWordOf(bold, italic));
}

void ExcelFontMapArray::Lookup(const std::string &excelFontName, const std::string &styleWord,
                               std::string &msFontName, int &fontNumber, int &fontType) const {
  // Without a match the three outputs keep the values the caller passed in.
  for (const ExcelFontMap &entry : entries_) {
    if (entry.matches(excelFontName, styleWord)) {
      msFontName = entry.msFontName;
      fontNumber = entry.fontNumber;
      fontType = entry.fontType;
    }
  }
}
