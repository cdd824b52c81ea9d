// StepLooks: how a run looks at any of its steps, or finished: for every
// vertex and edge its colours, widths, dashes and note, and the caption's
// lines. Every picture of the run is made from these, whatever writes it
// (write/dot_writer.h for Graphviz, write/page_writer.h for the page), so
// that each look is decided here once.
//
//   const StepLooks looks(V, edges, Wording(names, places), steps);   // steps: of the whole run
//   VertexLook a = looks.vertexLook(x, standing);
//   EdgeLook b = looks.edgeLook(e, standing);
//
// Finished: the tree bold and black, every other edge thin and grey, each
// vertex with its place in the order of joining the tree. After a step:
// the tree so far filled and bold, the entry just examined in orange
// and a step thicker with its weight in bold, the vertex walked with a
// thick outline, every other vertex with its key and, dashed and blue, the
// edge that key comes from. The colours are told apart with any colour
// vision (after Okabe and Ito's palette), each text colour at least 4.5:1
// against white, and none is the only cue. With the edges queue, every
// edge waiting in the queue is dashed (grey once both its ends are in the
// tree, to be dropped), and the edge dropped at a step dashed in orange;
// a vertex out of the tree has no key to show. The sizes are fixed for the
// whole run, from the widest text any of its pictures can hold, so that
// every picture is laid out alike.
//
// Cost: O(V + E) space; O(1) per look; O(queue) for the caption. Tested
// against the trace of small graphs, rendered by neato
// (tests/run_picture_test.cpp), and in the page (tests/page/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "look/words.h"
#include "run/queue_kind.h"
#include "run/standing.h"

// What a picture says of a vertex, beyond where it is.
struct VertexLook {
  std::string note;  // below its name: its place in the join order, or its key
  std::string_view fill;
  std::string_view outline;
  double penwidth;
  bool dashed;  // never reached
  bool operator==(const VertexLook& o) const {
    return note == o.note && fill == o.fill && outline == o.outline && penwidth == o.penwidth &&
           dashed == o.dashed;
  }
};

// What a picture says of an edge, beyond where it is.
struct EdgeLook {
  std::string_view colour;
  std::string_view weightColour;
  double penwidth;
  std::string_view style;  // "solid", "bold" or "dashed"
  bool boldWeight;         // the entry just examined
  bool operator==(const EdgeLook& o) const {
    return colour == o.colour && weightColour == o.weightColour && penwidth == o.penwidth &&
           style == o.style && boldWeight == o.boldWeight;
  }
};

// A mark of the pictures and the page, and what it means: a line of the
// page's legend, drawn with the look it explains.
struct LegendMark {
  enum class Shape { kVertex, kEdge, kStaleEntry };
  Shape shape;
  std::string_view fill;    // a vertex's
  std::string_view stroke;  // a vertex's outline, an edge's line
  double penwidth;
  bool dashed;
  bool doubleCircle;  // the start
  std::string meaning;
  std::string sample;  // a stale entry's text, struck through
};

// The trace's own lines of the step `s` shows, one per line, without
// their line breaks: none before the first step or once the tree is grown.
// With the edges or indexed queue, that queue's lines (look/queue_text.h).
std::vector<std::string> stepTraceLines(const Standing& s, const Wording& say);

class StepLooks {
 public:
  static constexpr int kCaptionLines = 7;
  static constexpr int kCaptionPoints = 12;
  static constexpr int kVertexPoints = 14;
  static constexpr int kNotePoints = 9;  // the second line in a vertex
  static constexpr int kWeightPoints = 12;
  static constexpr char kBackground[] = "#ffffff";

  // `edges` as they were added to the graph, in order, outlive the looks;
  // `say`: how its vertices and numbers are written; `steps`: of the whole
  // run, which every caption names; `kind`: the queue the run keeps.
  StepLooks(int V, const std::vector<RunGraph::Edge>& edges, const Wording& say, std::int64_t steps,
            QueueKind kind = QueueKind::Keys);

  // How x and e look as the run stands; finished, or after a step.
  VertexLook vertexLook(int x, const Standing& s) const;
  EdgeLook edgeLook(int e, const Standing& s) const;
  // Every mark a picture of the run can show, each once.
  std::vector<LegendMark> legend() const;
  // The graph alone, for a sheet to be written on: black on white.
  static VertexLook plainVertexLook();
  static EdgeLook plainEdgeLook();
  // kCaptionLines lines, none empty.
  std::vector<std::string> caption(const Standing& s) const;

  // The fixed sizes: every vertex's width, in inches; the caption's, and
  // the box of an edge's weight, in points.
  double vertexInches() const { return vertexInches_; }
  int captionPoints() const;
  int weightBoxPoints(const std::string& weight) const;

  const Wording& say() const { return say_; }
  int vertexCount() const { return V_; }
  std::int64_t steps() const { return steps_; }
  QueueKind kind() const { return kind_; }
  const std::vector<RunGraph::Edge>& edges() const { return edges_; }

 private:
  std::string queueLine(const Standing& s) const;
  // The caption of a step with the edges or the indexed queue.
  std::vector<std::string> queueCaption(const Standing& s) const;
  // The widest lines of those captions.
  std::vector<std::string> widestQueueLines(const std::string& vertex, RunGraph::Weight weight,
                                            const std::string& position,
                                            const std::string& total) const;

  int V_;
  const std::vector<RunGraph::Edge>& edges_;
  Wording say_;
  std::int64_t steps_;
  QueueKind kind_;
  double vertexInches_ = 0;       // the fixed width of every vertex
  std::size_t captionChars_ = 0;  // the longest caption line any picture of the run can hold
};
