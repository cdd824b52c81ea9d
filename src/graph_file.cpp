#include "graph_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <unordered_map>

namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;
constexpr long long kSaturated = 1'000'000'000'000'000;  // far beyond int: no overflow

// Space within a line: ' ', '\t', '\v', '\f'. A CR or LF ends the line.
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isNameByte(int c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
int lowerCase(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ordinalEdge(int index) { return "edge " + std::to_string(index + 1); }

// What a message calls part 0, 1 or 2 of an edge: "the weight of edge 3, ".
std::string partOfEdge(int part, int edge) {
  static const char* const kParts[] = {"the first vertex", "the second vertex", "the weight"};
  return std::string(kParts[part]) + " of " + ordinalEdge(edge) + ", ";
}

std::string plural(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string escapedBytes(std::string_view bytes) {
  std::string text;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += ch;
    } else if (c >= 0x20 && c < 0x7f) {
      text += ch;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      text += "\\x";
      text += kHex[c >> 4];
      text += kHex[c & 0xf];
    }
  }
  return text;
}

bool isVertexName(std::string_view text) {
  return !text.empty() && text.size() <= GraphFileReader::kMaxToken &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return isNameByte(static_cast<unsigned char>(c)); });
}

int compareNames(std::string_view a, std::string_view b) {
  int caseOrder = 0;   // the first letter that differs only by case: upper case first
  int zerosOrder = 0;  // the first run of digits that differs only by its leading zeros
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const int x = static_cast<unsigned char>(a[i]);
    const int y = static_cast<unsigned char>(b[j]);
    if (isDigit(x) && isDigit(y)) {
      const std::size_t runA = i;
      const std::size_t runB = j;
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      const std::size_t startA = i;
      const std::size_t startB = j;
      while (i < a.size() && isDigit(static_cast<unsigned char>(a[i]))) ++i;
      while (j < b.size() && isDigit(static_cast<unsigned char>(b[j]))) ++j;
      // Without leading zeros, the longer run is the greater number.
      if (i - startA != j - startB) return i - startA < j - startB ? -1 : 1;
      const int digits = a.compare(startA, i - startA, b, startB, j - startB);
      if (digits != 0) return digits < 0 ? -1 : 1;
      if (zerosOrder == 0 && i - runA != j - runB) zerosOrder = i - runA < j - runB ? -1 : 1;
      continue;
    }
    if (isDigit(x) != isDigit(y)) return isDigit(x) ? -1 : 1;
    if (lowerCase(x) != lowerCase(y)) return lowerCase(x) < lowerCase(y) ? -1 : 1;
    if (caseOrder == 0 && x != y) caseOrder = x < y ? -1 : 1;  // 'B' < 'b' in ASCII
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;  // a prefix goes first
  return caseOrder != 0 ? caseOrder : zerosOrder;
}

