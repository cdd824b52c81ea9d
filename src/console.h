// The run at a console: what both programs do with their standard streams,
// so that both do it alike, and ConsoleTrace, the visitor of primMST that
// writes the trace and waits for a byte of input after every step.
//
//   ConsoleTrace trace;                  // prim-trace: vertex numbers, a flush at every pause
//   g.primMST(trace);
//   return finishOutput("prim-trace");   // 0, or 1 and one line naming the failed write
//
// Cost: O(1) per event, plus one write per pause while input lasts. Tested
// byte for byte through pipes, files and a terminal (tests/trace_test.cpp).
#pragma once

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

// True while every write to standard output so far has succeeded; called
// right after a write, it keeps that write's error number if it failed.
inline bool outputHolds() {
  if (std::cout && !std::ferror(stdout)) return true;
  if (standardOutputError() == 0) standardOutputError() = errno != 0 ? errno : EIO;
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
  if (standardOutputError() == 0) standardOutputError() = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program,
               std::strerror(standardOutputError()));
  return 1;
}

// The text of a run, as the console shows it: every trace line begins with
// a line break; each vertex is written as its number, or as its name.
class TraceText {
 public:
  // `names`: what each vertex is called, or null for its number.
  explicit TraceText(const std::vector<std::string>* names = nullptr) : names_(names) {}

  // The two lines of an examined adjacency entry: the step, and v's state
  // before the entry is handled.
  void examined(int u, int v, int weight, bool vInMST, int vKey) {
    *this << "\nu = " << Vertex{u} << ", v = " << Vertex{v} << ", weight=" << weight;
    *this << "\ninMST[" << Vertex{v} << "]=" << (vInMST ? "1" : "0") << ", key[" << Vertex{v}
          << "]=" << vKey;
  }

  // The two lines of a lowered key.
  void lowered(int v, int newKey, int newParent) {
    *this << "\nUpdate: key[" << Vertex{v} << "]=" << newKey;
    *this << "\nparent[" << Vertex{v} << "]=" << Vertex{newParent};
  }

  // One "parent - vertex" line per vertex other than the start, then the
  // total; -1 for a parent stays a number.
  void tree(const std::vector<int>& parent, int src, std::int64_t totalWeight) {
    for (std::size_t i = 0; i < parent.size(); ++i) {
      if (static_cast<int>(i) == src) continue;
      if (parent[i] < 0) {
        *this << parent[i];
      } else {
        *this << Vertex{parent[i]};
      }
      *this << " - " << Vertex{static_cast<int>(i)} << "\n";
    }
    *this << "\nThe total weight of the spanning tree is " << std::to_string(totalWeight);
  }

  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }  // its capacity carries over
  const std::vector<std::string>* names() const { return names_; }

 private:
  struct Vertex {
    int x;
  };
  TraceText& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  TraceText& operator<<(int number) {
    char digits[std::numeric_limits<int>::digits10 + 2];  // every digit, and a sign
    const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
  }
  TraceText& operator<<(Vertex v) {
    return names_ != nullptr ? *this << std::string_view((*names_)[v.x]) : *this << v.x;
  }
  TraceText& operator<<(char) = delete;  // would print as a number

  const std::vector<std::string>* names_;
  std::string text_;
};

// The run as text on standard output, one step at a time. Each step's
// lines are gathered and reach std::cout as one insertion: formatting each
// number through the stream costs more than the write of the whole step.
class ConsoleTrace {
 public:
  enum class AtEndOfInput {
    FlushEveryStep,  // every step still goes out at its pause, as at the start
    FillTheBuffer,   // nobody waits at the pauses any more: steps go out as the buffer fills
  };

  // `names`: what each vertex is called in the text, or null for its number.
  explicit ConsoleTrace(AtEndOfInput atEnd = AtEndOfInput::FlushEveryStep,
                        const std::vector<std::string>* names = nullptr)
      : atEnd_(atEnd), step_(names) {}

  void entryTaken(int /*key*/, int /*u*/, bool /*newToTree*/) {}
  void edgeExamined(int u, int v, int weight, bool vInMST, int vKey) {
    step_.examined(u, v, weight, vInMST, vKey);
  }
  void keyLowered(int v, int newKey, int newParent) { step_.lowered(v, newKey, newParent); }

  // The vertices other than the start that the finished run never reached.
  int unreached() const { return unreached_; }

  // Shows the step, then waits for one byte of input; false, ending the
  // run, when the output has failed: nobody should step through a run
  // whose text is lost. Once input has ended, every later pause returns
  // at once.
  bool pause() {
    std::cout << step_.text();
    step_.clear();
    if (!outputHolds()) return false;
    if (inputEnded_ && atEnd_ == AtEndOfInput::FillTheBuffer) return true;
    std::cout.flush();
    if (!outputHolds()) return false;
    if (!inputEnded_ && std::cin.get() == std::char_traits<char>::eof()) inputEnded_ = true;
    return true;
  }

  // One "parent - vertex" line per vertex other than the start, then the total.
  void treeGrown(const std::vector<int>& parent, int src, std::int64_t totalWeight) {
    const std::vector<std::string>* names = step_.names();
    for (std::size_t i = 0; i < parent.size(); ++i) {
      if (static_cast<int>(i) == src) continue;
      if (parent[i] < 0) ++unreached_;
      if (names == nullptr) {
        std::printf("%d - %d\n", parent[i], static_cast<int>(i));
      } else if (parent[i] < 0) {
        std::printf("%d - %s\n", parent[i], (*names)[i].c_str());
      } else {
        std::printf("%s - %s\n", (*names)[parent[i]].c_str(), (*names)[i].c_str());
      }
    }
    std::cout << "\nThe total weight of the spanning tree is " << totalWeight;
  }

 private:
  AtEndOfInput atEnd_;
  TraceText step_;  // the lines since the last pause
  int unreached_ = 0;
  bool inputEnded_ = false;  // a pause found standard input at its end, closed or unreadable
};
