// BeamerWriter: a run as LaTeX slides, one complete beamer document with
// one frame whose overlays are the run's positions: step 0, every step and
// the finished tree, or step 0, the standing after each entry's walk and
// the finished tree; or, to ask before telling, each entry's walk after a
// question's overlay, the standing before the entry leaves with its queue
// in the order pushed, so that neither it nor the picture says which entry
// is the least. Each overlay draws the graph in TikZ where neato put
// it in the drawing of step 0 (the page's one layout), with the looks that
// --dot=N gives (look/step_looks.h); beside it, the position, the step in
// words, the trace's lines and the queue, least entry first, its stale
// entries struck through.
//
//   OverlayCounter count(BeamerWriter::EveryStep);    // first: refuse a run too long
//   g.primMST(count, src);                            // stops past kMostOverlays
//   BeamerWriter slides(looks, BeamerWriter::EveryStep);
//   RunRecorder recorder(V, slides);
//   g.primMST(recorder, src);
//   slides.refusal();                                  // empty, or why a page cannot fit
//   // neato's SVG of writeDot(looks, slides.firstStanding()) ...
//   ... renderWithNeato(...).drawing.places (write/neato.h) ...
//   std::cout << slides.document(fileName, places);
//
// Every element is drawn once per run of overlays that show it alike, with
// beamer's overlay ranges (\draw<3-7>), and each queue entry once
// with the overlays it waits in: the document grows with V + E + the
// overlays, not with their product. Every text from the file (names, the
// file's name) is escaped, so that it prints as it is (write/latex_text.h).
//
// The picture fills its half of the slide, turned a quarter where a tall
// layout then draws larger; its names, weights and keys stay at least 7 pt
// (pdftotext measures 6.2) where its vertices, so drawn, keep apart and
// its weights clear of each other and of the vertices' text, as in the
// built-in graph; else they are as large as keeps them so, never smaller
// than the places' scale.
//
// Every page fits its slide: the picture is scaled to its room, and a text
// column taller than its room at its natural type is set in smaller type,
// its lines as long as the room then allows, down to kSmallestType of it.
// A walk too long for that (on an entry's slide), or a finished tree, goes
// on over more slides; a page that still cannot fit (a queue too long) is
// refused: refusal() says why. The document scales whatever TeX still finds
// too large down to its room. The recording (beamer_writer.cpp), the
// document (beamer_document.cpp) and the escaping (latex_text.cpp) are
// files of their own.
//
// Cost: O(V + E) per overlay while the run is recorded, and O(length of a
// walk) per step of it; O(V^2 + E) to fit the picture, once; pdflatex,
// about 2 ms per vertex or edge and page (see kMostOverlays). Tested by
// compiling with pdflatex, reading the pages back and finding no overfull
// box in the log (tests/beamer_test.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graph.h"
#include "look/step_looks.h"
#include "run/run_recorder.h"
#include "run/standing.h"
#include "write/drawing.h"

// The text column of a slide, in points: 0.38 of a 16:9 slide's text
// width, and its height below a title of one line, less a margin. Its
// natural type is 8 pt (\scriptsize); a column taller than its room is set
// smaller, and no smaller than kSmallestType of it (4.8 pt).
inline constexpr double kColumnWidth = 151;
inline constexpr double kColumnHeight = 205;
inline constexpr double kSmallestType = 0.6;
// A queue entry this long or shorter, in typewriter of 4.25 pt a
// character, fits the column's line, and is kept on one; a longer one may
// break, at its space and inside its name.
inline constexpr std::size_t kMostUnbrokenEntry = 35;
// What the colours and lines of the picture mean, under the queue.
std::string slideLegend(QueueKind kind = QueueKind::Keys);

// The most overlays a document holds, and the largest picture it draws.
// pdflatex draws every part on every page, at about 2 ms a part: the
// built-in run's 43 pages take 5 s, and 282 pages of 60 vertices and 100
// edges 3 minutes. No slide shows more vertices legibly. The slides on
// which a long walk or a large tree goes on come on top of these.
inline constexpr std::int64_t kMostOverlays = 300;
inline constexpr int kMostSlideVertices = 60;
inline constexpr std::size_t kMostSlideEdges = 150;

