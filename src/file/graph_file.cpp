// The grammar of a graph file (file/graph_file.h).
#include "file/graph_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "file/file_messages.h"
#include "file/vertex_names.h"
#include "text/ascii.h"

namespace {

constexpr std::int64_t kLightest = std::numeric_limits<int>::min();
// At most this many names are listed where V and the names disagree.
constexpr std::size_t kMostNamesListed = 16;
const char kOneLine[] = " (each edge is \"u v w\" on a line of its own)";
const char kOneOdd[] = "the one vertex that is not a number";
const char kSeparated[] = ": words are separated by spaces or tabs";

// A weight's word read as a decimal: an optional '-', digits, a point and
// digits, with a digit on at least one side of the point ("0.35", ".5", "5.").
struct DecimalWord {
  // NotANumber is the default, so a return of decimalOf that sets no kind refuses the word, and so
  // does the empty DecimalWord that takeWeight uses for a word too long to read.
  enum Kind { Decimal, NotANumber, Exponent, TooManyPlaces } kind = NotANumber;
  std::int64_t billionths = 0;  // when Decimal; far beyond every bound, it saturates
  int places = 0;               // the digits after the point
};

// Reads the sign, the whole part and the decimals in one pass, in integers throughout, so no
// weight is rounded. "-1.5" gives units 1, billionths 5 and places 1; eight multiplications by 10
// make that 500000000, and the result is -1500000000.
DecimalWord decimalOf(std::string_view text) {
  // Beyond every bound, and in billionths still inside 64 bits.
  constexpr std::int64_t kSaturatedUnits = 4'000'000'000;
  DecimalWord word;
  const bool negative = !text.empty() && text[0] == '-';
  std::size_t i = negative ? 1 : 0;
  std::int64_t units = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // The cap is applied after each digit, so units * 10 never starts from more than 4'000'000'000
    // and cannot overflow, however many digits the word has.
    units = std::min(units * 10 + (text[i] - '0'), kSaturatedUnits);
  }
  // True when the loop above moved past the sign, so "-" and "." have no digit yet, and ".5" gets
  // its digit from the decimals below.
  bool anyDigit = i > (negative ? 1u : 0u);
  std::int64_t billionths = 0;
  int places = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i, ++places) {
      // Digits past the last allowed place are counted but not added: billionths cannot overflow,
      // and the refusal can still tell how many places were written.
      if (places < DecimalWeights::kMostPlaces) billionths = billionths * 10 + (text[i] - '0');
    }
    anyDigit = anyDigit || places > 0;
  }
  if (!anyDigit) return word;
  if (i < text.size()) {
    // An exponent: 'e' or 'E', a sign or none, and digits to the end.
    if (text[i] != 'e' && text[i] != 'E') return word;
    // The first ++i steps over the 'e', the second over a sign. In "1e" or "1e+" no digit follows,
    // i stays equal to `exponent`, and the word is refused as no number rather than as an
    // exponent.
    if (++i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == text.size() && i > exponent) word.kind = DecimalWord::Exponent;
    return word;
  }
  word.places = places;
  if (places > DecimalWeights::kMostPlaces) {
    word.kind = DecimalWord::TooManyPlaces;
    return word;
  }
  // Pads the decimals to full billionths: "0.35" arrives as 35 with 2 places and leaves as
  // 350000000.
  for (int p = places; p < DecimalWeights::kMostPlaces; ++p) billionths *= 10;
  // The sign is applied to the sum, not to units: in "-0.5" units is 0 and could not carry it.
  const std::int64_t magnitude = units * DecimalWeights::kUnit + billionths;
  word.billionths = negative ? -magnitude : magnitude;
  word.kind = DecimalWord::Decimal;
  return word;
}

