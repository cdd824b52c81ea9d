// prim-trace-file: steps through Prim's algorithm on a graph file of one's own.
//
//   prim-trace-file g.txt               each character typed (Enter too) releases one step
//   prim-trace-file g.txt < /dev/null   the whole run at once
//   prim-trace-file --start 4 g.txt     the tree grows from vertex 4
//   prim-trace-file --dot=9 g.txt       the run at its 9th step, as Graphviz DOT
//   prim-trace-file --explain g.txt     each step said in words as well, on a "# " line
//   prim-trace-file --queue=edges g.txt the textbook's lazy run, a queue of edges
//   prim-trace-file --compare g.txt     a table of the three queues' runs
//   prim-trace-file --frames=f g.txt    f/step-0000.svg on: every position as a picture
//
// The same run, trace and stepping as prim-trace, on the graph in the file
// (the format: graph_file.h). Options are parsed by getopt_long, as GNU
// tools parse theirs (cli/options.h); each mode has a file of its own
// (cli/modes.h). The arguments are checked first, then the whole file,
// before anything is written. Exits 0 after a complete run; 1, with one
// line on standard error, when the system fails the run (standard output
// cannot be written, memory runs out); 2, with one line on standard error
// and nothing on standard output, for a bad file or bad arguments.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "file/file_messages.h"
#include "file/open_graph_file.h"
#include "file/vertex_names.h"
#include "graph.h"
#include "look/words.h"
#include "run/queue_counts.h"
#include "run/standing.h"
#include "write/beamer_writer.h"
#include "write/neato.h"
#include "write/output.h"

