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
// Its pauses and its tree are write/console_steps.h's, as every queue's
// trace's are; write/explained_trace.h builds on it, adding its words to
// the same text.
//
// Cost: O(1) per event, plus one write per pause while input lasts. Tested
// byte for byte through pipes, files and a terminal (tests/trace_test.cpp,
// tests/explain_test.cpp), and in process (tests/graph_test.cpp).
#pragma once

#include <string>
#include <vector>

#include "graph.h"
#include "look/trace_text.h"
#include "write/console_steps.h"

// The run as text on standard output, one step at a time, paced as
// ConsoleSteps paces it. Each step's lines are gathered and reach std::cout
// as one insertion: formatting each number through the stream costs more
// than the write of the whole step.
template <typename Weights = WholeWeights>
class ConsoleTrace : public Graph<Weights>::Visitor, public ConsoleSteps<TraceText<Weights>> {
  using Steps = ConsoleSteps<TraceText<Weights>>;

 public:
  using Arc = typename Graph<Weights>::Arc;
  using Weight = typename Weights::Weight;
  using typename Steps::AtEndOfInput;
  using typename Steps::BeforeTree;
  using typename Steps::Channel;
  using typename Steps::Total;

  // `names`: what each vertex is called in the text, or null for its
  // number; `places`: the decimal places of every weight.
  explicit ConsoleTrace(AtEndOfInput atEnd = AtEndOfInput::FlushEveryStep,
                        const std::vector<std::string>* names = nullptr, int places = 0,
                        BeforeTree beforeTree = BeforeTree::RunOn,
                        Channel channel = Channel::Streams)
      : Steps(atEnd, names, places, beforeTree, channel) {}

  void edgeExamined(const Arc& arc, bool vInMST, Weight vKey) {
    this->step_.examined(arc, vInMST, vKey);
  }
  void keyLowered(int v, Weight newKey, int newParent) {
    this->step_.lowered(v, newKey, newParent);
  }
  using Steps::pause;      // not the visitor's, which does nothing
  using Steps::treeGrown;  // nor the visitor's
};

// What g.primMST() runs: the run from vertex 0 as prim-trace shows it.
template <typename Weights>
void traceOnConsole(const Graph<Weights>& g) {
  ConsoleTrace<Weights> trace;
  g.primMST(trace);
}