// Why a weight such as "0,35" is refused, if it is a decimal with a comma for its point.
std::string decimalComma(std::string_view text) {
  std::string withPoint(text);
  const std::size_t comma = withPoint.find(',');
  if (comma == std::string::npos || withPoint.find_first_of(",;", comma + 1) != std::string::npos) {
    return "";
  }
  withPoint[comma] = '.';
  if (decimalOf(withPoint).kind != DecimalWord::Decimal) return "";
  return ": a decimal is written with a point, as " + withPoint;
}

std::string weightRule() {
  return "a number of at least " + std::to_string(kLightest) + " and less than " +
         std::to_string(WholeWeights::kNoEdgeKey) +
         ", whole or with up to 9 decimal places (4, -1.5, 0.35)";
}

}  // namespace

// Meant for a graph whose `places` is 0: each w is then a whole multiple of kUnit and the division
// is exact, while a fraction would be cut off. The quotient fits an int because the reader keeps
// weights between kLightest and the no-edge key. Both lists exist during the copy, and afterwards
// file.edges is empty.
std::vector<Graph<>::Edge> takeWholeEdges(GraphFile& file) {
  std::vector<Graph<>::Edge> edges;
  edges.reserve(file.edges.size());
  for (const GraphFile::Edge& e : file.edges) {
    edges.push_back({e.u, e.v, static_cast<int>(e.w / DecimalWeights::kUnit)});
  }
  // Assigning a new vector gives the memory back; clear() would keep the capacity.
  file.edges = std::vector<GraphFile::Edge>();
  return edges;
}

std::optional<int> findVertex(std::string_view word, const GraphFile& graph,
                              std::string_view fileName, std::string& problem) {
  const std::string found = ", found \"" + escapedBytes(word) + "\"";
  const std::string expected = "expected a vertex of " + escapedBytes(fileName);
  if (!graph.names.empty()) {
    const auto at = std::lower_bound(
        graph.names.begin(), graph.names.end(), word,
        [](const std::string& a, std::string_view b) { return compareNames(a, b) < 0; });
    if (at != graph.names.end() && *at == word) return static_cast<int>(at - graph.names.begin());
    problem =
        expected + ", a name from " + graph.names.front() + " to " + graph.names.back() + found;
    return std::nullopt;
  }
  if (isVertexNumber(word)) {
    long long n = 0;  // saturated beyond every V
    for (const char c : word) {
      n = std::min(n * 10 + (c - '0'), static_cast<long long>(GraphFileReader::kMaxVertices));
    }
    if (n < graph.V) return static_cast<int>(n);
  }
  const bool leadingZero = word.size() > 1 && word[0] == '0' &&
                           std::all_of(word.begin(), word.end(), [](char c) { return isDigit(c); });
  problem = expected + ", a whole number from 0 to " + std::to_string(graph.V - 1) +
            (leadingZero ? " without leading zeros (in the file too, " + escapedBytes(word) +
                               " would be a name)"
                         : "") +
            found;
  return std::nullopt;
}

// The file's name is escaped once, here, so the messages built from name_ stay on one line even if
// the name holds a line break.
GraphFileReader::GraphFileReader(std::FILE* file, std::string_view name, bool names)
    : tokens_(file), name_(escapedBytes(name)) {
  if (names) names_.turnOn();
}

// Returns false, as failAt and failReading do, so that a caller can record the error and leave in
// one statement.
bool GraphFileReader::fail(const std::string& message) {
  error_ = name_ + ": " + message;
  return false;
}

bool GraphFileReader::failAt(const Token& found, const std::string& expected,
                             const std::string& why) {
  // Unless `why` says what the word is ("0,35": a decimal comma), a comma
  // or a semicolon in it is most likely meant to part words.
  const bool separated = found.kind == Token::Word &&
                         found.shown().find_first_of(",;") != std::string_view::npos &&
                         (why.empty() || why[0] != ':');
  error_ = name_ + ":" + std::to_string(found.line) + ": expected " + expected + ", found " +
           foundText(found) + (separated ? kSeparated : "") + why + firstLineHint_;
  return false;
}

bool GraphFileReader::failReading() {
  return fail(std::string("cannot read the file: ") + std::strerror(tokens_.readError()));
}

