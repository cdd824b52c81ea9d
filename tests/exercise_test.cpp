// The questions of "Your turn", in process: on the built-in run, every
// question's kind, step, right answer and the order of its entries,
// worked out by hand from the README's walk through the run (13 entries
// taken, 41 adjacency entries examined, 12 keys lowered); the sentence that
// answers each kind of mistake; a named graph from another start; a start
// with no edge. With the edges and indexed queues: the questions per level,
// and the first drop and the first decrease with their sentences.
#include "look/exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/queue_recorders.h"
#include "run/run_recorder.h"
#include "run_graphs.h"

namespace {

using Kind = ExerciseQuestion::Kind;

// Builds the graph, runs Prim's algorithm over it from src and lets the recorder feed each part of
// the run to the exercise. Graph and recorder end with this call, so a caller gets an exercise
// whose run is complete. With Wording(nullptr) vertices are spoken of by number, as in "(4, 1)";
// with a list of names, as in "(0, c)".
Exercise exerciseOf(int V, const std::vector<RunGraph::Edge>& edges,
                    const Wording& say = Wording(nullptr), int src = 0) {
  const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
  Exercise exercise(say);
  RunRecorder recorder(V, exercise);
  g.primMST(recorder, src);
  return exercise;
}

// The exercise is a local here, so the questions are returned by value. A test that also wants the
// sentences of wrong answers needs exerciseOf, since whyOf is a member of the exercise itself.
std::vector<ExerciseQuestion> questionsOf(int V, const std::vector<RunGraph::Edge>& edges,
                                          const Wording& say = Wording(nullptr), int src = 0,
                                          std::int64_t* finished = nullptr) {
  const Exercise exercise = exerciseOf(V, edges, say, src);
  // Read while the exercise still exists; a caller that doesn't need the position leaves the
  // pointer null.
  if (finished != nullptr) *finished = exercise.finishedPosition();
  return exercise.questions();
}

// The result points into `all`, so that vector must outlive it and must not grow or be reassigned;
// a temporary passed here would leave the pointers dangling. The order of `all` is kept, which
// lets tests use an index as a row: element 8 of the Entry questions belongs to row 9.
std::vector<const ExerciseQuestion*> ofKind(const std::vector<ExerciseQuestion>& all, Kind kind) {
  std::vector<const ExerciseQuestion*> out;
  for (const ExerciseQuestion& q : all) {
    if (q.kind == kind) out.push_back(&q);
  }
  return out;
}

// The reference points into q and lives no longer than it does. If `right` lies outside the
// answers, at() throws and the test fails, where plain indexing would read out of bounds.
const std::string& rightAnswer(const ExerciseQuestion& q) { return q.answers.at(q.right); }

// The README's walk: each row's entry, whether it is stale, and its first step.
struct Row {
  // Key first, then vertex: "(4, 1)" is vertex 1 waiting with key 4.
  const char* entry;
  // True when an earlier row has already brought the vertex into the tree: row 8's (6, 6) is stale
  // because (2, 6) left at row 6.
  bool stale;
  // Rows advance by the number of neighbours walked: row 2 starts at step 3 and vertex 1 has three
  // neighbours, so row 3 starts at 6. A stale row walks its list as well: row 8 takes steps 24 to
  // 26 for vertex 6, and row 9 starts at 27.
  int firstStep;
};
// Indexed from 0 while the rows are spoken of from 1, so row 9 is kWalk[8]. Keys may fall from one
// row to the next: (8, 2) is followed by (2, 8), which was pushed only once 2 had joined. The last
// row starts at step 40 and walks 4's two neighbours, which ends the run at step 41.
const Row kWalk[] = {
    {"(0, 0)", false, 1},  {"(4, 1)", false, 3},  {"(8, 2)", false, 6},  {"(2, 8)", false, 10},
    {"(4, 5)", false, 13}, {"(2, 6)", false, 17}, {"(1, 7)", false, 20}, {"(6, 6)", true, 24},
    {"(7, 3)", false, 27}, {"(7, 7)", true, 30},  {"(8, 7)", true, 34},  {"(9, 4)", false, 38},
    {"(10, 4)", true, 40},
};
// The steps whose edge lowers a key, from the adjacency lists.
const std::vector<std::int64_t> kLoweringSteps = {1, 2, 4, 7, 8, 9, 11, 12, 15, 16, 18, 28};

// Checks the run from two sides: by row, for the two questions about an entry leaving the queue,
// and by step, for the question about an edge. The total, 13 + 13 + 41 = 67, leaves no room for a
// question of another kind.
TEST(Exercise, AsksEveryDecisionOfTheBuiltInRunInItsOrder) {
  std::int64_t finished = 0;
  const std::vector<ExerciseQuestion> all =
      questionsOf(9, builtInEdges(), Wording(nullptr), 0, &finished);
  const auto entries = ofKind(all, Kind::Entry);
  const auto joins = ofKind(all, Kind::Joins);
  const auto lowers = ofKind(all, Kind::Lowers);
  // These sizes are asserted, not just expected, because the loops below index the vectors by row;
  // a shorter vector would be read past its end.
  ASSERT_EQ(entries.size(), 13u);
  ASSERT_EQ(joins.size(), 13u);
  ASSERT_EQ(lowers.size(), 41u);
  EXPECT_EQ(all.size(), 67u);
  EXPECT_EQ(finished, 42);  // the finished tree follows the 41 steps

  for (std::size_t row = 0; row < 13; ++row) {
    const Row& want = kWalk[row];
    // Failures inside the loop then name the row counted from 1, as the README's walk does.
    SCOPED_TRACE("row " + std::to_string(row + 1));
    EXPECT_EQ(rightAnswer(*entries[row]), want.entry);
    EXPECT_EQ(entries[row]->step, want.firstStep);
    // `shown` stays one behind `step`: 0 at row 1, and 26 at row 9, whose entry leaves at step 27.
    EXPECT_EQ(entries[row]->shown, want.firstStep - 1);
    // Both questions about an entry carry the step of the first edge walked for it, so the Joins
    // question shares its step with the Entry question before it.
    EXPECT_EQ(joins[row]->step, want.firstStep);
    EXPECT_EQ(rightAnswer(*joins[row]), want.stale ? "Stale" : "Joins the tree");
    // The labels keep this order whichever is right, so the right index is 0 at row 1 and 1 at row
    // 8.
    EXPECT_EQ(joins[row]->answers, (std::vector<std::string>{"Joins the tree", "Stale"}));
  }
  for (std::size_t i = 0; i < lowers.size(); ++i) {
    // Index and step differ by exactly one because, with this queue, each step examines one
    // adjacency entry and asks one question, stale walks included. The edges queue further down
    // breaks this rule with its drops.
    const std::int64_t step = static_cast<std::int64_t>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(lowers[i]->step, step);
    EXPECT_EQ(lowers[i]->shown, step - 1);
    // Twelve of the steps are in the list; the rest, such as step 3 where 1's list leads back to
    // 0, must answer "Changes nothing".
    const bool lowered =
        std::find(kLoweringSteps.begin(), kLoweringSteps.end(), step) != kLoweringSteps.end();
    EXPECT_EQ(rightAnswer(*lowers[i]), lowered ? "Lowers the key" : "Changes nothing");
  }
  // In the run's order: an entry's two questions, then each step of its walk.
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i].step, all[i - 1].step);
  // The first three questions all have step 1, so the comparison of steps above can't tell their
  // order; their kinds settle it.
  EXPECT_EQ(all[0].kind, Kind::Entry);
  EXPECT_EQ(all[1].kind, Kind::Joins);
  EXPECT_EQ(all[2].kind, Kind::Lowers);
}

