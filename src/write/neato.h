// Renders Graphviz DOT as SVG with neato, the one program prim-trace-file
// starts. neato is found on PATH and started without a shell, in a process
// group of its own (write/program_group.h), with the DOT on a pipe to its
// standard input and its SVG and messages read from pipes of their own;
// nothing touches the disk. The SVG is then read once (write/drawing.h).
//
//   const std::string neato = findNeato();   // empty: not on PATH
//   const NeatoRun run = renderWithNeato(neato, dot, {V, E}, kForPage, std::chrono::seconds(60));
//   if (run.outcome == NeatoRun::Drawn) use(run.drawing.svg, run.drawing.places);
//
// Whatever neato does, the run ends, within bounds, with a drawing that
// holds everything the page and the slides look up, and nothing a drawing
// does not need, or with one line that says why not:
//  - time: neato and the reading of its drawing have the time limit given
//    (kNeatoTimeLimit unless told), from a monotonic clock; past it the
//    group is killed;
//  - the end: once neato has ended, reading stops when its outputs have
//    ended or kNeatoGrace has passed (a helper that keeps them open holds
//    nothing), and its whole group is killed;
//  - the drawing: at most kMostDrawingBytes; a larger one is refused and
//    the group killed; then readDrawing checks it and cuts it down;
//  - neato's messages: only the first line that is not blank is kept, at
//    most kMostMessageBytes (200) once its bytes are escaped as file names
//    are (printable ASCII as is, '"' and '\' after a '\', any other byte as
//    \xHH); the rest is read and thrown away, so that neato never waits on
//    a full pipe;
//  - a neato that cannot be started is named as found, its path escaped
//    alike; one that is a script without a #! line is told to need one;
//  - signals: while neato runs, every signal that would end this process
//    kills neato's group first (write/ending_signals.h); a write to a neato
//    that has stopped reading ends nothing.
// The messages say what the drawing is for (a NeatoPurpose).
//
// The engine: neato, or past kMostNeatoVertices sfdp, Graphviz's multilevel
// force-directed layout (-K and the program's name alone would not do: the
// DOT's layout=neato outranks both, so the DOT is told sfdp too). Every
// bound above holds for sfdp alike, and the messages name the engine.
//   renderWithNeato(findEngine(Engine::Sfdp), dot, {V, E}, kForPage, limit, Engine::Sfdp);
//
// Cost: two processes; O(size of the DOT and the SVG) in pipes and time.
// Not for a program with threads: it changes signal actions and the mask.
// Tested through prim-trace-file --html and --beamer with fake neatos
// (tests/neato_test.cpp) and with neato itself (tests/page/, tests/beamer_test.cpp).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "write/drawing.h"

inline constexpr std::chrono::seconds kNeatoTimeLimit{60};
inline constexpr std::chrono::milliseconds kNeatoGrace{250};
inline constexpr std::size_t kMostMessageBytes = 200;

// What the drawing is for, in the words of neato's messages.
struct NeatoPurpose {
  const char* drawn;   // what neato draws: "neato took longer ... to draw the page"
  const char* holder;  // what takes the drawing: "... past 256 MiB, the most a page takes"
};
inline constexpr NeatoPurpose kForPage{"the page", "a page"};
inline constexpr NeatoPurpose kForSlides{"the slides' layout", "a layout for slides"};
inline constexpr NeatoPurpose kForFrames{"the frames' layout", "a layout for frames"};

enum class Engine { Neato, Sfdp };

// Past this many vertices a layout is sfdp's. Measured on random connected
// graphs of E = 3V from writeDot (Graphviz 2.43, a loaded machine), seconds
// of neato against sfdp: 200 vertices 0.13 against 0.09, 300 0.32 against
// 0.11, 400 0.41 against 0.18, 600 0.96 against 0.29, 1000 2.62 against
// 0.52. Below it neato takes a third of a second at most, and draws the
// small graphs a class meets more evenly; past it, its time grows with the
// square of the size, and at 1000 vertices passes 2.5 s.
inline constexpr int kMostNeatoVertices = 300;

inline Engine engineFor(int vertices) {
  return vertices > kMostNeatoVertices ? Engine::Sfdp : Engine::Neato;
}
// "neato", "sfdp": the program, and the word the messages use.
inline const char* engineName(Engine engine) { return engine == Engine::Sfdp ? "sfdp" : "neato"; }

struct NeatoRun {
  enum Outcome {
    Drawn,   // drawing holds the drawing, read
    Failed,  // it could not be started, failed or was killed: message says how
  } outcome = Failed;
  Drawing drawing;
  std::string message;  // one line of printable ASCII, without a line break
};

// Where neato is on PATH, as a shell would find it; empty when it is not.
std::string findNeato();
// Where the engine's program is on PATH; empty when it is not.
std::string findEngine(Engine engine);

// Runs the neato at `neato` (findNeato()'s) on `dot`, a drawing that must
// hold `contents`, for at most `timeLimit` (from 1 s; longer than about 30
// years counts as 30 years); `engine` the program's, which the DOT's
// layout line, if it has one, is made to name.
NeatoRun renderWithNeato(const std::string& neato, const std::string& dot,
                         const DrawingContents& contents, const NeatoPurpose& purpose,
                         std::chrono::seconds timeLimit = kNeatoTimeLimit,
                         Engine engine = Engine::Neato);
