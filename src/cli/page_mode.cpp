// The page of prim-trace-file, --html, and the page of several graphs (modes.h).
#include <cstddef>
#include <deque>
#include <iostream>
#include <new>
#include <sstream>
#include <utility>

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
#include "write/scorm_package.h"

namespace {

// Why a page of `bytes` is refused, in MiB rounded up: never "64.0" for a
// page just past the limit.
std::string tooLarge(const std::string& what, std::size_t bytes, const std::string& instead) {
  const std::size_t tenths = (bytes * 10 + (std::size_t{1} << 20) - 1) >> 20;
  return "--html: the page of " + what + " would take up to " + std::to_string(tenths / 10) + "." +
         std::to_string(tenths % 10) + " MiB, more than the " + std::to_string(kPageBytes >> 20) +
         " MiB a browser opens at once; " + instead;
}

// A graph of the page, with its run's graph and words.
struct LaidGraph {
  const RunGraph& g;
  const GraphFile& file;
  const Wording& say;
  int src;
  const std::string& path;
  QueueKind queue = QueueKind::Keys;  // Your turn asks as this queue's book would
};

// A graph's page but for its drawing, and the DOT that neato draws.
struct Drawn {
  PagePart part;
  std::string dot;
  Engine engine;
};

// The page of `graphs`: each run recorded, the page's limits checked for
// all of them together before any neato starts, then each laid out.
int pageOf(const std::vector<LaidGraph>& graphs, const PageSettings& settings, std::string& html) {
  const bool one = graphs.size() == 1;
  const std::string all = std::to_string(graphs.size()) + " graphs";
  const std::string instead = "--dot=N draws any one step, and --dot the finished run";
  const std::string limits = "a page holds at most " + std::to_string(kPageSteps) + " steps and " +
                             std::to_string(kPageVertices) + " vertices; " + instead;
  int vertices = 0;
  std::size_t edges = 0;
  for (const LaidGraph& graph : graphs) {
    vertices += graph.file.V;
    edges += graph.file.edges.size();
    if (vertices > kPageVertices) {
      std::string says = "--html: ";
      says += one ? escapedBytes(graph.path) + " has " : "the " + all + " have ";
      says += std::to_string(vertices) + " vertices" + (one ? "" : " in all") + "; " + limits;
      return badInput(says);
    }
  }
  std::vector<Drawn> drawn;
  drawn.reserve(graphs.size());
  std::int64_t steps = 0;
  std::size_t bytes = 0;
  for (const LaidGraph& graph : graphs) {
    StepCounter counter(kPageSteps - steps);
    if (graph.queue == QueueKind::Keys) {
      graph.g.primMST(counter, graph.src);
    } else {  // each list walked once: the count costs no more than the page
      counter.steps =
          countQueues(graph.g, graph.src)[graph.queue == QueueKind::Edges ? 1 : 2].steps;
    }
    if (counter.steps > counter.limit) {
      std::string says = "--html: the ";
      says += one ? "run of " + escapedBytes(graph.path) + " has" : "runs of the " + all + " have";
      says += " more than " + std::to_string(kPageSteps) + " steps" + (one ? "" : " in all") +
              "; " + limits;
      return badInput(says);
    }
    steps += counter.steps;
    const StepLooks looks(graph.file.V, graph.file.edges, graph.say, counter.steps, graph.queue);
    // The table of the three queues, counted once the page's own run is
    // known to fit.
    PageWriter page(looks, compareTable(countQueues(graph.g, graph.src), graph.say));
    Exercise exercise(graph.say);
    ObserverPair both(page, exercise);
    if (const std::string fault =
            recordRun(graph.g, graph.queue, graph.src, both, &graph.file.edges);
        !fault.empty())
      return recordFailed(fault);
    const Engine engine = settings.engine ? *settings.engine : engineFor(graph.file.V);
    // No caption: the page's panel says what a caption would.
    std::ostringstream dot;
    writeDot(dot, looks, page.firstStanding(), false);
    drawn.push_back({{graph.path, "", page.data(engineName(engine)), exerciseData(exercise)},
                     dot.str(),
                     engine});
    bytes += drawn.back().part.data.size() + drawn.back().part.exercise.size();
  }
  // The page's bytes are all known before the drawings but the drawings,
  // which their vertices and edges bound: a page too large is refused
  // before neato takes its time over it. pageHtml writes each part once,
  // as it is: the page without its parts, and each part.
  const PageOptions options{settings.passPercent, settings.seed};
  std::vector<PagePart> frame;  // the page with its names but none of its parts
  frame.reserve(graphs.size());
  for (const LaidGraph& graph : graphs) frame.push_back({graph.path, "", "", ""});
  const std::size_t mostBytes =
      pageBytesAtMost(pageHtml(frame, options).size() + bytes, vertices, edges) +
      (graphs.size() - 1) * kDrawingBytesBesides;  // each drawing's own <svg> and outer group
  const std::string what = one ? escapedBytes(graphs.front().path) : "the " + all;
  if (mostBytes > kPageBytes) return badInput(tooLarge(what, mostBytes, instead));
  std::vector<PagePart> parts;
  parts.reserve(drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const LaidGraph& graph = graphs[i];
    Drawn& laid = drawn[i];
    const std::string neato = findEngine(laid.engine);
    if (neato.empty()) {
      return badInput(std::string("--html draws with Graphviz's ") + engineName(laid.engine) +
                      ", which is not on PATH; install Graphviz (Debian package: graphviz)");
    }
    NeatoRun run = renderWithNeato(neato, laid.dot, {graph.file.V, graph.file.edges.size()},
                                   kForPage, settings.neatoTimeLimit, laid.engine);
    if (run.outcome == NeatoRun::Failed) return systemFailed(run.message);
    laid.part.svg = std::move(run.drawing.svg);
    parts.push_back(std::move(laid.part));
  }
  std::string page = pageHtml(parts, options);
  // Past its bound, a drawing still makes no page past the limit.
  if (page.size() > kPageBytes) return badInput(tooLarge(what, page.size(), instead));
  html = std::move(page);
  return 0;
}

}  // namespace