// Pushes, numbered from 0: (0, 0), (4, 1), (8, 7), (8, 2), (7, 3), (2, 8),
// (4, 5), (6, 6), (7, 7), (10, 4), (2, 6), (1, 7), (9, 4). Before row 9,
// rows 1 to 8 have taken pushes 0, 1, 3, 5, 6, 10, 11 and 7.
TEST(Exercise, OffersTheWaitingEntriesInTheOrderOfTheirPushes) {
  const std::vector<ExerciseQuestion> all = questionsOf(9, builtInEdges());
  const auto entries = ofKind(all, Kind::Entry);
  // Row 9, the one where two waiting entries share the least key, 7.
  const ExerciseQuestion& tie = *entries[8];
  EXPECT_EQ(tie.step, 27);
  EXPECT_EQ(tie.ask, "Which entry leaves the queue?");
  // Twelve pushes, 0 to 11, have been made by now and eight taken, which leaves 2, 4, 8 and 9. The
  // list follows those numbers and not the keys, so the right answer stands second.
  EXPECT_EQ(tie.answers, (std::vector<std::string>{"(8, 7)", "(7, 3)", "(7, 7)", "(10, 4)"}));
  // Push numbers, in parallel with the answers: 2 is (8, 7), 4 is (7, 3), 8 is (7, 7) and 9 is
  // (10, 4).
  EXPECT_EQ(tie.queue, (std::vector<int>{2, 4, 8, 9}));
  EXPECT_EQ(rightAnswer(tie), "(7, 3)");
  // Row 10, after 3 has pushed (9, 4).
  EXPECT_EQ(entries[9]->answers,
            (std::vector<std::string>{"(8, 7)", "(7, 7)", "(10, 4)", "(9, 4)"}));
  // Once the entry is known, the queue goes on without it.
  EXPECT_EQ(ofKind(all, Kind::Joins)[8]->queue, (std::vector<int>{2, 8, 9}));
  // Before the first step just the start waits, so the opening question has a single answer.
  EXPECT_EQ(entries[0]->answers, (std::vector<std::string>{"(0, 0)"}));
}

