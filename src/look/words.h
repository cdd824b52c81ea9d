// The words of a run: how a vertex, a weight, a key, an entry and a step
// are written wherever a person reads them (the console's sentences, the
// pictures' notes and captions, the page, its exercise, the slides and the
// printed sheets), every sentence and position line they say, the legends
// and the names of the marks. Each is written here once; the writers only
// place them.
//
//   const Wording say(names, 2);            // names: null for numbers; 2 decimal places
//   say.key(RunGraph::kNoEdgeKey)           // "∞"
//   say.entry({700'000'000, 3})             // "(0.70, 3)"
//   stepText(6, 36)                         // "step 6 of 36"
//   stepsText(4, 6, 36)                     // "steps 4 to 6 of 36"
//   stepSentence(standing, say)             // "(0, 0) leaves the queue, and 0 joins ..."
//   runSummary(recorder.standing())         // "In all, 13 entries left the queue (4 stale), ..."
//   CaptionWords::legend()                  // "orange: this entry; bold: the tree so far; ..."
//
// Cost: O(length of the text). Tested by hand-worked sentences and words
// (tests/words_test.cpp), the exercise's (tests/exercise_test.cpp), the
// console's (tests/explain_test.cpp), and through the pictures, the page
// and the slides (tests/run_picture_test.cpp, tests/page/, tests/beamer_test.cpp).
#pragma once

#include <array>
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
  Infinity infinity() const { return infinity_; }

 private:
  const std::vector<std::string>* names_;
  int places_;
  Infinity infinity_;
};

// How an entry is written from its key and vertex as written: "(key, vertex)".
std::string entryWords(const std::string& key, const std::string& vertex);

// "1st", "2nd", "3rd", "4th", ..., "11th", ..., "21st".
std::string ordinal(int n);
// "step N of S".
std::string stepText(std::int64_t step, std::int64_t steps);
// "steps A to B of S"; "step A of S" when A is B.
std::string stepsText(std::int64_t first, std::int64_t last, std::int64_t steps);
// "entry N of M": of the entries taken from the queue.
std::string entryText(int entry, int entries);
// The same string with its first letter in upper case: a phrase that
// starts a sentence.
std::string capitalized(std::string text);

// The one name of the colour of the entry examined and of the vertex
// walked, in every legend and help text.
constexpr char kExaminedColourName[] = "orange";
// Stale, the one rule (Standing::isStale decides it): an entry whose vertex
// is in the tree already, or has a lower key since, whose entry leaves
// first. It leaves the queue and changes nothing. Every text that says
// what "stale" means says this.
constexpr char kStaleRule[] =
    "an entry is stale when its vertex is in the tree already, or has a lower key since";
// How a stale entry is marked in a list of the queue: "(7, 7) stale".
constexpr char kStaleMark[] = " stale";
// What the step on show did, in one sentence; before the first, how the
// run starts; once the tree is grown, what the run came to.
std::string stepSentence(const Standing& s, const Wording& say);
// The same sentence added to the end of `out`: a caller that says every
// step keeps one buffer for them all.
void appendStepSentence(std::string& out, const Standing& s, const Wording& say);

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
// What a whole run did, in one sentence, from its finished standing: the
// entries that left the queue, how many of them were stale, the keys
// lowered and the steps.
std::string runSummary(const Standing& end);

// The page's position lines: "step 6 of 36 · total so far 12", or
// "finished · total weight 37"; for a printed entry's pages, "entry 3 of
// 13 · steps 6 to 9 of 41 · total so far 12".
std::string positionLine(const Standing& s, const Wording& say, std::int64_t steps);
std::string entryPositionLine(int entry, int entries, std::int64_t first, std::int64_t last,
                              std::int64_t steps, const std::string& total);

