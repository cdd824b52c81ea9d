// What prim-trace-file makes of a graph file once it is read and its start
// known, one function a mode: the traced run (--explain, --queue too), the
// table of the three queues (--compare), a picture for Graphviz (--dot,
// --dot=N, --dot=graph), the page (--html), the slides (--beamer), the
// exam sheet (--exam) and the frames (--frames=DIR, which writes files of
// its own in DIR). Each writes to standard output and returns the status
// to exit with, after one line on standard error for any but 0.
//
//   return traceFile(file, path, src, startName, explain, QueueKind::Keys);
//
// Tested through the program (tests/trace_test.cpp, tests/picture_test.cpp,
// tests/run_page_test.cpp, tests/beamer_test.cpp, tests/frames_test.cpp,
// tests/layout_engine_test.cpp and the browser tests).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "file/graph_file.h"
#include "look/words.h"
#include "run/queue_counts.h"
#include "run/standing.h"
#include "write/beamer_writer.h"
#include "write/neato.h"

// The traced run, as prim-trace runs it, on the file's graph, whose edges
// it takes; with each step in words too, if `explain` (keys alone); with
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

// The page of the run: the graph laid out and drawn once, by neato, or
// sfdp (`engine`: past kMostNeatoVertices, or as --layout chose).
int writePage(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
              const std::string& path, std::chrono::seconds neatoTimeLimit,
              Engine engine = Engine::Neato);

// The run as beamer slides: the graph laid out once by neato, as the page is.
int writeSlides(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, BeamerWriter::Overlays which,
                std::chrono::seconds neatoTimeLimit, Engine engine = Engine::Neato);

// The run as an exam sheet, or its solution: one A4 page, the graph laid
// out once by neato.
int writeExam(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
              const std::string& path, bool solution, std::chrono::seconds neatoTimeLimit,
              Engine engine = Engine::Neato);

// Every position of the run with the queue of the kind given as an SVG
// file in `folder`, step-0000.svg on, from one layout by neato
// (cli/frames_mode.cpp).
int writeFrames(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, const std::string& folder,
                std::chrono::seconds neatoTimeLimit, Engine engine = Engine::Neato,
                QueueKind queue = QueueKind::Keys);
