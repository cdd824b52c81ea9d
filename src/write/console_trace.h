// ConsoleTrace: the visitor of primMST that writes the run's trace on
// standard output and waits for a byte of standard input after every step,
// as both programs show a run.
//
//   ConsoleTrace trace;                  // prim-trace: vertex numbers, a flush at every pause
//   g.primMST(trace);                    // what g.primMST() does, through traceOnConsole
//   return finishOutput("prim-trace");   // 0, or 1 and one line naming the failed write
//
// prim-trace-file gathers its steps once input has ended, and at a
// terminal sets the tree on a line of its own:
//   ConsoleTrace<WholeWeights> trace(AtEndOfInput::FillTheBuffer, names, 0, BeforeTree::LineBreak);
//
// write/explained_trace.h builds on it, adding its words to the same text.
//
// Cost: O(1) per event, plus one write per pause while input lasts. Tested
// byte for byte through pipes, files and a terminal (tests/trace_test.cpp,
// tests/explain_test.cpp), and in process (tests/graph_test.cpp).
#pragma once

#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "graph.h"
#include "look/trace_text.h"
#include "write/output.h"

// The run as text on standard output, one step at a time. Each step's
// lines are gathered and reach std::cout as one insertion: formatting each
// number through the stream costs more than the write of the whole step.
template <typename Weights = WholeWeights>
class ConsoleTrace : public Graph<Weights>::Visitor {
 public:
  using Arc = typename Graph<Weights>::Arc;
  using Weight = typename Weights::Weight;
  using Total = typename Weights::Total;

  enum class AtEndOfInput {
    FlushEveryStep,  // every step still goes out at its pause, as at the start
    FillTheBuffer,   // nobody waits at the pauses any more: steps go out as the buffer fills
  };

  // How the last step's last line meets the first tree line.
  enum class BeforeTree {
    RunOn,      // the tree line continues it, as prim-trace's trace always has
    LineBreak,  // a line of its own, for a person reading a terminal: "key[4]=9" then "7 - 1"
  };

  // `names`: what each vertex is called in the text, or null for its
  // number; `places`: the decimal places of every weight.
  explicit ConsoleTrace(AtEndOfInput atEnd = AtEndOfInput::FlushEveryStep,
                        const std::vector<std::string>* names = nullptr, int places = 0,
                        BeforeTree beforeTree = BeforeTree::RunOn)
      : step_(names, places), atEnd_(atEnd), beforeTree_(beforeTree) {}
  ConsoleTrace(const ConsoleTrace&) = delete;
  ConsoleTrace& operator=(const ConsoleTrace&) = delete;
  // Steps gathered and not yet written go out even when the run ends by an
  // exception (memory running out mid-run): what was shown stays shown,
  // before the line that says why the rest is missing.
  ~ConsoleTrace() {
    if (!step_.text().empty()) std::cout << step_.text();
  }

  void edgeExamined(const Arc& arc, bool vInMST, Weight vKey) {
    step_.examined(arc, vInMST, vKey);
    examinedAny_ = true;
  }
  void keyLowered(int v, Weight newKey, int newParent) { step_.lowered(v, newKey, newParent); }

  // The vertices other than the start that the finished run never reached.
  int unreached() const { return unreached_; }

  // Shows the step, then waits for one byte of input; false, ending the
  // run, when the output has failed: nobody should step through a run
  // whose text is lost. Once input has ended, every later pause returns
  // at once; filling the buffer, the steps go out many at a time.
  bool pause() {
    if (inputEnded_ && atEnd_ == AtEndOfInput::FillTheBuffer) {
      return step_.text().size() < kBytesAtOnce || writeSteps();
    }
    if (!writeSteps()) return false;
    std::cout.flush();
    if (!outputHolds()) return false;
    if (!inputEnded_ && std::cin.get() == std::char_traits<char>::eof()) inputEnded_ = true;
    return true;
  }

  // One "parent - vertex" line per vertex other than the start, then the total.
  void treeGrown(const std::vector<int>& parent, int src, const Total& totalWeight) {
    // With no step, the tree's lines start the text: there is nothing to break.
    if (beforeTree_ == BeforeTree::LineBreak && examinedAny_ && parent.size() > 1) {
      step_.lineBreak();
    }
    for (std::size_t i = 0; i < parent.size(); ++i) {
      if (static_cast<int>(i) == src) continue;
      if (parent[i] < 0) ++unreached_;
      step_.treeLine(parent[i], static_cast<int>(i));
      if (step_.text().size() >= kBytesAtOnce && !writeSteps()) return;
    }
    step_.total(totalWeight);
    writeSteps();
  }

 protected:
  // The text gathered so far, into std::cout; false when the output has failed.
  bool writeSteps() {
    std::cout << step_.text();
    step_.clear();
    return outputHolds();
  }

  // The lines not yet written: the last step's, or, at the end of input, more.
  TraceText<Weights> step_;

 private:
  // Once nobody waits at the pauses, steps are gathered to about this many
  // bytes of text before they reach the stream, one insertion for them all.
  static constexpr std::size_t kBytesAtOnce = std::size_t{32} * 1024;

  AtEndOfInput atEnd_;
  BeforeTree beforeTree_;
  bool examinedAny_ = false;  // a step's lines have been written: the text ends inside a line
  int unreached_ = 0;
  bool inputEnded_ = false;  // a pause found standard input at its end, closed or unreadable
};

// What g.primMST() runs: the run from vertex 0 as prim-trace shows it.
template <typename Weights>
void traceOnConsole(const Graph<Weights>& g) {
  ConsoleTrace<Weights> trace;
  g.primMST(trace);
}
