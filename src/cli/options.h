// prim-trace-file's command line, parsed by getopt_long as GNU tools parse
// theirs: long options alone, any unique prefix of one, files and options
// in any order, "--" ending the options.
//
//   Options options;
//   if (const std::optional<int> done = parse(argc, argv, options)) return *done;
//
//   CheckedOptions checked;
//   if (const std::optional<int> done = checkOptions(options, checked)) return *done;
//
// parse() answers --help and --version itself and refuses what getopt_long
// refuses; checkOptions() then checks what each value means and how the
// options go together, before the file is opened, and says in one line
// what it refuses (status 2).
// Cost: O(length of the arguments).
// Tested through the program (tests/graph_file_test.cpp, tests/streams_and_sizes_test.cpp,
// tests/practice_test.cpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/queue_counts.h"
#include "write/neato.h"

enum class Mode { Trace, Picture, Page, Slides, Exam, Frames };

struct Options {
  Mode mode = Mode::Trace;
  std::optional<std::string> frame;  // the N of --dot=N; none: the finished run
  std::optional<std::string> start;
  std::optional<std::string> neatoTimeout;  // the SECONDS of --neato-timeout
  // A number given right after a bare --dot, as if it were --dot=N's.
  std::optional<std::string> numberAfterDot;
  std::optional<std::string> slides;  // the value of --beamer=...; none: every step
  std::optional<std::string> queue;   // the KIND of --queue=KIND; none: keys
  std::optional<std::string> exam;    // the value of --exam=...; none: the sheet
  std::string framesFolder;           // the DIR of --frames=DIR
  std::optional<std::string> layout;  // the engine --layout= names; none: by the graph's size
  bool names = false;
  bool explain = false;
  bool compare = false;  // --compare: the table of the three queues
  // --practice[=K]: graphs of its own instead of a file; the K, if given.
  bool practice = false;
  std::optional<std::string> practiceCount;
  std::optional<std::string> seed;    // the N of --seed=N
  std::optional<std::string> graphs;  // the DIR of --graphs=DIR
  std::optional<std::string> scorm;   // the ZIP of --scorm=ZIP
  std::optional<std::string> pass;    // the PERCENT of --pass=PERCENT
  std::vector<std::string> files;
};

// Parses argv into `options`; returns a status to exit with, if any.
std::optional<int> parse(int argc, char** argv, Options& options);

// A run of decimal digits as a number, saturated far beyond any count a
// run has; none for anything else.
std::optional<std::int64_t> digitsValue(std::string_view text);

// What the options mean, once checked.
struct CheckedOptions {
  std::optional<std::int64_t> frame;  // --dot=N's step; none: the finished run, or the graph
  std::chrono::seconds neatoTimeLimit = kNeatoTimeLimit;  // at least one second
  QueueKind queue = QueueKind::Keys;                      // not Keys: a trace or --dot
  std::optional<Engine> engine;  // --layout's; none: chosen by the graph's size
  bool takesSteps = false;       // a trace, which reads its steps from standard input
  std::string path;              // the one graph file; /dev/stdin for "-" when no steps are read
  int practiceCount = 0;         // graphs of a practice set, 1 to 50; 0: the graph of a file
  std::optional<std::uint64_t> seed;  // the practice set's; none: one is chosen
  std::string graphsFolder;           // where the practice set goes as files; empty: not there
  int passPercent = 80;               // the score, 0 to 100, that passes a package
  std::string scormPath;              // the package to write; empty: none
};

// Checks `options` and fills `checked`; returns a status to exit with, after
// one line on standard error, if they do not make a run.
std::optional<int> checkOptions(const Options& options, CheckedOptions& checked);

// The option that chose the mode, as a message names it: "" for the trace.
std::string modeOption(const Options& options);
