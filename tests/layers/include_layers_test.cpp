// Every #include "..." of the tree keeps to the layers: the library's subsystems call downwards
// only, the library sees the outside world through the platform's public parts, the platform
// never sees the library, and nothing sees the host program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the files of one folder may include: folders (ending in '/') or single files.
struct Layer {
  // The path is compared as a plain prefix, so the closing '/' matters: without it "src/model"
  // would also claim a file such as src/models/x.h.
  std::string_view folder;
  // covers() reads these entries one by one. A folder may include its own headers only if its own
  // name is listed here too.
  std::vector<std::string_view> mayInclude;
};

// The platform as the library sees it.
const std::vector<std::string_view> kPlatformOfTheLibrary = {"platform/win/", "platform/classlib/",
                                                             "platform/ustation/", "platform/net/",
                                                             "platform/office/excel_interfaces.h"};

// Every subsystem may register the dialog templates it shows: resources are data, below them all.
std::vector<std::string_view> libraryLayer(std::vector<std::string_view> subsystems) {
  // The list is taken by value, so the caller's row is extended and the shared platform list stays
  // as it is. The row of src/model/ ends up with seven entries: itself, src/resources/ and five
  // platform entries.
  subsystems.push_back("src/resources/");
  subsystems.insert(subsystems.end(), kPlatformOfTheLibrary.begin(), kPlatformOfTheLibrary.end());
  return subsystems;
}

const std::vector<Layer> &layers() {
  // Built on the first call and kept for the whole run, which lets crossing() hold a pointer into
  // it. The order of the rows has no effect, because the longest matching folder wins. The rows
  // "src/" and "platform/" catch files that no deeper row claims.
  static const std::vector<Layer> table = {
      {"src/services/",
       libraryLayer({"src/services/", "src/exchange/", "src/drawing/", "src/model/"})},
      {"src/exchange/", libraryLayer({"src/exchange/", "src/drawing/", "src/model/"})},
      {"src/drawing/", libraryLayer({"src/drawing/", "src/model/"})},
      {"src/model/", libraryLayer({"src/model/"})},
      {"src/resources/", libraryLayer({"src/resources/"})},
      {"src/", libraryLayer({"src/"})},
      {"platform/win/", {"platform/win/"}},
      {"platform/classlib/", {"platform/classlib/", "platform/win/"}},
      {"platform/ustation/", {"platform/ustation/", "platform/win/"}},
      {"platform/office/xlsx/",
       {"platform/office/xlsx/", "platform/office/excel_interfaces.h", "platform/win/"}},
      {"platform/office/", {"platform/office/", "platform/win/"}},
      {"platform/net/", {"platform/net/", "platform/win/"}},
      {"platform/", {"platform/"}},
  };
  return table;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr cuts the count to what is there, so a text shorter than the prefix compares unequal
  // instead of reading past its end.
  return text.substr(0, prefix.size()) == prefix;
}

bool covers(std::string_view entry, std::string_view path) {
  // A single file has to match in full: "platform/office/excel_interfaces.h" lets in that header
  // and not its neighbour excel_objects.h.
  return entry.ends_with('/') ? startsWith(path, entry) : path == entry;
}

// The path of a line #include "path", or nothing for any other line.
std::optional<std::string> quotedInclude(std::string_view line) {
  // Works on line itself, which gets shorter with every step. When only blanks are left,
  // find_first_not_of gives npos, and the min turns that into removing the whole rest.
  const auto skipBlanks = [&line] {
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  };
  // Blanks may stand before each of the three pieces, so "  #  include "a.h"" counts. An include
  // in angle brackets fails at the third piece, and a commented-out one at the first.
  for (std::string_view word : {"#", "include", "\""}) {
    skipBlanks();
    if (!startsWith(line, word))
      return std::nullopt;
    line.remove_prefix(word.size());
  }
  // Whatever follows the closing quote, such as a trailing comment, is ignored.
  const auto end = line.find('"');
  if (end == std::string_view::npos)
    return std::nullopt;
  // Returned as a copy, because line only views the caller's buffer, which is overwritten by the
  // next getline.
  return std::string(line.substr(0, end));
}

