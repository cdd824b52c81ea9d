// libFuzzer target for the graph file reader: no input may crash it, hang
// it, leak or trip a sanitizer, and
//  - whatever it refuses gets one line that names the file;
//  - a warning comes only with a graph that has names, in one line that
//    names the file;
//  - whatever it accepts is a graph within the limits, with no word longer
//    than 32 bytes and weights of at most 9 places, and, written back out in
//    the format (with its names, if it has them; every weight with the
//    file's places) and read again, gives the same graph, the same names and
//    the same places;
//  - each vertex, as the file is written out, is found by findVertex (as
//    --start finds it) as that vertex;
//  - written out with no "V E" line, where every vertex has an edge, it is
//    read again as the same graph too, its numbers, if numbered, as names.
// An input that starts with '!' is read, without that byte, as --names reads.
// The seeds hold decimal weights and files with no "V E" line (examples/
// and the bad files), and mutations make more of both.
//
//   tools/check fuzz      about a minute, seeded from examples/ and the bad files
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file/graph_file.h"
#include "file/vertex_names.h"

namespace {

struct ReadGraph {
  bool ok = false;
  GraphFile graph;
  std::string error;
};

bool oneLineNamingTheFile(const std::string& message) {
  return message.rfind("fuzz.txt:", 0) == 0 && message.find('\n') == std::string::npos;
}

[[noreturn]] void broken(const char* property) {
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

ReadGraph readBytes(const char* data, std::size_t size, bool names) {
  // fmemopen may refuse an empty buffer; an empty temporary file is the same file.
  std::FILE* file = size > 0 ? fmemopen(const_cast<char*>(data), size, "rb") : std::tmpfile();
  if (file == nullptr) broken("the input cannot be opened as a file");
  ReadGraph g;
  GraphFileReader reader(file, "fuzz.txt", names);
  g.ok = reader.read(g.graph);
  g.error = reader.error();
  std::fclose(file);
  return g;
}

// The longest word of an input, comments left out: what the reader must
// refuse beyond 32 bytes.
std::size_t longestWord(const char* data, std::size_t size) {
  std::size_t longest = 0;
  std::size_t word = 0;
  bool comment = false;
  const bool byteOrderMark = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
  for (std::size_t i = byteOrderMark ? 3 : 0; i < size; ++i) {
    const char c = data[i];
    if (c == '\n' || c == '\r') comment = false;
    if (c == '#') comment = true;
    const bool apart = comment || c == ' ' || (c >= '\t' && c <= '\r');
    word = apart ? 0 : word + 1;
    longest = std::max(longest, word);
  }
  return longest;
}

// The graph in the format; `header`: with its "V E" line.
std::string writtenOut(const GraphFile& g, bool header) {
  const auto vertex = [&g](int x) { return g.names.empty() ? std::to_string(x) : g.names[x]; };
  std::string text =
      header ? std::to_string(g.V) + " " + std::to_string(g.edges.size()) + "\n" : std::string();
  for (const GraphFile::Edge& e : g.edges) {
    char weight[DecimalWeights::kLongestText];
    char* end = DecimalWeights::write(weight, e.w, g.places);
    text += vertex(e.u) + " " + vertex(e.v) + " " + std::string(weight, end) + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool names = size > 0 && data[0] == '!';
  const char* bytes = reinterpret_cast<const char*>(data) + (names ? 1 : 0);
  const ReadGraph g = readBytes(bytes, size - (names ? 1 : 0), names);
  if (!g.ok) {
    if (!oneLineNamingTheFile(g.error)) broken("a refusal is one line that names the file");
    return 0;
  }
  const GraphFile& graph = g.graph;
  if (!graph.warning.empty()) {
    if (graph.names.empty()) broken("a warning only where the file has names");
    if (!oneLineNamingTheFile(graph.warning) ||
        graph.warning.find(": warning: ") == std::string::npos) {
      broken("a warning is one line that names the file");
    }
  }
  if (!g.error.empty()) broken("an accepted file has no message");
  if (longestWord(bytes, size - (names ? 1 : 0)) > kLongestVertexName) {
    broken("no accepted word is longer than 32 bytes");
  }
  if (graph.V < 1 || graph.V > GraphFileReader::kMaxVertices) broken("V within its limits");
  if (!graph.names.empty() && graph.names.size() != static_cast<std::size_t>(graph.V)) {
    broken("V names, no more");
  }
  for (std::size_t x = 1; x < graph.names.size(); ++x) {
    if (compareNames(graph.names[x - 1], graph.names[x]) >= 0) broken("names in their order");
  }
  for (const GraphFile::Edge& e : graph.edges) {
    if (e.u < 0 || e.u >= graph.V || e.v < 0 || e.v >= graph.V) broken("vertices in 0..V-1");
    if (e.w >= DecimalWeights::kNoEdgeKey) broken("no weight too heavy");
    if (e.w < std::int64_t{-2147483647 - 1} * DecimalWeights::kUnit) broken("no weight too light");
  }
  if (graph.places < 0 || graph.places > DecimalWeights::kMostPlaces) broken("at most 9 places");
  for (int x = 0; x < graph.V && x < 64; ++x) {
    std::string problem;
    const std::string word = graph.names.empty() ? std::to_string(x) : graph.names[x];
    if (findVertex(word, graph, "fuzz.txt", problem) != x)
      broken("each vertex is found by its word");
  }
  const std::string text = writtenOut(graph, true);
  const ReadGraph again = readBytes(text.data(), text.size(), !graph.names.empty());
  if (!again.ok || again.graph.V != graph.V || again.graph.edges != graph.edges ||
      again.graph.names != graph.names || again.graph.places != graph.places) {
    broken("written back out and read again, the same graph, names and places");
  }

  if (graph.edges.size() * 2 < static_cast<std::size_t>(graph.V)) return 0;  // a vertex has none
  std::vector<bool> hasEdge(static_cast<std::size_t>(graph.V), false);
  for (const GraphFile::Edge& e : graph.edges) hasEdge[e.u] = hasEdge[e.v] = true;
  if (std::find(hasEdge.begin(), hasEdge.end(), false) != hasEdge.end()) return 0;
  const std::string list = writtenOut(graph, false);
  const ReadGraph listed = readBytes(list.data(), list.size(), false);
  bool sameNames = listed.ok && listed.graph.names.size() == static_cast<std::size_t>(graph.V);
  for (int x = 0; sameNames && x < graph.V; ++x) {
    sameNames = listed.graph.names[x] == (graph.names.empty() ? std::to_string(x) : graph.names[x]);
  }
  if (!sameNames || listed.graph.V != graph.V || listed.graph.edges != graph.edges ||
      listed.graph.places != graph.places) {
    broken("written out with no \"V E\" line and read again, the same graph");
  }
  return 0;
}
