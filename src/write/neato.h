// Renders Graphviz DOT as SVG with neato, the one program prim-trace-file
// starts. neato is found on PATH and started without a shell, with the DOT
// on a pipe to its standard input and its SVG and messages read from pipes
// of their own; nothing touches the disk.
//
//   const std::string neato = findNeato();   // empty: not on PATH
//   const NeatoRun run = renderWithNeato(neato, dot);
//   if (run.outcome == NeatoRun::Drawn) use(run.svg);
//
// Cost: one process; O(size of the DOT and the SVG) in pipes. Tested
// through prim-trace-file --html (tests/page/, tests/run_page_test.cpp).
#pragma once

#include <string>

struct NeatoRun {
  enum Outcome {
    Drawn,   // svg holds the drawing
    Failed,  // it could not be started, failed or was killed: message says how
  } outcome = Failed;
  std::string svg;
  std::string message;  // one line, without a line break
};

// Where neato is on PATH, as a shell would find it; empty when it is not.
std::string findNeato();

// Runs the neato at `neato` (findNeato()'s) on `dot`.
NeatoRun renderWithNeato(const std::string& neato, const std::string& dot);
