// libFuzzer target for the graph file reader: no input may crash it, hang
// it, leak or trip a sanitizer, and
//  - whatever it refuses gets one line that names the file;
//  - whatever it accepts is a graph within the limits, and, written back
//    out in the format and read again, gives the same graph.
//
//   tools/check fuzz      about a minute, seeded from examples/ and the bad files
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graph_file.h"

namespace {

struct ReadGraph {
  bool ok = false;
  int V = -1;
  int E = -1;
  std::vector<Edge> edges;
  std::string error;
};

[[noreturn]] void broken(const char* property) {
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

ReadGraph readBytes(const char* data, std::size_t size) {
  // fmemopen may refuse an empty buffer; an empty temporary file is the same file.
  std::FILE* file = size > 0 ? fmemopen(const_cast<char*>(data), size, "rb") : std::tmpfile();
  if (file == nullptr) broken("the input cannot be opened as a file");
  ReadGraph g;
  GraphFileReader reader(file, "fuzz.txt");
  g.ok = reader.read(
      [&g](int V, int E) {
        g.V = V;
        g.E = E;
      },
      [&g](const Edge& e) { g.edges.push_back(e); });
  g.error = reader.error();
  std::fclose(file);
  return g;
}

std::string writtenOut(const ReadGraph& g) {
  std::string text = std::to_string(g.V) + " " + std::to_string(g.E) + "\n";
  for (const Edge& e : g.edges) {
    text += std::to_string(e.u) + " " + std::to_string(e.v) + " " + std::to_string(e.w) + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ReadGraph g = readBytes(reinterpret_cast<const char*>(data), size);
  if (!g.ok) {
    if (g.error.rfind("fuzz.txt:", 0) != 0) broken("a refusal names the file");
    if (g.error.find('\n') != std::string::npos) broken("a refusal is one line");
    return 0;
  }
  if (!g.error.empty()) broken("an accepted file has no message");
  if (g.V < 1 || g.V > GraphFileReader::kMaxVertices) broken("V within its limits");
  if (g.E < 0 || static_cast<std::size_t>(g.E) != g.edges.size()) broken("E edges, no more");
  for (const Edge& e : g.edges) {
    if (e.u < 0 || e.u >= g.V || e.v < 0 || e.v >= g.V) broken("vertices in 0..V-1");
    if (e.w > GraphFileReader::kMaxWeight) broken("no weight too heavy");
  }
  const std::string text = writtenOut(g);
  const ReadGraph again = readBytes(text.data(), text.size());
  if (!again.ok || again.V != g.V || again.E != g.E || again.edges != g.edges) {
    broken("written back out and read again, the same graph");
  }
  return 0;
}