// Where neato put each vertex and edge (write/drawing.h).
using SlideLayout = DrawingPlaces;

class BeamerWriter : public RunObserver {
 public:
  enum Overlays { EveryStep, EveryEntry, AskEachEntry };

  // `looks`: of the run; it outlives the writer.
  BeamerWriter(const StepLooks& looks, Overlays which);

  void runStarted(const Standing& start) override;
  bool stepTaken(const Standing& now, const StepChanges& changed) override;
  void treeGrown(const Standing& end) override;

  // Step 0, which neato draws the layout from.
  const Standing& firstStanding() const { return firstStanding_; }
  int overlays() const { return overlays_; }
  // Empty when every page fits its slide; else why one cannot, in words
  // that follow "the run of FILE".
  std::string refusal() const;
  // The whole document; `fileName`: the graph file's path, whose last part
  // the title names.
  std::string document(std::string_view fileName, const SlideLayout& layout) const;

 private:
  template <typename Look>
  struct Shown {  // an element's looks, each from the overlay it begins at
    std::vector<std::pair<int, Look>> runs;
    void show(int overlay, const Look& look) {
      if (runs.empty() || !(runs.back().second == look)) runs.emplace_back(overlay, look);
    }
  };
  struct Queued {             // an entry of the queue, and the overlays it waits in
    Standing::Waiting entry;  // with its key while on show: an indexed key falls in place
    int first, last;
    int staleFrom;  // 0: never stale while on show
  };
  enum class Kind { Position, Walk, Question };
  struct Text {            // what an overlay says beside its picture
    std::string position;  // LaTeX; of a walk or a question, after "entry N of M ..."
    Kind kind;
    int entry;           // N, of a walk or a question
    std::string body;    // LaTeX of the sentence and the trace's lines
    bool fits;           // the whole column, queue and legend, in type of kSmallestType or larger
    double type;         // the largest of kSmallestType to 1 that fits, in steps of 0.05
    std::int64_t step;   // of the standing on show
    std::size_t queued;  // entries in the queue on show
  };
  // The text of an overlay of `s`, without recording it.
  Text composed(const Standing& s, const std::vector<std::string>& trace,
                const std::string& position, bool question = false) const;
  void addOverlay(const Standing& s, const std::vector<std::string>& trace,
                  const std::string& position, bool question = false);
  void addWalk();  // the walk so far, as an overlay of its own

  const StepLooks& looks_;
  Overlays which_;
  int overlays_ = 0;
  std::vector<Shown<VertexLook>> vertices_;
  std::vector<Shown<EdgeLook>> edges_;
  std::map<std::pair<int, RunGraph::Weight>, Queued> queued_;  // by push number, then key
  std::vector<int> emptyQueue_;                                // the overlays whose queue is empty
  std::vector<int> questions_;                                 // the overlays that ask, in order
  std::vector<Text> texts_;                                    // by overlay, from 1
  Standing firstStanding_;
  // Every entry: the walk so far, shown once the next entry is taken.
  Standing walked_;
  std::vector<std::string> walkTrace_;
  std::int64_t firstStepOfWalk_ = 0;  // of the walk's part on show
  int entriesTaken_ = 0;              // the walk in hand's entry among them
};

// Counts a run's overlays, and stops it once they are too many.
struct OverlayCounter : RunGraph::Visitor {
  explicit OverlayCounter(BeamerWriter::Overlays which) : which(which) {}
  void entryTaken(const RunGraph::QueueEntry& /*entry*/, bool /*newToTree*/) { walkBegun = true; }
  bool pause() {
    ++steps;
    if (which == BeamerWriter::EveryStep) {
      ++overlays;
    } else if (walkBegun) {
      overlays += which == BeamerWriter::AskEachEntry ? 2 : 1;
    }
    walkBegun = false;
    return overlays <= kMostOverlays;
  }
  BeamerWriter::Overlays which;
  bool walkBegun = false;
  std::int64_t overlays = 2;  // step 0 and the finished tree
  std::int64_t steps = 0;
};
