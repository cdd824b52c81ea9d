// The page of prim-trace-file, --html (modes.h).
#include <iostream>
#include <sstream>

#include "cli/exit_status.h"
#include "cli/limits.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "look/exercise.h"
#include "look/step_looks.h"
#include "run/observer_pair.h"
#include "run/run_recorder.h"
#include "write/dot_writer.h"
#include "write/exercise_data.h"
#include "write/neato.h"
#include "write/output.h"
#include "write/page_writer.h"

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
