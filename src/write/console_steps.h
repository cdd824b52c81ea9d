// ConsoleSteps: how a trace on the console meets the person stepping
// through it, the one pacing of every queue's trace (write/console_trace.h,
// write/queue_trace.h). Each step goes out at its pause, which then reads
// one byte of input; once input has ended, the steps go out many at a
// time; at a terminal the tree may start a line of its own; the tree's
// lines count the vertices never reached; and the steps gathered when
// memory runs out still go out.
//
//   class MyTrace : public ConsoleSteps<TraceText<WholeWeights>> {  // the text of its lines
//     ...  step_.examined(arc, vInMST, vKey);                        // each event adds its lines
//   };
//   MyTrace trace(AtEndOfInput::FillTheBuffer, names, places, BeforeTree::LineBreak);
//   g.primMST(trace, src);   // its pause() and treeGrown() are these
//   trace.unreached();
//
// `Text` gathers the lines and says each tree line and the total:
// TraceText, or any type with its text(), clear(), lineBreak(),
// treeLine(parent, vertex), total(total) and Total.
//
// Through Channel::SystemCalls (prim-trace-file), a step is one write(2)
// of its bytes and a pause one 1-byte read(2), with no stream between:
// their flushes, sentries and buffer refills cost more than the program's
// own work per step. Channel::Streams keeps std::cout and std::cin, as
// prim-trace's trace and any caller that redirects std::cout have them.
//
// Cost: O(1) per pause, plus one write per pause while input lasts, then
// one per kBytesAtOnce. Tested byte for byte through pipes, files and a
// terminal, with each queue (tests/trace_test.cpp, tests/explain_test.cpp,
// tests/queues_test.cpp).
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "write/output.h"

// The console's choices, one type for every trace.
struct ConsolePace {
  enum class AtEndOfInput {
    FlushEveryStep,  // every step still goes out at its pause, as at the start
    FillTheBuffer,   // nobody waits at the pauses any more: steps go out as the buffer fills
  };

  // How the last step's last line meets the first tree line.
  enum class BeforeTree {
    RunOn,      // the tree line continues it, as prim-trace's trace always has
    LineBreak,  // a line of its own, for a person reading a terminal: "key[4]=9" then "7 - 1"
  };

  // What the text goes through, and the pauses read.
  enum class Channel {
    Streams,      // std::cout, flushed at every pause, and std::cin.get()
    SystemCalls,  // write(2) on descriptor 1, and a 1-byte read(2) on descriptor 0
  };
};

template <typename Text>
class ConsoleSteps : public ConsolePace {
 public:
  using Total = typename Text::Total;

  // `names`: what each vertex is called in the text, or null for its
  // number; `places`: the decimal places of every weight.
  ConsoleSteps(AtEndOfInput atEnd, const std::vector<std::string>* names, int places,
               BeforeTree beforeTree, Channel channel = Channel::Streams)
      : step_(names, places), atEnd_(atEnd), beforeTree_(beforeTree), channel_(channel) {
    if (channel_ == Channel::SystemCalls) {
      // What the streams hold goes first; an input that stdio has seen end
      // (a graph read from it) has ended for the pauses too.
      std::cout.flush();
      std::fflush(stdout);
      inputEnded_ = std::feof(stdin) != 0;
    }
  }
  ConsoleSteps(const ConsoleSteps&) = delete;
  ConsoleSteps& operator=(const ConsoleSteps&) = delete;
  // Steps gathered and not yet written go out even when the run ends by an
  // exception (memory running out mid-run): what was shown stays shown,
  // before the line that says why the rest is missing.
  ~ConsoleSteps() {
    if (!step_.text().empty()) writeSteps();
  }

  // Shows the step, then waits for one byte of input; false, ending the
  // run, when the output has failed: nobody should step through a run
  // whose text is lost. Once input has ended, every later pause returns
  // at once; filling the buffer, the steps go out many at a time.
  bool pause() {
    stepped_ = true;
    if (inputEnded_ && atEnd_ == AtEndOfInput::FillTheBuffer) {
      return step_.text().size() < kBytesAtOnce || writeSteps();
    }
    if (!writeSteps()) return false;
    if (channel_ == Channel::SystemCalls) {
      if (!inputEnded_) inputEnded_ = !readByte();
      return true;
    }
    std::cout.flush();
    if (!outputHolds()) return false;
    if (!inputEnded_ && std::cin.get() == std::char_traits<char>::eof()) inputEnded_ = true;
    return true;
  }

  // One "parent - vertex" line per vertex other than the start, then the total.
  void treeGrown(const std::vector<int>& parent, int src, const Total& totalWeight) {
    // With no step, the tree's lines start the text: there is nothing to break.
    if (beforeTree_ == BeforeTree::LineBreak && stepped_ && parent.size() > 1) step_.lineBreak();
    for (std::size_t i = 0; i < parent.size(); ++i) {
      if (static_cast<int>(i) == src) continue;
      if (parent[i] < 0) ++unreached_;
      step_.treeLine(parent[i], static_cast<int>(i));
      if (step_.text().size() >= kBytesAtOnce && !writeSteps()) return;
    }
    step_.total(totalWeight);
    writeSteps();
  }

  // The vertices other than the start that the finished run never reached.
  int unreached() const { return unreached_; }

 protected:
  // The text gathered so far, into std::cout; false when the output has failed.
  bool writeSteps() {
    if (channel_ == Channel::SystemCalls) {
      const bool written = writeAll(step_.text().data(), step_.text().size());
      step_.clear();
      return written;
    }
    std::cout << step_.text();
    step_.clear();
    return outputHolds();
  }

  // The lines not yet written: the last step's, or, at the end of input, more.
  Text step_;

 private:
  // Once nobody waits at the pauses, steps are gathered to about this many
  // bytes of text before they reach the stream, one insertion for them all.
  static constexpr std::size_t kBytesAtOnce = std::size_t{32} * 1024;

  // All of `bytes` on descriptor 1. A failed write keeps its errno and
  // sets std::cout in error, so that outputHolds() and finishOutput() tell
  // of it as of a failed stream; nothing more is written after it.
  static bool writeAll(const char* bytes, std::size_t n) {
    if (!outputHolds()) return false;
    while (n > 0) {
      const ssize_t written = write(1, bytes, n);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        keepWriteError();
        std::cout.setstate(std::ios::badbit);
        return false;
      }
      bytes += written;
      n -= static_cast<std::size_t>(written);
    }
    return true;
  }

  // One byte from descriptor 0, thrown away; false at its end or an error.
  static bool readByte() {
    char byte = 0;
    for (;;) {
      const ssize_t n = read(0, &byte, 1);
      if (n < 0 && errno == EINTR) continue;
      return n == 1;
    }
  }

  AtEndOfInput atEnd_;
  BeforeTree beforeTree_;
  Channel channel_;
  bool stepped_ = false;  // a step has paused: the text ends inside its last line
  int unreached_ = 0;
  bool inputEnded_ = false;  // a pause found standard input at its end, closed or unreadable
};
