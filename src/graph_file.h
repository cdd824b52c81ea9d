// GraphFileReader: reads an undirected weighted graph in the edge-list
// format of algorithms textbooks and course exercises, checking every byte.
//
//   # a comment runs from '#' to the end of its line
//   9 14          V, the number of vertices, then E, the number of edges
//   0 1 4         E lines: an edge between vertices u and v of weight w
//   ...
//
// V and E share a line, or stand on two; each edge has a line of its own.
// Blank lines and comments may come anywhere. A line ends at LF, CR LF or
// a lone CR; a UTF-8 byte order mark at the very start is skipped. V is
// from 1 to 10,000,000 and E from 0 to 10,000,000; a weight is a whole
// number from -2147483648 to 1073741822 (1073741823 is the key that means
// "no edge yet", so a heavier edge could never join the tree).
//
// Vertices are numbered from 0 to V-1, or named: a name is 1 to 32 bytes of
// ASCII letters, digits and '_'. A file is read with names when any of its
// vertices is not a whole number, or when the caller asks for names (a file
// numbered from 1). Its V must then be the number of different names, and
// the names are numbered in the order people sort them (compareNames).
//
//   GraphFileReader reader(file, "g.txt", false);
//   GraphFile graph;
//   if (!reader.read(graph)) puts(reader.error().c_str());
//
// The file is read as a stream, through a buffer of 64 KiB, in O(size)
// time and O(V + E) space, all of it for what the file holds: nothing is
// allocated for the sizes it announces beyond what its length allows. No token may be longer than
// 32 bytes, so an endless one (/dev/zero) is refused at once. The first fault ends the reading with
// one line that names the file, the line, what was expected there and what was found. Tested by a
// table of bad files (tests/graph_file_test.cpp) and by fuzzing (tests/fuzz/graph_file_fuzz.cpp).
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"

// A graph as a file gives it.
struct GraphFile {
  int V = 0;
  std::vector<Edge> edges;         // in file order
  std::vector<std::string> names;  // names[x]: what vertex x is called; empty when numbered
  long long countsLine = 0;        // the line that holds V
};

// The order of names: letters alphabetically with case ignored, a run of
// digits by its value and before any other byte, '_' before letters; then,
// among names equal so far, the upper case letter first ("a" < "B" < "b"),
// then the run with fewer leading zeros. A strict total order: < 0, 0 or > 0.
int compareNames(std::string_view a, std::string_view b);

// A vertex name: 1 to 32 ASCII letters, digits and '_'.
bool isVertexName(std::string_view text);

class GraphFileReader {
 public:
  static constexpr int kMaxVertices = 10'000'000;
  static constexpr int kMaxEdges = 10'000'000;
  static constexpr int kMaxWeight = Graph::kNoEdgeKey - 1;
  static constexpr std::size_t kMaxToken = 32;  // bytes: the longest name, and more than any number

  // Reads `file` from where it stands; the caller opens and closes it.
  // `name` is how messages name it; `names`: read every vertex as a name.
  GraphFileReader(std::FILE* file, std::string_view name, bool names);

  // Reads the whole file into `graph`. False at the first fault, with
  // error() set and `graph` not a graph; or, when what the file holds does
  // not fit in memory and the rest of it, checked as far as that can be
  // done without keeping it, has no fault, with tooLarge() true.
  bool read(GraphFile& graph);
  bool tooLarge() const { return refusedForSize_; }
  // "the graph of V vertices and E edges does not fit in memory"
  static std::string doesNotFit(int V, std::size_t E);

  // One line, without a line break: "NAME:LINE: expected ..., found ...",
  // or "NAME: ..." for a fault of the file as a whole.
  const std::string& error() const { return error_; }

 private:
  struct Token {
    enum Kind { Word, LineEnd, FileEnd } kind = FileEnd;
    long long line = 0;
    char text[kMaxToken] = {};  // its first bytes
    std::size_t length = 0;     // of the whole token, up to kMaxToken + 1: longer than any
    bool digitsOnly = false;    // a run of digits
    bool whole = false;         // an optional '-', then digits, within kMaxToken bytes
    long long value = 0;        // when whole; saturates far beyond int
    std::string_view shown() const;
  };
  struct Names;

  Token next();
  Token nextWord();  // the next word, or the end of the file: blank lines skipped
  // Reads up to `most` bytes to `at`; 0 at the end, or after a read error
  // (then readFailed_, and at every later call).
  std::size_t readInto(char* at, std::size_t most);
  // Fills the buffer from its start; false at the end or on a read error.
  bool refill();
  bool readCounts(GraphFile& graph);
  bool readEdges(GraphFile& graph, Names& names);
  bool takeVertex(const Token& token, int edge, int part, GraphFile& graph, Names& names);
  // From now on every vertex is a name, those of the first `slots` vertex
  // slots (2 per edge) too.
  bool startNames(GraphFile& graph, Names& names, std::size_t slots);
  // Runs `store`; when memory runs out, lets go of all that was kept.
  template <typename Store>
  void keep(GraphFile& graph, Names& names, Store store);
  static std::string vertexRange(int V, bool withNames);
  static std::string vertexRule(int V, bool names);
  bool fail(const std::string& message);
  bool failAt(const Token& found, const std::string& expected, const std::string& why = "");
  bool failReading();

  std::FILE* file_;
  std::string name_;  // escaped for a message
  bool namesAsked_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // buffer_[begin_, end_): read, not yet used
  std::size_t end_ = 0;
  bool readFailed_ = false;  // errno_ holds why
  int errno_ = 0;
  bool sawContent_ = false;      // any byte other than a byte order mark
  bool afterCR_ = false;         // the last byte was a CR: a LF now ends no new line
  bool bytesOnLine_ = false;     // the line of the next byte holds a byte already
  long long line_ = 1;           // of the next byte
  int edgeCount_ = 0;            // E
  std::string announced_;        // "3 edges that line 1 announces"
  bool outOfRoom_ = false;       // what the file holds has not fitted: it is checked, not kept
  bool refusedForSize_ = false;  // and that was its only fault
  std::string error_;
};

// `bytes` fit for a one-line message: printable ASCII as it is, with '"' and
// '\\' escaped, and every other byte (a line break, a NUL, any byte of
// UTF-8 beyond ASCII) as \xHH.
std::string escapedBytes(std::string_view bytes);

// Why a graph file gave no graph.
struct FileFault {
  enum Kind {
    Refused,   // not a graph file, or not one that can be read
    TooLarge,  // a graph, but it does not fit in memory
  } kind;
  std::string message;  // one line, without a line break
};

// Where a file lives: two paths to one file, or a path and a file
// descriptor open on it, have the same.
struct FileIdentity {
  unsigned long long device = 0, inode = 0;
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// The file open on file descriptor `fd`, if any.
std::optional<FileIdentity> identityOf(int fd);

// Opens the file at `path` and reads it (`names`: every vertex as a name).
// False, with `fault` set, when it cannot be opened or read, does not hold a
// graph, does not fit in memory, or is the file `standardInput`.
bool readGraphFile(const std::string& path, bool names,
                   const std::optional<FileIdentity>& standardInput, GraphFile& graph,
                   FileFault& fault);
