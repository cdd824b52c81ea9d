// NameTable: the vertices of a graph file read with names, and the switch
// from numbers to names when a file turns out to have them after some of
// its edges were read as numbers. The numbers read so far become names
// without loss: a number beyond V-1, which no vertex gives back, keeps its
// text (each other is its vertex's own decimal).
//
//   NameTable names;
//   int x = names.intern("a");                   // in order of first appearance
//   ...
//   std::vector<std::string> sorted = names.numberInOrder(edges);   // as people sort them
//
// Cost: O(total length of the names) space, O(1) expected per name, and
// O(N log N) comparisons to number N names. Tested through the reader
// (tests/graph_file_test.cpp) and by fuzzing (tests/fuzz/).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "file/tokens.h"
#include "graph.h"

class NameTable {
 public:
  // A vertex read as a number beyond V-1, in vertex slot 2 * edge + part.
  struct Spelling {
    std::size_t slot;
    Token token;
  };

  bool on() const { return on_; }
  void turnOn() { on_ = true; }
  std::size_t count() const { return byId_.size(); }

  // The vertex called `name`: a new one in order of first appearance.
  int intern(std::string_view name);

  // Keeps the text of a vertex read as a number, should the file turn out
  // to have names.
  void keepSpelling(std::size_t slot, const Token& token) { spelt_.push_back({slot, token}); }

  // From now on every vertex is a name, those of the first `slots` vertex
  // slots of `edges` (read as numbers, each a name already) too.
  void takeNumbersAsNames(std::vector<Graph<DecimalWeights>::Edge>& edges, std::size_t slots);

  // Numbers the names as people sort them (compareNames), renumbers the
  // edges' vertices so, and returns the names by their new numbers.
  std::vector<std::string> numberInOrder(std::vector<Graph<DecimalWeights>::Edge>& edges);

  // Lets go of all it holds (memory ran out).
  void drop();

 private:
  bool on_ = false;
  std::unordered_map<std::string, int> idOf_;  // in order of first appearance
  std::vector<std::string> byId_;
  std::vector<Spelling> spelt_;
};
