// The grammar of a graph file (file/graph_file.h).
#include "file/graph_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "file/file_messages.h"
#include "file/vertex_names.h"

std::vector<Graph<>::Edge> takeWholeEdges(GraphFile& file) {
  std::vector<Graph<>::Edge> edges;
  edges.reserve(file.edges.size());
  for (const GraphFile::Edge& e : file.edges) {
    edges.push_back({e.u, e.v, static_cast<int>(e.w / DecimalWeights::kUnit)});
  }
  file.edges = std::vector<GraphFile::Edge>();
  return edges;
}

GraphFileReader::GraphFileReader(std::FILE* file, std::string_view name, bool names)
    : tokens_(file), name_(escapedBytes(name)) {
  if (names) names_.turnOn();
}

bool GraphFileReader::fail(const std::string& message) {
  error_ = name_ + ": " + message;
  return false;
}

bool GraphFileReader::failAt(const Token& found, const std::string& expected,
                             const std::string& why) {
  error_ = name_ + ":" + std::to_string(found.line) + ": expected " + expected + ", found " +
           foundText(found) + why;
  return false;
}

bool GraphFileReader::failReading() {
  return fail(std::string("cannot read the file: ") + std::strerror(tokens_.readError()));
}

bool GraphFileReader::read(GraphFile& graph) {
  graph = GraphFile();
  tokens_.skipByteOrderMark();
  if (!readCounts(graph) || !readEdges(graph)) return false;
  // Every vertex is read: whether the file has names is settled, and a
  // number beyond V-1 is the first fault, if there is one.
  if (!names_.on() && outOfRange_) {
    return failAt(*outOfRange_, outOfRangeWhat_ + vertexRange(graph.V, true));
  }
  const Token after = tokens_.nextWord();
  if (tokens_.readFailed()) return failReading();
  if (after.kind != Token::FileEnd) {
    return failAt(after, "the end of the file after the " + announced_);
  }

  if (outOfRoom_) {
    refusedForSize_ = true;
    return fail(doesNotFit(graph.V, static_cast<std::size_t>(edgeCount_)));
  }
  if (names_.on()) {
    const auto count = static_cast<int>(names_.count());
    if (count != graph.V) {
      error_ = name_ + ":" + std::to_string(graph.countsLine) +
               ": expected the number of vertices to be the number of different names that the "
               "edges use, " +
               std::to_string(count) + ", found \"" + std::to_string(graph.V) + "\"";
      return false;
    }
    graph.names = names_.numberInOrder(graph.edges);
  }
  return true;
}

template <typename Store>
void GraphFileReader::keep(GraphFile& graph, Store store) {
  if (outOfRoom_) return;
  try {
    store();
  } catch (const std::bad_alloc&) {
    // What is kept so far goes; the rest is still checked, to refuse a bad
    // file for its fault rather than for its size.
    outOfRoom_ = true;
    graph.edges = std::vector<GraphFile::Edge>();
    names_.drop();
  }
}

bool GraphFileReader::readCounts(GraphFile& graph) {
  const std::string counts = "the number of vertices and the number of edges, \"V E\"";
  Token token = tokens_.nextWord();
  if (tokens_.readFailed()) return failReading();
  if (token.kind == Token::FileEnd) {
    if (!tokens_.sawContent()) return fail("the file is empty; expected " + counts);
    return failAt(token, counts + " (the file holds only comments and blank lines)");
  }
  if (!token.whole || token.value < 1 || token.value > kMaxVertices) {
    return failAt(
        token, "the number of vertices, a whole number from 1 to " + std::to_string(kMaxVertices));
  }
  graph.V = static_cast<int>(token.value);
  graph.countsLine = token.line;

  token = tokens_.next();
  if (token.kind == Token::LineEnd) token = tokens_.nextWord();  // E on a line of its own
  if (tokens_.readFailed()) return failReading();
  const std::string edges =
      "the number of edges, a whole number from 0 to " + std::to_string(kMaxEdges);
  if (token.kind == Token::FileEnd) return failAt(token, edges + " after the number of vertices");
  if (!token.whole || token.value < 0 || token.value > kMaxEdges) return failAt(token, edges);
  edgeCount_ = static_cast<int>(token.value);
  announced_ = plural(edgeCount_, "edge", "edges") + " that line " + std::to_string(token.line) +
               " announces";

  token = tokens_.next();
  if (tokens_.readFailed()) return failReading();
  if (token.kind == Token::Word) {
    return failAt(token,
                  "the end of the line after the number of edges (each edge is \"u v w\" on "
                  "a line of its own)");
  }
  return true;
}

