// RunPicture: how a run looks, drawn as Graphviz DOT for neato, either
// finished (the tree, and the order in which vertices join it) or as it
// stands after a step (the tree so far, the entry just examined, every
// other vertex's key and best edge so far, the queue). It draws from a
// Standing of the run's one record (run_record.h).
//
//   FrameCapture frame(9);              // 0 for the finished run
//   RunRecorder recorder(V, lists, frame);
//   g.primMST(recorder, src);
//   RunPicture(V, edges, names, frame.steps()).writeDot(std::cout, frame.shown());
//
// Every picture of one graph has the same statements, in the same order,
// with nodes of one fixed size and a caption of one fixed size and number
// of lines: only colours, styles, widths and texts differ, so neato lays
// every frame out alike, and a page can turn one drawing into any frame by
// changing those alone (run_page.h). Edges are straight (fanned out where
// they are parallel), and each weight sits on a white box, so no line
// strikes it through. The colours are told apart with any colour vision,
// and none is the only cue: the tree is bold, keys' edges dashed, the edge
// examined thick with a bold weight, the vertex walked thick.
//
// Cost: O(V + E) space; O(1) per look, O(V + E) to write a picture. Tested
// against the trace of small graphs, rendered by neato
// (tests/run_picture_test.cpp).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"
#include "run_record.h"

// What a picture says of a vertex or an edge, beyond where it is: DOT's
// fillcolor, color, penwidth and style, and the texts.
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

struct EdgeLook {
  std::string_view colour;
  std::string_view fontColour;
  double penwidth;
  std::string_view style;  // "solid", "bold" or "dashed"
  bool boldWeight;         // the entry just examined
  bool operator==(const EdgeLook& o) const {
    return colour == o.colour && fontColour == o.fontColour && penwidth == o.penwidth &&
           style == o.style && boldWeight == o.boldWeight;
  }
};

class RunPicture {
 public:
  static constexpr int kCaptionLines = 7;

  // `edges` as they were added to the graph, in order; `names`: what each
  // vertex is called, or null for its number. Both outlive the picture.
  // `steps`: of the whole run, which every caption names.
  RunPicture(int V, const std::vector<Edge>& edges, const std::vector<std::string>* names,
             std::int64_t steps);

  // How x and e look as the run stands; finished, or after a step.
  VertexLook vertexLook(int x, const Standing& s) const;
  EdgeLook edgeLook(int e, const Standing& s) const;
  // kCaptionLines lines, none empty.
  std::vector<std::string> caption(const Standing& s) const;

  void writeDot(std::ostream& out, const Standing& s) const;

  std::string label(int x) const;  // x's name or number
  const std::vector<std::string>* names() const { return names_; }
  int vertexCount() const { return V_; }
  std::int64_t steps() const { return steps_; }
  std::size_t edgeCount() const { return edges_.size(); }

 private:
  std::string queueLine(const Standing& s) const;

  int V_;
  const std::vector<Edge>& edges_;
  const std::vector<std::string>* names_;
  std::size_t weightChars_ = 1;  // of the widest weight
  std::size_t totalChars_ = 1;   // of the widest total a tree can have
  std::size_t labelChars_ = 1;   // of the widest name or number
  double vertexInches_ = 0;      // the fixed width of every vertex
  std::int64_t steps_;
  std::size_t captionChars_ = 0;  // the longest caption line any picture of the run can hold
};

// Text fit for HTML, and for Graphviz's HTML-like labels: & < > " escaped.
std::string htmlText(std::string_view text);
// A width or such, in as few digits as it needs ("1.5", "3").
std::string decimal(double x);
// A key as the pictures and the page show it: a number, or the sign for none yet.
std::string keyWords(int key);

// Keeps the standing of one step of a run, or of its end.
class FrameCapture : public RunObserver {
 public:
  // frame: the step to keep, from 1; 0 keeps the finished run.
  explicit FrameCapture(std::int64_t frame) : frame_(frame) {}

  bool stepTaken(const Standing& now, const std::vector<int>& /*vertices*/,
                 const std::vector<int>& /*edges*/) override {
    steps_ = now.step;
    if (now.step == frame_) shown_ = now;
    return true;  // a picture never waits
  }
  void treeGrown(const Standing& end) override {
    if (frame_ == 0) shown_ = end;
  }

  // The number of examined entries: the run's pauses, counted to its end.
  std::int64_t steps() const { return steps_; }
  // False when the frame asked for lies beyond the run's last pause.
  bool hasFrame() const { return frame_ <= steps_; }
  const Standing& shown() const { return shown_; }

 private:
  std::int64_t frame_;
  std::int64_t steps_ = 0;
  Standing shown_;
};