namespace {

// The option that chose the mode, as a message names it.
std::string modeOption(const Options& options) {
  switch (options.mode) {
    case Mode::Trace:
      return "";
    case Mode::Picture:
      return options.frame ? "--dot=" + escapedBytes(*options.frame) : "--dot";
    case Mode::Page:
      return "--html";
    case Mode::Slides:
      return options.slides ? "--beamer=entries" : "--beamer";
    case Mode::Exam:
      return options.exam ? "--exam=solution" : "--exam";
    case Mode::Frames:
      return "--frames";
  }
  return "";
}

int run(const Options& options) {
  std::optional<std::int64_t> frame;
  const bool graphAlone = options.frame == "graph";
  if (options.frame && !graphAlone) {
    frame = digitsValue(*options.frame);  // 0: the run before its first step
    if (!frame) {
      return badInput("--dot=N: expected a step, a whole number from 0, or graph, found " +
                      quoted(*options.frame));
    }
  }
  std::chrono::seconds neatoTimeLimit = kNeatoTimeLimit;
  if (options.neatoTimeout) {
    const std::optional<std::int64_t> seconds = digitsValue(*options.neatoTimeout);
    if (!seconds || *seconds < 1) {
      return badInput("--neato-timeout=SECONDS: expected a whole number of seconds from 1, found " +
                      quoted(*options.neatoTimeout));
    }
    neatoTimeLimit = std::chrono::seconds(*seconds);
  }
  if (options.mode == Mode::Slides && options.slides && *options.slides != "entries") {
    return badInput("--beamer=: expected entries, or --beamer alone for every step, found " +
                    quoted(*options.slides));
  }
  if (options.mode == Mode::Exam && options.exam && *options.exam != "solution") {
    return badInput("--exam=: expected solution, or --exam alone for the sheet, found " +
                    quoted(*options.exam));
  }
  std::optional<Engine> engine;
  if (options.layout) {
    if (*options.layout != "neato" && *options.layout != "sfdp") {
      return badInput("--layout=: expected neato or sfdp, found " + quoted(*options.layout));
    }
    if (options.mode == Mode::Trace || options.mode == Mode::Picture) {
      return badInput(
          "--layout chooses how --html, --beamer, --exam and --frames lay the graph out, and " +
          (options.mode == Mode::Trace ? std::string("the trace") : modeOption(options)) +
          " lays out nothing: give one or the other");
    }
    engine = *options.layout == "sfdp" ? Engine::Sfdp : Engine::Neato;
  }
  if (options.explain && options.mode != Mode::Trace) {
    return badInput("--explain says the steps of the trace in words, and " + modeOption(options) +
                    " writes no trace: give one or the other");
  }
  QueueKind queue = QueueKind::Keys;
  if (options.queue) {
    if (*options.queue == "edges") {
      queue = QueueKind::Edges;
    } else if (*options.queue == "indexed") {
      queue = QueueKind::Indexed;
    } else if (*options.queue != "keys") {
      return badInput("--queue=KIND: expected keys, edges or indexed, found " +
                      quoted(*options.queue));
    }
  }
  if (options.compare) {
    const std::string other = options.explain ? "--explain" : modeOption(options);
    if (!other.empty()) {
      return badInput("--compare writes the table of the three queues, and " + other +
                      " writes something else: give one or the other");
    }
    if (options.queue) {
      return badInput("--compare runs all three queues: give it no --queue");
    }
  }
  if (queue != QueueKind::Keys && (options.explain || options.mode != Mode::Trace)) {
    return badInput("--queue=" + *options.queue + ": " +
                    (options.explain ? "--explain" : modeOption(options)) +
                    " shows the keys queue only");
  }
  if (options.start && !isVertexName(*options.start)) {
    return badInput("--start: expected a vertex, a whole number from 0 or " + vertexNameRule() +
                    ", found " + quoted(*options.start));
  }
  if (options.files.empty()) return usageError("no graph file given");
  if (options.files.size() > 1) {
    if (options.mode == Mode::Picture && !options.frame && options.numberAfterDot) {
      return usageError("--dot=N takes its step after \"=\", as in --dot=" +
                        escapedBytes(*options.numberAfterDot) + "; found --dot then " +
                        quoted(*options.numberAfterDot));
    }
    return usageError("one graph file at a time");
  }
  const bool takesSteps = options.mode == Mode::Trace && !options.compare;
  // A picture or a page reads nothing but its graph, which may then come on
  // standard input.
  const std::string path =
      options.files[0] == "-" && !takesSteps ? std::string("/dev/stdin") : options.files[0];
  if (path == "-") {
    return usageError(
        "\"-\" would be standard input, which the run takes its steps from: give the graph as a "
        "file");
  }
  std::vector<HeldStream> held;
  const auto hold = [&held](int fd, const char* refusal) {
    if (const std::optional<FileIdentity> identity = identityOf(fd)) {
      held.push_back({*identity, refusal});
    }
  };
  if (takesSteps) {
    hold(0,
         "is standard input, which the run takes its steps from; give the graph as a file of "
         "its own");
  }
  hold(1, "is standard output, which the run writes to; give the graph as a file of its own");
  hold(2,
       "is standard error, which the run writes its messages to; give the graph as a file of "
       "its own");

  GraphFile file;
  FileFault fault;
  if (!readGraphFile(path, options.names, held, file, fault)) {
    return fault.kind == FileFault::TooLarge ? systemFailed(fault.message)
                                             : badInput(fault.message);
  }
  int src = 0;
  if (options.start) {
    std::string problem;
    const std::optional<int> found = findVertex(*options.start, file, path, problem);
    if (!found) return badInput("--start: " + problem);
    src = *found;
  }
  if (!file.warning.empty()) std::fprintf(stderr, "%s: %s\n", kProgram, file.warning.c_str());
  const std::vector<std::string>* names = file.names.empty() ? nullptr : &file.names;
  const std::string startName = names != nullptr ? file.names[src] : std::to_string(src);

  const std::string fileName = escapedBytes(path);
  if (options.compare) return compareQueues(file, path, src);
  if (options.mode == Mode::Trace) {
    return traceFile(file, path, src, startName, options.explain, queue);
  }
  if (options.mode == Mode::Slides &&
      (file.V > kMostSlideVertices || file.edges.size() > kMostSlideEdges)) {
    return badInput(modeOption(options) + ": " + fileName + " has " + std::to_string(file.V) +
                    " vertices and " + std::to_string(file.edges.size()) +
                    " edges; a slide draws at most " + std::to_string(kMostSlideVertices) +
                    " vertices and " + std::to_string(kMostSlideEdges) + " edges");
  }
  // A sheet's picture is a slide's, on paper.
  if (options.mode == Mode::Exam &&
      (file.V > kMostSlideVertices || file.edges.size() > kMostSlideEdges)) {
    return badInput(modeOption(options) + ": " + fileName + " has " + std::to_string(file.V) +
                    " vertices and " + std::to_string(file.edges.size()) +
                    " edges; a sheet draws at most " + std::to_string(kMostSlideVertices) +
                    " vertices and " + std::to_string(kMostSlideEdges) + " edges");
  }
  // A picture needs to know which edge each adjacency entry comes from.
  std::optional<RunGraph> g;
  try {
    g.emplace(file.V, file.edges, RunGraph::EdgeNumbers::Keep);
  } catch (const std::bad_alloc&) {
    return systemFailed(fileName + ": " + doesNotFit(file.V, file.edges.size()));
  }
  const Wording say(names, file.places);
  const StandardOutputByWrite direct;  // a failed write keeps its own reason
  const Engine layout = engine ? *engine : engineFor(file.V);
  if (options.mode == Mode::Page) {
    return writePage(*g, file, say, src, path, neatoTimeLimit, layout);
  }
  if (options.mode == Mode::Frames) {
    return writeFrames(*g, file, say, src, path, options.framesFolder, neatoTimeLimit, layout);
  }
  if (options.mode == Mode::Slides) {
    return writeSlides(*g, file, say, src, path,
                       options.slides ? BeamerWriter::EveryEntry : BeamerWriter::EveryStep,
                       neatoTimeLimit, layout);
  }
  if (options.mode == Mode::Exam) {
    return writeExam(*g, file, say, src, path, options.exam.has_value(), neatoTimeLimit, layout);
  }

  return drawPicture(*g, file, say, src, path, startName, options.frame, frame);
}

}  // namespace

int main(int argc, char** argv) {
  keepRoomForOutOfMemory(kProgram);
  readInputByTheByte();
  // While input lasts each step goes out at its pause; once it has ended,
  // steps go out as this fills. At a terminal, standard output stays
  // line-buffered, as a terminal's should.
  static char outputBuffer[64 * 1024];
  if (isatty(1) == 0) std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  try {
    Options options;
    if (const std::optional<int> done = parse(argc, argv, options)) return *done;
    return run(options);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    // Nothing allocated: memory may have run out for good.
    std::fprintf(stderr, "%s: the run ran out of memory: %s\n", kProgram, std::strerror(ENOMEM));
    return kSystemFailed;
  }
}
