// The pictures of prim-trace-file for Graphviz: --dot, --dot=N and
// --dot=graph (modes.h).
#include <iostream>

#include "cli/exit_status.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "look/step_looks.h"
#include "run/frame_capture.h"
#include "run/queue_recorders.h"
#include "write/dot_writer.h"
#include "write/output.h"

// Sends one DOT picture to standard output: either the plain graph, for which no run is made, or
// one position of a run. recordRun drives the chosen queue into a FrameCapture, and writeDot draws
// what that kept once the record has passed its check.
int drawPicture(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, const std::string& startName,
                const std::optional<std::string>& frameText, std::optional<std::int64_t> frame,
                QueueKind queue) {
  const std::string fileName = escapedBytes(path);
  if (frameText == "graph") {
    writeGraphDot(std::cout, StepLooks(file.V, file.edges, say, 0), src);
    return finishOutput(kProgram);
  }

  FrameCapture capture(frame);
  // A fault is reported before the frame is looked at, so a picture from a run that failed its
  // check is not drawn.
  if (const std::string fault = recordRun(g, queue, src, capture, &file.edges); !fault.empty())
    return recordFailed(fault);
  // `frameText` is dereferenced below, so a capture may lack its frame only when the option named
  // one.
  if (!capture.hasFrame()) {
    const std::string found = "found " + quoted(*frameText);
    return badInput(capture.steps() == 0
                        ? "--dot=N: the run of " + fileName + " has no step but 0, since vertex " +
                              startName + " has no edges; --dot draws it finished; " + found
                        : "--dot=N: expected a step from 0 to " + std::to_string(capture.steps()) +
                              ", the adjacency entries that the run of " + fileName +
                              (queue == QueueKind::Edges ? " examines and the edges it drops; "
                                                         : " examines; ") +
                              found);
  }
  // The step total is known only after the run, so these looks cannot be built earlier.
  writeDot(std::cout, StepLooks(file.V, file.edges, say, capture.steps(), queue), capture.shown());
  return finishOutput(kProgram);
}
