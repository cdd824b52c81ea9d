// prim-trace-file: steps through Prim's algorithm on a graph file of one's own.
//
//   prim-trace-file g.txt               each character typed (Enter too) releases one step
//   prim-trace-file g.txt < /dev/null   the whole run at once
//   prim-trace-file --start 4 g.txt     the tree grows from vertex 4
//   prim-trace-file --dot=9 g.txt       the run at its 9th step, as Graphviz DOT
//   prim-trace-file --explain g.txt     each step said in words as well, on a "# " line
//
// The same run, trace and stepping as prim-trace, on the graph in the file
// (the format: graph_file.h). Options are parsed by getopt_long, as GNU
// tools parse theirs. The arguments are checked first, then the whole file,
// before anything is written. Exits 0 after a complete run; 1, with one
// line on standard error, when the system fails the run (standard output
// cannot be written, memory runs out); 2, with one line on standard error
// and nothing on standard output, for a bad file or bad arguments.
#include <getopt.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "file/file_messages.h"
#include "file/open_graph_file.h"
#include "file/vertex_names.h"
#include "graph.h"
#include "look/exercise.h"
#include "look/step_looks.h"
#include "look/words.h"
#include "run/frame_capture.h"
#include "run/observer_pair.h"
#include "run/run_recorder.h"
#include "write/beamer_writer.h"
#include "write/console_trace.h"
#include "write/dot_writer.h"
#include "write/exercise_data.h"
#include "write/explained_trace.h"
#include "write/neato.h"
#include "write/output.h"
#include "write/page_writer.h"

