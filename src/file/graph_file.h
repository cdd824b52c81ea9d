// GraphFileReader: reads an undirected weighted graph in the edge-list
// format of algorithms textbooks and course exercises, checking every byte.
//
//   # a comment runs from '#' to the end of its line
//   9 14          V, the number of vertices, then E, the number of edges
//   0 1 4         E lines: an edge between vertices u and v of weight w
//   ...
//
// V and E share a line, or stand on two; each edge has a line of its own.
// Blank lines and comments may come anywhere (the words and lines:
// file/tokens.h). V is from 1 to 10,000,000 and E from 0 to 10,000,000.
//
// A file whose first line (comments and blank lines aside) holds three
// words has no "V E" line: it is a list of edges to its end, at most
// 10,000,000 of them, its vertices read as names (below), and V is the
// number of different names they use.
//
// A weight is a whole number from -2147483648 to 1073741822, or a decimal
// with a point and 1 to 9 digits after it (0.35, -1.5; .5 and 5. too, but
// no exponent), less than 1073741823 in value: that is the key that means
// "no edge yet", so a heavier edge could never join the tree. Every weight
// is kept exactly, in billionths; `places` is the most decimal places any
// of them is written with.
//
// Vertices are numbered from 0 to V-1, or named: a name is 1 to 32 bytes of
// ASCII letters, digits and '_' (file/vertex_names.h). A vertex number is
// written as its own decimal, so that each vertex has one spelling: "07" is
// a name, and "-0" is neither. A file is read with names when any of its
// vertices is not a vertex number, when it has no "V E" line, or when the
// caller asks for names (a file numbered from 1). Its V must then be the
// number of different names, and the names are numbered in the order
// people sort them (file/name_table.h). Where every name but one is a
// number and that one is a number typed with a letter (O for 0, l for 1),
// the graph is read with a warning that says so.
//
//   GraphFileReader reader(file, "g.txt", false);
//   GraphFile graph;
//   if (!reader.read(graph)) puts(reader.error().c_str());
//
// O(size) time and O(V + E) space, all of it for what the file holds:
// nothing is allocated for the sizes it announces beyond what its length
// allows. The first fault ends the reading with one line that names the
// file, the line, what was expected there and what was found
// (file/file_messages.h); where V and the names disagree, it names the
// vertices, so that a typo can be found. A comma or semicolon in a word is
// said to part no words, and a first line of two words to be "V E".
// Tested by a table of bad files, of decimal forms, of --start words and of
// typos (tests/graph_file_test.cpp) and by fuzzing
// (tests/fuzz/graph_file_fuzz.cpp).
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file/name_table.h"
#include "file/tokens.h"
#include "graph.h"

// A graph as a file gives it.
struct GraphFile {
  using Edge = Graph<DecimalWeights>::Edge;  // its weight in billionths

  int V = 0;
  std::vector<Edge> edges;         // in file order
  std::vector<std::string> names;  // names[x]: what vertex x is called; empty when numbered
  long long countsLine = 0;        // the line that holds V; 0 when the file has no "V E" line
  int places = 0;                  // the most decimal places any weight is written with
  // A likely typo that the graph was read with, in one line for standard
  // error ("NAME:LINE: warning: ..."); empty when none.
  std::string warning;
};

// The edges of a file of whole numbers (places 0), with whole weights, as
// Graph<> takes them; the file's own are let go of.
std::vector<Graph<>::Edge> takeWholeEdges(GraphFile& file);

// The vertex that `word` names in `graph`, read from the file `fileName`,
// by the file's own rule: in a numbered file a vertex number below V, in a
// file with names one of its names. None when it names no vertex, with
// `problem` set to one line: "expected a vertex of FILE, ..., found ...".
std::optional<int> findVertex(std::string_view word, const GraphFile& graph,
                              std::string_view fileName, std::string& problem);

class GraphFileReader {
 public:
  static constexpr int kMaxVertices = 10'000'000;
  static constexpr int kMaxEdges = 10'000'000;
  static constexpr int kMaxWeight = WholeWeights::kNoEdgeKey - 1;

  // Reads `file` from where it stands; the caller opens and closes it.
  // `name` is how messages name it; `names`: read every vertex as a name.
  GraphFileReader(std::FILE* file, std::string_view name, bool names);

  // Reads the whole file into `graph`. False at the first fault, with
  // error() set and `graph` not a graph; or, when what the file holds does
  // not fit in memory and the rest of it, checked as far as that can be
  // done without keeping it, has no fault, with tooLarge() true.
  bool read(GraphFile& graph);
  bool tooLarge() const { return refusedForSize_; }

  // One line, without a line break: "NAME:LINE: expected ..., found ...",
  // or "NAME: ..." for a fault of the file as a whole.
  const std::string& error() const { return error_; }

 private:
  // Reads "V E"; or, when the first line holds three words, keeps them in
  // `firstEdge` for readEdges and sets headerless_.
  bool readCounts(GraphFile& graph, Token firstEdge[3]);
  // `firstEdge`: the edge that the first line of a file without "V E" holds, read already.
  bool readEdges(GraphFile& graph, const Token* firstEdge);
  bool takeWeight(const Token& token, int edge, GraphFile& graph);
  // Reads the rest of the line that E and `second` start: is it a row of V
  // numbers, as an adjacency matrix pasted after V would be?
  bool startsAMatrixRow(int V, const Token& second);
  // The message when V is not the number of different names.
  bool failNamesAgainstV(const GraphFile& graph);
  // When the one vertex word that is no number is a number typed with a
  // letter (O for 0, l for 1): "did you mean 0 (O for 0)?"; else empty.
  std::string likelyNumber() const;
  bool takeVertex(const Token& token, int edge, int part, GraphFile& graph);
  // From now on every vertex is a name, those of the first `slots` vertex
  // slots (2 per edge) too.
  void startNames(GraphFile& graph, std::size_t slots);
  // Runs `store`; when memory runs out, lets go of all that was kept.
  template <typename Store>
  void keep(GraphFile& graph, Store store);
  bool fail(const std::string& message);
  bool failAt(const Token& found, const std::string& expected, const std::string& why = "");
  bool failReading();

  TokenReader tokens_;
  std::string name_;  // escaped for a message
  NameTable names_;
  // The first number beyond V-1: a fault unless names turn out to be on.
  std::optional<Token> outOfRange_;
  std::string outOfRangeWhat_;
  int edgeCount_ = 0;        // E; when headerless_, the edges read so far
  bool headerless_ = false;  // no "V E" line: edges to the end of the file
  // The first vertex word that is no vertex number ("a", "07", "O"), and
  // whether every other such word spells the same: then it may be a typo.
  std::optional<Token> oddWord_;
  bool oddWordAlone_ = true;
  bool wordMadeNames_ = false;  // oddWord_ turned names on in a numbered file
  // Said after every fault in the first edge of a file with no "V E" line.
  std::string firstLineHint_;
  std::string announced_;        // "3 edges that line 1 announces"
  bool outOfRoom_ = false;       // what the file holds has not fitted: it is checked, not kept
  bool refusedForSize_ = false;  // and that was its only fault
  std::string error_;
};
