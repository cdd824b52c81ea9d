// Timed runs of programs as child processes, with their peak memory.
//
//   startRunner();     // early in main, after startScratch(), while the process is small
//   const ProgramRun run = runProgram(PRIM_TRACE_FILE_PATH, "g.txt", "/dev/null", "/dev/null");
//
// A child's peak resident memory (ru_maxrss, from wait4) counts the memory
// of the process that started it: exec keeps the peak of the image it
// replaces, which a fork copies and a vfork-like posix_spawn shares. So the
// programs are started by a small process of their own, made by fork before
// the benchmark holds anything (it may hold the 100 MB output of a run),
// and their times are taken there too. It starts them with posix_spawn and
// no shell, and ends when the benchmark does.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <string>

struct ProgramRun {
  double seconds = 0;  // all the runs, from the first start to the last end
  long peakKiB = 0;    // the largest peak resident memory of a run
};

void startRunner();

// ru_maxrss in KiB: it counts KiB on Linux and the BSDs, bytes on macOS.
long peakResidentKiB(const rusage& usage);

// Reads exactly `size` bytes from `fd`, retrying after signals; false at an
// error, or with errno 0 when the other end has closed before they came.
bool receiveAll(int fd, void* data, std::size_t size);

// Runs `program` (with `argument`, when not empty) `times` times, one after
// the other, each with standard input from the file `input` and standard
// output to the file `output` (made or emptied). What a run writes on
// standard error is kept from view: when a run cannot start, or ends with
// another status than 0, fail() tells why, with the first line it wrote.
ProgramRun runProgram(const std::string& program, const std::string& argument,
                      const std::string& input, const std::string& output, int times = 1);
// The same with `option` (when not empty) before the argument.
ProgramRun runProgramWith(const std::string& program, const std::string& option,
                          const std::string& argument, const std::string& input,
                          const std::string& output, int times = 1);