// The caption's words (look/step_looks.h), each line from its parts as
// written, so that the widest line any caption can hold is written from
// the same words as every caption.
struct CaptionWords {
  // "P: E left the queue; u joins the tree, total T", or, stale, "P: E
  // left the queue, stale: u is in the tree already".
  static std::string taken(const std::string& position, const std::string& entry,
                           const std::string& u, bool stale, const std::string& total);
  // "P: the queue holds the start's entry E; nothing is in the tree yet".
  static std::string start(const std::string& position, const std::string& entry);
  // "s's key is 0; every other key is ∞: no edge has reached it yet"; the
  // first part alone when the start is the only vertex.
  static std::string startKeys(const std::string& start, const std::string& none, bool alone);
  // "the minimum spanning tree, total weight T", or, when it spans only
  // the start's piece, "the tree of vertex s's piece, total weight T".
  static std::string tree(bool spans, const std::string& start, const std::string& total);
  // "queue: (k, x), (k, x) stale, and N more": the line's parts.
  static constexpr char kQueue[] = "queue:";
  static constexpr char kQueueEmpty[] = "queue: empty";
  static std::string queued(bool first, const std::string& entry, bool stale);
  static std::string more(std::size_t entries);
  static constexpr char kNoUpdate[] = "no update";
  static constexpr char kTreeEdges[] = "bold: its edges; grey: the edges left out";
  static constexpr char kNeverReached[] = "dashed: never reached (parent -1)";
  // The legend of a step's picture, its last line.
  static std::string legend();
};
// What the note in a vertex of the finished tree is, as a legend says it.
constexpr char kJoinOrderNote[] = "in each vertex: its place in the order of joining the tree";

// The meaning of each mark of the page's legend (StepLooks::legend), in its order.
struct LegendWords {
  static constexpr char kInTree[] =
      "filled: in the tree, with its place in the order of joining it";
  static constexpr char kNotInTree[] = "white: not in the tree yet, with its key";
  static std::string notReached(const std::string& none);  // "dashed circle: ..., key ∞"
  static constexpr char kStart[] = "double circle: the start";
  static std::string walked();
  static constexpr char kTreeEdge[] = "thick black: an edge of the tree";
  static constexpr char kKeyEdge[] = "dashed blue: the edge a vertex's key comes from";
  static std::string examined();
  static constexpr char kOtherEdge[] = "thin grey: any other edge";
  static constexpr char kStaleEntry[] =
      "struck through: a stale entry, which will leave the queue and change nothing";
  static constexpr char kStaleSample[] = "(key, vertex)";
  // The slides' legend, in one small paragraph.
  static std::string slides();
};

// The sentences of an entry's slide (--beamer=entries), of the walk it starts.
// "E left the queue: u joined the tree with weight w, and its list is
// walked.", or, stale, "E left the queue, stale: u is in the tree already,
// and its list is walked again."
std::string walkSentence(const Standing& s, const Wording& say);

// The slides' other words.
struct SlideWords {
  // An entry's slide, after "entry N of M": " taken, steps A to B of S".
  static constexpr char kTaken[] = " taken, ";
  // Its question's slide (--beamer=ask), which shows the standing before
  // the entry leaves and the queue as pushed, so that its order gives
  // nothing away: "entry N of M to take, at step S of T".
  static constexpr char kToTake[] = " to take, at ";
  static constexpr char kQuestion[] = "Which entry leaves the queue next?";
  // The queue's headings, after "queue".
  static constexpr char kQueue[] = "queue";
  static constexpr char kLeastFirst[] = ", least entry first:";
  static constexpr char kAsPushed[] = ", in the order pushed:";
};

// The sentences of the exercise (look/exercise.h).
struct ExerciseSentences {
  static constexpr char kWhichEntry[] = "Which entry leaves the queue?";
  static constexpr char kJoins[] = "Joins the tree";
  static constexpr char kStale[] = "Stale";
  static constexpr char kLowers[] = "Lowers the key";
  static constexpr char kChangesNothing[] = "Changes nothing";
  // What a learner who picks an entry other than the one taken has missed,
  // as a pattern of the taken entry's {taken}, {takenKey}, {takenVertex}
  // and the chosen one's {key}, {vertex}: the lower key, or, where the
  // keys tie, the tie rule; and, where a stale entry is passed over for a
  // live one, that stale entries stay in the queue until they reach its top.
  static std::string wrongEntryWhy(bool tie, bool passingStale, bool named);
  static std::string joinsQuestion(const Standing& s, const Wording& say);
  // Why s's entry is stale, or is not, from the tree: the wrong answer's sentence.
  static std::string joinsWhy(const Standing& s, const Wording& say);
  static std::string lowersQuestion(const Standing& s, const Wording& say);
  // Why the edge examined lowers its vertex's key, or does not: in the
  // tree already, or a weight not less than the key.
  static std::string lowersWhy(const Standing& s, const Wording& say);

