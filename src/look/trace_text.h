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
#include <cstring>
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
    Lines lines(*this);
    lines << "\nu = " << Vertex{arc.u} << ", v = " << Vertex{arc.v}
          << ", weight=" << Number<Weight>{arc.weight} << "\ninMST[" << Vertex{arc.v};
    if (vInMST) {
      lines << "]=1, key[";
    } else {
      lines << "]=0, key[";
    }
    lines << Vertex{arc.v} << "]=" << Number<Weight>{vKey};
    lines.add();
  }

  // The two lines of a lowered key.
  void lowered(int v, Weight newKey, int newParent) {
    Lines lines(*this);
    lines << "\nUpdate: key[" << Vertex{v} << "]=" << Number<Weight>{newKey} << "\nparent["
          << Vertex{v} << "]=" << Vertex{newParent};
    lines.add();
  }

  // The tree line of `vertex`: "parent - vertex", then a line break; a
  // parent of -1 (never reached) stays a number.
  void treeLine(int parent, int vertex) {
    Lines lines(*this);
    lines << Vertex{parent} << " - " << Vertex{vertex} << "\n";
    lines.add();
  }

  // The line of the tree's weight, the run's last: it begins with a line
  // break, and nothing ends it.
  void total(const Total& totalWeight) {
    Lines lines(*this);
    lines << "\nThe total weight of the spanning tree is " << Number<Total>{totalWeight};
    lines.add();
  }

  // A line of words about the run, "\n# " and then `words`: a script drops
  // every such line with grep -v '^# ', and what is left is the trace.
  void note(std::string_view words) {
    text_ += "\n# ";
    text_ += words;
  }

  // The same line, its words added by `say(text)` to the end of the text
  // itself: a sentence a step needs no string of its own.
  template <typename Say>
  void noteBy(Say say) {
    text_ += "\n# ";
    say(text_);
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
  // text at once, in add(): appending each number and word to a string on
  // its own costs more than all the rest of a step. Each word's length is
  // known where it is written, and each number is written in place, so
  // that copying a piece is a fixed copy, not a call; only a name has a
  // length of its own.
  class Lines {
   public:
    // The pieces are written before they are read: filling them first
    // would cost a step as much as its text.
    // cppcheck-suppress uninitMemberVar
    explicit Lines(TraceText& text) : text_(text) {}
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    // The lines so far, into the text.
    void add() {
      text_.text_.append(pieces_, static_cast<std::size_t>(at_ - pieces_));
      at_ = pieces_;
    }

    template <std::size_t N>
    Lines& operator<<(const char (&word)[N]) {
      static_assert(N - 1 <= kWords, "a longer word than any two lines hold");
      std::memcpy(room(N - 1), word, N - 1);
      at_ += N - 1;
      return *this;
    }
    template <typename Value>
    Lines& operator<<(Number<Value> n) {
      at_ = Weights::write(room(Weights::kLongestText), n.value, text_.places_);
      return *this;
    }
    Lines& operator<<(Vertex v) {
      const std::vector<std::string>* names = text_.names_;
      if (names == nullptr || v.x < 0) {  // a parent of -1 has no name
        char* at = room(kLongestNumber);
        at_ = std::to_chars(at, at + kLongestNumber, v.x).ptr;
        return *this;
      }
      const std::string& name = (*names)[v.x];
      if (name.size() > kLongestVertexName) {  // not a file's name: a text of its own
        add();
        text_.text_ += name;
        return *this;
      }
      std::memcpy(room(name.size()), name.data(), name.size());
      at_ += name.size();
      return *this;
    }

   private:
    static constexpr std::size_t kLongestNumber = std::numeric_limits<int>::digits10 + 2;
    static constexpr std::size_t kWords = 64;  // the longest word written
    static constexpr std::size_t kLongestPiece =
        std::max({kWords, std::size_t{Weights::kLongestText}, kLongestVertexName, kLongestNumber});

    // Room for `n` more bytes, after the pieces so far go into the text if
    // need be; a step's two lines never need it.
    char* room(std::size_t n) {
      if (n > static_cast<std::size_t>(std::end(pieces_) - at_)) add();
      return at_;
    }

    TraceText& text_;
    char pieces_[4 * kLongestPiece];
    char* at_ = pieces_;  // the end of the pieces gathered, not yet in the text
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
