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
// The names live side by side in one string of bytes that the table owns
// (a word's bytes do not outlast the reader's buffer), found through an
// open-addressing table probed linearly and at most half full. A slot of 16
// bytes holds a name's length and first 11 bytes beside its number, so that
// a name of up to 11 bytes is found with one look at one cache line, and a
// longer one compares its bytes only once its start and length agree; a
// node-based map of strings costs several lines and a hash of the whole
// string per look.
//
// Cost: O(total length of the names) space, O(1) expected per name, and
// O(N log N) comparisons to number N names. Tested against std::unordered_map
// (tests/names_test.cpp), through the reader (tests/graph_file_test.cpp) and
// by fuzzing (tests/fuzz/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
  std::size_t count() const { return ends_.size(); }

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
  // A name's length and its first kHead bytes, zero beyond its end.
  static constexpr std::size_t kHead = 11;
  struct Key {
    unsigned char bytes[1 + kHead];
  };
  struct Slot {
    Key key;
    std::uint32_t vertex;  // 1 + the vertex of the name keyed; 0: the slot is free
  };

  // The name of vertex x, a view of bytes_.
  std::string_view nameOf(std::size_t x) const {
    const std::size_t begin = x == 0 ? 0 : ends_[x - 1];
    return {bytes_.data() + begin, ends_[x] - begin};
  }
  // Doubles the slots (from none to kFirstSlots at first).
  void grow();

  bool on_ = false;
  std::string bytes_;                // the names in order of first appearance, end to end
  std::vector<std::uint32_t> ends_;  // vertex x's name ends at bytes_[ends_[x]]
  std::vector<Slot> slots_;          // a power of two of them, at most half in use
  std::vector<Spelling> spelt_;
};
