// How prim-trace-file ends: its name on every message, its statuses, and
// the one line on standard error that comes with each status but 0.
//
//   return badInput("--start: expected ...");       // 2: a bad file or bad arguments
//   return usageError("no graph file given");       // 2, with the usage line after it
//   return systemFailed("cannot ...");              // 1: the system failed the run
//
// Tested through the program (tests/graph_file_test.cpp, tests/streams_and_sizes_test.cpp).
#pragma once

#include <string>
#include <string_view>

inline constexpr char kProgram[] = "prim-trace-file";
inline constexpr int kSystemFailed = 1;
inline constexpr int kBadInput = 2;

// Each writes "prim-trace-file: " and `message` as one line on standard
// error, and returns the status to exit with.
int badInput(const std::string& message);
int usageError(const std::string& problem);  // the usage line follows the problem
int systemFailed(const std::string& message);

// A record that disagrees with the run it recorded would draw another run:
// nothing is written, and the one line says where they part.
int recordFailed(const std::string& fault);

// An argument as a message shows it: in quotes, its bytes escaped as file names are.
std::string quoted(std::string_view text);