bool GraphFileReader::readEdges(GraphFile& graph) {
  // Each edge takes a line of at least 6 bytes ("0 0 0" and its end): a
  // regular file has room for no more, whatever E says. Of any other
  // file, only what it holds is kept, as it comes.
  struct stat status {};
  if (fstat(fileno(tokens_.file()), &status) == 0 && S_ISREG(status.st_mode)) {
    const std::size_t room = std::min(static_cast<std::size_t>(edgeCount_),
                                      static_cast<std::size_t>(status.st_size + 1) / 6 + 1);
    keep(graph, [&] { graph.edges.reserve(room); });
  }

  const std::string weightRange = "a whole number from " +
                                  std::to_string(std::numeric_limits<int>::min()) + " to " +
                                  std::to_string(kMaxWeight);
  const std::string oneLine = " (each edge is \"u v w\" on a line of its own)";
  for (int e = 0; e < edgeCount_; ++e) {
    Token token = tokens_.nextWord();
    if (tokens_.readFailed()) return failReading();
    if (token.kind == Token::FileEnd) {
      error_ = name_ + ":" + std::to_string(token.line) + ": the file ends after " +
               std::to_string(e) + " of the " + announced_ + "; expected " +
               plural(edgeCount_ - e, "more edge", "more edges");
      return false;
    }
    keep(graph, [&] { graph.edges.push_back({-1, -1, 0}); });
    for (int f = 0; f < 3; ++f) {
      if (f > 0) token = tokens_.next();
      if (tokens_.readFailed()) return failReading();
      const auto what = [&] { return partOfEdge(f, e); };
      if (token.kind != Token::Word) {
        return failAt(token,
                      what() + (f == 2 ? weightRange : vertexRule(graph.V, names_.on())) + oneLine);
      }
      if (f < 2) {
        if (!takeVertex(token, e, f, graph)) return false;
        continue;
      }
      if (token.whole && token.value > kMaxWeight) {
        return failAt(token, what() + weightRange,
                      ": an edge that heavy could never join the tree, since " +
                          std::to_string(WholeWeights::kNoEdgeKey) +
                          " is the key that means no edge yet");
      }
      if (!token.whole || token.value < std::numeric_limits<int>::min()) {
        return failAt(token, what() + weightRange);
      }
      if (!outOfRoom_) graph.edges.back().w = token.value * DecimalWeights::kUnit;
    }
    token = tokens_.next();
    if (tokens_.readFailed()) return failReading();
    if (token.kind == Token::Word) {
      return failAt(token, "the end of the line after " + ordinalEdge(e) + oneLine);
    }
  }
  return true;
}

bool GraphFileReader::takeVertex(const Token& token, int edge, int part, GraphFile& graph) {
  const auto what = [&] { return partOfEdge(part, edge); };
  const auto set = [&](int vertex) {
    if (outOfRoom_) return;
    (part == 0 ? graph.edges.back().u : graph.edges.back().v) = vertex;
  };
  const std::string_view text = token.shown();
  const std::size_t slot = 2 * static_cast<std::size_t>(edge) + static_cast<std::size_t>(part);
  if (!names_.on() && token.whole) {
    // A number that is not written as its own decimal ("07", "-0"), or
    // that is no vertex, keeps its text: a name, should the file turn out
    // to have names.
    const bool asItsDecimal = token.digitsOnly && (token.length == 1 || token.text[0] != '0');
    const bool inRange = token.value >= 0 && token.value < graph.V;
    if (!inRange && !token.digitsOnly) return failAt(token, what() + vertexRange(graph.V, false));
    if (!inRange && !outOfRange_) {
      outOfRange_ = token;
      outOfRangeWhat_ = what();
    }
    if (!asItsDecimal || !inRange) keep(graph, [&] { names_.keepSpelling(slot, token); });
    set(inRange ? static_cast<int>(token.value) : -1);
    return true;
  }
  if (token.tooLong() || !isVertexName(text)) {
    return failAt(token, what() + vertexRule(graph.V, names_.on()));
  }
  if (!names_.on() && !startNames(graph, slot)) return false;
  int vertex = -1;
  keep(graph, [&] { vertex = names_.intern(text); });
  set(vertex);
  return true;
}

bool GraphFileReader::startNames(GraphFile& graph, std::size_t slots) {
  outOfRange_.reset();
  if (outOfRoom_) {
    names_.turnOn();
    return true;
  }
  std::optional<NameTable::Spelling> noName;
  keep(graph, [&] { noName = names_.takeNumbersAsNames(graph.edges, slots); });
  if (outOfRoom_) names_.turnOn();
  if (!noName) return true;
  return failAt(noName->token,
                partOfEdge(static_cast<int>(noName->slot % 2), static_cast<int>(noName->slot / 2)) +
                    vertexRule(graph.V, true) + " (the file has names)");
}
