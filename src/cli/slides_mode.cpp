// The slides of prim-trace-file, --beamer, --beamer=entries and --beamer=ask (modes.h).
#include <iostream>
#include <sstream>

#include "cli/exit_status.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "look/step_looks.h"
#include "run/queue_recorders.h"
#include "write/dot_writer.h"
#include "write/neato.h"
#include "write/output.h"

namespace {

// The overlays of a run with the edges or indexed queue, as OverlayCounter
// counts those of the keys queue: one a step, or one a walk (and a drop),
// and with --beamer=ask one more an entry taken.
struct QueueOverlays final : RunObserver {
  explicit QueueOverlays(BeamerWriter::Overlays which) : which(which) {}
  void runStarted(const Standing& /*start*/) override {}
  bool stepTaken(const Standing& now, const StepChanges& /*changed*/) override {
    ++steps;
    if (which == BeamerWriter::EveryStep || now.firstOfWalk) ++overlays;
    // A question before each entry taken; the edges queue's start joins by none.
    if (which == BeamerWriter::AskEachEntry && now.firstOfWalk &&
        (now.kind != QueueKind::Edges || now.takenFrom >= 0))
      ++overlays;
    return true;
  }
  void treeGrown(const Standing& /*end*/) override {}
  BeamerWriter::Overlays which;
  std::int64_t overlays = 2;  // step 0 and the finished tree
  std::int64_t steps = 0;
};

}  // namespace

int writeSlides(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, BeamerWriter::Overlays which,
                std::chrono::seconds neatoTimeLimit, Engine engine, QueueKind queue) {
  const std::string option = which == BeamerWriter::EveryStep    ? "--beamer"
                             : which == BeamerWriter::EveryEntry ? "--beamer=entries"
                                                                 : "--beamer=ask";
  OverlayCounter count(which);
  if (queue == QueueKind::Keys) {
    g.primMST(count, src);
  } else {  // each list walked once: the record costs no more than the slides
    QueueOverlays counted(which);
    recordRun(g, queue, src, counted, nullptr);
    count.overlays = counted.overlays;
    count.steps = counted.steps;
  }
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
  const StepLooks looks(file.V, file.edges, say, count.steps, queue);
  BeamerWriter slides(looks, which);
  if (const std::string fault = recordRun(g, queue, src, slides, &file.edges); !fault.empty())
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
