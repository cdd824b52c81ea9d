// The words of a run: how a key, an entry, a step and a vertex are written
// wherever a person reads them (the pictures' notes and captions, the
// page, the console's sentences), and the sentence that says what a step
// did. Each is written here once.
//
//   const VertexLabels label(names);        // names: null for numbers
//   keyText(Graph::kNoEdgeKey)              // "∞"
//   entryText({7, 3}, label)                // "(7, 3)"
//   stepText(6, 36)                         // "step 6 of 36"
//   stepSentence(standing, label)           // "(0, 0) leaves the queue, and 0 joins ..."
//
// Cost: O(length of the text). Tested through the pictures and the page
// (tests/run_picture_test.cpp, tests/page/) and by hand-worked sentences
// (tests/words_test.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph.h"
#include "run/standing.h"

// What a vertex is called: its name, or its number.
class VertexLabels {
 public:
  // `names`: by vertex number, or null for numbers; it outlives the labels.
  explicit VertexLabels(const std::vector<std::string>* names) : names_(names) {}
  std::string operator()(int x) const;
  const std::vector<std::string>* names() const { return names_; }

 private:
  const std::vector<std::string>* names_;
};

// A key: its number, or "∞" for the key that means no edge yet.
std::string keyText(Graph::Weight key);
// "1st", "2nd", "3rd", "4th", ..., "11th", ..., "21st".
std::string ordinal(int n);
// A queue entry as the queue is written: "(key, vertex)".
std::string entryText(const Graph::QueueEntry& entry, const VertexLabels& label);
// "step N of S".
std::string stepText(std::int64_t step, std::int64_t steps);
// What the step on show did, in one sentence; or, once the tree is grown,
// what the run came to.
std::string stepSentence(const Standing& s, const VertexLabels& label);
