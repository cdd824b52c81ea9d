// What both programs do with their standard streams, so that both do it
// alike: standard input read a byte at a time, and a failed write to
// standard output kept with its reason and reported in one line.
//
//   readInputByTheByte();                 // before anything reads standard input
//   ... write to std::cout, checking outputHolds() ...
//   return finishOutput("prim-trace");    // 0, or 1 and one line naming the failed write
//
// A writer that goes through std::ostream alone (a picture, a page) puts
// std::cout on write(2) for as long as a StandardOutputByWrite lives, so
// that the reason of a failed write is the write's own:
//
//   StandardOutputByWrite direct;         // until finishOutput
//
// Tested through both programs on full, closed and vanishing outputs
// (tests/trace_test.cpp).
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <streambuf>

// Every pause takes exactly one byte from standard input's source, and
// nothing more: what the run does not use stays where it is (for the next
// program in a script, at the file's offset, or typed ahead at a terminal).
// std::cin reads through stdin here only because the streams stay
// synchronised with stdio (sync_with_stdio(true), the default): with them
// apart, std::cin would fill a buffer of its own. Call it before anything
// reads standard input.
inline void readInputByTheByte() { std::setvbuf(stdin, nullptr, _IONBF, 0); }

// Room kept for the moment memory runs out. A bad_alloc, like any
// exception, is allocated itself; where the runtime could not set up its
// own reserve for that (under a very low ulimit -v), the throw would fail
// and end the program in std::terminate, with no line of ours. When new
// first fails, the handler lets this room go and new tries again; when it
// fails again, the bad_alloc is thrown into the room. Where not even the
// room could be had, no throw can work: the handler then writes what
// main's catch would and ends the program itself. Call it first in main.
inline void keepRoomForOutOfMemory(const char* program) {
  static const char* name = program;
  static void* room = std::malloc(std::size_t{64} * 1024);
  static const bool roomKept = room != nullptr;
  // Given back at the end, so that a run leaves no block behind.
  std::atexit([] {
    std::free(room);
    room = nullptr;
  });
  std::set_new_handler([] {
    if (room != nullptr) {
      std::free(room);
      room = nullptr;
    } else if (roomKept) {
      throw std::bad_alloc();
    } else {
      std::fflush(stdout);
      std::fprintf(stderr, "%s: the run ran out of memory: %s\n", name, std::strerror(ENOMEM));
      std::_Exit(1);
    }
  });
}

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
  // std::cout first: it may be on a StandardOutputByWrite's buffer.
  const bool flushed = std::cout.flush() && std::fflush(stdout) == 0;
  if (outputHolds() && flushed) return 0;
  keepWriteError();
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
               std::strerror(standardOutputError()));
  return 1;
}

// std::cout written straight to file descriptor 1, through a buffer of its
// own, while it lives. stdio, once a write has failed, fails every later
// flush with no reason (errno left as it was, or EIO); here the first
// failed write keeps its own errno, whatever it is (ENOSPC for a full disk,
// EPIPE with SIGPIPE ignored, EFBIG with SIGXFSZ ignored), and nothing more
// is written after it. Nothing else may write to stdout meanwhile.
class StandardOutputByWrite : public std::streambuf {
 public:
  StandardOutputByWrite() : previous_(std::cout.rdbuf(this)) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }
  StandardOutputByWrite(const StandardOutputByWrite&) = delete;
  StandardOutputByWrite& operator=(const StandardOutputByWrite&) = delete;
  ~StandardOutputByWrite() override {
    writeHeld();
    std::cout.rdbuf(previous_);
  }

 protected:
  int_type overflow(int_type c) override {
    if (!writeHeld()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  // A large piece (a whole page) goes out without a copy.
  std::streamsize xsputn(const char* bytes, std::streamsize n) override {
    if (n < epptr() - pptr()) return std::streambuf::xsputn(bytes, n);
    if (!writeHeld() || !writeAll(bytes, static_cast<std::size_t>(n))) return 0;
    return n;
  }
  int sync() override { return writeHeld() ? 0 : -1; }

 private:
  bool writeHeld() {
    const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    return writeAll(buffer_, held);
  }
  bool writeAll(const char* bytes, std::size_t n) {
    if (failed_) return n == 0;
    while (n > 0) {
      const ssize_t written = write(1, bytes, n);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        keepWriteError();
        failed_ = true;
        return false;
      }
      bytes += written;
      n -= static_cast<std::size_t>(written);
    }
    return true;
  }

  std::streambuf* const previous_;  // std::cout's own, put back at the end
  bool failed_ = false;             // a write has failed: nothing more goes out
  char buffer_[64 * 1024];
};
