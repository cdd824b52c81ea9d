// QueueTrace: the console trace of a run with the edges queue
// (run/edge_queue_prim.h) or the indexed queue (run/indexed_queue_prim.h),
// as --queue=edges and --queue=indexed show it: the lines of the keys
// trace, each queue operation named, one step per pause.
//
//   QueueTrace<WholeWeights> trace(AtEndOfInput::FillTheBuffer, names, 0, BeforeTree::LineBreak);
//   edgeQueuePrim(g, trace, src);        // or indexedQueuePrim
//   trace.unreached();
// which queueTracedRun(g, src, QueueKind::Edges, ...) below does.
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
// the start, and the total. Its pauses and its tree, the line break
// before the tree at a terminal too, are the keys trace's own
// (write/console_steps.h).
//
// Cost: O(1) per event, plus one write per pause while input lasts. Tested
// byte for byte through the program, at a terminal too
// (tests/queues_test.cpp, tests/explain_test.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"
#include "look/queue_text.h"
#include "run/queue_counts.h"
#include "write/console_steps.h"

template <typename Weights>
class QueueTrace : public ConsoleSteps<QueueText<Weights>> {
  using Steps = ConsoleSteps<QueueText<Weights>>;

 public:
  using Arc = typename Graph<Weights>::Arc;
  using Weight = typename Weights::Weight;
  using typename Steps::AtEndOfInput;
  using typename Steps::BeforeTree;
  using typename Steps::Channel;

  // As ConsoleTrace takes them.
  explicit QueueTrace(AtEndOfInput atEnd = AtEndOfInput::FlushEveryStep,
                      const std::vector<std::string>* names = nullptr, int places = 0,
                      BeforeTree beforeTree = BeforeTree::RunOn, Channel channel = Channel::Streams)
      : Steps(atEnd, names, places, beforeTree, channel) {}

  // The edges queue.
  void edgeExamined(const Arc& arc, bool vInMST) { this->step_.examined(arc, vInMST); }
  void edgePushed(const Arc& arc) { this->step_.pushed(arc); }
  void edgeTaken(const Arc& arc, bool joins) {
    if (joins) {
      this->step_.taken(arc);
    } else {
      this->step_.dropped(arc);
    }
  }

  // The indexed queue.
  void vertexTaken(int /*v*/, Weight /*key*/) {}
  void edgeExamined(const Arc& arc, bool vInMST, Weight vKey) {
    this->step_.examined(arc, vInMST, vKey);
  }
  void vertexInserted(int v, Weight newKey, int newParent) {
    this->step_.inserted(v, newKey, newParent);
  }
  void keyDecreased(int v, Weight newKey, int newParent) {
    this->step_.decreased(v, newKey, newParent);
  }
};

// The run of `g` from `src` with the edges or the indexed queue (`kind`), as
// QueueTrace shows it; the rest as QueueTrace takes it. Returns the
// vertices other than src that the run never reached. It is compiled
// apart (write/queue_trace.cpp), as the explained trace is: in the keys
// trace's file, its code made the compiler inline less of the keys
// trace's formatting, which cost the keys trace about 15%.
template <typename Weights>
int queueTracedRun(const Graph<Weights>& g, int src, QueueKind kind,
                   ConsolePace::AtEndOfInput atEnd, const std::vector<std::string>* names,
                   int places, ConsolePace::BeforeTree beforeTree,
                   ConsolePace::Channel channel = ConsolePace::Channel::Streams);

extern template int queueTracedRun<WholeWeights>(const Graph<WholeWeights>&, int, QueueKind,
                                                 ConsolePace::AtEndOfInput,
                                                 const std::vector<std::string>*, int,
                                                 ConsolePace::BeforeTree, ConsolePace::Channel);
extern template int queueTracedRun<DecimalWeights>(const Graph<DecimalWeights>&, int, QueueKind,
                                                   ConsolePace::AtEndOfInput,
                                                   const std::vector<std::string>*, int,
                                                   ConsolePace::BeforeTree, ConsolePace::Channel);
