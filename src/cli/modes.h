// What prim-trace-file makes of a graph file once it is read and its start
// known, one function a mode: the traced run (--explain, --queue too), the
// table of the three queues (--compare), a picture for Graphviz (--dot,
// --dot=N, --dot=graph), the page (--html), the slides (--beamer), the
// exam sheet (--exam) and the frames (--frames=DIR, which writes files of
// its own in DIR); and a practice set's (--practice), whose graphs are
// drawn rather than read: its page, its exam sheets, or its graphs as
// files (--graphs=DIR). Each writes to standard output and returns the status
// to exit with, after one line on standard error for any but 0.
//
//   return traceFile(file, path, src, startName, explain, QueueKind::Keys);
//
// Tested through the program (tests/trace_test.cpp, tests/picture_test.cpp,
// tests/run_page_test.cpp, tests/beamer_test.cpp, tests/frames_test.cpp,
// tests/layout_engine_test.cpp, tests/exam_test.cpp, tests/practice_test.cpp
// and the browser tests).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "file/graph_file.h"
#include "look/words.h"
#include "run/queue_counts.h"
#include "run/standing.h"
#include "write/beamer_writer.h"
#include "write/neato.h"

// The traced run, as prim-trace runs it, on the file's graph, whose edges
// it takes; with each step in words too, if `explain`; with
// the queue of the kind given.
int traceFile(GraphFile& file, const std::string& path, int src, const std::string& startName,
              bool explain, QueueKind queue);

// The table of the three queues' runs from src: what each pushed, took,
// dropped, decreased and held at most, its steps and the tree's weight.
int compareQueues(const GraphFile& file, const std::string& path, int src);

// The picture that --dot=`frameText` asks for (none: --dot, the finished
// run; "graph": the graph alone), `frame` its step read as a number, of
// the run with the queue of the kind given.
int drawPicture(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, const std::string& startName,
                const std::optional<std::string>& frameText, std::optional<std::int64_t> frame,
                QueueKind queue);

// The page of the run with the queue of the kind given: the graph laid out
// and drawn once, by neato, or sfdp (`engine`: past kMostNeatoVertices, or
// as --layout chose). Your turn asks of the queue's own decisions. On standard
// output, or as the SCORM package `scormPath` (--scorm=ZIP), passed at
// passPercent.
int writePage(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
              const std::string& path, std::chrono::seconds neatoTimeLimit,
              Engine engine = Engine::Neato, QueueKind queue = QueueKind::Keys,
              const std::string& scormPath = "", int passPercent = 80);

// A page of several runs, each graph laid out by neato (or sfdp) as
// writePage lays out one, each with its exercise; the page steps through
// one graph at a time, and its New graph button goes on to the next.
// The page's limits (cli/limits.h) hold for all its graphs together.
struct PageGraph {
  const GraphFile& file;  // outlives the call
  std::string path;       // the file's, whose base name heads the graph
  int src;                // the run's start, a vertex of file
};
struct PageSettings {
  std::chrono::seconds neatoTimeLimit;  // for each graph's drawing
  std::optional<Engine> engine;         // none: each graph's own (engineFor)
  int passPercent = 80;                 // the share right that passes, on <html data-pass>
  std::optional<std::uint64_t> seed;    // the graphs' seed, which the page shows
};
// The page of `graphs` (at least one; the first shown as it opens) in
// `html`, and 0; or the status to exit with, after one line on standard
// error, and `html` left as it was.
int makePage(const std::vector<PageGraph>& graphs, const PageSettings& settings, std::string& html);
// A page made: on standard output, or, with a scormPath (--scorm=ZIP), as
// the SCORM package of it, an activity called `title` and passed at
// passPercent. The status to exit with.
int deliverPage(const std::string& html, const std::string& scormPath, const std::string& title,
                int passPercent);

// The run with the queue of the kind given as beamer slides: the graph
// laid out once by neato, as the page is.
int writeSlides(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, BeamerWriter::Overlays which,
                std::chrono::seconds neatoTimeLimit, Engine engine = Engine::Neato,
                QueueKind queue = QueueKind::Keys);

// The run as an exam sheet, or its solution: one A4 page, the graph laid
// out once by neato.
int writeExam(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
              const std::string& path, bool solution, std::chrono::seconds neatoTimeLimit,
              Engine engine = Engine::Neato);

// The exam sheets of several graphs, or their solutions, in one document:
// a page each, in order, each graph's run from its vertex 0 and its page
// as writeExam makes it; `paths[i]` names files[i], as its title does.
int writeExams(const std::vector<GraphFile>& files, const std::vector<std::string>& paths,
               bool solution, const CheckedOptions& checked);

// A practice set (--practice): checked.practiceCount graphs drawn from
// checked.seed, or from a seed chosen and said in one line on standard
// error, each read back as a graph file, then written as files in
// checked.graphsFolder, as exam sheets (--exam), or as the page.
int practiceSet(const Options& options, const CheckedOptions& checked);

// The page of a practice set's graphs, `paths[i]` naming files[i];
// `seed` is the one they were drawn from.
int writePracticePage(const std::vector<GraphFile>& files, const std::vector<std::string>& paths,
                      const CheckedOptions& checked, std::uint64_t seed);

// Every position of the run with the queue of the kind given as an SVG
// file in `folder`, step-0000.svg on, from one layout by neato
// (cli/frames_mode.cpp).
int writeFrames(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, const std::string& folder,
                std::chrono::seconds neatoTimeLimit, Engine engine = Engine::Neato,
                QueueKind queue = QueueKind::Keys);