bool GraphFileReader::read(GraphFile& graph) {
  graph = GraphFile();
  tokens_.skipByteOrderMark();
  Token firstEdge[3];
  if (!readCounts(graph, firstEdge) || !readEdges(graph, headerless_ ? firstEdge : nullptr)) {
    return false;
  }
  // Every vertex is read: whether the file has names is settled, and a
  // number beyond V-1 is the first fault, if there is one.
  if (!names_.on() && outOfRange_) {
    return failAt(*outOfRange_, outOfRangeWhat_ + vertexRange(graph.V, true));
  }
  if (!headerless_) {  // which reads to the end of the file
    const Token after = tokens_.nextWord();
    if (tokens_.readFailed()) return failReading();
    if (after.kind != Token::FileEnd) {
      return failAt(after, "the end of the file after the " + announced_);
    }
  }

  if (outOfRoom_) {
    refusedForSize_ = true;
    if (headerless_) {
      return fail("the graph of " + plural(edgeCount_, "edge", "edges") +
                  " does not fit in memory");
    }
    return fail(doesNotFit(graph.V, static_cast<std::size_t>(edgeCount_)));
  }
  if (names_.on()) {
    graph.names = names_.numberInOrder(graph.edges);
    const auto count = static_cast<int>(graph.names.size());
    if (headerless_) graph.V = count;
    if (count != graph.V) return failNamesAgainstV(graph);
    if (const std::string likely = likelyNumber(); !likely.empty() && count > 1) {
      graph.warning = name_ + ":" + std::to_string(oddWord_->line) +
                      ": warning: " + foundText(*oddWord_) + " is read as a name, " + kOneOdd +
                      "; " + likely;
    }
  }
  return true;
}

std::string GraphFileReader::likelyNumber() const {
  if (!oddWord_ || !oddWordAlone_) return "";
  std::string number(oddWord_->shown());
  std::string letters;  // "O for 0, l for 1": each letter taken for a digit, once
  for (char& c : number) {
    const char digit = c == 'O' || c == 'o' ? '0' : c == 'l' || c == 'I' ? '1' : c;
    if (!isDigit(digit)) return "";
    if (digit != c && letters.find(std::string(1, c) + " for") == std::string::npos) {
      letters += std::string(letters.empty() ? "" : ", ") + c + " for " + digit;
    }
    c = digit;
  }
  if (letters.empty() || !isVertexNumber(number)) return "";
  return "did you mean " + number + " (" + letters + ")?";
}

bool GraphFileReader::failNamesAgainstV(const GraphFile& graph) {
  const std::vector<std::string>& names = graph.names;
  const auto listed = [](const std::vector<const std::string*>& some) {
    std::string list;
    for (std::size_t i = 0; i < some.size() && i < kMostNamesListed; ++i) {
      list += (i > 0 ? ", " : "") + *some[i];
    }
    if (some.size() > kMostNamesListed) {
      list += ", and " + std::to_string(some.size() - kMostNamesListed) + " more";
    }
    return list;
  };
  std::string message = "V is " + std::to_string(graph.V) + ", but the edges name " +
                        plural(static_cast<long long>(names.size()), "vertex", "vertices");
  std::vector<const std::string*> shown;
  if (names.size() <= kMostNamesListed) {
    for (const std::string& name : names) shown.push_back(&name);
    message += ": " + listed(shown);
  } else {
    // A typo makes a name of its own, which only its edge uses.
    std::vector<int> edgesOf(names.size(), 0);
    for (const GraphFile::Edge& e : graph.edges) {
      ++edgesOf[e.u];
      if (e.v != e.u) ++edgesOf[e.v];
    }
    for (std::size_t x = 0; x < names.size(); ++x) {
      if (edgesOf[x] == 1) shown.push_back(&names[x]);
    }
    message += shown.empty() ? ", each named by more than one edge"
                             : "; named by only one edge: " + listed(shown);
  }
  const std::string likely = likelyNumber();
  if (wordMadeNames_ && oddWordAlone_) {
    message += "; " + foundText(*oddWord_) + " on line " + std::to_string(oddWord_->line) +
               " made the file read with names" +
               (oddWord_->digitsOnly ? " (a vertex number is written without leading zeros)" : "") +
               (likely.empty() ? "" : ": " + likely);
  } else if (!likely.empty()) {
    message += "; " + foundText(*oddWord_) + " on line " + std::to_string(oddWord_->line) + " is " +
               kOneOdd + ": " + likely;
  }
  error_ = name_ + ":" + std::to_string(graph.countsLine) + ": " + message;
  return false;
}

