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
//   prim-trace-file --practice=5 --seed=7 --graphs=d   d/practice-1.txt on: graphs to practise on
//
// The same run, trace and stepping as prim-trace, on the graph in the file
// (the format: graph_file.h). Options are parsed by getopt_long, as GNU
// tools parse theirs, and checked (cli/options.h); each mode has a file of
// its own (cli/modes.h). The arguments are checked first, then the whole file,
// before anything is written. Exits 0 after a complete run; 1, with one
// line on standard error, when the system fails the run (standard output
// cannot be written, memory runs out); 2, with one line on standard error
// and nothing on standard output, for a bad file or bad arguments.
#include <unistd.h>

#include <cerrno>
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
#include "graph.h"
#include "look/words.h"
#include "run/standing.h"
#include "write/beamer_writer.h"
#include "write/neato.h"
#include "write/output.h"

namespace {

// Reads the file the checked options name, finds the start, and hands the
// run to its mode.
int run(const Options& options, const CheckedOptions& checked) {
  const std::string& path = checked.path;
  std::vector<HeldStream> held;
  const auto hold = [&held](int fd, const char* refusal) {
    if (const std::optional<FileIdentity> identity = identityOf(fd)) {
      held.push_back({*identity, refusal});
    }
  };
  if (checked.takesSteps) {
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
    return traceFile(file, path, src, startName, options.explain, checked.queue);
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
  const Engine layout = checked.engine ? *checked.engine : engineFor(file.V);
  if (options.mode == Mode::Page) {
    return writePage(*g, file, say, src, path, checked.neatoTimeLimit, layout, checked.queue,
                     checked.scormPath, checked.passPercent);
  }
  if (options.mode == Mode::Frames) {
    return writeFrames(*g, file, say, src, path, options.framesFolder, checked.neatoTimeLimit,
                       layout, checked.queue);
  }
  if (options.mode == Mode::Slides) {
    return writeSlides(*g, file, say, src, path,
                       options.slides == "ask" ? BeamerWriter::AskEachEntry
                       : options.slides        ? BeamerWriter::EveryEntry
                                               : BeamerWriter::EveryStep,
                       checked.neatoTimeLimit, layout, checked.queue);
  }
  if (options.mode == Mode::Exam) {
    return writeExam(*g, file, say, src, path, options.exam.has_value(), checked.neatoTimeLimit,
                     layout);
  }

  return drawPicture(*g, file, say, src, path, startName, options.frame, checked.frame,
                     checked.queue);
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
    CheckedOptions checked;
    if (const std::optional<int> done = checkOptions(options, checked)) return *done;
    if (checked.practiceCount > 0) return practiceSet(options, checked);
    return run(options, checked);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    // Nothing allocated: memory may have run out for good.
    std::fprintf(stderr, "%s: the run ran out of memory: %s\n", kProgram, std::strerror(ENOMEM));
    return kSystemFailed;
  }
}