  // The edges queue's questions, as the textbook's lazy version asks them.
  static constexpr char kWhichEdge[] = "Which edge leaves the queue?";
  static constexpr char kDropped[] = "Dropped";
  static constexpr char kPushed[] = "Goes into the queue";
  static constexpr char kNotPushed[] = "Not pushed";
  // "6-8 6 leaves the queue. Does 8 join the tree, or is the edge dropped?"
  static std::string edgeJoinsQuestion(const Standing& s, const Wording& say);
  // Why s's edge is dropped (both its ends in the tree), or joins its far end.
  static std::string edgeJoinsWhy(const Standing& s, const Wording& say);
  // "Walking 2's list: does the edge 2-8 2 go into the queue?"
  static std::string pushQuestion(const Standing& s, const Wording& say);
  // Why the edge examined goes into the queue, or does not: its far end in the tree.
  static std::string pushWhy(const Standing& s, const Wording& say);
  // What a learner who picks the edge `chosen` (weight `chosenWeight`)
  // while `taken` leaves has missed: the lighter weight, or, on equal
  // weights, that the edge pushed first leaves first; and, where an edge
  // to drop is passed over for one that is not, that it stays in the
  // queue until it reaches the top.
  static std::string wrongEdgeWhy(const std::string& taken, RunGraph::Weight takenWeight,
                                  const std::string& chosen, RunGraph::Weight chosenWeight,
                                  bool passingDrop, const Wording& say);

  // The indexed queue's questions, as the eager version asks them.
  static constexpr char kInserted[] = "Inserted";
  static constexpr char kDecreased[] = "Decreased";
  static constexpr char kNothing[] = "Nothing";
  // "Walking 2's list: the edge to 8, of weight 2. Is 8 inserted, is its
  // key decreased, or does nothing change?"
  static std::string indexedQuestion(const Standing& s, const Wording& say);
  // Why the edge examined inserts its vertex, decreases its key, or changes nothing.
  static std::string indexedWhy(const Standing& s, const Wording& say);
  // What a learner who picks the entry `chosen` while `taken` leaves has
  // missed: the lower key, or, on equal keys, the lower vertex (the
  // earlier name).
  static std::string wrongVertexWhy(const RunGraph::QueueEntry& taken,
                                    const RunGraph::QueueEntry& chosen, const Wording& say);
};

// The exercise's fixed words: its buttons, its score and the names of its
// kinds of question. A {name} in a text is filled in by the page.
struct ExerciseWords {
  static constexpr char kYourTurn[] = "Your turn";
  static constexpr char kAddress[] = "#practice";         // opens the page in the exercise
  static constexpr char kEntriesOnly[] = "Entries only";  // asks Entry and Joins
  static constexpr char kEveryStep[] = "Every step";      // and Lowers too
  static constexpr char kStartAgain[] = "Start again";
  static constexpr char kGoOn[] = "Go on";
  static constexpr char kRight[] = "Right.";
  static constexpr char kWrong[] = "You answered {answer}. {why}";
  static constexpr char kWrongMark[] = "\xE2\x9C\x97 wrong";  // on the wrong answer's button
  static constexpr char kScore[] = "{right} of {asked} right";
  static constexpr char kKindScore[] = "{kind}: {right} of {asked}";
  static constexpr const char* kKinds[] = {"which entry leaves", "joins or stale",
                                           "lowers the key"};  // by Kind
  static constexpr const char* kEdgeKinds[] = {"which edge leaves", "joins or dropped",
                                               "goes into the queue"};
  static constexpr const char* kIndexedKinds[] = {"which entry leaves", "joins",
                                                  "inserted, decreased or nothing"};
  static constexpr char kQueue[] = "Queue, in the order of pushes";
  static constexpr char kDone[] = "Done: {score}.";
  static constexpr char kNoMistakes[] = "No mistakes.";
  static constexpr char kMistakes[] = "Your mistakes, each with a link to its step:";
  static constexpr char kMistake[] = "{link}: {question} You answered {answer}. {why}";
  static constexpr char kStepLink[] = "#step={step}";
  static constexpr char kStepLinkText[] = "step {step}";
};

