// The exam sheets of prim-trace-file, --exam and --exam=solution, of a
// graph file or of a practice set (modes.h).
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "cli/exit_status.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "look/step_looks.h"
#include "run/run_recorder.h"
#include "write/dot_writer.h"
#include "write/exam_writer.h"
#include "write/neato.h"
#include "write/output.h"

namespace {

// Makes exam pages by running the algorithm twice on each graph, once into the ExamRun that fills
// the sheet and once into a RunRecorder that checks it. examPageOf takes one graph through both
// runs, the table plan, the layout and the page, and stops at the first failure with an exit
// status. writeExam calls it for a single graph and writeExams for a set. Both print only when
// every page is done, so a failure leaves no partial document on standard output.
constexpr NeatoPurpose kForSheet{"the exam sheet's layout", "a layout for an exam sheet"};

// A record kept for its checks alone.
struct Unwatched : RunObserver {
  void runStarted(const Standing& /*start*/) override {}
  // True lets the run go on: the recorder has to reach the end for its keys and parents to be
  // compared with the sheet's.
  bool stepTaken(const Standing& /*now*/, const StepChanges& /*changed*/) override { return true; }
  void treeGrown(const Standing& /*end*/) override {}
};

// The exam page of the run of `g` from `src`, in `page`; or the status to
// exit with, after its one line.
std::optional<int> examPageOf(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                              const std::string& path, bool solution,
                              std::chrono::seconds neatoTimeLimit, Engine engine, ExamPage& page) {
  const std::string option = solution ? "--exam=solution" : "--exam";
  const std::string fileName = escapedBytes(path);
  ExamRun run(file.V);
  g.primMST(run, src);
  if (const std::string fault = run.check(file.edges); !fault.empty()) return recordFailed(fault);
  // The answers are the record's, whose tree is held to the cut property.
  Unwatched unwatched;
  RunRecorder recorder(file.V, unwatched);
  g.primMST(recorder, src);
  if (const std::string fault = recorder.check(file.edges); !fault.empty()) {
    return recordFailed(fault);
  }
  // The recorder's check covers only its own run. Equal keys and parents are what carry its result
  // over to `run`, from which the page is made.
  if (recorder.standing().key != run.key || recorder.standing().parent != run.parent) {
    return recordFailed("the sheet's keys and parents are not the record's");
  }
  // Zero rows means that the run does not fit the tables. This is settled before the layout, so
  // that no Graphviz process starts for a sheet that cannot be made.
  const SheetTables tables = planTables(run.taken.size(), file.V);
  if (tables.rows == 0) {
    return badInput(option + ": the run of " + fileName + " takes " +
                    std::to_string(run.taken.size()) + " entries from the queue, of " +
                    std::to_string(file.V) + " vertices; a sheet's tables hold at most " +
                    std::to_string(kSheetTableColumns * kMostSheetRows) + " rows, " +
                    std::to_string(kMostSheetRows) + " in each of its " +
                    std::to_string(kSheetTableColumns) + " columns");
  }
  const std::string neato = findEngine(engine);
  if (neato.empty()) {
    return badInput(option + " lays the graph out with Graphviz's " + engineName(engine) +
                    ", which is not on PATH; install Graphviz (Debian package: graphviz)");
  }
  std::ostringstream dot;
  // The drawing is of the graph without a run, and only its vertex places go on to examPage.
  writeGraphDot(dot, StepLooks(file.V, file.edges, say, 0), src);
  const NeatoRun drawn = renderWithNeato(neato, dot.str(), {file.V, file.edges.size()}, kForSheet,
                                         neatoTimeLimit, engine);
  // A layout that fails ends with status 1, while a missing engine above is status 2, like a bad
  // argument.
  if (drawn.outcome == NeatoRun::Failed) return systemFailed(drawn.message);
  page = examPage(run, say, file.edges, path, drawn.drawing.places, tables,
                  solution ? ExamPage::Solution : ExamPage::Sheet);
  // `page` has been assigned by now even when it is refused, so a caller must look at the returned
  // status before using it.
  if (!page.refusal.empty()) return badInput(option + ": " + fileName + ": " + page.refusal);
  return std::nullopt;
}

}  // namespace

int writeExam(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
              const std::string& path, bool solution, std::chrono::seconds neatoTimeLimit,
              Engine engine) {
  ExamPage page;
  // The test is whether a status is present, not whether it is nonzero; an empty optional means
  // that `page` is ready.
  if (const std::optional<int> done =
          examPageOf(g, file, say, src, path, solution, neatoTimeLimit, engine, page)) {
    return *done;
  }
  std::cout << examDocument({page.latex}, solution ? ExamPage::Solution : ExamPage::Sheet);
  return finishOutput(kProgram);
}

// `paths` runs parallel to `files`: paths[i] names files[i] in messages and on its page, so it
// needs at least as many entries.
int writeExams(const std::vector<GraphFile>& files, const std::vector<std::string>& paths,
               bool solution, const CheckedOptions& checked) {
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const GraphFile& file = files[i];
    const RunGraph g(file.V, file.edges, RunGraph::EdgeNumbers::Keep);
    const Wording say(file.names.empty() ? nullptr : &file.names, file.places);
    ExamPage page;
    if (const std::optional<int> done =
            examPageOf(g, file, say, 0, paths[i], solution, checked.neatoTimeLimit,
                       checked.engine ? *checked.engine : engineFor(file.V), page)) {
      // One bad file ends the whole set, and the pages already made for earlier files are dropped
      // unprinted.
      return *done;
    }
    pages.push_back(std::move(page.latex));
  }
  std::cout << examDocument(pages, solution ? ExamPage::Solution : ExamPage::Sheet);
  return finishOutput(kProgram);
}
