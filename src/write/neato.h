// Renders Graphviz DOT as SVG with neato, the one program prim-trace-file
// starts. neato is found on PATH and started without a shell, with the DOT
// on a pipe to its standard input and its SVG and messages read from pipes
// of their own; nothing touches the disk.
//
//   const std::string neato = findNeato();   // empty: not on PATH
//   const NeatoRun run = renderWithNeato(neato, dot, {V, E}, std::chrono::seconds(60));
//   if (run.outcome == NeatoRun::Drawn) use(run.svg);
//
// Whatever neato does, the run ends, within bounds, with a drawing that
// holds everything the page looks up or with one line that says why not:
//  - time: neato has the time limit given (kNeatoTimeLimit unless told),
//    from a monotonic clock; past it neato is killed;
//  - the drawing: at most kMostDrawingBytes (256 MiB; a page of 5,000
//    vertices and 5,500 edges takes under 5 MiB); a larger one is refused
//    and neato killed. It must end with </svg> and hold every vertex, a
//    <g class="node"> titled with its number, and every edge, a
//    <g id="edgeN" class="edge"> for N = 1..E in the order of the DOT;
//  - neato's messages: only the first line that is not blank is kept, at
//    most kMostMessageBytes (200) once its bytes are escaped as file names
//    are (printable ASCII as is, '"' and '\' after a '\', any other byte as
//    \xHH); the rest is read and thrown away, so that neato never waits on
//    a full pipe;
//  - a neato that cannot be started is named as found, its path escaped
//    alike; one that is a script without a #! line is told to need one;
//  - signals: SIGPIPE is ignored while the DOT is written, and neato starts
//    with SIGPIPE's and SIGCHLD's default actions and this process's own
//    signal mask. While neato runs, SIGCHLD has its default action here
//    (inherited as ignored, it would reap neato behind waitpid's back), and
//    SIGTERM, SIGINT and SIGHUP, unless ignored, kill and reap neato before
//    they end this process as they would have. Every action and the signal
//    mask are as they were once the run returns.
//
// Cost: one process; O(size of the DOT and the SVG) in pipes and time; the
// drawing's check is one pass over it, with a bit per vertex and per edge.
// Not for a program with threads: it changes signal actions and the mask.
// Tested through prim-trace-file --html with fake neatos (tests/run_page_test.cpp)
// and with neato itself (tests/page/).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// What the page looks up in the drawing.
struct DrawingContents {
  int vertices = 0;       // vertices 0 .. vertices-1
  std::size_t edges = 0;  // edges 1 .. edges, in the order of the DOT
};

inline constexpr std::chrono::seconds kNeatoTimeLimit{60};
inline constexpr std::size_t kMostDrawingBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMostMessageBytes = 200;

struct NeatoRun {
  enum Outcome {
    Drawn,   // svg holds the drawing
    Failed,  // it could not be started, failed or was killed: message says how
  } outcome = Failed;
  std::string svg;
  std::string message;  // one line of printable ASCII, without a line break
};

// Where neato is on PATH, as a shell would find it; empty when it is not.
std::string findNeato();

// Runs the neato at `neato` (findNeato()'s) on `dot`, a drawing that must
// hold `contents`, for at most `timeLimit` (from 1 s; longer than about 30
// years counts as 30 years).
NeatoRun renderWithNeato(const std::string& neato, const std::string& dot,
                         const DrawingContents& contents,
                         std::chrono::seconds timeLimit = kNeatoTimeLimit);