namespace {

constexpr char kProgram[] = "prim-trace-file";
constexpr int kSystemFailed = 1;
constexpr int kBadInput = 2;

constexpr char kUsage[] =
    "usage: prim-trace-file [--explain | --dot | --dot=N | --dot=graph | --html | "
    "--beamer[=entries]] [--neato-timeout=SECONDS] [--start S] [--names] FILE";

// What --help prints after the usage line.
constexpr char kHelp[] =
    "\n"
    "Steps through Prim's minimum spanning tree algorithm on the graph in FILE,\n"
    "as prim-trace does on its built-in graph: the tree grows from vertex 0, and\n"
    "each examined adjacency entry is traced, then waits for one byte of standard\n"
    "input (Enter at a terminal). At the end of input the rest runs straight\n"
    "through: prim-trace-file FILE </dev/null prints the whole run. With standard\n"
    "input and standard error at a terminal, a line on standard error first says\n"
    "which key does what; with standard output at one, the run ends with a line\n"
    "break.\n"
    "\n"
    "FILE holds an undirected weighted graph:\n"
    "  # a comment runs from '#' to the end of its line\n"
    "  V E       the number of vertices, 1 to 10000000, then of edges, 0 to 10000000,\n"
    "            on one line or on two\n"
    "  u v w     E lines, one per edge: between vertices u and v, of weight w,\n"
    "            from -2147483648 to 1073741822, or a decimal less than 1073741823\n"
    "            with up to 9 decimal places (0.35, -1.5, .5); the run writes every\n"
    "            weight with the most places any has\n"
    "Or the edges alone, with no V E line: a first line of three words starts\n"
    "u v w lines to the end of the file, whose vertices are read as names.\n"
    "Vertices are numbered from 0 to V-1, or named: 1 to 32 letters, digits and _\n"
    "(a, B, v12). Names are sorted as people sort them (a B b v2 v10), and the\n"
    "first is the start; V is then the number of different names.\n"
    "\n"
    "  --start S  grow the tree from vertex S instead (a number, or a name)\n"
    "  --names    read every vertex as a name: a file numbered from 1 reads as is\n"
    "  --explain  say each step in words as well, on a line of its own before the\n"
    "             step's trace lines, and sum the run up after the total; each\n"
    "             such line starts with \"# \", so grep -v '^# ' drops them\n"
    "  --dot      draw the finished run for Graphviz instead: the tree in bold,\n"
    "             each vertex with its place in the order of joining it\n"
    "  --dot=N    draw the run as it stands at its Nth step: the tree so far, the\n"
    "             entry just examined in orange, every other vertex with its key;\n"
    "             --dot=0 draws it before its first step, the start's entry alone\n"
    "             in the queue\n"
    "  --dot=graph  draw the graph alone, black on white, for an exam sheet: names\n"
    "             and weights, laid out as every frame, the start a double circle\n"
    "  --html     write a page that steps back and forth through the run in a\n"
    "             browser, with the queue and every key beside the picture; it\n"
    "             needs Graphviz's neato on PATH, and nothing to open it but a browser;\n"
    "             its Print prints this step, every entry or every step, one to\n"
    "             a landscape page\n"
    "  --beamer   write LaTeX slides (class beamer) of the run: one frame whose\n"
    "             overlays are step 0, every step and the finished tree, each with\n"
    "             its picture, trace lines and queue; at most 300 overlays and a\n"
    "             graph of 60 vertices and 150 edges; it needs neato, as --html does\n"
    "  --beamer=entries  the same, one overlay per entry taken from the queue\n"
    "  --neato-timeout=SECONDS\n"
    "             give neato up to SECONDS, a whole number from 1, to draw the page\n"
    "             or the slides' layout (60 unless told): a graph of thousands of\n"
    "             vertices may need minutes\n"
    "  --help     show this and exit\n"
    "  --version  show the version and exit\n"
    "  --         ends the options: a FILE after it may begin with '-'\n"
    "Long options may be shortened to any unique prefix (--st 4); of --dot,\n"
    "--dot=N, --dot=graph, --html and --beamer, and of two --start,\n"
    "the last one counts.\n"
    "\n"
    "The pictures are Graphviz DOT on standard output, for neato; they read no\n"
    "input. Every picture of one graph is laid out alike:\n"
    "  prim-trace-file --dot g.txt | neato -Tpng -o g.png\n"
    "  prim-trace-file --start 4 --dot=3 g.txt | neato -Tsvg -o step-3.svg\n"
    "  prim-trace-file --html g.txt > run.html\n"
    "  prim-trace-file --beamer=entries g.txt > run.tex && pdflatex run.tex\n"
    "\n"
    "Exit status: 0 after a complete run; 1 when standard output cannot be\n"
    "written, memory runs out or neato fails; 2 for a bad FILE, bad arguments,\n"
    "--html or --beamer without neato, or slides too long or too large. Each but\n"
    "0 comes with one line on standard error.\n";

enum class Mode { Trace, Picture, Page, Slides };

struct Options {
  Mode mode = Mode::Trace;
  std::optional<std::string> frame;  // the N of --dot=N; none: the finished run
  std::optional<std::string> start;
  std::optional<std::string> neatoTimeout;  // the SECONDS of --neato-timeout
  // A number given right after a bare --dot, as if it were --dot=N's.
  std::optional<std::string> numberAfterDot;
  std::optional<std::string> slides;  // the value of --beamer=...; none: every step
  bool names = false;
  bool explain = false;
  std::vector<std::string> files;
};

// Beyond every byte, so that getopt_long's optopt tells a long option's
// fault (its code, or 0) from an unknown short option (its byte, as a
// signed char).
constexpr int kDot = 256;
constexpr int kStart = 257;
constexpr int kNames = 258;
constexpr int kHelpCode = 259;
constexpr int kVersion = 260;
constexpr int kHtml = 261;
constexpr int kNeatoTimeout = 262;
constexpr int kBeamer = 263;
constexpr int kExplain = 264;

const option kLongOptions[] = {
    {"dot", optional_argument, nullptr, kDot},
    {"start", required_argument, nullptr, kStart},
    {"names", no_argument, nullptr, kNames},
    {"help", no_argument, nullptr, kHelpCode},
    {"version", no_argument, nullptr, kVersion},
    {"html", no_argument, nullptr, kHtml},
    {"neato-timeout", required_argument, nullptr, kNeatoTimeout},
    {"beamer", optional_argument, nullptr, kBeamer},
    {"explain", no_argument, nullptr, kExplain},
    {nullptr, 0, nullptr, 0},
};

int badInput(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return kBadInput;
}

int usageError(const std::string& problem) { return badInput(problem + "; " + kUsage); }

int systemFailed(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return kSystemFailed;
}

std::string quoted(std::string_view text) { return '"' + escapedBytes(text) + '"'; }

// A run of decimal digits as a number, saturated far beyond any count a
// run has; none for anything else.
std::optional<std::int64_t> digitsValue(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::int64_t n = 0;
  for (const char c : text) n = std::min<std::int64_t>(n * 10 + (c - '0'), INT64_MAX / 20);
  return n;
}

// Why getopt_long refused `arg`, an argument that starts with "--".
std::string refusedLongOption(std::string_view arg) {
  const std::size_t equals = arg.find('=');
  const std::string_view name =
      arg.substr(2, equals == std::string_view::npos ? equals : equals - 2);
  std::vector<std::string> matches;
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    const std::string_view full = o->name;
    if (full == name) {
      matches = {std::string(full)};
      break;
    }
    if (!name.empty() && full.substr(0, name.size()) == name) matches.emplace_back(full);
  }
  if (matches.size() == 1) {  // the option is known: its value was wrong
    return "option \"--" + matches[0] + "\"" +
           (equals != std::string_view::npos ? " takes no value" : " needs a value");
  }
  if (matches.size() > 1) {
    std::string choices = "--" + matches[0];
    for (std::size_t i = 1; i < matches.size(); ++i) choices += " or --" + matches[i];
    return "option " + quoted(arg) + " is ambiguous (" + choices + ")";
  }
  return "unknown option " + quoted(arg);
}

