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

// The text of a run, as the console shows it: every trace line begins with
// a line break; each vertex is written as its number, or as its name.
class TraceText {
 public:
  // `names`: what each vertex is called, or null for its number.
  explicit TraceText(const std::vector<std::string>* names = nullptr) : names_(names) {}

  // The two lines of an examined adjacency entry: the step, and v's state
  // before the entry is handled.
  void examined(int u, int v, int weight, bool vInMST, int vKey) {
    Lines(*this) << "\nu = " << Vertex{u} << ", v = " << Vertex{v} << ", weight=" << weight
                 << "\ninMST[" << Vertex{v} << "]=" << (vInMST ? "1" : "0") << ", key[" << Vertex{v}
                 << "]=" << vKey;
  }

  // The two lines of a lowered key.
  void lowered(int v, int newKey, int newParent) {
    Lines(*this) << "\nUpdate: key[" << Vertex{v} << "]=" << newKey << "\nparent[" << Vertex{v}
                 << "]=" << Vertex{newParent};
  }

  // One "parent - vertex" line per vertex other than the start, then the
  // total; -1 for a parent stays a number.
  void tree(const std::vector<int>& parent, int src, std::int64_t totalWeight) {
    for (std::size_t i = 0; i < parent.size(); ++i) {
      if (static_cast<int>(i) == src) continue;
      Lines line(*this);
      if (parent[i] < 0) {
        line << parent[i];
      } else {
        line << Vertex{parent[i]};
      }
      line << " - " << Vertex{static_cast<int>(i)} << "\n";
    }
    text_ += "\nThe total weight of the spanning tree is " + std::to_string(totalWeight);
  }

  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }  // its capacity carries over
  const std::vector<std::string>* names() const { return names_; }

 private:
  struct Vertex {
    int x;
  };

  // Gathers the pieces of a few lines on the stack, and adds them to the
  // text at once: appending each number and word to a string on its own
  // costs more than all the rest of a step.
  class Lines {
   public:
    // The pieces are written before they are read: filling them first
    // would cost a step as much as its text.
    // cppcheck-suppress uninitMemberVar
    explicit Lines(TraceText& text) : text_(text) {}
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    ~Lines() { text_.text_.append(pieces_, size_); }

    Lines& operator<<(std::string_view piece) {
      if (size_ + piece.size() > sizeof pieces_) {  // longer than any two lines of a run
        text_.text_.append(pieces_, size_);
        size_ = 0;
        if (piece.size() > sizeof pieces_) {
          text_.text_ += piece;
          return *this;
        }
      }
      std::memcpy(pieces_ + size_, piece.data(), piece.size());
      size_ += piece.size();
      return *this;
    }
    Lines& operator<<(int number) {
      char digits[std::numeric_limits<int>::digits10 + 2];  // every digit, and a sign
      const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
      return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    Lines& operator<<(Vertex v) {
      const std::vector<std::string>* names = text_.names_;
      return names != nullptr ? *this << std::string_view((*names)[v.x]) : *this << v.x;
    }
    Lines& operator<<(char) = delete;  // would print as a number

   private:
    TraceText& text_;
    char pieces_[256];
    std::size_t size_ = 0;
  };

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
  // at once; filling the buffer, the steps go out many at a time.
  bool pause() {
    if (inputEnded_ && atEnd_ == AtEndOfInput::FillTheBuffer) {
      return step_.text().size() < kStepsAtOnce || writeSteps();
    }
    if (!writeSteps()) return false;
    std::cout.flush();
    if (!outputHolds()) return false;
    if (!inputEnded_ && std::cin.get() == std::char_traits<char>::eof()) inputEnded_ = true;
    return true;
  }

  // One "parent - vertex" line per vertex other than the start, then the total.
  void treeGrown(const std::vector<int>& parent, int src, std::int64_t totalWeight) {
    writeSteps();  // the steps not yet written come first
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
  // Once nobody waits at the pauses, steps are gathered to about this many
  // bytes before they reach the stream, one insertion for them all.
  static constexpr std::size_t kStepsAtOnce = std::size_t{32} * 1024;

  // The steps gathered so far, into std::cout; false when the output has failed.
  bool writeSteps() {
    std::cout << step_.text();
    step_.clear();
    return outputHolds();
  }

  AtEndOfInput atEnd_;
  TraceText step_;  // the lines not yet written: the last step's, or, at the end of input, more
  int unreached_ = 0;
  bool inputEnded_ = false;  // a pause found standard input at its end, closed or unreadable
};
