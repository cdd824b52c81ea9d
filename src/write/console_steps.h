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
// Cost: O(1) per pause, plus one write per pause while input lasts, then
// one per kBytesAtOnce. Tested byte for byte through pipes, files and a
// terminal, with each queue (tests/trace_test.cpp, tests/explain_test.cpp,
// tests/queues_test.cpp).
#pragma once

#include <cstddef>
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
};

template <typename Text>
class ConsoleSteps : public ConsolePace {
 public:
  using Total = typename Text::Total;

  // `names`: what each vertex is called in the text, or null for its
  // number; `places`: the decimal places of every weight.
  ConsoleSteps(AtEndOfInput atEnd, const std::vector<std::string>* names, int places,
               BeforeTree beforeTree)
      : step_(names, places), atEnd_(atEnd), beforeTree_(beforeTree) {}
  ConsoleSteps(const ConsoleSteps&) = delete;
  ConsoleSteps& operator=(const ConsoleSteps&) = delete;
  // Steps gathered and not yet written go out even when the run ends by an
  // exception (memory running out mid-run): what was shown stays shown,
  // before the line that says why the rest is missing.
  ~ConsoleSteps() {
    if (!step_.text().empty()) std::cout << step_.text();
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

  AtEndOfInput atEnd_;
  BeforeTree beforeTree_;
  bool stepped_ = false;  // a step has paused: the text ends inside its last line
  int unreached_ = 0;
  bool inputEnded_ = false;  // a pause found standard input at its end, closed or unreadable
};