// Parses argv into `options`; returns a status to exit with, if any.
std::optional<int> parse(int argc, char** argv, Options& options) {
  opterr = 0;  // every message is ours, and one line
  int code = 0;
  bool afterBareDot = false;
  // '-' first: each file comes back in its place, as code 1, so that options
  // after it count, POSIXLY_CORRECT or not. ':' next: a missing value is told
  // apart from an unknown option.
  while ((code = getopt_long(argc, argv, "-:", kLongOptions, nullptr)) != -1) {
    const bool bareDot = std::exchange(afterBareDot, code == kDot && optarg == nullptr);
    switch (code) {
      case 1:
        if (bareDot && digitsValue(optarg)) options.numberAfterDot = optarg;
        options.files.emplace_back(optarg);
        break;
      case kDot:
        options.mode = Mode::Picture;
        options.frame = optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt;
        break;
      case kHtml:
        options.mode = Mode::Page;
        options.frame.reset();
        break;
      case kBeamer:
        options.mode = Mode::Slides;
        options.frame.reset();
        options.slides = optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt;
        break;
      case kStart:
        options.start = optarg;
        break;
      case kNames:
        options.names = true;
        break;
      case kExplain:
        options.explain = true;
        break;
      case kNeatoTimeout:
        options.neatoTimeout = optarg;
        break;
      case kHelpCode:
        std::printf("%s\n%s", kUsage, kHelp);
        return finishOutput(kProgram);
      case kVersion:
        std::printf("%s %s\n", kProgram, PRIM_TRACE_VERSION);
        return finishOutput(kProgram);
      default:  // '?' or ':'
        if (optopt != 0 && optopt < kDot) {
          const char byte = static_cast<char>(static_cast<unsigned char>(optopt));
          return usageError("unknown option " + quoted(std::string{'-', byte}));
        }
        return usageError(refusedLongOption(argv[optind - 1]));
    }
  }
  for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[i]);  // after "--"
  return std::nullopt;
}

// The vertex that --start names in `graph`, or a message why there is none.
std::optional<int> startVertex(const std::string& start, const GraphFile& graph,
                               const std::string& path, std::string& problem) {
  if (!graph.names.empty()) {
    const auto at = std::lower_bound(
        graph.names.begin(), graph.names.end(), start,
        [](const std::string& a, const std::string& b) { return compareNames(a, b) < 0; });
    if (at != graph.names.end() && *at == start) return static_cast<int>(at - graph.names.begin());
    problem = "--start: expected a vertex of " + escapedBytes(path) + ", a name from " +
              graph.names.front() + " to " + graph.names.back() + ", found " + quoted(start);
    return std::nullopt;
  }
  // As in the file, a number is written without leading zeros: 07 is a name.
  const std::optional<std::int64_t> n = digitsValue(start);
  if (n && *n < graph.V && std::to_string(*n) == start) return static_cast<int>(*n);
  problem = "--start: expected a vertex of " + escapedBytes(path) + ", a whole number from 0 to " +
            std::to_string(graph.V - 1) +
            (n && std::to_string(*n) != start ? " without leading zeros (as in the file, " +
                                                    escapedBytes(start) + " would be a name)"
                                              : "") +
            ", found " + quoted(start);
  return std::nullopt;
}