// The sentence of a wrong answer, by its label.
std::string whyOf(const Exercise& exercise, const ExerciseQuestion& q, const std::string& answer) {
  // Exercise::whyOf takes an index, so the label is looked up first. Naming the label in the test
  // tables keeps them readable and independent of where the answer stands in the list.
  const auto at = std::find(q.answers.begin(), q.answers.end(), answer);
  // A fatal ASSERT can't be used in a function that returns a value. This check records the
  // failure and goes on, so the return below it is what keeps the end iterator from becoming an
  // index one past the last answer.
  EXPECT_NE(at, q.answers.end()) << answer << " is not an answer to " << q.ask;
  if (at == q.answers.end()) return "(no such answer)";
  return exercise.whyOf(q, static_cast<std::size_t>(at - q.answers.begin()));
}

// One row per kind of mistake on the built-in run, each sentence worked out
// by hand from the README's walk and the adjacency lists. The queue before
// row 8 holds (8, 7), (7, 3), (6, 6), (7, 7) and (10, 4); 6 joined at row 6
// from 5, 7 at row 7 from 6, so (6, 6), (7, 7) and (8, 7) are stale there.
TEST(Exercise, AnswersEachKindOfMistake) {
  // Kept as a named local for the whole test: the references and pointers taken below lead into
  // its questions.
  const Exercise exercise = exerciseOf(9, builtInEdges());
  const std::vector<ExerciseQuestion>& all = exercise.questions();
  const auto entries = ofKind(all, Kind::Entry);
  const auto joins = ofKind(all, Kind::Joins);
  const auto lowers = ofKind(all, Kind::Lowers);
  // Expected where the least entry is stale and the wrong answer is a live one. At row 8 that
  // holds for (7, 3) but not for (7, 7), which is stale itself and gets just the comparison of
  // keys. At row 10, (10, 4) counts as stale too: 4 is not in the tree yet, but its key has fallen
  // to 9.
  const std::string staleStays =
      " leaves the queue first, though it is stale: a stale entry stays in the queue until it "
      "reaches the top, and changes nothing when it leaves; ";
  // Questions are picked by position: entries and joins by row less one, lowers by step less one.
  // So lowers[4] is step 5, where the edge from 1 to 7 weighs 11 and 7's key is already 8.
  const struct {
    // Printed when a row fails, since the loop below gives no other sign of which case it is.
    const char* what;
    const ExerciseQuestion* question;
    std::string ask;
    std::string answer;  // the wrong one given
    std::string why;
  } cases[] = {
      {"a higher key (row 2)", entries[1], "Which entry leaves the queue?", "(8, 7)",
       "(4, 1) leaves the queue first: key 4 is less than key 8."},
      {"a live entry while a stale one is least (row 8)", entries[7],
       "Which entry leaves the queue?", "(7, 3)",
       "(6, 6)" + staleStays + "key 6 is less than key 7."},
      {"a stale entry while a stale one is least (row 8)", entries[7],
       "Which entry leaves the queue?", "(7, 7)",
       "(6, 6) leaves the queue first: key 6 is less than key 7."},
      {"a live entry after a stale one, its key lowered since (row 10)", entries[9],
       "Which entry leaves the queue?", "(9, 4)",
       "(7, 7)" + staleStays + "key 7 is less than key 9."},
      {"an entry made stale by a lower key (row 10)", entries[9], "Which entry leaves the queue?",
       "(10, 4)", "(7, 7) leaves the queue first: key 7 is less than key 10."},
      {"the tie settled the wrong way (row 9)", entries[8], "Which entry leaves the queue?",
       "(7, 7)",
       "(7, 3) leaves the queue first: on equal keys, the lower vertex leaves first, and vertex 3 "
       "is lower than vertex 7."},
      {"the tie settled the wrong way (row 3)", entries[2], "Which entry leaves the queue?",
       "(8, 7)",
       "(8, 2) leaves the queue first: on equal keys, the lower vertex leaves first, and vertex 2 "
       "is lower than vertex 7."},
      {"a higher key at the tie (row 9)", entries[8], "Which entry leaves the queue?", "(10, 4)",
       "(7, 3) leaves the queue first: key 7 is less than key 10."},
      {"Joins for a stale entry (row 8)", joins[7],
       "(6, 6) leaves the queue. Does 6 join the tree, or is the entry stale?", "Joins the tree",
       "(6, 6) is stale: vertex 6 is in the tree already, joined with weight 2 from vertex 5, so "
       "the entry leaves the queue and changes nothing."},
      {"Joins for a stale entry (row 10)", joins[9],
       "(7, 7) leaves the queue. Does 7 join the tree, or is the entry stale?", "Joins the tree",
       "(7, 7) is stale: vertex 7 is in the tree already, joined with weight 1 from vertex 6, so "
       "the entry leaves the queue and changes nothing."},
      {"Stale for a live entry (row 9)", joins[8],
       "(7, 3) leaves the queue. Does 3 join the tree, or is the entry stale?", "Stale",
       "(7, 3) is not stale: vertex 3 is not in the tree yet, and its key is still the entry's, "
       "key 7, so vertex 3 joins the tree with weight 7 from vertex 2."},
      {"Stale for the start's entry", joins[0],
       "(0, 0) leaves the queue. Does 0 join the tree, or is the entry stale?", "Stale",
       "(0, 0) is not stale: vertex 0 is not in the tree yet, and its key is still the entry's, "
       "key 0, so vertex 0 joins the tree with weight 0."},
      {"Changes nothing for a key lowered from none (step 1)", lowers[0],
       "Walking 0's list: does the edge to 1, of weight 4, lower 1's key?", "Changes nothing",
       "The edge lowers vertex 1's key from \xE2\x88\x9E to 4: vertex 1 is not in the tree yet, "
       "and weight 4 is less than key \xE2\x88\x9E."},
      {"Changes nothing for a key lowered again (step 28)", lowers[27],
       "Walking 3's list: does the edge to 4, of weight 9, lower 4's key?", "Changes nothing",
       "The edge lowers vertex 4's key from 10 to 9: vertex 4 is not in the tree yet, and weight "
       "9 is less than key 10."},
      {"Lowers for a vertex in the tree (step 3)", lowers[2],
       "Walking 1's list: does the edge to 0, of weight 4, lower 0's key?", "Lowers the key",
       "The edge changes nothing: vertex 0 is in the tree already, and a key is lowered only for "
       "a vertex not in the tree."},
      {"Lowers for vertex 2 by weight 2 (step 10)", lowers[9],
       "Walking 8's list: does the edge to 2, of weight 2, lower 2's key?", "Lowers the key",
       "The edge changes nothing: vertex 2 is in the tree already, and a key is lowered only for "
       "a vertex not in the tree."},
      {"Lowers for an edge no lighter (step 5)", lowers[4],
       "Walking 1's list: does the edge to 7, of weight 11, lower 7's key?", "Lowers the key",
       "The edge changes nothing: weight 11 is not less than key 8, vertex 7's key."},
      {"Lowers in a stale walk (step 30)", lowers[29],
       "Walking 7's list again, for the stale entry (7, 7): does the edge to 0, of weight 8, lower "
       "0's key?",
       "Lowers the key",
       "The edge changes nothing: vertex 0 is in the tree already, and a key is lowered only for "
       "a vertex not in the tree."},
  };
  // Expectations are not fatal here, so one wrong sentence doesn't hide the results of the rows
  // after it.
  for (const auto& c : cases) {
    EXPECT_EQ(c.question->ask, c.ask) << c.what;
    EXPECT_EQ(whyOf(exercise, *c.question, c.answer), c.why) << c.what;
  }
}

