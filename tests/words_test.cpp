// The words of a run, in process: the sentence of each kind of step,
// worked out by hand from the built-in run's walk (README, "A walk through
// the run"), and how keys, entries and places are written.
#include "look/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "look/exercise.h"
#include "look/step_looks.h"
#include "run/run_recorder.h"
#include "run_graphs.h"

namespace {

// The sentence of step 0, every step's, then the finished run's.
class Sentences : public RunObserver {
 public:
  explicit Sentences(const Wording& say) : say_(say) {}
  void runStarted(const Standing& start) override { said.push_back(stepSentence(start, say_)); }
  bool stepTaken(const Standing& now, const StepChanges& /*changed*/) override {
    said.push_back(stepSentence(now, say_));
    return true;
  }
  void treeGrown(const Standing& end) override { said.push_back(stepSentence(end, say_)); }
  std::vector<std::string> said;

 private:
  Wording say_;
};

std::vector<std::string> sentencesOf(int V, const std::vector<RunGraph::Edge>& edges,
                                     const Wording& say = Wording(nullptr)) {
  const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
  Sentences sentences(say);
  RunRecorder recorder(V, sentences);
  g.primMST(recorder);
  return sentences.said;
}

TEST(StepSentence, SaysWhatEachKindOfStepDid) {
  const std::vector<std::string> said = sentencesOf(9, builtInEdges());
  ASSERT_EQ(said.size(), 43u);
  const std::pair<int, const char*> expected[] = {
      {0,
       "(0, 0) is the start's entry, alone in the queue: 0's key is 0, and every other vertex's "
       "key is \xE2\x88\x9E, since no edge has reached it yet."},
      // Row 1: the start joins; keys fall from none yet.
      {1,
       "(0, 0) leaves the queue, and 0 joins the tree with weight 0; the edge to 1, of weight 4, "
       "lowers 1's key from \xE2\x88\x9E to 4: 1 now hangs from 0."},
      {2,
       "0's list is walked, since (0, 0) left the queue; the edge to 7, of weight 8, lowers 7's "
       "key from \xE2\x88\x9E to 8: 7 now hangs from 0."},
      // Row 2: the two reasons why an edge changes nothing.
      {3,
       "(4, 1) leaves the queue, and 1 joins the tree with weight 4; the edge to 0, of weight 4, "
       "changes nothing: 0 is in the tree."},
      {5,
       "1's list is walked, since (4, 1) left the queue; the edge to 7, of weight 11, changes "
       "nothing: it is not lighter than 7's key, 8."},
      // Row 8: a stale entry, and its walk.
      {24,
       "(6, 6) leaves the queue, but 6 is in the tree already: the entry is stale, and 6's list "
       "is walked again; the edge to 5, of weight 2, changes nothing: 5 is in the tree."},
      {25,
       "6's list is walked again, for the stale entry (6, 6); the edge to 7, of weight 1, changes "
       "nothing: 7 is in the tree."},
      // Row 9: the tie goes to vertex 3; then 4's key falls from 10.
      {27,
       "(7, 3) leaves the queue, and 3 joins the tree with weight 7; the edge to 2, of weight 7, "
       "changes nothing: 2 is in the tree."},
      {28,
       "3's list is walked, since (7, 3) left the queue; the edge to 4, of weight 9, lowers 4's "
       "key from 10 to 9: 4 now hangs from 3."},
      {42, "The queue is empty, so the tree is grown: total weight 37."},
  };
  for (const auto& [step, sentence] : expected) EXPECT_EQ(said[step], sentence) << "step " << step;
}

TEST(StepSentence, NamesTheVerticesNeverReached) {
  const std::vector<RunGraph::Edge> twoPieces = {
      {0, 1, weight(3)}, {1, 2, weight(1)}, {3, 4, weight(2)}};
  EXPECT_EQ(sentencesOf(5, twoPieces).back(),
            "The queue is empty, so the tree is grown: total weight 4. 2 vertices were never "
            "reached: no edge joins them to 0's piece, so their parent stays -1.");
  const std::vector<std::string> names = {"a", "b", "c"};
  EXPECT_EQ(sentencesOf(3, {{0, 1, weight(5)}}, Wording(&names)).back(),
            "The queue is empty, so the tree is grown: total weight 5. 1 vertex was never "
            "reached: no edge joins it to a's piece, so its parent stays -1.");
  EXPECT_EQ(sentencesOf(1, {}).front(),
            "(0, 0) is the start's entry, alone in the queue: 0's key is 0.");
}

TEST(Words, KeysEntriesStepsAndPlaces) {
  const Wording whole(nullptr);
  EXPECT_EQ(whole.key(RunGraph::kNoEdgeKey), "\xE2\x88\x9E");
  EXPECT_EQ(whole.key(weight(1073741822)), "1073741822");
  EXPECT_EQ(whole.key(weight(-3)), "-3");
  const std::vector<std::string> names = {"a", "b"};
  EXPECT_EQ(Wording(&names).entry({weight(7), 1}), "(7, b)");
  EXPECT_EQ(whole.entry({weight(-7), 1}), "(-7, 1)");
  // With places, every weight and total shows them all; the key for none stays the sign.
  const Wording two(nullptr, 2);
  EXPECT_EQ(two.key(weight(0, 350'000'000)), "0.35");
  EXPECT_EQ(two.entry({weight(-1, -500'000'000), 4}), "(-1.50, 4)");
  EXPECT_EQ(two.key(RunGraph::kNoEdgeKey), "\xE2\x88\x9E");
  RunGraph::Total sum;
  sum += weight(0, 350'000'000);
  sum += weight(1, 460'000'000);
  EXPECT_EQ(two.total(sum), "1.81");
  EXPECT_EQ(stepText(6, 36), "step 6 of 36");
  const std::pair<int, const char*> places[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},  {12, "12th"},
      {13, "13th"}, {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}};
  for (const auto& [n, text] : places) EXPECT_EQ(ordinal(n), text);
}

