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
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "graph.h"
#include "graph_file.h"

namespace {

constexpr char kProgram[] = "prim-trace-file";
constexpr int kBadInput = 2;

constexpr char kUsage[] = "usage: prim-trace-file FILE";

constexpr char kHelp[] =
    "usage: prim-trace-file FILE\n"
    "\n"
    "Steps through Prim's minimum spanning tree algorithm on the graph in FILE,\n"
    "as prim-trace does on its built-in graph: the tree grows from vertex 0, and\n"
    "each examined adjacency entry is traced, then waits for one byte of standard\n"
    "input (Enter at a terminal). At the end of input the rest runs straight\n"
    "through: prim-trace-file FILE </dev/null prints the whole run.\n"
    "\n"
    "FILE holds an undirected weighted graph, numbers separated by any whitespace:\n"
    "  # a comment runs from '#' to the end of its line\n"
    "  V E       the number of vertices (1 to 10000000), then of edges (0 to 10000000)\n"
    "  u v w     E times: an edge between vertices u and v, numbered from 0 to V-1,\n"
    "            of weight w (-2147483648 to 1073741822)\n"
    "\n"
    "  --help     show this and exit\n"
    "  --version  show the version and exit\n"
    "  --         ends the options: a FILE after it may begin with '-'\n"
    "\n"
    "Exit status: 0 after a complete run; 1 when standard output cannot be\n"
    "written; 2 for a bad FILE or bad arguments (one line on standard error).\n";

int usageError(const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n%s  (%s --help tells more)\n", kProgram, problem.c_str(), kUsage,
               kProgram);
  return kBadInput;
}

int badInput(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  readInputByTheByte();
  std::vector<std::string_view> files;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      std::fputs(kHelp, stdout);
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

  std::string error;
  const std::unique_ptr<Graph> g = readGraphFile(std::string(files[0]), error);
  if (!g) return badInput(error);
  g->primMST();
  return finishOutput(kProgram);
}