// The right answer has no sentence; every wrong one has; the tie rule is
// named only where the keys tie.
TEST(Exercise, GivesEveryWrongAnswerItsSentenceAndTheRightOneNone) {
  const Exercise exercise = exerciseOf(9, builtInEdges());
  // Counts wrong answers whose sentence names the tie rule. A tie matters only at the least key:
  // at row 6 both (7, 3) and (7, 7) wait, but (2, 6) leaves first, so both are answered by
  // comparing keys.
  int ties = 0;
  for (const ExerciseQuestion& q : exercise.questions()) {
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
      const std::string why = exercise.whyOf(q, i);
      // Checks both directions at once: a sentence for the right answer fails, and so does a wrong
      // answer without one.
      EXPECT_EQ(why.empty(), static_cast<int>(i) == q.right) << q.ask << " " << q.answers[i];
      if (why.find("on equal keys") != std::string::npos) ++ties;
    }
  }
  EXPECT_EQ(ties, 2);  // (8, 7) against (8, 2) at row 3, (7, 7) against (7, 3) at row 9
}

// The built-in graph with its vertices named a to i (examples/builtin-graph-letters.txt).
const std::vector<std::string> kLetters = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};

// The names go with vertex numbers by position, so start 2 is c and the edges stay those of the
// built-in graph. Only the wording and the start change.
TEST(Exercise, SpeaksOfANamedGraphByItsNamesFromAnyStart) {
  // From c: its list walks b (8), d (7), i (2) and f (4), each a key lowered.
  const Exercise exerciseFromC = exerciseOf(9, builtInEdges(), Wording(&kLetters), 2);
  const std::vector<ExerciseQuestion>& fromC = exerciseFromC.questions();
  const auto entries = ofKind(fromC, Kind::Entry);
  // The start waits with key 0, whichever vertex it is.
  EXPECT_EQ(entries[0]->answers, (std::vector<std::string>{"(0, c)"}));
  EXPECT_EQ(ofKind(fromC, Kind::Lowers)[0]->ask,
            "Walking c's list: does the edge to b, of weight 8, lower b's key?");
  // c has four neighbours, walked in steps 1 to 4, so the second entry leaves at step 5.
  EXPECT_EQ(entries[1]->step, 5);
  // The order of c's list, which is the order of the pushes; it is sorted neither by key nor by
  // name.
  EXPECT_EQ(entries[1]->answers,
            (std::vector<std::string>{"(8, b)", "(7, d)", "(2, i)", "(4, f)"}));
  EXPECT_EQ(rightAnswer(*entries[1]), "(2, i)");
  EXPECT_EQ(whyOf(exerciseFromC, *entries[1], "(8, b)"),
            "(2, i) leaves the queue first: key 2 is less than key 8.");

  // From a, the tie of row 9: d comes before h.
  const Exercise exerciseFromA = exerciseOf(9, builtInEdges(), Wording(&kLetters));
  const std::vector<ExerciseQuestion>& allFromA = exerciseFromA.questions();
  const auto fromA = ofKind(allFromA, Kind::Entry);
  // The same four entries as in the numbered run, pushes 2, 4, 8 and 9, with 7, 3 and 4 now
  // written h, d and e.
  EXPECT_EQ(fromA[8]->answers, (std::vector<std::string>{"(8, h)", "(7, d)", "(7, h)", "(10, e)"}));
  // With names, the tie sentence speaks of the earlier name and not of the lower vertex. The two
  // agree here, as d is vertex 3 and h is vertex 7.
  EXPECT_EQ(whyOf(exerciseFromA, *fromA[8], "(7, h)"),
            "(7, d) leaves the queue first: on equal keys, the earlier name leaves first, and "
            "vertex d comes before vertex h.");
}

