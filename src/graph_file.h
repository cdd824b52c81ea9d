// GraphFileReader: reads an undirected weighted graph in the edge-list
// format of algorithms textbooks and course exercises, checking every byte.
//
//   # a comment runs from '#' to the end of its line
//   9 14          V, the number of vertices, then E, the number of edges
//   0 1 4         E times: an edge between vertices u and v of weight w
//   ...
//
// Numbers are separated by any whitespace, line breaks included; a CR of a
// Windows line break is whitespace, and a UTF-8 byte order mark at the very
// start is skipped. Vertices are 0..V-1, with V from 1 to 10,000,000; E is
// from 0 to 10,000,000, checked before anything is allocated; a weight is
// from -2147483648 to 1073741822 (1073741823 is the key that means "no edge
// yet", so a heavier edge could never join the tree).
//
//   GraphFileReader reader(file, "g.txt");
//   if (!reader.read(onCounts, onEdge)) puts(reader.error().c_str());
//
// The file is read as a stream, through a buffer of 64 KiB, in O(size) time:
// what a caller keeps of it is its own. The first fault ends the reading
// with one line that names the file, the line, what was expected there and
// what was found. Tested by a table of bad files (tests/graph_file_test.cpp)
// and by fuzzing (tests/fuzz/graph_file_fuzz.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"

class GraphFileReader {
 public:
  static constexpr int kMaxVertices = 10'000'000;
  static constexpr int kMaxEdges = 10'000'000;
  static constexpr int kMaxWeight = Graph::kNoEdgeKey - 1;

  // Reads `file` from where it stands; the caller opens and closes it.
  // `name` is how messages name it.
  GraphFileReader(std::FILE* file, std::string_view name);

  // Reads the whole file: onCounts(V, E) once both are known good, then
  // onEdge for each edge in file order, then checks that nothing follows.
  // False at the first fault, with error() set; what was handed on before
  // it is then not a graph.
  bool read(const std::function<void(int V, int E)>& onCounts,
            const std::function<void(const Edge&)>& onEdge);

  // One line, without a line break: "NAME:LINE: expected ..., found ...",
  // or "NAME: ..." for a fault of the file as a whole.
  const std::string& error() const { return error_; }

 private:
  struct Token {
    bool atEnd = false;  // no token: the file ended
    long long line = 0;
    std::array<char, 24> start{};  // its first bytes, for a message
    std::size_t length = 0;        // all of its bytes
    bool whole = false;            // a whole number: an optional '-' and digits
    long long value = 0;           // when whole; saturates far beyond int
  };

  Token next();
  // Reads up to `most` bytes to `at`; 0 at the end, or after a read error
  // (then readFailed_, and at every later call).
  std::size_t readInto(char* at, std::size_t most);
  // Fills the buffer and takes its first byte: -1 at the end or on a read error.
  int refill();
  bool fail(const std::string& message);
  bool failAt(const Token& found, const std::string& expected, const std::string& why = "");
  bool failReading();

  std::FILE* file_;
  std::string name_;  // escaped for a message
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // buffer_[begin_, end_): read, not yet used
  std::size_t end_ = 0;
  bool readFailed_ = false;  // errno_ holds why
  int errno_ = 0;
  bool sawContent_ = false;  // any byte other than a byte order mark
  long long line_ = 1;       // of the next byte
  std::string error_;
};

// `bytes` fit for a one-line message: printable ASCII as it is, with '"' and
// '\\' escaped, and every other byte (a line break, a NUL, any byte of
// UTF-8 beyond ASCII) as \xHH.
std::string escapedBytes(std::string_view bytes);

// Opens the file at `path` and reads it into a Graph, and its edges in file
// order into `edges` when given. Null, with `error` set to one line, when
// the file cannot be opened or read or does not hold a graph.
std::unique_ptr<Graph> readGraphFile(const std::string& path, std::string& error,
                                     std::vector<Edge>* edges = nullptr);
