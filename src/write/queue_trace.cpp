// The console trace with the edges or the indexed queue (write/queue_trace.h).
#include "write/queue_trace.h"

#include "run/edge_queue_prim.h"
#include "run/indexed_queue_prim.h"

// One QueueTrace observes either algorithm: its edgeExamined overload without a key serves the
// edges queue, the one with vKey the indexed queue.
template <typename Weights>
int queueTracedRun(const Graph<Weights>& g, int src, QueueKind kind,
                   ConsolePace::AtEndOfInput atEnd, const std::vector<std::string>* names,
                   int places, ConsolePace::BeforeTree beforeTree, ConsolePace::Channel channel) {
  QueueTrace<Weights> trace(atEnd, names, places, beforeTree, channel);
  if (kind == QueueKind::Edges) {
    edgeQueuePrim(g, trace, src);
  } else {
    // Any kind other than Edges runs the indexed queue; the value is not checked.
    indexedQueuePrim(g, trace, src);
  }
  return trace.unreached();
}

// The template's body is in this file alone, so each weight type needs an instantiation here to
// match the header's extern template; a further type would compile against the header but fail to
// link.
template int queueTracedRun<WholeWeights>(const Graph<WholeWeights>&, int, QueueKind,
                                          ConsolePace::AtEndOfInput,
                                          const std::vector<std::string>*, int,
                                          ConsolePace::BeforeTree, ConsolePace::Channel);
template int queueTracedRun<DecimalWeights>(const Graph<DecimalWeights>&, int, QueueKind,
                                            ConsolePace::AtEndOfInput,
                                            const std::vector<std::string>*, int,
                                            ConsolePace::BeforeTree, ConsolePace::Channel);