TEST(Exercise, AsksOfAStartWithoutEdgesWithTheFinishedTreeAsItsOutcome) {
  std::int64_t finished = 0;
  // Two vertices, no edges, start 1: the start's entry leaves the queue and there is no list to
  // walk, while vertex 0 stays unreached.
  const std::vector<ExerciseQuestion> all = questionsOf(2, {}, Wording(nullptr), 1, &finished);
  // One Entry and one Joins question; with no adjacency entry examined there is nothing to ask
  // about an edge.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].answers, (std::vector<std::string>{"(0, 1)"}));
  EXPECT_EQ(rightAnswer(all[1]), "Joins the tree");
  for (const ExerciseQuestion& q : all) {
    // No step takes place, yet the questions still carry the number the first one would have had.
    EXPECT_EQ(q.step, 1);
    EXPECT_EQ(q.shown, 0);
  }
  // One past the last step, as 42 is after 41 steps. With no steps that gives 1, the same position
  // as the two questions.
  EXPECT_EQ(finished, 1);
}

// --- The edges and indexed queues ---
// The built-in run with the edges queue, by hand from the adjacency lists:
// 14 edges taken, 6 of them dropped, over 34 steps (28 entries examined
// and the 6 drops); 14 entries examined push their edge. With the indexed
// queue: 9 vertices taken over 28 steps, 8 inserted and 4 decreased
// (at steps 12, 16, 18 and 25).
Exercise exerciseOf(QueueKind queue, const Wording& say = Wording(nullptr), int src = 0) {
  // This overload is fixed to the built-in graph and varies the queue; the one at the top takes
  // any graph but runs primMST.
  const RunGraph g(9, builtInEdges(), RunGraph::EdgeNumbers::Keep);
  Exercise exercise(say);
  EXPECT_EQ(recordRun(g, queue, src, exercise, nullptr), "");
  return exercise;
}

