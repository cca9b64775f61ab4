#include "tests/e2e/host_e2e_test.h"

#include <fstream>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string readFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<json> liveElements(const json &design) {
  std::vector<json> live;
  for (const json &stored : design["model"]["elements"])
    if (!stored["deleted"].get<bool>())
      live.push_back(stored["element"]);
  return live;
}

std::map<int, int> kinds(const json &element) {
  std::map<int, int> counted;
  ++counted[element["type"].get<int>()];
  for (const json &component : element.value("components", json::array()))
    for (const auto &[type, n] : kinds(component))
      counted[type] += n;
  return counted;
}

std::string linkage(const json &element, int key) {
  for (const json &entry : element["linkages"])
    if (entry["key"].get<int>() == key)
      return entry["text"].get<std::string>();
  return {};
}

HostE2eTest::HostE2eTest() : work_(root_.folder() / "work") { fs::create_directories(work_); }

testsupport::ProcessResult HostE2eTest::host(std::vector<std::string> arguments) const {
  return testsupport::runGridmarq(arguments, work_);
}

testsupport::ProcessResult HostE2eTest::script(const std::string &design,
                                               const std::string &steps) const {
  std::ofstream(work_ / "steps.txt", std::ios::binary) << steps;
  return host({"--design", design, "run", (work_ / "steps.txt").string()});
}

json HostE2eTest::design(const std::string &name) const {
  return json::parse(readFile(work_ / name));
}

} // namespace e2e
