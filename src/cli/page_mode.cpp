// The page of prim-trace-file, --html (modes.h).
#include <cstddef>
#include <iostream>
#include <sstream>

#include "cli/exit_status.h"
#include "cli/limits.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "look/exercise.h"
#include "look/step_looks.h"
#include "run/observer_pair.h"
#include "run/queue_counts.h"
#include "run/queue_recorders.h"
#include "write/dot_writer.h"
#include "write/exercise_data.h"
#include "write/neato.h"
#include "write/output.h"
#include "write/page_writer.h"

namespace {

// Why a page of `bytes` is refused, in MiB rounded up: never "64.0" for a
// page just past the limit.
std::string tooLarge(const std::string& fileName, std::size_t bytes, const std::string& instead) {
  const std::size_t tenths = (bytes * 10 + (std::size_t{1} << 20) - 1) >> 20;
  return "--html: the page of " + fileName + " would take up to " + std::to_string(tenths / 10) +
         "." + std::to_string(tenths % 10) + " MiB, more than the " +
         std::to_string(kPageBytes >> 20) + " MiB a browser opens at once; " + instead;
}

}  // namespace

int writePage(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
              const std::string& path, std::chrono::seconds neatoTimeLimit, Engine engine,
              QueueKind queue) {
  const std::string fileName = escapedBytes(path);
  const std::string instead = "--dot=N draws any one step, and --dot the finished run";
  const std::string limits = "a page holds at most " + std::to_string(kPageSteps) + " steps and " +
                             std::to_string(kPageVertices) + " vertices; " + instead;
  if (file.V > kPageVertices) {
    return badInput("--html: " + fileName + " has " + std::to_string(file.V) + " vertices; " +
                    limits);
  }
  StepCounter counter(kPageSteps);
  if (queue == QueueKind::Keys) {
    g.primMST(counter, src);
  } else {  // each list walked once: the count costs no more than the page
    counter.steps = countQueues(g, src)[queue == QueueKind::Edges ? 1 : 2].steps;
  }
  if (counter.steps > kPageSteps) {
    return badInput("--html: the run of " + fileName + " has more than " +
                    std::to_string(kPageSteps) + " steps; " + limits);
  }
  const StepLooks looks(file.V, file.edges, say, counter.steps, queue);
  PageWriter page(looks);
  Exercise exercise(say);
  ObserverPair both(page, exercise);
  // Your turn asks the keys queue's questions: with another queue the page has none.
  RunObserver* observer = &page;
  if (queue == QueueKind::Keys) observer = &both;
  if (const std::string fault = recordRun(g, queue, src, *observer, &file.edges); !fault.empty())
    return recordFailed(fault);
  // The page's bytes are all known before the drawing but the drawing's,
  // which its vertices and edges bound: a page too large is refused before
  // neato takes its time over it.
  const std::string data = page.data(engineName(engine));
  const std::string questions = queue == QueueKind::Keys ? exerciseData(exercise) : "null";
  // pageHtml writes each part once, as it is: the page without its parts, and each part.
  const std::size_t mostBytes =
      pageBytesAtMost(pageHtml(path, Drawing{}, "", "").size() + data.size() + questions.size(),
                      file.V, file.edges.size());
  if (mostBytes > kPageBytes) return badInput(tooLarge(fileName, mostBytes, instead));
  const std::string neato = findEngine(engine);
  if (neato.empty()) {
    return badInput(std::string("--html draws with Graphviz's ") + engineName(engine) +
                    ", which is not on PATH; install Graphviz (Debian package: graphviz)");
  }
  std::ostringstream dot;
  writeDot(dot, looks, page.firstStanding(), false);  // the page's panel says what a caption would
  const NeatoRun drawn = renderWithNeato(neato, dot.str(), {file.V, file.edges.size()}, kForPage,
                                         neatoTimeLimit, engine);
  if (drawn.outcome == NeatoRun::Failed) return systemFailed(drawn.message);
  const std::string html = pageHtml(path, drawn.drawing, data, questions);
  // Past its bound, a drawing still makes no page past the limit.
  if (html.size() > kPageBytes) return badInput(tooLarge(fileName, html.size(), instead));
  std::cout << html;
  return finishOutput(kProgram);
}