// Runs a step that may need memory. After the first failure later steps are skipped and
// graph.edges is empty, so code that touches graph.edges.back() must test outOfRoom_ first.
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

bool GraphFileReader::readCounts(GraphFile& graph, Token firstEdge[3]) {
  const std::string counts = "the number of vertices and the number of edges, \"V E\"";
  Token line[4];  // the first line's words, up to 4, and what ends it
  line[0] = tokens_.nextWord();
  if (tokens_.readFailed()) return failReading();
  if (line[0].kind == Token::FileEnd) {
    if (!tokens_.sawContent()) return fail("the file is empty; expected " + counts);
    return failAt(line[0], counts + " (the file holds only comments and blank lines)");
  }
  int words = 1;
  for (; words < 4; ++words) {
    line[words] = tokens_.next();
    if (tokens_.readFailed()) return failReading();
    if (line[words].kind != Token::Word) break;
  }
  if (words == 3) {  // an edge: the file has no "V E" line
    headerless_ = true;
    names_.turnOn();
    std::copy(line, line + 3, firstEdge);
    firstLineHint_ =
        " (the first line holds three words, so the file is read as a list of edges with no "
        "\"V E\" line)";
    return true;
  }

  // "A B" is more likely an edge without its weight than "V E" gone wrong.
  const std::string twoWords =
      words == 2 ? " (a first line of two words is \"V E\"; each edge is \"u v w\" on a line of "
                   "its own)"
                 : "";
  const Token& vertices = line[0];
  if (!vertices.whole || vertices.value < 1 || vertices.value > kMaxVertices) {
    return failAt(
        vertices,
        "the number of vertices, a whole number from 1 to " + std::to_string(kMaxVertices),
        twoWords);
  }
  graph.V = static_cast<int>(vertices.value);
  graph.countsLine = vertices.line;

  // E on V's line, or on a line of its own.
  Token token = line[1];
  if (words == 1 && token.kind == Token::LineEnd) token = tokens_.nextWord();
  if (tokens_.readFailed()) return failReading();
  const std::string edges =
      "the number of edges, a whole number from 0 to " + std::to_string(kMaxEdges);
  if (token.kind == Token::FileEnd) return failAt(token, edges + " after the number of vertices");
  if (!token.whole || token.value < 0 || token.value > kMaxEdges) {
    return failAt(token, edges, twoWords);
  }
  edgeCount_ = static_cast<int>(token.value);
  announced_ = plural(edgeCount_, "edge", "edges") + " that line " + std::to_string(token.line) +
               " announces";

  const Token count = token;
  token = words > 1 ? line[2] : tokens_.next();
  if (tokens_.readFailed()) return failReading();
  if (token.kind != Token::Word) return true;
  if (words == 1 && startsAMatrixRow(graph.V, token)) {
    error_ = name_ + ":" + std::to_string(count.line) +
             ": expected the number of edges alone on its line, found a row of " +
             std::to_string(graph.V) +
             " numbers, as in an adjacency matrix: the format is an edge list, \"V E\", then "
             "one \"u v w\" per line";
    return false;
  }
  return failAt(token,
                "the end of the line after the number of edges (each edge is \"u v w\" on a "
                "line of its own)");
}

