// QueueTrace: the console trace of a run with the edges queue
// (run/edge_queue_prim.h) or the indexed queue (run/indexed_queue_prim.h),
// as --queue=edges and --queue=indexed show it: the lines of the keys
// trace, each queue operation named, one step per pause.
//
//   QueueTrace<WholeWeights> trace(QueueTrace<WholeWeights>::AtEndOfInput::FillTheBuffer);
//   edgeQueuePrim(g, trace, src);
//
// Every line begins with a line break. With edges, a step is an examined
// entry or a dropped edge:
//   u = 0, v = 1, weight=4        the entry, as in the keys trace
//   inMST[1]=0                    its far end's flag: the queue keeps no keys
//   Push: 0 - 1, weight=4         the edge goes into the queue
//   Take: 0 - 1, weight=4         an edge leaves it, and 1 joins the tree...
//   parent[1]=0
//   Drop: 1 - 2, weight=8         ...or both its ends are in the tree already
// With indexed, a step is an examined entry:
//   u = 0, v = 1, weight=4        the two lines of the keys trace
//   inMST[1]=0, key[1]=1073741823
//   Insert: key[1]=4              1 enters the queue...
//   parent[1]=0
//   Decrease: key[7]=7            ...or its key falls in place
//   parent[7]=8
// Then, as in the keys trace, one "parent - vertex" line per vertex but
// the start, and the total.
//
// Cost: O(1) per event, plus one write per pause while input lasts. Tested
// byte for byte through the program (tests/queues_test.cpp).
#pragma once

#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"
#include "look/trace_text.h"
#include "write/output.h"

template <typename Weights>
class QueueTrace {
 public:
  using Arc = typename Graph<Weights>::Arc;
  using Weight = typename Weights::Weight;
  using Total = typename Weights::Total;

  enum class AtEndOfInput {
    FlushEveryStep,  // every step still goes out at its pause
    FillTheBuffer,   // nobody waits any more: steps go out as the buffer fills
  };

  // `names`: what each vertex is called, or null for its number; `places`:
  // the decimal places of every weight.
  explicit QueueTrace(AtEndOfInput atEnd = AtEndOfInput::FlushEveryStep,
                      const std::vector<std::string>* names = nullptr, int places = 0)
      : lines_(names, places), names_(names), places_(places), atEnd_(atEnd) {}
  QueueTrace(const QueueTrace&) = delete;
  QueueTrace& operator=(const QueueTrace&) = delete;
  // What was shown stays shown, even when the run ends by an exception.
  ~QueueTrace() {
    if (!text_.empty()) std::cout << text_;
  }

  // The edges queue.
  void edgeExamined(const Arc& arc, bool vInMST) {
    stepLine(arc);
    text_ += "\ninMST[";
    vertex(arc.v);
    text_ += vInMST ? "]=1" : "]=0";
  }
  void edgePushed(const Arc& arc) { edgeLine("\nPush: ", arc); }
  void edgeTaken(const Arc& arc, bool joins) {
    if (!joins) return edgeLine("\nDrop: ", arc);
    edgeLine("\nTake: ", arc);
    parentLine(arc.v, arc.u);
  }

  // The indexed queue.
  void vertexTaken(int /*v*/, Weight /*key*/) {}
  void edgeExamined(const Arc& arc, bool vInMST, Weight vKey) {
    lines_.examined(arc, vInMST, vKey);
    takeLines();
  }
  void vertexInserted(int v, Weight newKey, int newParent) {
    keyLines("\nInsert: key[", v, newKey, newParent);
  }
  void keyDecreased(int v, Weight newKey, int newParent) {
    keyLines("\nDecrease: key[", v, newKey, newParent);
  }

  // The vertices other than the start that the finished run never reached.
  int unreached() const { return unreached_; }

  // Shows the step, then waits for one byte of input; false, ending the
  // run, when the output has failed. Once input has ended every pause
  // returns at once.
  bool pause() {
    if (inputEnded_ && atEnd_ == AtEndOfInput::FillTheBuffer) {
      return text_.size() < kStepsAtOnce || writeSteps();
    }
    if (!writeSteps()) return false;
    std::cout.flush();
    if (!outputHolds()) return false;
    if (!inputEnded_ && std::cin.get() == std::char_traits<char>::eof()) inputEnded_ = true;
    return true;
  }

  void treeGrown(const std::vector<int>& parent, int src, const Total& totalWeight) {
    for (std::size_t i = 0; i < parent.size(); ++i) {
      if (static_cast<int>(i) == src) continue;
      if (parent[i] < 0) ++unreached_;
      lines_.treeLine(parent[i], static_cast<int>(i));
      takeLines();
      if (text_.size() >= kStepsAtOnce && !writeSteps()) return;
    }
    lines_.total(totalWeight);
    takeLines();
    writeSteps();
  }

 private:
  static constexpr std::size_t kStepsAtOnce = std::size_t{32} * 1024;

  bool writeSteps() {
    std::cout << text_;
    text_.clear();
    return outputHolds();
  }
  // The lines the keys trace's formatter has made, after those of this one.
  void takeLines() {
    text_ += lines_.text();
    lines_.clear();
  }
  void vertex(int x) { text_ += names_ != nullptr ? (*names_)[x] : std::to_string(x); }
  void weight(Weight w) {
    char digits[Weights::kLongestText];
    const char* end = Weights::write(digits, w, places_);
    text_.append(digits, static_cast<std::size_t>(end - digits));
  }
  void stepLine(const Arc& arc) {
    text_ += "\nu = ";
    vertex(arc.u);
    text_ += ", v = ";
    vertex(arc.v);
    text_ += ", weight=";
    weight(arc.weight);
  }
  void edgeLine(std::string_view what, const Arc& arc) {
    text_ += what;
    vertex(arc.u);
    text_ += " - ";
    vertex(arc.v);
    text_ += ", weight=";
    weight(arc.weight);
  }
  void parentLine(int v, int p) {
    text_ += "\nparent[";
    vertex(v);
    text_ += "]=";
    vertex(p);
  }
  void keyLines(std::string_view what, int v, Weight newKey, int newParent) {
    text_ += what;
    vertex(v);
    text_ += "]=";
    weight(newKey);
    parentLine(v, newParent);
  }

  TraceText<Weights> lines_;  // the keys trace's lines, empty between events
  const std::vector<std::string>* names_;
  int places_;
  std::string text_;  // the lines not yet written
  AtEndOfInput atEnd_;
  int unreached_ = 0;
  bool inputEnded_ = false;  // a pause found standard input at its end, closed or unreadable
};
