// The slides of prim-trace-file, --beamer, --beamer=entries and --beamer=ask (modes.h).
#include <iostream>
#include <sstream>

#include "cli/exit_status.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "look/step_looks.h"
#include "run/run_recorder.h"
#include "write/dot_writer.h"
#include "write/neato.h"
#include "write/output.h"

int writeSlides(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, BeamerWriter::Overlays which,
                std::chrono::seconds neatoTimeLimit, Engine engine) {
  const std::string option = which == BeamerWriter::EveryStep    ? "--beamer"
                             : which == BeamerWriter::EveryEntry ? "--beamer=entries"
                                                                 : "--beamer=ask";
  OverlayCounter count(which);
  g.primMST(count, src);
  if (count.overlays > kMostOverlays) {
    return badInput(option + ": the run of " + escapedBytes(path) + " has more than " +
                    std::to_string(kMostOverlays) +
                    (which == BeamerWriter::EveryStep ? " positions" : " overlays") +
                    ", the most a document holds; " +
                    (which == BeamerWriter::EveryEntry
                         ? "try "
                         : "--beamer=entries gives one per entry taken, or try ") +
                    "a smaller graph");
  }
  const std::string neato = findEngine(engine);
  if (neato.empty()) {
    return badInput(option + " lays the graph out with Graphviz's " + engineName(engine) +
                    ", which is not on PATH; install Graphviz (Debian package: graphviz)");
  }
  const StepLooks looks(file.V, file.edges, say, count.steps);
  BeamerWriter slides(looks, which);
  RunRecorder recorder(file.V, slides);
  g.primMST(recorder, src);
  if (const std::string fault = recorder.check(file.edges); !fault.empty())
    return recordFailed(fault);
  if (const std::string why = slides.refusal(); !why.empty()) {
    return badInput(option + ": the run of " + escapedBytes(path) + " " + why);
  }
  std::ostringstream dot;
  writeDot(dot, looks, slides.firstStanding());
  const NeatoRun drawn = renderWithNeato(neato, dot.str(), {file.V, file.edges.size()}, kForSlides,
                                         neatoTimeLimit, engine);
  if (drawn.outcome == NeatoRun::Failed) return systemFailed(drawn.message);
  std::cout << slides.document(path, drawn.drawing.places);
  return finishOutput(kProgram);
}
