// Renders Graphviz DOT as SVG with neato, the one program prim-trace-file
// starts. neato is found on PATH and started without a shell, with the DOT
// on a pipe to its standard input and its SVG and messages read from pipes
// of their own; nothing touches the disk.
//
//   const NeatoRun run = renderWithNeato(dot);
//   if (run.outcome == NeatoRun::Drawn) use(run.svg);
//
// Cost: one process; O(size of the DOT and the SVG) in pipes. Tested
// through prim-trace-file --html (tests/page/, tests/run_page_test.cpp).
#pragma once

#include <string>

struct NeatoRun {
  enum Outcome {
    Drawn,    // svg holds the drawing
    Missing,  // no neato on PATH
    Failed,   // it could not be started, failed or was killed: message says how
  } outcome = Failed;
  std::string svg;
  std::string message;  // one line, without a line break
};

NeatoRun renderWithNeato(const std::string& dot);
