// prim-trace-file: steps through Prim's algorithm on a graph file of one's own.
//
//   prim-trace-file g.txt               each character typed (Enter too) releases one step
//   prim-trace-file g.txt < /dev/null   the whole run at once
//
// The same run, trace and stepping as prim-trace, on the graph in the file
// (the format: graph_file.h). The file is read whole and checked before
// anything is written. Exits 0 after a complete run; 1, with a message on
// standard error, when standard output cannot be written; 2, with one line
// on standard error and nothing on standard output, for a bad file or bad
// arguments.
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.h"
#include "graph.h"
#include "graph_file.h"
#include "run_picture.h"

namespace {

constexpr char kProgram[] = "prim-trace-file";
constexpr int kBadInput = 2;

constexpr char kUsage[] = "usage: prim-trace-file [--dot | --dot=N] FILE";

// What --help prints after the usage line.
constexpr char kHelp[] =
    "\n"
    "Steps through Prim's minimum spanning tree algorithm on the graph in FILE,\n"
    "as prim-trace does on its built-in graph: the tree grows from vertex 0, and\n"
    "each examined adjacency entry is traced, then waits for one byte of standard\n"
    "input (Enter at a terminal). At the end of input the rest runs straight\n"
    "through: prim-trace-file FILE </dev/null prints the whole run.\n"
    "\n"
    "FILE holds an undirected weighted graph, numbers separated by any whitespace:\n"
    "  # a comment runs from '#' to the end of its line\n"
    "  V E       the number of vertices, 1 to 10000000, then of edges, 0 to 10000000\n"
    "  u v w     E times: an edge between vertices u and v, numbered from 0 to V-1,\n"
    "            of weight w (-2147483648 to 1073741822)\n"
    "\n"
    "  --dot      draw the finished run for Graphviz instead: the tree in bold,\n"
    "             each vertex with its place in the order of joining it\n"
    "  --dot=N    draw the run as it stands at its Nth step: the tree so far, the\n"
    "             entry just examined in red, every other vertex with its key\n"
    "  --help     show this and exit\n"
    "  --version  show the version and exit\n"
    "  --         ends the options: a FILE after it may begin with '-'\n"
    "\n"
    "The pictures are Graphviz DOT on standard output, for neato; they read no\n"
    "input. Every picture of one graph is laid out alike:\n"
    "  prim-trace-file --dot g.txt | neato -Tpng -o g.png\n"
    "  steps=$(prim-trace-file g.txt </dev/null | grep -c '^u = ')\n"
    "  for n in $(seq $steps); do\n"
    "    prim-trace-file --dot=$n g.txt | neato -Tsvg -o step-$n.svg\n"
    "  done\n"
    "\n"
    "Exit status: 0 after a complete run; 1 when standard output cannot be\n"
    "written; 2 for a bad FILE or bad arguments (one line on standard error).\n";

int usageError(const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n%s  (%s --help tells more)\n", kProgram, problem.c_str(), kUsage,
               kProgram);
  return kBadInput;
}

// The N of --dot=N, when it is a whole number from 1.
std::optional<std::int64_t> stepNumber(std::string_view text) {
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
  return n;
}

int badInput(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  readInputByTheByte();
  static char outputBuffer[64 * 1024];
  if (!isatty(1)) std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  std::vector<std::string_view> files;
  bool optionsEnded = false;
  bool dot = false;
  std::optional<std::string_view> frameText;  // the N of --dot=N
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--dot") {
      dot = true;
      frameText.reset();
    } else if (arg.rfind("--dot=", 0) == 0) {
      dot = true;
      frameText = arg.substr(6);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      std::printf("%s\n%s", kUsage, kHelp);
      return finishOutput(kProgram);
    } else if (arg == "--version") {
      std::printf("%s %s\n", kProgram, PRIM_TRACE_VERSION);
      return finishOutput(kProgram);
    } else if (arg == "-") {
      return usageError(
          "\"-\" would be standard input, which the run takes its steps from; give the graph as "
          "a file");
    } else {
      return usageError("unknown option \"" + escapedBytes(arg) + "\"");
    }
  }
  if (files.empty()) return usageError("no graph file given");
  if (files.size() > 1) return usageError("one graph file at a time");

  const std::string path(files[0]);
  std::string error;
  std::vector<Edge> edges;
  const std::unique_ptr<Graph> g = readGraphFile(path, error, dot ? &edges : nullptr);
  if (!g) return badInput(error);
  if (!dot) {
    ConsoleTrace trace(ConsoleTrace::AtEndOfInput::FillTheBuffer);
    g->primMST(trace);
    return finishOutput(kProgram);
  }

  const std::optional<std::int64_t> frame = frameText ? stepNumber(*frameText) : 0;
  RunPicture picture(g->vertexCount(), std::move(edges), frame.value_or(0));
  g->primMST(picture);
  if (!frame || !picture.hasFrame()) {
    const std::string steps = std::to_string(picture.steps());
    const std::string found = "found \"" + escapedBytes(*frameText) + "\"";
    return badInput(
        picture.steps() == 0
            ? "--dot=N: the run of " + escapedBytes(path) +
                  " has no steps, since vertex 0 has no edges; --dot draws it finished; " + found
            : "--dot=N: expected a step from 1 to " + steps +
                  ", the adjacency entries that the run of " + escapedBytes(path) + " examines; " +
                  found);
  }
  picture.writeDot(std::cout);
  return finishOutput(kProgram);
}
