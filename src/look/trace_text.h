// TraceText: the text of a run as the console shows it, the one formatter
// of its lines wherever they appear (the console, the pictures' captions,
// the page's trace panel). Every trace line begins with a line break; a
// tree line ends with one; each vertex is written as its number, or as its
// name.
//
//   TraceText text(names);                   // names: null for numbers
//   text.examined(arc, vInMST, vKey);        // "\nu = 0, v = 1, weight=4\ninMST[1]=0, key[1]=..."
//   text.lowered(v, newKey, newParent);      // "\nUpdate: key[1]=4\nparent[1]=0"
//   text.tree(parent, src, total);           // "0 - 1\n...\nThe total weight ..."
//   text.note("(0, 0) leaves the queue ...");  // "\n# (0, 0) leaves the queue ..."
//   traceLines(text.text())                  // its lines, without their breaks
//
// Cost: O(length of the text). Tested byte for byte through both programs
// (tests/trace_test.cpp) and against the console in the page
// (tests/page/).
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "file/vertex_names.h"
#include "weights.h"

template <typename Weights>
class TraceText {
 public:
  using Weight = typename Weights::Weight;
  using Total = typename Weights::Total;

  // `names`: what each vertex is called, or null for its number; it
  // outlives the text. `places`: the decimal places of every weight.
  explicit TraceText(const std::vector<std::string>* names = nullptr, int places = 0)
      : names_(names), places_(places) {}

  // The two lines of an examined adjacency entry: the step, and v's state
  // before the entry is handled.
  template <typename Arc>
  void examined(const Arc& arc, bool vInMST, Weight vKey) {
    Lines(*this) << "\nu = " << Vertex{arc.u} << ", v = " << Vertex{arc.v}
                 << ", weight=" << Number<Weight>{arc.weight} << "\ninMST[" << Vertex{arc.v}
                 << "]=" << (vInMST ? "1" : "0") << ", key[" << Vertex{arc.v}
                 << "]=" << Number<Weight>{vKey};
  }

  // The two lines of a lowered key.
  void lowered(int v, Weight newKey, int newParent) {
    Lines(*this) << "\nUpdate: key[" << Vertex{v} << "]=" << Number<Weight>{newKey} << "\nparent["
                 << Vertex{v} << "]=" << Vertex{newParent};
  }

  // The tree line of `vertex`: "parent - vertex", then a line break; a
  // parent of -1 (never reached) stays a number.
  void treeLine(int parent, int vertex) {
    char line[2 * kLongestVertexName + 8];
    int length = 0;
    if (names_ == nullptr) {
      length = std::snprintf(line, sizeof line, "%d - %d\n", parent, vertex);
    } else if (parent < 0) {
      length = std::snprintf(line, sizeof line, "%d - %s\n", parent, (*names_)[vertex].c_str());
    } else {
      length = std::snprintf(line, sizeof line, "%s - %s\n", (*names_)[parent].c_str(),
                             (*names_)[vertex].c_str());
    }
    text_.append(line, static_cast<std::size_t>(length));
  }

  // The line of the tree's weight, the run's last: it begins with a line
  // break, and nothing ends it.
  void total(const Total& totalWeight) {
    text_ += "\nThe total weight of the spanning tree is ";
    Lines(*this) << Number<Total>{totalWeight};
  }

  // A line of words about the run, "\n# " and then `words`: a script drops
  // every such line with grep -v '^# ', and what is left is the trace.
  void note(std::string_view words) {
    text_ += "\n# ";
    text_ += words;
  }

  // A line break on its own: the end of the last step's last line.
  void lineBreak() { text_ += '\n'; }

  // Every tree line, for the vertices other than the start, then the total.
  void tree(const std::vector<int>& parent, int src, const Total& totalWeight) {
    for (std::size_t i = 0; i < parent.size(); ++i) {
      if (static_cast<int>(i) != src) treeLine(parent[i], static_cast<int>(i));
    }
    total(totalWeight);
  }

  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }  // its capacity carries over

 private:
  struct Vertex {
    int x;
  };
  template <typename Value>
  struct Number {  // a weight, a key or a total
    const Value& value;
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
    // Memory may run out here too: the bad_alloc goes on to the run's
    // caller, as any other, unless one is already on its way.
    ~Lines() noexcept(false) {
      if (std::uncaught_exceptions() == uncaught_) text_.text_.append(pieces_, size_);
    }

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
    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    Lines& operator<<(Integer number) {
      char digits[std::numeric_limits<Integer>::digits10 + 2];  // every digit, and a sign
      const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
      return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    template <typename Value>
    Lines& operator<<(Number<Value> n) {
      char digits[Weights::kLongestText];
      const char* end = Weights::write(digits, n.value, text_.places_);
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
    const int uncaught_ = std::uncaught_exceptions();  // on their way when the lines began
  };

  const std::vector<std::string>* names_;
  int places_;
  std::string text_;
};

// The lines of a trace's text, without their line breaks: a step's, whose
// every line begins with one, or the tree's, each of whose lines ends with
// one and whose total follows an empty line. No line of a trace is empty.
inline std::vector<std::string> traceLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (end > at) lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}