namespace {

FileIdentity identityIn(const struct stat& status) {
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> identityOf(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return std::nullopt;
  return identityIn(status);
}

// The vertices of a file read with names, and what it takes to start
// reading names after some edges were read as numbers.
struct GraphFileReader::Names {
  bool on = false;
  std::unordered_map<std::string, int> idOf;  // in order of first appearance
  std::vector<std::string> byId;
  // Vertices read as numbers whose text a number does not give back ("07",
  // "-0", or a number beyond V-1): slot 2 * edge + part.
  struct Spelling {
    std::size_t slot;
    Token token;
  };
  std::vector<Spelling> spelt;
  // The first number beyond V-1: a fault unless names turn out to be on.
  std::optional<Token> outOfRange;
  std::string outOfRangeWhat;

  int intern(const std::string& name) {
    const auto [at, added] = idOf.try_emplace(name, static_cast<int>(byId.size()));
    if (added) byId.push_back(name);
    return at->second;
  }
};

std::string_view GraphFileReader::Token::shown() const {
  return {text, std::min(length, kMaxToken)};
}

GraphFileReader::GraphFileReader(std::FILE* file, std::string_view name, bool names)
    : file_(file), name_(escapedBytes(name)), namesAsked_(names), buffer_(kBufferBytes) {}

std::size_t GraphFileReader::readInto(char* at, std::size_t most) {
  if (readFailed_) return 0;
  const std::size_t n = std::fread(at, 1, most, file_);
  if (n == 0 && std::ferror(file_)) {
    readFailed_ = true;
    errno_ = errno;
  }
  return n;
}

bool GraphFileReader::refill() {
  begin_ = 0;
  end_ = readInto(buffer_.data(), buffer_.size());
  return end_ != 0;
}

GraphFileReader::Token GraphFileReader::next() {
  // The cursor and the line count live in locals while it scans: a store
  // of a byte may alias any member, which would otherwise be read again
  // after each one.
  Token token;
  const char* p = buffer_.data() + begin_;
  const char* end = buffer_.data() + end_;
  long long line = line_;
  const auto take = [&]() -> int {
    if (p == end) {
      const bool more = refill();
      p = buffer_.data();
      end = p + end_;
      if (!more) return -1;
    }
    return static_cast<unsigned char>(*p++);
  };
  const auto done = [&] {
    begin_ = static_cast<std::size_t>(p - buffer_.data());
    line_ = line;
  };

  int c = take();
  for (;; c = take()) {
    if (c == -1) {
      done();
      token.kind = Token::FileEnd;
      token.line = sawContent_ && !bytesOnLine_ ? line - 1 : line;
      return token;
    }
    sawContent_ = true;
    if (c == '\n' && afterCR_) {  // the LF of a CR LF: that line has ended already
      afterCR_ = false;
      continue;
    }
    afterCR_ = c == '\r';
    if (c == '\n' || c == '\r') {
      token.kind = Token::LineEnd;
      token.line = line++;
      bytesOnLine_ = false;
      done();
      return token;
    }
    bytesOnLine_ = true;
    if (c == '#') {
      // The comment runs to the line end, which stays for the next token.
      while ((c = take()) != -1 && c != '\n' && c != '\r') {
      }
      if (c != -1) --p;
      c = '#';
      continue;
    }
    if (!isBlank(c)) break;
  }

  token.kind = Token::Word;
  token.line = line;
  std::size_t length = 0;
  bool digits = false;
  bool other = false;
  bool negative = false;
  long long magnitude = 0;
  for (; c != -1 && c != '#' && c != '\n' && c != '\r' && !isBlank(c); c = take()) {
    if (length == kMaxToken) {  // longer than any number or name: no need to see its end
      ++length;
      break;
    }
    token.text[length++] = static_cast<char>(c);
    if (isDigit(c)) {
      digits = true;
      if (magnitude < kSaturated) magnitude = magnitude * 10 + (c - '0');
    } else if (c == '-' && length == 1) {
      negative = true;
    } else {
      other = true;
    }
  }
  if (c != -1 && length <= kMaxToken) --p;  // the byte after the token is the next one's
  done();
  token.length = length;
  // A word longer than any number is none, whatever its first bytes are.
  token.whole = digits && !other && length <= kMaxToken;
  token.digitsOnly = token.whole && !negative;
  token.value = negative ? -magnitude : magnitude;
  return token;
}

GraphFileReader::Token GraphFileReader::nextWord() {
  Token token = next();
  while (token.kind == Token::LineEnd) token = next();
  return token;
}

bool GraphFileReader::fail(const std::string& message) {
  error_ = name_ + ": " + message;
  return false;
}

bool GraphFileReader::failAt(const Token& found, const std::string& expected,
                             const std::string& why) {
  std::string what;
  if (found.kind == Token::LineEnd) {
    what = "the end of the line";
  } else if (found.kind == Token::FileEnd) {
    what = "the end of the file";
  } else {
    what = '"' + escapedBytes(found.shown()) + '"' + (found.length > kMaxToken ? "..." : "");
  }
  error_ =
      name_ + ":" + std::to_string(found.line) + ": expected " + expected + ", found " + what + why;
  return false;
}

bool GraphFileReader::failReading() {
  return fail(std::string("cannot read the file: ") + std::strerror(errno_));
}

bool GraphFileReader::read(GraphFile& graph) {
  graph = GraphFile();
  // A byte order mark counts only at the very start; anywhere else it is not a number.
  static const char kByteOrderMark[] = "\xEF\xBB\xBF";
  while (end_ < 3) {
    const std::size_t n = readInto(buffer_.data() + end_, 3 - end_);
    if (n == 0) break;
    end_ += n;
  }
  if (end_ == 3 && std::memcmp(buffer_.data(), kByteOrderMark, 3) == 0) begin_ = 3;

  Names names;
  names.on = namesAsked_;
  if (!readCounts(graph) || !readEdges(graph, names)) return false;
  // Every vertex is read: whether the file has names is settled, and a
  // number beyond V-1 is the first fault, if there is one.
  if (!names.on && names.outOfRange) {
    return failAt(*names.outOfRange, names.outOfRangeWhat + vertexRange(graph.V, true));
  }
  const Token after = nextWord();
  if (readFailed_) return failReading();
  if (after.kind != Token::FileEnd) {
    return failAt(after, "the end of the file after the " + announced_);
  }

  if (outOfRoom_) {
    refusedForSize_ = true;
    return fail(doesNotFit(graph.V, static_cast<std::size_t>(edgeCount_)));
  }
  if (names.on) {
    const int count = static_cast<int>(names.byId.size());
    if (count != graph.V) {
      error_ = name_ + ":" + std::to_string(graph.countsLine) +
               ": expected the number of vertices to be the number of different names that the "
               "edges use, " +
               std::to_string(count) + ", found \"" + std::to_string(graph.V) + "\"";
      return false;
    }
    std::vector<int> byName(static_cast<std::size_t>(count));
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(),
              [&](int a, int b) { return compareNames(names.byId[a], names.byId[b]) < 0; });
    std::vector<int> vertexOf(static_cast<std::size_t>(count));
    graph.names.reserve(static_cast<std::size_t>(count));
    for (int x = 0; x < count; ++x) {
      vertexOf[byName[x]] = x;
      graph.names.push_back(std::move(names.byId[byName[x]]));
    }
    for (Edge& e : graph.edges) {
      e.u = vertexOf[e.u];
      e.v = vertexOf[e.v];
    }
  }
  return true;
}

std::string GraphFileReader::vertexRange(int V, bool withNames) {
  return "a whole number from 0 to " + std::to_string(V - 1) + " (vertices are numbered from 0" +
         (withNames ? "; --names reads them as names)" : ")");
}

std::string GraphFileReader::doesNotFit(int V, std::size_t E) {
  return "the graph of " + plural(V, "vertex", "vertices") + " and " +
         plural(static_cast<long long>(E), "edge", "edges") + " does not fit in memory";
}

template <typename Store>
void GraphFileReader::keep(GraphFile& graph, Names& names, Store store) {
  if (outOfRoom_) return;
  try {
    store();
  } catch (const std::bad_alloc&) {
    // What is kept so far goes; the rest is still checked, to refuse a bad
    // file for its fault rather than for its size.
    outOfRoom_ = true;
    graph.edges = std::vector<Edge>();
    names.idOf = {};
    names.byId = std::vector<std::string>();
    names.spelt = std::vector<Names::Spelling>();
  }
}

bool GraphFileReader::readCounts(GraphFile& graph) {
  const std::string counts = "the number of vertices and the number of edges, \"V E\"";
  Token token = nextWord();
  if (readFailed_) return failReading();
  if (token.kind == Token::FileEnd) {
    if (!sawContent_) return fail("the file is empty; expected " + counts);
    return failAt(token, counts + " (the file holds only comments and blank lines)");
  }
  if (!token.whole || token.value < 1 || token.value > kMaxVertices) {
    return failAt(
        token, "the number of vertices, a whole number from 1 to " + std::to_string(kMaxVertices));
  }
  graph.V = static_cast<int>(token.value);
  graph.countsLine = token.line;

  token = next();
  if (token.kind == Token::LineEnd) token = nextWord();  // E on a line of its own
  if (readFailed_) return failReading();
  const std::string edges =
      "the number of edges, a whole number from 0 to " + std::to_string(kMaxEdges);
  if (token.kind == Token::FileEnd) return failAt(token, edges + " after the number of vertices");
  if (!token.whole || token.value < 0 || token.value > kMaxEdges) return failAt(token, edges);
  edgeCount_ = static_cast<int>(token.value);
  announced_ = plural(edgeCount_, "edge", "edges") + " that line " + std::to_string(token.line) +
               " announces";

  token = next();
  if (readFailed_) return failReading();
  if (token.kind == Token::Word) {
    return failAt(token,
                  "the end of the line after the number of edges (each edge is \"u v w\" on "
                  "a line of its own)");
  }
  return true;
}

bool GraphFileReader::readEdges(GraphFile& graph, Names& names) {
  // Each edge takes a line of at least 6 bytes ("0 0 0" and its end): a
  // regular file has room for no more, whatever E says. Of any other
  // file, only what it holds is kept, as it comes.
  struct stat status {};
  if (fstat(fileno(file_), &status) == 0 && S_ISREG(status.st_mode)) {
    const std::size_t room = std::min(static_cast<std::size_t>(edgeCount_),
                                      static_cast<std::size_t>(status.st_size + 1) / 6 + 1);
    keep(graph, names, [&] { graph.edges.reserve(room); });
  }

  const std::string weightRange = "a whole number from " +
                                  std::to_string(std::numeric_limits<int>::min()) + " to " +
                                  std::to_string(kMaxWeight);
  const std::string oneLine = " (each edge is \"u v w\" on a line of its own)";
  for (int e = 0; e < edgeCount_; ++e) {
    Token token = nextWord();
    if (readFailed_) return failReading();
    if (token.kind == Token::FileEnd) {
      error_ = name_ + ":" + std::to_string(token.line) + ": the file ends after " +
               std::to_string(e) + " of the " + announced_ + "; expected " +
               plural(edgeCount_ - e, "more edge", "more edges");
      return false;
    }
    keep(graph, names, [&] { graph.edges.push_back({-1, -1, 0}); });
    for (int f = 0; f < 3; ++f) {
      if (f > 0) token = next();
      if (readFailed_) return failReading();
      const auto what = [&] { return partOfEdge(f, e); };
      if (token.kind != Token::Word) {
        return failAt(token,
                      what() + (f == 2 ? weightRange : vertexRule(graph.V, names.on)) + oneLine);
      }
      if (f < 2) {
        if (!takeVertex(token, e, f, graph, names)) return false;
        continue;
      }
      if (token.whole && token.value > kMaxWeight) {
        return failAt(token, what() + weightRange,
                      ": an edge that heavy could never join the tree, since " +
                          std::to_string(Graph::kNoEdgeKey) + " is the key that means no edge yet");
      }
      if (!token.whole || token.value < std::numeric_limits<int>::min()) {
        return failAt(token, what() + weightRange);
      }
      if (!outOfRoom_) graph.edges.back().w = static_cast<int>(token.value);
    }
    token = next();
    if (readFailed_) return failReading();
    if (token.kind == Token::Word) {
      return failAt(token, "the end of the line after " + ordinalEdge(e) + oneLine);
    }
  }
  return true;
}

std::string GraphFileReader::vertexRule(int V, bool names) {
  if (names) return "a name of 1 to 32 letters, digits and _";
  return "a whole number from 0 to " + std::to_string(V - 1) +
         " or a name of 1 to 32 letters, digits and _";
}

bool GraphFileReader::takeVertex(const Token& token, int edge, int part, GraphFile& graph,
                                 Names& names) {
  const auto what = [&] { return partOfEdge(part, edge); };
  const auto set = [&](int vertex) {
    if (outOfRoom_) return;
    (part == 0 ? graph.edges.back().u : graph.edges.back().v) = vertex;
  };
  const std::string_view text = token.shown();
  if (names.on) {
    if (token.length > kMaxToken || !isVertexName(text)) {
      return failAt(token, what() + vertexRule(graph.V, true));
    }
    int vertex = -1;
    keep(graph, names, [&] { vertex = names.intern(std::string(text)); });
    set(vertex);
    return true;
  }
  if (token.whole) {
    // A number that is not written as its own decimal ("07", "-0"), or
    // that is no vertex, keeps its text: a name, should the file turn out
    // to have names.
    const bool asItsDecimal = token.digitsOnly && (token.length == 1 || token.text[0] != '0');
    const bool inRange = token.value >= 0 && token.value < graph.V;
    if (!inRange && !token.digitsOnly) return failAt(token, what() + vertexRange(graph.V, false));
    if (!inRange && !names.outOfRange) {
      names.outOfRange = token;
      names.outOfRangeWhat = what();
    }
    if (!asItsDecimal || !inRange) {
      const std::size_t slot = 2 * static_cast<std::size_t>(edge) + static_cast<std::size_t>(part);
      keep(graph, names, [&] { names.spelt.push_back({slot, token}); });
    }
    set(inRange ? static_cast<int>(token.value) : -1);
    return true;
  }
  if (token.length > kMaxToken || !isVertexName(text)) {
    return failAt(token, what() + vertexRule(graph.V, false));
  }
  if (!startNames(graph, names, 2 * static_cast<std::size_t>(edge) + part)) return false;
  int vertex = -1;
  keep(graph, names, [&] { vertex = names.intern(std::string(text)); });
  set(vertex);
  return true;
}

bool GraphFileReader::startNames(GraphFile& graph, Names& names, std::size_t slots) {
  names.on = true;
  names.outOfRange.reset();
  if (outOfRoom_) return true;
  std::size_t spelt = 0;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    int& vertex = slot % 2 == 0 ? graph.edges[slot / 2].u : graph.edges[slot / 2].v;
    std::string text;
    if (spelt < names.spelt.size() && names.spelt[spelt].slot == slot) {
      const Token& token = names.spelt[spelt++].token;
      if (!isVertexName(token.shown())) {
        return failAt(token, partOfEdge(static_cast<int>(slot % 2), static_cast<int>(slot / 2)) +
                                 vertexRule(graph.V, true) + " (the file has names)");
      }
      text = std::string(token.shown());
    } else {
      text = std::to_string(vertex);
    }
    keep(graph, names, [&] { vertex = names.intern(text); });
    if (outOfRoom_) return true;
  }
  names.spelt = std::vector<Names::Spelling>();
  return true;
}

bool readGraphFile(const std::string& path, bool names,
                   const std::optional<FileIdentity>& standardInput, GraphFile& graph,
                   FileFault& fault) {
  const std::string shown = escapedBytes(path);
  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    const int error = errno;
    fault = {FileFault::Refused, shown + ": cannot open the file: " + std::strerror(error)};
    return false;
  }
  struct stat status {};
  if (fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
    fault = {FileFault::Refused, shown + ": is a directory; expected a graph file"};
    return false;
  }
  if (standardInput && identityIn(status) == *standardInput) {
    fault = {FileFault::Refused,
             shown +
                 ": is standard input, which the run takes its steps from; give the graph as "
                 "a file of its own"};
    return false;
  }
  GraphFileReader reader(file.get(), path, names);
  if (!reader.read(graph)) {
    fault = {reader.tooLarge() ? FileFault::TooLarge : FileFault::Refused, reader.error()};
    return false;
  }
  return true;
}