// --- The edges and indexed queues' words (--queue=edges, --queue=indexed) ---
// Each says, for the queue the standing ran with, what the keys queue's
// words above say for it: stepSentence, runSummary and the captions call
// these when the standing's queue is not the keys queue.
struct QueueWords {
  // An edge as the book writes it: "0-7 0.16".
  static std::string edge(int from, int to, RunGraph::Weight w, const Wording& say);
  // An entry of the run's own queue: an edge, or "(key, vertex)".
  static std::string queued(const Standing::Waiting& waiting, const Wording& say);
  // The entry taken last, as queued() writes it.
  static std::string taken(const Standing& s, const Wording& say);
  // How an edge that will be dropped is marked in a list of the queue:
  // "1-2 8 to drop"; and an entry whose key fell in place at this step.
  static constexpr char kDropMark[] = " to drop";
  static constexpr char kDecreasedMark[] = " decreased";
  // The rule of a dropped edge, as kStaleRule is the keys queue's.
  static constexpr char kDropRule[] =
      "an edge is dropped when it leaves the queue with both its ends in the tree";
  // The caption's first line from its parts as written: "P: 0-1 4 left
  // the queue; 1 joins the tree, total T"; dropped, "P: 1-2 8 left the
  // queue, dropped: both its ends are in the tree"; for the start's walk
  // with edges, "P: 0 starts the tree, total 0".
  static std::string captionTaken(const std::string& position, const std::string& taken,
                                  const std::string& u, const std::string& total, bool dropped,
                                  bool startsTree);
  // Step 0's two lines with edges: "P: s starts the tree; the queue of
  // edges is empty", and how the queue fills.
  static std::string captionStart(const std::string& position, const std::string& start);
  static constexpr char kStartFills[] =
      "its list's edges to vertices not in the tree go into the queue as it is walked";
  static constexpr char kNoPush[] = "not pushed";
  // The page's queue heading with edges: "Queue: 6 edges, 3 to drop", "Queue:
  // 1 edge, none to drop", or "The queue is empty".
  static std::string edgeQueueHeading(std::size_t edges, std::size_t toDrop);
  // An entry's slide (--beamer=entries), as walkSentence says it for keys:
  // "0-1 4 left the queue: 1 joined the tree with it, and its list is
  // walked."; "6-8 6 left the queue and was dropped: both its ends are in
  // the tree."; "0 starts the tree, and its list is walked."
  static std::string walkSentence(const Standing& s, const Wording& say);
  // The slides' legend, as LegendWords::slides() is the keys queue's.
  static std::string slidesLegend(QueueKind kind);
  // The page's legend with edges, where it differs from LegendWords'.
  static constexpr char kNotInTree[] = "white: not in the tree yet";
  static constexpr char kNotReached[] = "dashed circle: no edge to it in the queue yet";
  static constexpr char kWaitingEdge[] =
      "dashed: an edge waiting in the queue, blue, or grey once both its ends are in the tree";
  static constexpr char kDropEntry[] =
      "struck through: an edge to drop, which will leave the queue and be dropped";
  static constexpr char kDropSample[] = "u-v w";
  // The note under the page's table of vertices with edges.
  static std::string edgesKeyNote();
  static std::string legend(QueueKind kind);
};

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

// --- The --compare table's words (cli/compare_mode.cpp) ---
// The header's cells, left to right, then each row's first cell: a queue as
// --queue=KIND names it, in the order the table runs them.
inline constexpr std::array<const char*, 8> kCompareColumns = {
    "queue", "pushed", "taken", "stale", "decreased", "largest", "steps", "total"};
inline constexpr std::array<const char*, 3> kCompareQueueNames = {"keys", "edges", "indexed"};
template <typename Weights>
struct QueueCounts;  // run/queue_counts.h
// The table's cells, for the console and the page alike: the header's,
// then a row per queue of countQueues', its name and then its figures, the
// tree's weight with say's places.
using CompareRow = std::array<std::string, kCompareColumns.size()>;
std::vector<CompareRow> compareTable(const std::array<QueueCounts<DecimalWeights>, 3>& all,
                                     const Wording& say);