// A record that disagrees with the run it recorded would draw another run:
// nothing is written, and the one line says where they part.
int recordFailed(const std::string& fault) {
  return systemFailed("the record of the run disagrees with the run: " + fault);
}

// Counts the steps of a run, and does nothing else; past `limit` it stops
// the run, whose steps may be as many as the square of its edges.
struct StepCounter : RunGraph::Visitor {
  explicit StepCounter(std::int64_t limit) : limit(limit) {}
  const std::int64_t limit;
  std::int64_t steps = 0;  // the steps so far, at most limit + 1
  bool pause() { return ++steps <= limit; }
};

// The largest page: past these a browser takes minutes and gigabytes to
// open it, where --dot=N draws any one step at once.
constexpr std::int64_t kPageSteps = 20000;
constexpr int kPageVertices = 5000;
// The key for no edge yet as the locale's character set can show it: ∞ in
// UTF-8, "inf" in any other.
Wording::Infinity infinityOfLocale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? Wording::Infinity::Sign
                                                         : Wording::Infinity::Word;
}

// The traced run, as prim-trace runs it, on the file's graph with weights
// of the kind given: whole numbers, or decimals; with each step in words
// too, if `explain`.
template <typename Weights>
int traceRun(GraphFile& file, const std::string& path, int src, const std::string& startName,
             bool explain) {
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
  int unreached = 0;
  if (explain) {
    unreached = explainedRun(*g, src, Trace::AtEndOfInput::FillTheBuffer, names, file.places,
                             infinityOfLocale());
  } else {
    Trace trace(Trace::AtEndOfInput::FillTheBuffer, names, file.places);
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

// The page of the run: the graph laid out and drawn once, by neato.
int writePage(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
              const std::string& path, std::chrono::seconds neatoTimeLimit) {
  const std::string fileName = escapedBytes(path);
  const std::string limits = "a page holds at most " + std::to_string(kPageSteps) + " steps and " +
                             std::to_string(kPageVertices) +
                             " vertices; --dot=N draws any one step, and --dot the finished run";
  if (file.V > kPageVertices) {
    return badInput("--html: " + fileName + " has " + std::to_string(file.V) + " vertices; " +
                    limits);
  }
  StepCounter counter(kPageSteps);
  g.primMST(counter, src);
  if (counter.steps > kPageSteps) {
    return badInput("--html: the run of " + fileName + " has more than " +
                    std::to_string(kPageSteps) + " steps; " + limits);
  }
  const std::string neato = findNeato();
  if (neato.empty()) {
    return badInput(
        "--html draws with Graphviz's neato, which is not on PATH; install Graphviz (Debian "
        "package: graphviz)");
  }
  const StepLooks looks(file.V, file.edges, say, counter.steps);
  PageWriter page(looks);
  Exercise exercise(say);
  ObserverPair both(page, exercise);
  RunRecorder recorder(file.V, both);
  g.primMST(recorder, src);
  if (const std::string fault = recorder.check(); !fault.empty()) return recordFailed(fault);
  std::ostringstream dot;
  writeDot(dot, looks, page.firstStanding(), false);  // the page's panel says what a caption would
  const NeatoRun drawing =
      renderWithNeato(neato, dot.str(), {file.V, file.edges.size()}, neatoTimeLimit);
  if (drawing.outcome == NeatoRun::Failed) return systemFailed(drawing.message);
  std::cout << pageHtml(path, drawing.svg, page.data(), exerciseData(exercise));
  return finishOutput(kProgram);
}

// The run as beamer slides: the graph laid out once by neato, as the page is.
int writeSlides(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, BeamerWriter::Overlays which,
                std::chrono::seconds neatoTimeLimit) {
  const std::string option = which == BeamerWriter::EveryStep ? "--beamer" : "--beamer=entries";
  OverlayCounter count(which);
  g.primMST(count, src);
  if (count.overlays > kMostOverlays) {
    return badInput(option + ": the run of " + escapedBytes(path) + " has more than " +
                    std::to_string(kMostOverlays) +
                    (which == BeamerWriter::EveryStep ? " positions" : " overlays") +
                    ", the most a document holds; " +
                    (which == BeamerWriter::EveryStep
                         ? "--beamer=entries gives one per entry taken, or try "
                         : "try ") +
                    "a smaller graph");
  }
  const std::string neato = findNeato();
  if (neato.empty()) {
    return badInput(option +
                    " lays the graph out with Graphviz's neato, which is not on PATH; install "
                    "Graphviz (Debian package: graphviz)");
  }
  const StepLooks looks(file.V, file.edges, say, count.steps);
  BeamerWriter slides(looks, which);
  RunRecorder recorder(file.V, slides);
  g.primMST(recorder, src);
  if (const std::string fault = recorder.check(); !fault.empty()) return recordFailed(fault);
  if (const std::string why = slides.refusal(); !why.empty()) {
    return badInput(option + ": the run of " + escapedBytes(path) + " " + why);
  }
  std::ostringstream dot;
  writeDot(dot, looks, slides.firstStanding());
  const NeatoRun drawing =
      renderWithNeato(neato, dot.str(), {file.V, file.edges.size()}, neatoTimeLimit);
  if (drawing.outcome == NeatoRun::Failed) return systemFailed(drawing.message);
  std::string problem;
  const std::optional<SlideLayout> layout =
      readLayout(drawing.svg, file.V, file.edges.size(), problem);
  if (!layout) return systemFailed(problem);
  std::cout << slides.document(path, *layout);
  return finishOutput(kProgram);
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
  if (options.explain && options.mode != Mode::Trace) {
    const std::string other = options.mode == Mode::Page ? "--html"
                              : options.mode == Mode::Slides
                                  ? (options.slides ? "--beamer=entries" : "--beamer")
                              : options.frame ? "--dot=" + *options.frame
                                              : "--dot";
    return badInput("--explain says the steps of the trace in words, and " + other +
                    " writes no trace: give one or the other");
  }
  if (options.start && !isVertexName(*options.start)) {
    return badInput(
        "--start: expected a vertex, a whole number from 0 or a name of 1 to 32 letters, digits "
        "and _, found " +
        quoted(*options.start));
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
  const bool takesSteps = options.mode == Mode::Trace;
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
    const std::optional<int> found = startVertex(*options.start, file, path, problem);
    if (!found) return badInput(problem);
    src = *found;
  }
  const std::vector<std::string>* names = file.names.empty() ? nullptr : &file.names;
  const std::string startName = names != nullptr ? file.names[src] : std::to_string(src);

  const std::string fileName = escapedBytes(path);
  if (options.mode == Mode::Trace) {
    return file.places == 0 ? traceRun<WholeWeights>(file, path, src, startName, options.explain)
                            : traceRun<DecimalWeights>(file, path, src, startName, options.explain);
  }
  if (options.mode == Mode::Slides &&
      (file.V > kMostSlideVertices || file.edges.size() > kMostSlideEdges)) {
    return badInput("--beamer: " + fileName + " has " + std::to_string(file.V) + " vertices and " +
                    std::to_string(file.edges.size()) + " edges; a slide draws at most " +
                    std::to_string(kMostSlideVertices) + " vertices and " +
                    std::to_string(kMostSlideEdges) + " edges");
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
  if (options.mode == Mode::Page) return writePage(*g, file, say, src, path, neatoTimeLimit);
  if (options.mode == Mode::Slides) {
    return writeSlides(*g, file, say, src, path,
                       options.slides ? BeamerWriter::EveryEntry : BeamerWriter::EveryStep,
                       neatoTimeLimit);
  }

  if (graphAlone) {
    writeGraphDot(std::cout, StepLooks(file.V, file.edges, say, 0), src);
    return finishOutput(kProgram);
  }

  FrameCapture capture(frame);
  RunRecorder recorder(file.V, capture);
  g->primMST(recorder, src);
  if (const std::string fault = recorder.check(); !fault.empty()) return recordFailed(fault);
  if (!capture.hasFrame()) {
    const std::string found = "found " + quoted(*options.frame);
    return badInput(capture.steps() == 0
                        ? "--dot=N: the run of " + fileName + " has no step but 0, since vertex " +
                              startName + " has no edges; --dot draws it finished; " + found
                        : "--dot=N: expected a step from 0 to " + std::to_string(capture.steps()) +
                              ", the adjacency entries that the run of " + fileName +
                              " examines; " + found);
  }
  writeDot(std::cout, StepLooks(file.V, file.edges, say, capture.steps()), capture.shown());
  return finishOutput(kProgram);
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
    return systemFailed(std::string("the run ran out of memory: ") + std::strerror(ENOMEM));
  }
}