// A question's right answers, in the run's order.
std::vector<std::string> rightAnswers(const std::vector<const ExerciseQuestion*>& questions) {
  // Holds copies of the labels, so the result doesn't depend on the questions staying alive.
  std::vector<std::string> out;
  out.reserve(questions.size());
  for (const ExerciseQuestion* q : questions) out.push_back(rightAnswer(*q));
  return out;
}

TEST(QueueExercise, AsksAsManyQuestionsAsTheBookAtEachLevel) {
  // Every step: 2 x taken + steps (keys), 2 x taken + steps - dropped
  // (edges), taken + steps (indexed); Entries only: the first term alone.
  const struct {
    // Lowers is 28 for the edges and indexed queues because each list is walked once, and 14 edges
    // stand in two lists each. The keys queue walks the lists of its four stale entries again, 3 +
    // 4 + 4 + 2 = 13 more, which makes 41.
    QueueKind queue;
    // With the indexed queue a vertex waits at most once and its key is changed in place. No entry
    // can go stale, so there is no Joins question to ask.
    std::size_t entries, joins, lowers;
  } cases[] = {
      {QueueKind::Keys, 13, 13, 41},   // 26 + 41 = 67
      {QueueKind::Edges, 14, 14, 28},  // 28 + 34 - 6 = 56
      {QueueKind::Indexed, 9, 0, 28},  // 9 + 28 = 37
  };
  for (const auto& c : cases) {
    const Exercise exercise = exerciseOf(c.queue);
    const std::vector<ExerciseQuestion>& all = exercise.questions();
    SCOPED_TRACE(static_cast<int>(c.queue));
    EXPECT_EQ(ofKind(all, Kind::Entry).size(), c.entries);
    EXPECT_EQ(ofKind(all, Kind::Joins).size(), c.joins);
    EXPECT_EQ(ofKind(all, Kind::Lowers).size(), c.lowers);
    // Confirms that the three kinds together account for all the questions.
    EXPECT_EQ(all.size(), c.entries + c.joins + c.lowers);
  }
}

