// The questions of "Your turn", in process: on the built-in run, every
// question's kind, step, right answer and the order of its entries,
// worked out by hand from the README's walk through the run (13 entries
// taken, 41 adjacency entries examined, 12 keys lowered); the sentence of
// each kind of verdict; a named graph from another start; a start with no
// edge.
#include "look/exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/run_recorder.h"
#include "run_graphs.h"

namespace {

using Kind = ExerciseQuestion::Kind;

std::vector<ExerciseQuestion> questionsOf(int V, const std::vector<RunGraph::Edge>& edges,
                                          const Wording& say = Wording(nullptr), int src = 0,
                                          std::int64_t* finished = nullptr) {
  const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
  Exercise exercise(say);
  RunRecorder recorder(V, exercise);
  g.primMST(recorder, src);
  if (finished != nullptr) *finished = exercise.finishedPosition();
  return exercise.questions();
}

std::vector<const ExerciseQuestion*> ofKind(const std::vector<ExerciseQuestion>& all, Kind kind) {
  std::vector<const ExerciseQuestion*> out;
  for (const ExerciseQuestion& q : all) {
    if (q.kind == kind) out.push_back(&q);
  }
  return out;
}

const std::string& rightAnswer(const ExerciseQuestion& q) { return q.answers.at(q.right); }

// The README's walk: each row's entry, whether it is stale, and its first step.
struct Row {
  const char* entry;
  bool stale;
  int firstStep;
};
const Row kWalk[] = {
    {"(0, 0)", false, 1},  {"(4, 1)", false, 3},  {"(8, 2)", false, 6},  {"(2, 8)", false, 10},
    {"(4, 5)", false, 13}, {"(2, 6)", false, 17}, {"(1, 7)", false, 20}, {"(6, 6)", true, 24},
    {"(7, 3)", false, 27}, {"(7, 7)", true, 30},  {"(8, 7)", true, 34},  {"(9, 4)", false, 38},
    {"(10, 4)", true, 40},
};
// The steps whose edge lowers a key, from the adjacency lists.
const std::vector<std::int64_t> kLoweringSteps = {1, 2, 4, 7, 8, 9, 11, 12, 15, 16, 18, 28};

TEST(Exercise, AsksEveryDecisionOfTheBuiltInRunInItsOrder) {
  std::int64_t finished = 0;
  const std::vector<ExerciseQuestion> all =
      questionsOf(9, builtInEdges(), Wording(nullptr), 0, &finished);
  const auto entries = ofKind(all, Kind::Entry);
  const auto joins = ofKind(all, Kind::Joins);
  const auto lowers = ofKind(all, Kind::Lowers);
  ASSERT_EQ(entries.size(), 13u);
  ASSERT_EQ(joins.size(), 13u);
  ASSERT_EQ(lowers.size(), 41u);
  EXPECT_EQ(all.size(), 67u);
  EXPECT_EQ(finished, 42);  // the finished tree follows the 41 steps

  for (std::size_t row = 0; row < 13; ++row) {
    const Row& want = kWalk[row];
    SCOPED_TRACE("row " + std::to_string(row + 1));
    EXPECT_EQ(rightAnswer(*entries[row]), want.entry);
    EXPECT_EQ(entries[row]->step, want.firstStep);
    EXPECT_EQ(entries[row]->shown, want.firstStep - 1);
    EXPECT_EQ(joins[row]->step, want.firstStep);
    EXPECT_EQ(rightAnswer(*joins[row]), want.stale ? "Stale" : "Joins the tree");
    EXPECT_EQ(joins[row]->answers, (std::vector<std::string>{"Joins the tree", "Stale"}));
  }
  for (std::size_t i = 0; i < lowers.size(); ++i) {
    const std::int64_t step = static_cast<std::int64_t>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(lowers[i]->step, step);
    EXPECT_EQ(lowers[i]->shown, step - 1);
    const bool lowered =
        std::find(kLoweringSteps.begin(), kLoweringSteps.end(), step) != kLoweringSteps.end();
    EXPECT_EQ(rightAnswer(*lowers[i]), lowered ? "Lowers the key" : "Changes nothing");
  }
  // In the run's order: an entry's two questions, then each step of its walk.
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i].step, all[i - 1].step);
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
  const ExerciseQuestion& tie = *entries[8];
  EXPECT_EQ(tie.step, 27);
  EXPECT_EQ(tie.ask, "Which entry leaves the queue?");
  EXPECT_EQ(tie.answers, (std::vector<std::string>{"(8, 7)", "(7, 3)", "(7, 7)", "(10, 4)"}));
  EXPECT_EQ(tie.queue, (std::vector<int>{2, 4, 8, 9}));
  EXPECT_EQ(rightAnswer(tie), "(7, 3)");
  // Row 10, after 3 has pushed (9, 4).
  EXPECT_EQ(entries[9]->answers,
            (std::vector<std::string>{"(8, 7)", "(7, 7)", "(10, 4)", "(9, 4)"}));
  // Once the entry is known, the queue goes on without it.
  EXPECT_EQ(ofKind(all, Kind::Joins)[8]->queue, (std::vector<int>{2, 8, 9}));
  EXPECT_EQ(entries[0]->answers, (std::vector<std::string>{"(0, 0)"}));
}