// The page's own texts (write/page_writer.h): its title and headings, the
// labels of its controls, its notes and its print control. The page's
// markup and script hold none of their own: each comes with the page's
// data, by the name the markup gives its place.
struct PageWords {
  struct Text {
    // Where the markup puts it (data-text: as content; data-label: as
    // aria-label), or what the script calls it.
    const char* name;
    const char* text;
  };
  // The heading's, and the window's with the file's name.
  static constexpr char kTitle[] = "Prim's algorithm, step by step";
  static constexpr Text kTexts[] = {
      {"title", kTitle},
      {"controlsLabel", "Moving through the run"},
      {"first", "First"},
      {"previousEntry", "Previous entry"},
      {"back", "Back"},
      {"next", "Next"},
      {"nextEntry", "Next entry"},
      {"last", "Last"},
      {"play", "Play"},
      {"pause", "Pause"},  // the play button while it plays
      {"playEntry", "Play to the next entry"},
      {"speed", "Speed"},
      {"slider", "Step"},
      {"viewLabel", "The picture's view"},
      {"zoomIn", "+"},
      {"zoomInLabel", "Zoom in"},
      {"zoomOut", "\xE2\x88\x92"},  // a minus sign
      {"zoomOutLabel", "Zoom out"},
      {"zoomWhole", "Whole graph"},
      {"follow", "Follow"},
      {"marks", "Marks"},
      {"panelLabel", "The step on show"},
      {"trace", "Trace"},
      {"queueOrder", "Least entry first."},
      {"vertices", "Vertices"},
      {"vertex", "Vertex"},
      {"inTree", "In the tree"},
      {"key", "Key"},
      {"parent", "Parent"},
      {"keys", "Keys"},
      {"keysNote",
       "\xE2\x86\x90 and \xE2\x86\x92: a step back or on. Home and End: step 0, before any entry "
       "leaves the queue, and the finished tree. With a control of the run in focus, Page Up and "
       "Page Down: the previous or next entry taken from the queue; Space: play or pause. + and "
       "\xE2\x88\x92: zoom the picture in and out, about its middle; 0: the whole graph. The "
       "wheel or two fingers zoom about the pointer, and a drag moves the picture. The address "
       "holds the step (#step=N): copy it to link to it."},
      {"queues", "The three queues"},
      {"queuesNote",
       "--compare's table: this graph, run from the same start with each queue. stale counts "
       "the stale entries and the dropped edges, largest the most entries waiting at once. In "
       "bold: this page's queue."},
      {"stale", kStaleMark},  // after a stale entry in the queue
      {"small",               // shown when the whole graph's text is too small to read
       "This graph is large: at the whole graph's view its text is too small to read. Zoom in "
       "with +, the wheel or two fingers, and drag to move."},
  };
  // The speed list's choices, in its order.
  struct Speed {
    double stepsPerSecond;
    const char* label;
  };
  static constexpr Speed kSpeeds[] = {
      {0.5, "1 step in 2 s"},  {1, "1 step a second"},    {2, "2 steps a second"},
      {5, "5 steps a second"}, {10, "10 steps a second"}, {20, "20 steps a second"},
  };
  // The print control: its button, its note and its choices.
  static constexpr char kPrint[] = "Print";
  static constexpr char kPrintNote[] =
      "One step to a landscape page, A4 or Letter: the print dialog's \"Save as PDF\" makes a "
      "handout or slides of it.";
  static constexpr char kPrintThisStep[] = "This step";
  static constexpr char kPrintEveryEntry[] = "Every entry";
  static constexpr char kPrintEveryStep[] = "Every step";
  // The note under the table of vertices, which says what stale means as
  // every other text does.
  static std::string keyNote() {
    return std::string(
               "A key is the weight of the lightest edge seen so far from the tree to the vertex; "
               "\xE2\x88\x9E: no edge has reached it yet. Parent -1: no edge from the tree has "
               "reached it yet, or, once the tree is grown, it was never reached. ") +
           capitalized(kStaleRule) + ": it will leave the queue and change nothing.";
  }
  // The table's In the tree column.
  static constexpr char kInTreeYes[] = "yes";
  static constexpr char kInTreeNo[] = "no";
  // The slider's value, as a screen reader says it: "step 6", or "finished".
  static std::string sliderText(bool finished, std::int64_t step) {
    return finished ? "finished" : "step " + std::to_string(step);
  }
  // The line under the picture that says which of Graphviz's engines laid it out.
  static std::string drawnBy(const std::string& engine) {
    return "Laid out by Graphviz's " + engine + ".";
  }
  // A page of several graphs: which one is on show, and the button that
  // goes on to the next (after the last, the first again).
  static std::string graphOf(int graph, int graphs) {
    return "Graph " + std::to_string(graph) + " of " + std::to_string(graphs);
  }
  static constexpr char kNewGraph[] = "New graph";
  // What a learning platform calls the package of a practice set.
  static std::string practiceTitle(std::size_t graphs, std::uint64_t seed) {
    return "Prim's algorithm: " + std::to_string(graphs) + " practice graphs, seed " +
           std::to_string(seed);
  }
  // The seed a page's graphs were made from, so that a teacher can make it again.
  static std::string seedLine(std::uint64_t seed) { return "Seed " + std::to_string(seed); }
  // Your turn's score on a page of several graphs, {score} being
  // ExerciseWords::kScore filled in: the graph on show's ({graph}: its
  // graphOf), and all the page's.
  static constexpr char kGraphScore[] = "{graph}: {score}";
  static constexpr char kAllScore[] = "In all: {score}";
  // Said once every graph's questions are answered.
  static constexpr char kAllDone[] = "Every graph done: {score} in all.";
};