// A star whose four edges weigh alike: the entries of 1 to 4 tie on key 4,
// and each leaves ahead of the rest because its vertex is the lowest. The
// sentence for each wrong answer, worked out by hand, names the tie rule
// and the two vertices, as a person would.
TEST(ExerciseSentences, NameTheTieRuleAndTheVertexChosenAtATie) {
  const std::vector<RunGraph::Edge> star = {
      {0, 1, weight(4)}, {0, 2, weight(4)}, {0, 3, weight(4)}, {0, 4, weight(4)}};
  const RunGraph g(5, star, RunGraph::EdgeNumbers::Keep);
  const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
  for (const bool named : {false, true}) {
    Exercise exercise(Wording(named ? &names : nullptr));
    RunRecorder recorder(5, exercise);
    g.primMST(recorder);
    std::vector<std::vector<std::string>> whys;  // of each entry's question, by answer
    for (const ExerciseQuestion& q : exercise.questions()) {
      if (q.kind != ExerciseQuestion::Kind::Entry) continue;
      whys.emplace_back();
      for (std::size_t i = 0; i < q.answers.size(); ++i)
        whys.back().push_back(exercise.whyOf(q, i));
    }
    ASSERT_EQ(whys.size(), 5u);
    const std::string rule = named ? " leaves the queue first: on equal keys, the earlier name "
                                     "leaves first, and vertex "
                                   : " leaves the queue first: on equal keys, the lower vertex "
                                     "leaves first, and vertex ";
    const std::string before = named ? " comes before vertex " : " is lower than vertex ";
    const auto tie = [&](const char* taken, const char* x, const char* chosen) {
      std::string why(taken);
      why.append(rule).append(x).append(before).append(chosen).append(".");
      return why;
    };
    // (4, 1) against (4, 2), (4, 3) and (4, 4); then (4, 2) against the rest.
    EXPECT_EQ(whys[1],
              (named ? std::vector<std::string>{"", tie("(4, b)", "b", "c"),
                                                tie("(4, b)", "b", "d"), tie("(4, b)", "b", "e")}
                     : std::vector<std::string>{"", tie("(4, 1)", "1", "2"),
                                                tie("(4, 1)", "1", "3"), tie("(4, 1)", "1", "4")}));
    EXPECT_EQ(
        whys[2],
        (named ? std::vector<std::string>{"", tie("(4, c)", "c", "d"), tie("(4, c)", "c", "e")}
               : std::vector<std::string>{"", tie("(4, 2)", "2", "3"), tie("(4, 2)", "2", "4")}));
    EXPECT_EQ(whys[3], (std::vector<std::string>{
                           "", named ? tie("(4, d)", "d", "e") : tie("(4, 3)", "3", "4")}));
    EXPECT_EQ(whys[4], (std::vector<std::string>{""}));  // the only entry waiting
  }
}

// Every position line of a stretch of steps: one step, or the first and the last.
TEST(Words, PositionLines) {
  EXPECT_EQ(stepsText(6, 6, 41), "step 6 of 41");
  EXPECT_EQ(stepsText(6, 9, 41), "steps 6 to 9 of 41");
  EXPECT_EQ(entryText(3, 13), "entry 3 of 13");
  EXPECT_EQ(entryPositionLine(3, 13, 6, 9, 41, "12"),
            "entry 3 of 13 \xC2\xB7 steps 6 to 9 of 41 \xC2\xB7 total so far 12");
  EXPECT_EQ(capitalized("step 6 of 41"), "Step 6 of 41");
}

// The examined entry's colour has one name in every legend: the page's,
// the caption's last line and the slides'.
TEST(Words, EveryLegendCallsTheExaminedColourOrange) {
  const std::vector<RunGraph::Edge> edges = {{0, 1, weight(4)}};
  const StepLooks looks(2, edges, Wording(nullptr), 2);
  std::vector<std::string> legends = {LegendWords::slides()};
  for (const LegendMark& mark : looks.legend()) legends.push_back(mark.meaning);
  Standing start;
  start.src = 0;
  start.key = {0, RunGraph::kNoEdgeKey};
  start.joinedAs = {0, 0};
  legends.push_back(looks.caption(start).back());
  int naming = 0;
  for (const std::string& text : legends) {
    EXPECT_EQ(text.find("vermillion"), std::string::npos) << text;
    naming += text.find("orange") != std::string::npos ? 1 : 0;
  }
  // The slides', the caption's, and the page's lines of the vertex walked and the entry examined.
  EXPECT_EQ(naming, 4);
}

}  // namespace
