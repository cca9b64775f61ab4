#pragma once

// What the end-to-end tests share: the host run in a work folder of a fresh platform root, and
// the saved design file read as JSON.

#include "tests/host/host_process.h"
#include "tests/support/scoped_platform_root.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// Element types of the design file.
inline constexpr int kCellType = 2;
inline constexpr int kLineType = 3;
inline constexpr int kShapeType = 6;
inline constexpr int kTextType = 17;

std::string readFile(const std::filesystem::path &path);

// The live top-level elements of a saved design file.
std::vector<nlohmann::json> liveElements(const nlohmann::json &design);

// How many elements of each type the element holds, itself included.
std::map<int, int> kinds(const nlohmann::json &element);

// The text of the element's string linkage of that key; empty when it has none.
std::string linkage(const nlohmann::json &element, int key);

class HostE2eTest : public ::testing::Test {
protected:
  HostE2eTest();

  testsupport::ProcessResult host(std::vector<std::string> arguments) const;
  // The steps played on the design file (a name in the work folder).
  testsupport::ProcessResult script(const std::string &design, const std::string &steps) const;
  nlohmann::json design(const std::string &name) const;

  testsupport::ScopedPlatformRoot root_;
  std::filesystem::path work_;
};

} // namespace e2e