int makePage(const std::vector<PageGraph>& graphs, const PageSettings& settings,
             std::string& html) {
  // Each run's graph knows which edge each adjacency entry comes from, for the picture.
  std::deque<RunGraph> runs;
  std::deque<Wording> words;
  std::vector<LaidGraph> laid;
  laid.reserve(graphs.size());
  for (const PageGraph& graph : graphs) {
    try {
      runs.emplace_back(graph.file.V, graph.file.edges, RunGraph::EdgeNumbers::Keep);
    } catch (const std::bad_alloc&) {
      return systemFailed(escapedBytes(graph.path) + ": " +
                          doesNotFit(graph.file.V, graph.file.edges.size()));
    }
    words.emplace_back(graph.file.names.empty() ? nullptr : &graph.file.names, graph.file.places);
    laid.push_back({runs.back(), graph.file, words.back(), graph.src, graph.path});
  }
  return pageOf(laid, settings, html);
}

int writePage(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
              const std::string& path, std::chrono::seconds neatoTimeLimit, Engine engine,
              QueueKind queue, const std::string& scormPath, int passPercent) {
  std::string html;
  PageSettings settings{};
  settings.neatoTimeLimit = neatoTimeLimit;
  settings.engine = engine;
  settings.passPercent = passPercent;
  if (const int status = pageOf({{g, file, say, src, path, queue}}, settings, html)) return status;
  // The activity is named as the page's heading names the graph: by the file's own name.
  const std::size_t slash = path.find_last_of('/');
  const bool asGiven = slash == std::string::npos || slash + 1 == path.size();
  return deliverPage(html, scormPath, asGiven ? path : path.substr(slash + 1), passPercent);
}

int deliverPage(const std::string& html, const std::string& scormPath, const std::string& title,
                int passPercent) {
  if (scormPath.empty()) {
    std::cout << html;
    return finishOutput(kProgram);
  }
  const std::string fault = writeScormPackage(scormPath, title, html, passPercent);
  return fault.empty() ? 0 : systemFailed(fault);
}
