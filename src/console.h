// What both programs do with their standard streams, so that both do it alike.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

// Every pause takes exactly one byte from standard input's source, and
// nothing more: what the run does not use stays where it is (for the next
// program in a script, at the file's offset, or typed ahead at a terminal).
// Call it before anything reads standard input.
inline void readInputByTheByte() { std::setvbuf(stdin, nullptr, _IONBF, 0); }

// Flushes what is still buffered and tells how the output went: 0 when all
// of it was written; else 1, after one line on standard error saying why
// (a failure during the run, or now), never hidden behind status 0.
inline int finishOutput(const char* program) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout) && std::cout) return 0;
  const char* reason = errno != 0 ? std::strerror(errno) : "write error";
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, reason);
  return 1;
}