// Called after two numbers of the row have been read, hence the count from 2. With V = 3 and the
// row "0 5 2", 0 was taken for E, 5 is `second`, and reading 2 makes 3 numbers. It uses up the
// rest of the line, which does no harm as the caller refuses the file either way.
bool GraphFileReader::startsAMatrixRow(int V, const Token& second) {
  if (V < 2 || !second.whole) return false;
  int numbers = 2;
  for (Token token = tokens_.next(); token.kind == Token::Word; token = tokens_.next()) {
    if (!token.whole) return false;
    ++numbers;
  }
  return numbers == V && !tokens_.readFailed();
}

bool GraphFileReader::readEdges(GraphFile& graph, const Token* firstEdge) {
  // Each edge takes a line of at least 6 bytes ("0 0 0" and its end): a
  // regular file has room for no more, whatever E says. Of any other
  // file, only what it holds is kept, as it comes.
  const int most = headerless_ ? kMaxEdges : edgeCount_;
  struct stat status {};
  if (fstat(fileno(tokens_.file()), &status) == 0 && S_ISREG(status.st_mode)) {
    // Adding 1 to the size allows for a last line without its end: 11 bytes can hold two edges,
    // and (11 + 1) / 6 + 1 reserves 3. Without this bound, a tiny file announcing a huge E would
    // reserve memory for all of it.
    const std::size_t room = std::min(static_cast<std::size_t>(most),
                                      static_cast<std::size_t>(status.st_size + 1) / 6 + 1);
    keep(graph, [&] { graph.edges.reserve(room); });
  }

  // The edge whose first word is `token`; nextPart(f) reads its part f into it.
  const auto takeEdge = [&](int e, Token& token, auto nextPart) {
    // The edge is added before its words are read, so that takeVertex and takeWeight can fill it
    // through back(). Its index in the list is then e, which the slot numbers of takeVertex rely
    // on.
    keep(graph, [&] { graph.edges.push_back({-1, -1, 0}); });
    for (int f = 0; f < 3; ++f) {
      // Part 0 was read by the caller, which had to look at it first to notice the end of the
      // file.
      if (f > 0) token = nextPart(f);
      if (tokens_.readFailed()) return failReading();
      if (token.kind != Token::Word) {
        return failAt(token, partOfEdge(f, e) +
                                 (f == 2 ? weightRule() : vertexRule(graph.V, names_.on())) +
                                 kOneLine);
      }
      if (f < 2) {
        if (!takeVertex(token, e, f, graph)) return false;
      } else if (token.whole && token.value >= kLightest && token.value <= kMaxWeight) {
        // Most files' weights, taken here: no call, no point to look for.
        if (!outOfRoom_) graph.edges.back().w = token.value * DecimalWeights::kUnit;
      } else if (!takeWeight(token, e, graph)) {
        return false;
      }
    }
    return true;
  };
  int e = 0;
  if (firstEdge != nullptr) {  // the first line of a file with no "V E" line, read already
    Token token = firstEdge[0];
    if (!takeEdge(0, token, [&](int f) { return firstEdge[f]; })) return false;
    // The first line has proved to be an edge, so later refusals no longer need the hint.
    firstLineHint_ = "";
    e = 1;
  }
  const bool toTheEnd = headerless_;
  for (; toTheEnd || e < edgeCount_; ++e) {
    Token token = tokens_.nextWord();
    if (tokens_.readFailed()) return failReading();
    // Tested before the limit below, so a file without a "V E" line that holds exactly kMaxEdges
    // edges is accepted.
    if (token.kind == Token::FileEnd) {
      if (toTheEnd) {
        edgeCount_ = e;
        return true;
      }
      error_ = name_ + ":" + std::to_string(token.line) + ": the file ends after " +
               std::to_string(e) + " of the " + announced_ + "; expected " +
               plural(edgeCount_ - e, "more edge", "more edges");
      return false;
    }
    if (toTheEnd && e == kMaxEdges) {
      return failAt(token, "the end of the file after " + std::to_string(kMaxEdges) +
                               " edges, the most a graph may have");
    }
    if (!takeEdge(e, token, [&](int /*part*/) { return tokens_.next(); })) return false;
    // Takes the end of the edge's line; a fourth word is refused here, or it would be read as the
    // start of the next edge.
    token = tokens_.next();
    if (tokens_.readFailed()) return failReading();
    if (token.kind == Token::Word) {
      return failAt(token, "the end of the line after " + ordinalEdge(e) + kOneLine);
    }
  }
  return true;
}