// An edge is written with the end whose list was being walked first: "7-6 1" was pushed from 7 and
// can bring in 6. The start has no edge of its own, so the first question is about 0-1 and not
// about the start.
TEST(QueueExercise, AsksOfTheEdgesQueueWhichEdgeLeavesAndWhetherItIsDropped) {
  const Exercise exercise = exerciseOf(QueueKind::Edges);
  const std::vector<ExerciseQuestion>& all = exercise.questions();
  const auto entries = ofKind(all, Kind::Entry);
  const auto joins = ofKind(all, Kind::Joins);
  const auto pushes = ofKind(all, Kind::Lowers);
  EXPECT_EQ(
      rightAnswers(entries),
      (std::vector<std::string>{"0-1 4", "0-7 8", "7-6 1", "6-5 2", "5-2 4", "2-8 2", "6-8 6",
                                "7-8 7", "2-3 7", "1-2 8", "3-4 9", "5-4 10", "1-7 11", "5-3 14"}));
  // Fourteen edges leave and eight of them bring in a vertex, one for each vertex besides the
  // start; the other six are dropped.
  EXPECT_EQ(std::count_if(joins.begin(), joins.end(),
                          [](const ExerciseQuestion* q) { return rightAnswer(*q) == "Dropped"; }),
            6);
  // Each edge is met from both ends. It goes in when met from the end that joins first, and not
  // from the other, whose neighbour is in the tree by then: 14 pushes out of 28 entries examined.
  EXPECT_EQ(std::count_if(
                pushes.begin(), pushes.end(),
                [](const ExerciseQuestion* q) { return rightAnswer(*q) == "Goes into the queue"; }),
            14);

  // The first drop, at step 24: 8 joined at step 21, so 6-8 and 7-8 are to drop.
  const ExerciseQuestion& firstDrop = *entries[6];
  EXPECT_EQ(firstDrop.step, 24);
  // One behind the step, as with the keys queue; a drop counts as a step of its own.
  EXPECT_EQ(firstDrop.shown, 23);
  EXPECT_EQ(firstDrop.ask, "Which edge leaves the queue?");
  // Thirteen edges have been pushed and six taken by now, so seven wait, in the order of their
  // pushes. 3-4 is missing because 3 has not joined yet.
  EXPECT_EQ(firstDrop.answers, (std::vector<std::string>{"1-2 8", "1-7 11", "7-8 7", "6-8 6",
                                                         "5-3 14", "5-4 10", "2-3 7"}));
  EXPECT_EQ(rightAnswer(firstDrop), "6-8 6");
  // Each edge leaving this queue has one Entry and one Joins question, so the same index serves
  // both lists.
  const ExerciseQuestion& dropped = *joins[6];
  EXPECT_EQ(dropped.step, 24);
  EXPECT_EQ(dropped.ask, "6-8 6 leaves the queue. Does 8 join the tree, or is the edge dropped?");
  EXPECT_EQ(rightAnswer(dropped), "Dropped");
  // A drop examines no edge: step 24 asks no push, step 26 the next.
  EXPECT_EQ(pushes[23]->step, 26);

  // Expected when the edge due to leave has both ends in the tree and the wrong answer is an edge
  // that could still join. 7-8 7, given at the first drop, is itself to be dropped, so its
  // sentence just compares weights.
  const std::string dropStays =
      " leaves the queue first, though both its ends are in the tree: an edge stays in the queue "
      "until it reaches the top, and is dropped when it leaves; ";
  // Ties are settled differently here than with the keys queue: the edge pushed first leaves
  // first, whatever its vertices. 0-7 went in at step 2 and 1-2 at step 4, both of weight 8, so
  // 0-7 is taken.
  const struct {
    const char* what;
    const ExerciseQuestion* question;
    // Some rows reuse the question's own text; for the first drop's two questions that text is
    // checked in full above.
    std::string ask;
    std::string answer;
    std::string why;
  } cases[] = {
      {"Joins at the first drop", &dropped, dropped.ask, "Joins the tree",
       "Both ends of 6-8 are in the tree already: the edge is dropped."},
      {"Dropped for an edge that joins (2-3 7)", joins[8],
       "2-3 7 leaves the queue. Does 3 join the tree, or is the edge dropped?", "Dropped",
       "Vertex 3 is not in the tree yet: it joins the tree with 2-3, the lightest edge to it "
       "waiting."},
      {"a live edge while one to drop is least", &firstDrop, firstDrop.ask, "2-3 7",
       "6-8 6" + dropStays + "weight 6 is less than weight 7."},
      {"an edge to drop, and a heavier one", &firstDrop, firstDrop.ask, "7-8 7",
       "6-8 6 leaves the queue first: weight 6 is less than weight 7."},
      {"the tie settled the wrong way, at the second drop", entries[7], entries[7]->ask, "2-3 7",
       "7-8 7" + dropStays +
           "on equal weights, the edge pushed first leaves first, and 7-8 7 was pushed before "
           "2-3 7."},
      {"the tie of 0-7 and 1-2", entries[1], entries[1]->ask, "1-2 8",
       "0-7 8 leaves the queue first: on equal weights, the edge pushed first leaves first, and "
       "0-7 8 was pushed before 1-2 8."},
      {"Not pushed for an edge out of the tree (step 1)", pushes[0],
       "Walking 0's list: does the edge 0-1 4 go into the queue?", "Not pushed",
       "Vertex 1 is not in the tree yet: the edge 0-1 goes into the queue."},
      {"Pushed for an edge into the tree (step 3)", pushes[2],
       "Walking 1's list: does the edge 1-0 4 go into the queue?", "Goes into the queue",
       "Vertex 0 is in the tree already: the edge 1-0 is not pushed, as both its ends are in the "
       "tree."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.question->ask, c.ask) << c.what;
    EXPECT_EQ(whyOf(exercise, *c.question, c.answer), c.why) << c.what;
  }
}

