// What both programs do with their standard streams, so that both do it
// alike: standard input read a byte at a time, and a failed write to
// standard output kept with its reason and reported in one line.
//
//   readInputByTheByte();                 // before anything reads standard input
//   ... write to std::cout, checking outputHolds() ...
//   return finishOutput("prim-trace");    // 0, or 1 and one line naming the failed write
//
// Tested through both programs on full, closed and vanishing outputs
// (tests/trace_test.cpp).
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

// Every pause takes exactly one byte from standard input's source, and
// nothing more: what the run does not use stays where it is (for the next
// program in a script, at the file's offset, or typed ahead at a terminal).
// std::cin reads through stdin here only because the streams stay
// synchronised with stdio (sync_with_stdio(true), the default): with them
// apart, std::cin would fill a buffer of its own. Call it before anything
// reads standard input.
inline void readInputByTheByte() { std::setvbuf(stdin, nullptr, _IONBF, 0); }

// The error number of the first write to standard output that failed, or 0.
// Kept from the moment of the failure: a stream in error writes no more,
// so a later flush fails without saying why, and errno has moved on.
inline int& standardOutputError() {
  static int error = 0;
  return error;
}

// Keeps errno as the reason of the write that has just failed, unless an
// earlier one failed first.
inline void keepWriteError() {
  if (standardOutputError() == 0) standardOutputError() = errno != 0 ? errno : EIO;
}

// True while every write to standard output so far has succeeded; called
// right after a write, it keeps that write's error number if it failed.
inline bool outputHolds() {
  if (std::cout && !std::ferror(stdout)) return true;
  keepWriteError();
  return false;
}

// Flushes what is still buffered and tells how the output went: 0 when all
// of it was written; else 1, after one line on standard error with the
// reason of the write that failed (during the run, or now), never hidden
// behind status 0.
inline int finishOutput(const char* program) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (outputHolds() && flushed) return 0;
  keepWriteError();
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
               std::strerror(standardOutputError()));
  return 1;
}
