// explainedRun: the console trace with a line of words before each step
// (prim-trace-file --explain), and one after the total that sums the run
// up. A step's words are the page's sentence for it: the run's one record
// (run/run_recorder.h) keeps where the run stands, and look/words.h says it.
//
//   const Graph<WholeWeights> g(V, edges, Graph<WholeWeights>::EdgeNumbers::Keep);
//   const int unreached = explainedRun(g, src, AtEndOfInput::FillTheBuffer, names, places,
//                                      Wording::Infinity::Sign, BeforeTree::RunOn);
//   return finishOutput("prim-trace-file");
//
// Every line of words is "\n# " and a sentence, so `grep -v '^# '` leaves
// the plain trace byte for byte. Cost: the record's O(log E) per event and
// one sentence per step on top of the trace. It is compiled apart from the
// plain trace, so that the plain trace's formatting stays inlined in its
// one caller: a run without --explain costs what it did. Tested through
// prim-trace-file and in process (tests/explain_test.cpp).
#pragma once

#include <string>
#include <vector>

#include "graph.h"
#include "look/words.h"
#include "run/queue_kind.h"
#include "write/console_trace.h"

// The run of `g` from `src`, as ConsoleTrace shows it, with its words; the
// graph must keep its edge numbers. Returns the vertices other than src
// that the run never reached. The line that sums the run up follows the
// total: the last step's last line may run into the first tree line, and
// words in between would break that line.
template <typename Weights>
int explainedRun(const Graph<Weights>& g, int src,
                 typename ConsoleTrace<Weights>::AtEndOfInput atEnd,
                 const std::vector<std::string>* names, int places, Wording::Infinity infinity,
                 typename ConsoleTrace<Weights>::BeforeTree beforeTree,
                 ConsolePace::Channel channel = ConsolePace::Channel::Streams);

// The same with the edges or the indexed queue (`kind`): the trace of
// write/queue_trace.h, each step's words those of the queue (look/words.h).
template <typename Weights>
int explainedQueueRun(const Graph<Weights>& g, int src, QueueKind kind,
                      typename ConsoleTrace<Weights>::AtEndOfInput atEnd,
                      const std::vector<std::string>* names, int places, Wording::Infinity infinity,
                      typename ConsoleTrace<Weights>::BeforeTree beforeTree,
                      ConsolePace::Channel channel = ConsolePace::Channel::Streams);

extern template int explainedQueueRun<WholeWeights>(const Graph<WholeWeights>&, int, QueueKind,
                                                    ConsoleTrace<WholeWeights>::AtEndOfInput,
                                                    const std::vector<std::string>*, int,
                                                    Wording::Infinity,
                                                    ConsoleTrace<WholeWeights>::BeforeTree,
                                                    ConsolePace::Channel);
extern template int explainedQueueRun<DecimalWeights>(const Graph<DecimalWeights>&, int, QueueKind,
                                                      ConsoleTrace<DecimalWeights>::AtEndOfInput,
                                                      const std::vector<std::string>*, int,
                                                      Wording::Infinity,
                                                      ConsoleTrace<DecimalWeights>::BeforeTree,
                                                      ConsolePace::Channel);
extern template int explainedRun<WholeWeights>(const Graph<WholeWeights>&, int,
                                               ConsoleTrace<WholeWeights>::AtEndOfInput,
                                               const std::vector<std::string>*, int,
                                               Wording::Infinity,
                                               ConsoleTrace<WholeWeights>::BeforeTree,
                                               ConsolePace::Channel);
extern template int explainedRun<DecimalWeights>(const Graph<DecimalWeights>&, int,
                                                 ConsoleTrace<DecimalWeights>::AtEndOfInput,
                                                 const std::vector<std::string>*, int,
                                                 Wording::Infinity,
                                                 ConsoleTrace<DecimalWeights>::BeforeTree,
                                                 ConsolePace::Channel);
