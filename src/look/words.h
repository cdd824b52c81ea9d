// The words of a run: how a vertex, a weight, a key, an entry and a step
// are written wherever a person reads them (the pictures' notes and
// captions, the page, the console's sentences), and the sentence that says
// what a step did. Each is written here once.
//
//   const Wording say(names, 2);            // names: null for numbers; 2 decimal places
//   say.key(RunGraph::kNoEdgeKey)           // "∞"
//   say.entry({700'000'000, 3})             // "(0.70, 3)"
//   stepText(6, 36)                         // "step 6 of 36"
//   stepSentence(standing, say)             // "(0, 0) leaves the queue, and 0 joins ..."
//   runSummary(13, 4, 12, 41)               // "In all, 13 entries left the queue (4 stale), ..."
//
// Cost: O(length of the text). Tested by hand-worked sentences and words
// (tests/words_test.cpp), and through the pictures and the page
// (tests/run_picture_test.cpp, tests/page/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "run/standing.h"

// How a run's vertices and numbers are written: each vertex by its name,
// or its number; each weight, key and total with the file's decimal places.
class Wording {
 public:
  // How the key for no edge yet is written: the sign, or, for a terminal
  // whose character set has no such sign, a word in ASCII.
  enum class Infinity { Sign, Word };

  // `names`: by vertex number, or null for numbers; it outlives the wording.
  explicit Wording(const std::vector<std::string>* names, int places = 0,
                   Infinity infinity = Infinity::Sign)
      : names_(names), places_(places), infinity_(infinity) {}

  std::string vertex(int x) const;
  std::string weight(RunGraph::Weight w) const;
  std::string total(const RunGraph::Total& t) const;
  // A key: a weight, or "∞" ("inf" as a word) for the key that means no edge yet.
  std::string key(RunGraph::Weight k) const;
  // A queue entry as the queue is written: "(key, vertex)".
  std::string entry(const RunGraph::QueueEntry& e) const;

  const std::vector<std::string>* names() const { return names_; }
  int places() const { return places_; }

 private:
  const std::vector<std::string>* names_;
  int places_;
  Infinity infinity_;
};

// "1st", "2nd", "3rd", "4th", ..., "11th", ..., "21st".
std::string ordinal(int n);
// "step N of S".
std::string stepText(std::int64_t step, std::int64_t steps);
// "entry N of M": of the entries taken from the queue.
std::string entryText(int entry, int entries);
// What the step on show did, in one sentence; before the first, how the
// run starts; once the tree is grown, what the run came to.
std::string stepSentence(const Standing& s, const Wording& say);

// The page's words.
// What the page reads out for a position: "Step 6 of 36: " and the step's
// sentence, so that no two steps are announced alike; once the tree is
// grown, "Finished. " and what the run came to.
std::string announcement(const Standing& s, const Wording& say, std::int64_t steps);
// The queue's heading: "Queue: 41 entries, 12 stale", "Queue: 1 entry,
// none stale", or "The queue is empty".
std::string queueHeading(std::size_t entries, std::size_t stale);
// An edge as the picture's hover title names it: "a – b, weight 4".
std::string edgeTitle(const RunGraph::Edge& e, const Wording& say);
// What a whole run did, in one sentence: the entries that left the queue,
// how many of them were stale, the keys lowered and the steps.
std::string runSummary(std::int64_t taken, std::int64_t stale, std::int64_t lowered,
                       std::int64_t steps);

// --- The exam sheet's words (write/exam_writer.h) ---
// The task, in one sentence, for a run from `start`.
std::string examTask(const std::string& start);
inline constexpr char kExamEntriesHeading[] = "entry taken";
inline constexpr char kExamOutcomeHeading[] = "joins or stale";
inline constexpr char kExamVertexHeading[] = "vertex";
inline constexpr char kExamKeyHeading[] = "key";
inline constexpr char kExamParentHeading[] = "parent";
inline constexpr char kExamJoins[] = "joins";
inline constexpr char kExamStale[] = "stale";
inline constexpr char kExamTreeLabel[] = "The tree's edges:";
inline constexpr char kExamTotalLabel[] = "Total weight:";
inline constexpr char kExamNameLabel[] = "Name:";
inline constexpr char kExamSolutionLabel[] = "Solution";
// A tree edge as the solution lists it: "0 - 1 (4)".
std::string examTreeEdge(const std::string& parent, const std::string& vertex,
                         const std::string& weight);
