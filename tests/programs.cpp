// The programs under test and their scratch files (programs.h).
#include "programs.h"

#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// Made at first use, removed with everything in it when the program ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp overwrites the six X's in place, so it needs this writable copy of the pattern.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "prim-trace-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    // With an error code, remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy's destructor would remove the folder while the original still hands out paths in it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string newPath(std::string_view name) {
    // The counter keeps equal names apart: "graph" twice gives graph-1.txt, then graph-2.txt.
    return path_ + "/" + std::string(name) + "-" + std::to_string(++files_) + ".txt";
  }

 private:
  std::string path_;
  int files_ = 0;
};

}  // namespace

// An E below V - 1 still yields the whole tree; the extra edges may be loops or repeat a pair.
std::vector<WeightedEdge> randomConnectedEdges(int V, int E, unsigned seed) {
  std::mt19937 rng(seed);
  const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<WeightedEdge> edges;
  // Braces evaluate left to right, so the end is drawn before the weight and a seed keeps its
  // graph.
  for (int v = 1; v < V; ++v) edges.push_back({below(v), v, 1 + below(30)});
  while (static_cast<int>(edges.size()) < E) edges.push_back({below(V), below(V), 1 + below(30)});
  return edges;
}

std::string graphFileText(int V, const std::vector<WeightedEdge>& edges) {
  std::ostringstream text;
  text << V << ' ' << edges.size() << '\n';
  for (const WeightedEdge& e : edges) text << e.u << ' ' << e.v << ' ' << e.w << '\n';
  return text.str();
}

std::string scratchFile(std::string_view text, std::string_view name) {
  static ScratchFolder folder;
  std::string path = folder.newPath(name);
  std::ofstream file(path, std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing brings a failed open or write to light here, and completes the file before a program
  // reads it.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
  return path;
}

std::vector<std::string> traceFileCommand(int V, const std::vector<WeightedEdge>& edges) {
  return {kPrimTraceFile, scratchFile(graphFileText(V, edges))};
}

std::string testNameOf(std::string_view fileName) {
  // Cuts at the first dot; without one, find gives npos and the whole name stays.
  std::string name(fileName.substr(0, fileName.find('.')));
  name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
  return name;
}

std::string fileContent(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