// Why file may not include included, or nothing when it may.
std::optional<std::string> crossing(std::string_view file, std::string_view included) {
  // Asked before the table, since tests/ and the other folders without a row would otherwise be
  // free to include host/.
  if (startsWith(included, "host/") && !startsWith(file, "host/"))
    return "only the host program includes host/";
  // Finds the deepest folder that holds the file. platform/office/xlsx/cell_text.cpp matches
  // "platform/", "platform/office/" and "platform/office/xlsx/"; the last is the longest, so its
  // stricter list applies.
  const Layer *layer = nullptr;
  for (const Layer &candidate : layers())
    if (startsWith(file, candidate.folder) &&
        (!layer || candidate.folder.size() > layer->folder.size()))
      layer = &candidate;
  // A file without a row may include anything but host/. In a file with a row the include is
  // judged as written, so a bare "table.h" is covered by no entry and counts as a crossing.
  if (!layer || std::ranges::any_of(layer->mayInclude, [&](std::string_view entry) {
        return covers(entry, included);
      }))
    return std::nullopt;
  // Spells out the whole list, so the failure text shows what the file could include instead.
  std::string allowed;
  for (std::string_view entry : layer->mayInclude)
    allowed += (allowed.empty() ? "" : ", ") + std::string(entry);
  return std::string(layer->folder) + " includes only " + allowed;
}

TEST(IncludeLayers, TheMatrix) {
  struct Case {
    const char *file;
    const char *included;
    bool allowed;
  };
  // Pairs of allowed and forbidden includes on both sides of the borders, checked by path alone:
  // the files named here need not exist. They fix the rules even when the tree has no include that
  // would break them.
  const Case cases[] = {
      {"src/services/link_manager.cpp", "src/exchange/cell_record.h", true},
      {"src/services/link_manager.cpp", "src/model/table.h", true},
      {"src/exchange/cell_record.cpp", "src/services/link_manager.h", false},
      {"src/exchange/cell_record.cpp", "src/drawing/table_linkages.h", true},
      {"src/drawing/table_linkages.cpp", "src/exchange/cell_record.h", false},
      {"src/drawing/table_linkages.cpp", "src/model/table.h", true},
      {"src/model/table.cpp", "src/drawing/table_linkages.h", false},
      {"src/model/table.cpp", "platform/ustation/element.h", true},
      {"src/model/table.cpp", "platform/net/http_client.h", true},
      {"src/exchange/signal_dialog.h", "platform/office/excel_interfaces.h", true},
      {"src/exchange/receiver.cpp", "platform/office/excel_objects.h", false},
      {"src/exchange/receiver.cpp", "platform/office/xlsx/workbook_reader.h", false},
      {"src/exchange/receiver.cpp", "platform/office/companion/records/records.h", false},
      {"src/model/table.cpp", "tests/support/scoped_platform_root.h", false},
      {"platform/ustation/session.cpp", "src/model/table.h", false},
      {"platform/ustation/session.cpp", "platform/win/registry.h", true},
      {"platform/ustation/session.cpp", "platform/classlib/archive.h", false},
      {"platform/classlib/archive.cpp", "platform/win/text.h", true},
      {"platform/net/http_client.cpp", "platform/ustation/session.h", false},
      {"platform/win/registry.cpp", "platform/classlib/archive.h", false},
      {"platform/office/excel_range.cpp", "platform/office/xlsx/cell_text.h", true},
      {"platform/office/xlsx/cell_text.cpp", "platform/office/excel_objects.h", false},
      {"platform/office/xlsx/workbook_data.h", "platform/office/excel_interfaces.h", true},
      {"tests/exchange/receiver_test.cpp", "platform/office/companion/records/records.h", true},
      {"tests/e2e/host_test.cpp", "host/script.h", false},
      {"src/exchange/environment.cpp", "host/script.h", false},
      {"host/main.cpp", "host/script.h", true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(!crossing(c.file, c.included), c.allowed) << c.file << " -> " << c.included;
}

TEST(IncludeLayers, NoIncludeOfTheTreeCrossesThem) {
  const fs::path root = GRIDMARQ_SOURCE_DIR;
  std::vector<std::string> files;
  // A folder that is absent is skipped, because the directory iterator throws on a missing path.
  for (const char *top : {"src", "platform", "host", "tests", "bench", "fuzz", "tools"}) {
    if (!fs::exists(root / top))
      continue;
    for (const auto &entry : fs::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      // Paths are stored relative to the root and with forward slashes, the form in which the
      // table's folders are written. With native separators no prefix would match on Windows, and
      // each file would pass as having no row.
      if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
        files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  // The order of a directory walk is unspecified; sorting keeps the failure list the same from run
  // to run.
  std::ranges::sort(files);
  std::size_t read = 0;
  for (const std::string &file : files) {
    std::ifstream in(root / file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      const auto included = quotedInclude(line);
      if (!included)
        continue;
      ++read;
      // ADD_FAILURE doesn't end the test, so one run reports every crossing in the tree.
      if (const auto reason = crossing(file, *included))
        ADD_FAILURE() << file << ":" << number << ": " << line << "\n  (" << *reason << ")";
    }
  }
  // A wrong root would yield no files and so no failures; this keeps the test from passing without
  // having read an include.
  EXPECT_GT(read, 0u) << "no includes found under " << root;
}

} // namespace
