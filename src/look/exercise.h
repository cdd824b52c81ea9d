// Exercise: "Your turn", the page's exercise in which the learner performs
// the run, made from the record of that very run: one question for every
// decision the run takes, in the run's order, each with its answers, the
// right one, and, for each wrong answer, the sentence that answers that
// mistake.
//
//   Exercise exercise(say);                 // say: how the run's words are written
//   ObserverPair both(page, exercise);      // run/observer_pair.h
//   RunRecorder recorder(V, both);
//   g.primMST(recorder, src);
//   exercise.questions();                   // written into the page by write/exercise_data.h
//
// The questions:
//   Entry   which entry leaves the queue? Asked whenever one does. The
//           answers are the entries waiting, as the queue writes them, in
//           the order of their pushes: least first would give it away.
//   Joins   does u join the tree, or is the entry stale? Once it is known.
//   Lowers  does the edge to v, of weight w, lower v's key? For every
//           adjacency entry examined, stale walks included.
// With the edges queue (the textbook's lazy version), an entry is an edge,
// Joins asks whether its far end joins or the edge is dropped, and Lowers
// whether the edge examined goes into the queue; a drop examines no edge.
// With the indexed queue (the eager version), no entry is ever stale, so
// no Joins is asked, and Lowers has three answers: the neighbour is
// inserted, its key decreased in place, or nothing changes.
// Every answer is the run's own: the entry taken, its verdict and each key
// lowered, as the recorder saw them; the order of pushes is its queue's
// changes. Nothing here runs Prim again, or decides what the run does.
//
// Cost: O(queue) per question, for the entries waiting; O(pushes) space
// for the entries' texts. With keys, a wrong entry's sentence is one of
// four patterns, filled in with the two entries: the data keeps no
// sentence per answer. With edges and indexed, an entry's question keeps
// one per entry waiting, O(queue) more. Tested by hand-worked questions of the built-in
// run and of named graphs (tests/exercise_test.cpp), and in the page
// (tests/page/exercise.test.mjs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "look/words.h"
#include "run/run_recorder.h"
#include "run/standing.h"

struct ExerciseQuestion {
  enum class Kind { Entry, Joins, Lowers };
  Kind kind;
  std::int64_t step;   // the step that answers it: its outcome, and the link to it (#step=N)
  std::int64_t shown;  // the page's position shown while it waits: the step before
  std::string ask;
  std::vector<std::string> answers;
  int right;  // of answers
  // By answer, what a learner who gives it has missed, in one sentence;
  // empty for the right one. Entry of the keys queue: empty, its sentences
  // being Exercise::entryWhys() of the entries.
  std::vector<std::string> whys;
  std::vector<int> queue;  // the entries waiting meanwhile, by push number, in the order of pushes
};

class Exercise : public RunObserver {
 public:
  // `say`: how the run writes its vertices and numbers.
  explicit Exercise(const Wording& say) : say_(say) {}

  void runStarted(const Standing& start) override;
  bool stepTaken(const Standing& now, const StepChanges& changed) override;
  void treeGrown(const Standing& end) override;

  // In the order of the run.
  const std::vector<ExerciseQuestion>& questions() const { return questions_; }
  // Each entry pushed as the queue writes it, by push number.
  const std::vector<std::string>& entryTexts() const { return entryTexts_; }
  // The page's position of the finished tree, shown once the last question is answered.
  std::int64_t finishedPosition() const { return finishedPosition_; }
  const Wording& wording() const { return say_; }
  QueueKind queue() const { return queue_; }
  // Each entry pushed, and the step from which it is stale (-1: never), by push number.
  const std::vector<RunGraph::QueueEntry>& entries() const { return entries_; }
  const std::vector<std::int64_t>& staleFrom() const { return staleFrom_; }
  // The patterns of a wrong entry's sentence (ExerciseSentences::wrongEntryWhy),
  // by entryWhyKind.
  std::vector<std::string> entryWhys() const;
  // Which pattern answers `chosen`, picked while `taken` is least, both by
  // push number, at the question's position shown: 1 for a tie, plus 2
  // where a stale entry is passed over for a live one.
  int entryWhyKind(int taken, int chosen, std::int64_t shown) const;
  // What a learner who gives `answer` to `q` has missed, in one sentence;
  // empty for the right answer.
  std::string whyOf(const ExerciseQuestion& q, std::size_t answer) const;

 private:
  void entryLeaves(const Standing& s, std::int64_t step);
  void edgeExamined(const Standing& s);
  // The whys of a question of `count` answers: `wrong` for each one not `right`.
  static std::vector<std::string> whysBut(int right, const std::string& wrong,
                                          std::size_t count = 2);
  // The entry pushed as number `push`, as the run's queue writes it.
  void keep(int push, const Standing::Waiting& waiting);
  // The edges and indexed queues: what picking each entry waiting has missed.
  std::vector<std::string> entryWhysOf(int taken) const;

  Wording say_;
  QueueKind queue_ = QueueKind::Keys;
  std::vector<RunGraph::QueueEntry> entries_;  // by push number; indexed: with its key as now
  std::vector<int> from_;                      // by push number: an edge's tree end; -1: an entry
  std::vector<std::string> entryTexts_;
  std::vector<std::int64_t> staleFrom_;  // by push number: the step it turned stale; -1: not yet
  std::vector<int> waiting_;  // push numbers, in the order of pushes, as the coming step finds them
  std::vector<ExerciseQuestion> questions_;
  std::int64_t finishedPosition_ = 0;
};
