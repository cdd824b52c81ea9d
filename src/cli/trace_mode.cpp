// The traced run of prim-trace-file, --explain too (modes.h).
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "cli/exit_status.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "graph.h"
#include "run/queue_counts.h"
#include "write/console_trace.h"
#include "write/explained_trace.h"
#include "write/output.h"
#include "write/queue_trace.h"

namespace {

// The key for no edge yet as the locale's character set can show it: ∞ in
// UTF-8, "inf" in any other.
Wording::Infinity infinityOfLocale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? Wording::Infinity::Sign
                                                         : Wording::Infinity::Word;
}

// The traced run, as prim-trace runs it, on the file's graph with weights
// of the kind given: whole numbers, or decimals; with each step in words
// too, if `explain`; with the queue of the kind given.
template <typename Weights>
int traceRun(GraphFile& file, const std::string& path, int src, const std::string& startName,
             bool explain, QueueKind queue) {
  using FileGraph = Graph<Weights>;
  const std::size_t edgeCount = file.edges.size();
  const bool hasSteps = std::any_of(file.edges.begin(), file.edges.end(),
                                    [src](const auto& e) { return e.u == src || e.v == src; });
  // The words of a step name its edge, which the record knows by its number.
  const auto numbers = explain ? FileGraph::EdgeNumbers::Keep : FileGraph::EdgeNumbers::Drop;
  std::optional<FileGraph> g;
  try {
    // The trace needs the lists alone: the edges go before the run.
    if constexpr (std::is_same_v<Weights, WholeWeights>) {
      g.emplace(file.V, takeWholeEdges(file), numbers);
    } else {
      g.emplace(file.V, file.edges, numbers);
      file.edges = std::vector<GraphFile::Edge>();
    }
  } catch (const std::bad_alloc&) {
    return systemFailed(escapedBytes(path) + ": " + doesNotFit(file.V, edgeCount));
  }
  // Someone at a terminal, seeing the first step and a pause, is told what to press.
  if (hasSteps && isatty(0) == 1 && isatty(2) == 1) {
    std::fputs("Enter: next step \xC2\xB7 Ctrl-D: the rest at once \xC2\xB7 Ctrl-C: stop\n",
               stderr);
  }
  const std::vector<std::string>* names = file.names.empty() ? nullptr : &file.names;
  using Trace = ConsoleTrace<Weights>;
  // At a terminal the tree starts a line of its own, as the prompt does after the total.
  const auto beforeTree = isatty(1) == 1 ? Trace::BeforeTree::LineBreak : Trace::BeforeTree::RunOn;
  // Straight through write(2) and read(2): nothing else writes standard
  // output or reads standard input while the run goes.
  const auto channel = Trace::Channel::SystemCalls;
  int unreached = 0;
  if (queue != QueueKind::Keys && explain) {
    unreached = explainedQueueRun(*g, src, queue, Trace::AtEndOfInput::FillTheBuffer, names,
                                  file.places, infinityOfLocale(), beforeTree, channel);
  } else if (queue != QueueKind::Keys) {
    unreached = queueTracedRun(*g, src, queue, Trace::AtEndOfInput::FillTheBuffer, names,
                               file.places, beforeTree, channel);
  } else if (explain) {
    unreached = explainedRun(*g, src, Trace::AtEndOfInput::FillTheBuffer, names, file.places,
                             infinityOfLocale(), beforeTree, channel);
  } else {
    Trace trace(Trace::AtEndOfInput::FillTheBuffer, names, file.places, beforeTree, channel);
    g->primMST(trace, src);
    unreached = trace.unreached();
  }
  // So that the shell's prompt does not stick to the total.
  if (isatty(1) == 1 && outputHolds()) std::fputc('\n', stdout);
  const int status = finishOutput(kProgram);
  if (status == 0 && unreached > 0) {
    std::fprintf(stderr, "%s: vertex %s does not reach %d of the %d vertices (parent -1)\n",
                 kProgram, startName.c_str(), unreached, file.V);
  }
  return status;
}

}  // namespace

int traceFile(GraphFile& file, const std::string& path, int src, const std::string& startName,
              bool explain, QueueKind queue) {
  return file.places == 0 ? traceRun<WholeWeights>(file, path, src, startName, explain, queue)
                          : traceRun<DecimalWeights>(file, path, src, startName, explain, queue);
}