// Edge questions are still of kind Lowers with this queue, but have three answers: a key falling
// for the first time puts the vertex in the queue, and a later fall changes the entry already
// there.
TEST(QueueExercise, AsksOfTheIndexedQueueWhichVertexLeavesAndWhatEachEdgeDoes) {
  const Exercise exercise = exerciseOf(QueueKind::Indexed);
  const std::vector<ExerciseQuestion>& all = exercise.questions();
  const auto entries = ofKind(all, Kind::Entry);
  const auto edges = ofKind(all, Kind::Lowers);
  // The rows of kWalk that are not stale, in the same order; leaving out stale entries doesn't
  // change which vertex joins next.
  EXPECT_EQ(rightAnswers(entries),
            (std::vector<std::string>{"(0, 0)", "(4, 1)", "(8, 2)", "(2, 8)", "(4, 5)", "(2, 6)",
                                      "(1, 7)", "(7, 3)", "(9, 4)"}));
  // Steps are collected, not just counted, so a decrease reported at the wrong edge fails too.
  std::vector<std::int64_t> decreases;
  int inserts = 0;
  for (const ExerciseQuestion* q : edges) {
    EXPECT_EQ(q->answers, (std::vector<std::string>{"Inserted", "Decreased", "Nothing"}));
    if (rightAnswer(*q) == "Decreased") decreases.push_back(q->step);
    inserts += rightAnswer(*q) == "Inserted" ? 1 : 0;
  }
  // 7 falls from 8 to 7, 6 from 6 to 2, 7 again from 7 to 1, and 4 from 10 to 9. With the keys
  // queue the last of these is step 28; here no stale walk of 6's three edges comes before it, so
  // it is step 25.
  EXPECT_EQ(decreases, (std::vector<std::int64_t>{12, 16, 18, 25}));
  // One for each vertex besides the start. With the four decreases this makes the twelve lowered
  // keys of the keys run.
  EXPECT_EQ(inserts, 8);

  // The first decrease, at step 12: 8's list, the edge to 7 of weight 7, 7 waiting with key 8.
  const ExerciseQuestion& firstDecrease = *edges[11];
  // Here index and step go together again, as this queue has no drops: edges[11] is step 12.
  EXPECT_EQ(firstDecrease.step, 12);
  EXPECT_EQ(firstDecrease.ask,
            "Walking 8's list: the edge to 7, of weight 7. Is 7 inserted, is its key decreased, or "
            "does nothing change?");
  EXPECT_EQ(rightAnswer(firstDecrease), "Decreased");
  // After the decreases of steps 12 and 16, the queue offers the keys as they are now.
  const ExerciseQuestion& afterDecreases = *entries[5];
  EXPECT_EQ(afterDecreases.step, 17);
  // A decrease changes the key but not the place in the list: 7 was inserted first, at step 2, and
  // still stands first, now with key 7. Then come 3, 6 and 4, inserted at steps 7, 11 and 15.
  EXPECT_EQ(afterDecreases.answers,
            (std::vector<std::string>{"(7, 7)", "(7, 3)", "(2, 6)", "(10, 4)"}));

  // Shared by two rows below: the sentence explains what the edge really does, so both wrong
  // answers to this question get the same one.
  const std::string decreasedSix =
      "Weight 2 is less than key 6, vertex 6's key, and 6 is waiting: its key is decreased in "
      "place.";
  // No field for the question's text here; the wording of an edge question is checked once, at the
  // first decrease.
  const struct {
    const char* what;
    const ExerciseQuestion* question;
    std::string answer;
    std::string why;
  } cases[] = {
      {"Inserted at the first decrease", &firstDecrease, "Inserted",
       "Weight 7 is less than key 8, vertex 7's key, and 7 is waiting: its key is decreased in "
       "place."},
      {"Inserted at 6's decrease (step 16)", edges[15], "Inserted", decreasedSix},
      {"Nothing at 6's decrease (step 16)", edges[15], "Nothing", decreasedSix},
      {"Decreased for a vertex never inserted (step 1)", edges[0], "Decreased",
       "Weight 4 is less than key \xE2\x88\x9E, vertex 1's key, and 1 is not in the queue yet: it "
       "is inserted."},
      {"Decreased for a heavier edge (step 5)", edges[4], "Decreased",
       "Weight 11 is not less than key 8, vertex 7's key: nothing changes."},
      {"Inserted for a vertex in the tree (step 3)", edges[2], "Inserted",
       "Vertex 0 is in the tree already: nothing changes, whatever the weight."},
      {"a higher key after the decreases", &afterDecreases, "(7, 3)",
       "(2, 6) leaves the queue first: key 2 is less than key 7."},
      {"the tie settled the wrong way (row 3)", entries[2], "(8, 7)",
       "(8, 2) leaves the queue first: on equal keys, the lower vertex leaves first, and vertex 2 "
       "is lower than vertex 7."},
  };
  // The table covers chosen mistakes word for word.
  for (const auto& c : cases) {
    EXPECT_EQ(whyOf(exercise, *c.question, c.answer), c.why) << c.what;
  }
  // Goes through all 37 questions, to check that a sentence is there for each wrong answer and
  // absent for the right one, whatever its words.
  for (const ExerciseQuestion& q : all) {
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
      EXPECT_EQ(exercise.whyOf(q, i).empty(), static_cast<int>(i) == q.right) << q.ask;
    }
  }
}

}  // namespace