bool GraphFileReader::takeWeight(const Token& token, int edge, GraphFile& graph) {
  const auto refuse = [&](const std::string& why) {
    return failAt(token, partOfEdge(2, edge) + weightRule(), why);
  };
  const auto tooHeavy = [&] {
    return refuse(": an edge that heavy could never join the tree, since " +
                  std::to_string(WholeWeights::kNoEdgeKey) + " is the key that means no edge yet");
  };
  std::int64_t w = 0;
  if (token.whole) {
    if (token.value > kMaxWeight) return tooHeavy();
    if (token.value < kLightest) return refuse("");
    w = token.value * DecimalWeights::kUnit;
  } else {
    const DecimalWord word = token.tooLong() ? DecimalWord{} : decimalOf(token.shown());
    switch (word.kind) {
      case DecimalWord::NotANumber:
        return refuse(decimalComma(token.shown()));
      case DecimalWord::Exponent:
        return refuse(": a weight is written without an exponent, as 0.001 for 1e-3");
      case DecimalWord::TooManyPlaces:
        return refuse(": " + std::to_string(word.places) + " decimal places, where 9 are the most");
      case DecimalWord::Decimal:
        break;
    }
    if (word.billionths >= DecimalWeights::kNoEdgeKey) return tooHeavy();
    if (word.billionths < kLightest * DecimalWeights::kUnit) return refuse("");
    w = word.billionths;
    graph.places = std::max(graph.places, word.places);
  }
  if (!outOfRoom_) graph.edges.back().w = w;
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
    if (!token.digitsOnly) {  // a sign: no vertex and no name
      return failAt(token, what() + vertexRange(graph.V, false),
                    token.value == 0 ? ": a vertex is written without a sign" : "");
    }
    if (isVertexNumberOfDigits(text)) {
      // A number beyond V-1 keeps its text: a name, should the file turn
      // out to have names; else the fault that the end of the file reports.
      const bool inRange = token.value < graph.V;
      if (!inRange) {
        if (!outOfRange_) {
          outOfRange_ = token;
          outOfRangeWhat_ = what();
        }
        keep(graph, [&] { names_.keepSpelling(slot, token); });
      }
      set(inRange ? static_cast<int>(token.value) : -1);
      return true;
    }
    // A leading zero: a name, read as one below.
  }
  if (token.tooLong() || !isVertexName(text)) {
    return failAt(token,
                  what() + vertexRule(graph.V, names_.on()) +
                      (headerless_ ? " (a file with no \"V E\" line names its vertices)" : ""));
  }
  if (!isVertexNumber(text)) {
    if (!oddWord_) {
      oddWord_ = token;
    } else if (oddWordAlone_ && text != oddWord_->shown()) {
      oddWordAlone_ = false;
    }
  }
  if (!names_.on()) {
    wordMadeNames_ = true;
    startNames(graph, slot);
  }
  int vertex = -1;
  keep(graph, [&] { vertex = names_.intern(text); });
  if (headerless_ && names_.count() > static_cast<std::size_t>(kMaxVertices)) {
    return failAt(token, what() + "one of the " + std::to_string(kMaxVertices) +
                             " vertices named so far, the most a graph may have");
  }
  set(vertex);
  return true;
}

void GraphFileReader::startNames(GraphFile& graph, std::size_t slots) {
  outOfRange_.reset();
  if (!outOfRoom_) keep(graph, [&] { names_.takeNumbersAsNames(graph.edges, slots); });
  names_.turnOn();
}
