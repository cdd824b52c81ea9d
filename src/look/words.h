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
      {"keyNote",
       "A key is the weight of the lightest edge seen so far from the tree to the vertex; "
       "\xE2\x88\x9E: no edge has reached it yet. Parent -1: no edge from the tree has reached "
       "it yet, or, once the tree is grown, it was never reached. A stale entry is one whose "
       "vertex is in the tree already, or has a lower key since: it will leave the queue and "
       "change nothing."},
      {"keys", "Keys"},
      {"keysNote",
       "\xE2\x86\x90 and \xE2\x86\x92: a step back or on. Home and End: step 0, before any entry "
       "leaves the queue, and the finished tree. With a control of the run in focus, Page Up and "
       "Page Down: the previous or next entry taken from the queue; Space: play or pause. + and "
       "\xE2\x88\x92: zoom the picture in and out, about its middle; 0: the whole graph. The "
       "wheel or two fingers zoom about the pointer, and a drag moves the picture. The address "
       "holds the step (#step=N): copy it to link to it."},
      {"stale", " stale"},  // after a stale entry in the queue
      {"small",             // shown when the whole graph's text is too small to read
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
};