TEST(Exercise, ExplainsEachVerdictByItsRule) {
  const std::vector<ExerciseQuestion> all = questionsOf(9, builtInEdges());
  const auto entries = ofKind(all, Kind::Entry);
  const auto joins = ofKind(all, Kind::Joins);
  const auto lowers = ofKind(all, Kind::Lowers);
  const std::string lowersRule =
      "a key is lowered when its vertex is not in the tree and the edge's weight is less than its "
      "key, and only then.";
  const struct {
    const char* what;
    const ExerciseQuestion* question;
    std::string ask;
    std::string why;
  } cases[] = {
      {"the start's entry, alone", entries[0], "Which entry leaves the queue?",
       "(0, 0) leaves the queue: the least key leaves first, and on equal keys the lower vertex; "
       "it "
       "is the only entry waiting."},
      {"the least key", entries[1], "Which entry leaves the queue?",
       "(4, 1) leaves the queue: the least key leaves first, and on equal keys the lower vertex; 4 "
       "is the least key waiting."},
      {"the tie", entries[8], "Which entry leaves the queue?",
       "(7, 3) leaves the queue: the least key leaves first, and on equal keys the lower vertex; 7 "
       "is the least key waiting, and 3 is lower than 7."},
      {"a vertex joins", joins[8],
       "(7, 3) leaves the queue. Does 3 join the tree, or is the entry stale?",
       "3 joins the tree with the entry's key, 7: 3 is not in the tree yet, and an entry is stale "
       "when its vertex is in the tree already, or has a lower key since, and only then."},
      {"a stale entry", joins[9],
       "(7, 7) leaves the queue. Does 7 join the tree, or is the entry stale?",
       "(7, 7) is stale: 7 is in the tree already, and an entry is stale when its vertex is in the "
       "tree already, or has a lower key since, and only then; a stale entry adds nothing."},
      {"a key lowered from none", lowers[0],
       "Walking 0's list: does the edge to 1, of weight 4, lower 1's key?",
       "The edge lowers 1's key from \xE2\x88\x9E to 4: 1 is not in the tree and 4 is less than "
       "\xE2\x88\x9E, and " +
           lowersRule},
      {"a key lowered again", lowers[27],
       "Walking 3's list: does the edge to 4, of weight 9, lower 4's key?",
       "The edge lowers 4's key from 10 to 9: 4 is not in the tree and 9 is less than 10, and " +
           lowersRule},
      {"a vertex in the tree", lowers[2],
       "Walking 1's list: does the edge to 0, of weight 4, lower 0's key?",
       "The edge changes nothing: 0 is in the tree already, and " + lowersRule},
      {"an edge no lighter", lowers[4],
       "Walking 1's list: does the edge to 7, of weight 11, lower 7's key?",
       "The edge changes nothing: 11 is not less than 7's key, 8, and " + lowersRule},
      {"a stale walk", lowers[29],
       "Walking 7's list again, for the stale entry (7, 7): does the edge to 0, of weight 8, lower "
       "0's key?",
       "The edge changes nothing: 0 is in the tree already, and " + lowersRule},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.question->ask, c.ask) << c.what;
    EXPECT_EQ(c.question->why, c.why) << c.what;
  }
}

// The built-in graph with its vertices named a to i (examples/builtin-graph-letters.txt).
const std::vector<std::string> kLetters = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};

TEST(Exercise, SpeaksOfANamedGraphByItsNamesFromAnyStart) {
  // From c: its list walks b (8), d (7), i (2) and f (4), each a key lowered.
  const std::vector<ExerciseQuestion> fromC = questionsOf(9, builtInEdges(), Wording(&kLetters), 2);
  const auto entries = ofKind(fromC, Kind::Entry);
  EXPECT_EQ(entries[0]->answers, (std::vector<std::string>{"(0, c)"}));
  EXPECT_EQ(ofKind(fromC, Kind::Lowers)[0]->ask,
            "Walking c's list: does the edge to b, of weight 8, lower b's key?");
  EXPECT_EQ(entries[1]->step, 5);
  EXPECT_EQ(entries[1]->answers,
            (std::vector<std::string>{"(8, b)", "(7, d)", "(2, i)", "(4, f)"}));
  EXPECT_EQ(rightAnswer(*entries[1]), "(2, i)");
  EXPECT_EQ(entries[1]->why,
            "(2, i) leaves the queue: the least key leaves first, and on equal keys the earlier "
            "name; 2 is the least key waiting.");

  // From a, the tie of row 9: d comes before h.
  const std::vector<ExerciseQuestion> allFromA = questionsOf(9, builtInEdges(), Wording(&kLetters));
  const auto fromA = ofKind(allFromA, Kind::Entry);
  EXPECT_EQ(fromA[8]->answers, (std::vector<std::string>{"(8, h)", "(7, d)", "(7, h)", "(10, e)"}));
  EXPECT_EQ(fromA[8]->why,
            "(7, d) leaves the queue: the least key leaves first, and on equal keys the earlier "
            "name; 7 is the least key waiting, and d comes before h.");
}

TEST(Exercise, AsksOfAStartWithoutEdgesWithTheFinishedTreeAsItsOutcome) {
  std::int64_t finished = 0;
  const std::vector<ExerciseQuestion> all = questionsOf(2, {}, Wording(nullptr), 1, &finished);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].answers, (std::vector<std::string>{"(0, 1)"}));
  EXPECT_EQ(rightAnswer(all[1]), "Joins the tree");
  for (const ExerciseQuestion& q : all) {
    EXPECT_EQ(q.step, 1);
    EXPECT_EQ(q.shown, 0);
  }
  EXPECT_EQ(finished, 1);
}

}  // namespace
