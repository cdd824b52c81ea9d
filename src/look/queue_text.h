// QueueText: the lines of the trace with the edges queue or the indexed
// queue (write/queue_trace.h shows them on the console), the one formatter
// of those lines wherever they appear: the console, the pictures' captions.
// The lines the keys trace shares with them are TraceText's own
// (look/trace_text.h); every line begins with a line break.
//
//   QueueText<DecimalWeights> text(names, places);
//   text.examined(arc, vInMST);              // "\nu = 0, v = 1, weight=4\ninMST[1]=0"
//   text.pushed(arc);                        // "\nPush: 0 - 1, weight=4"
//   text.decreased(7, 7, 8);                 // "\nDecrease: key[7]=7\nparent[7]=8"
//
// Cost: O(length of the text). Tested byte for byte through the program
// (tests/queues_test.cpp) and in the pictures' captions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"
#include "look/trace_text.h"

// The lines of the queue traces, as ConsoleSteps gathers them: the lines
// the keys trace shares with them are TraceText's own.
template <typename Weights>
class QueueText {
 public:
  using Arc = typename Graph<Weights>::Arc;
  using Weight = typename Weights::Weight;
  using Total = typename Weights::Total;

  QueueText(const std::vector<std::string>* names, int places)
      : lines_(names, places), names_(names), places_(places) {}

  // The edges queue's.
  void examined(const Arc& arc, bool vInMST) {
    edgeLine("\nu = ", arc, ", v = ");
    text_ += "\ninMST[";
    vertex(arc.v);
    text_ += vInMST ? "]=1" : "]=0";
  }
  void pushed(const Arc& arc) { edgeLine("\nPush: ", arc); }
  void taken(const Arc& arc) {
    edgeLine("\nTake: ", arc);
    parentLine(arc.v, arc.u);
  }
  void dropped(const Arc& arc) { edgeLine("\nDrop: ", arc); }

  // The indexed queue's.
  void examined(const Arc& arc, bool vInMST, Weight vKey) {
    lines_.examined(arc, vInMST, vKey);
    takeLines();
  }
  void inserted(int v, Weight newKey, int newParent) {
    keyLines("\nInsert: key[", v, newKey, newParent);
  }
  void decreased(int v, Weight newKey, int newParent) {
    keyLines("\nDecrease: key[", v, newKey, newParent);
  }

  // The tree's, as in the keys trace.
  void lineBreak() { text_ += '\n'; }
  void treeLine(int parent, int vertex) {
    lines_.treeLine(parent, vertex);
    takeLines();
  }
  void total(const Total& totalWeight) {
    lines_.total(totalWeight);
    takeLines();
  }

  // A line of words, "\n# " and what `say(text)` adds, as TraceText::noteBy writes it.
  template <typename Say>
  void noteBy(Say say) {
    text_ += "\n# ";
    say(text_);
  }
  // Lines gathered elsewhere, as they are.
  void append(std::string_view lines) { text_ += lines; }

  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  // The lines the keys trace's formatter has made, after those of this one.
  void takeLines() {
    text_ += lines_.text();
    lines_.clear();
  }
  void vertex(int x) { text_ += names_ != nullptr ? (*names_)[x] : std::to_string(x); }
  void weight(Weight w) {
    char digits[Weights::kLongestText];
    const char* end = Weights::write(digits, w, places_);
    text_.append(digits, static_cast<std::size_t>(end - digits));
  }
  void edgeLine(std::string_view what, const Arc& arc, std::string_view between = " - ") {
    text_ += what;
    vertex(arc.u);
    text_ += between;
    vertex(arc.v);
    text_ += ", weight=";
    weight(arc.weight);
  }
  void parentLine(int v, int p) {
    text_ += "\nparent[";
    vertex(v);
    text_ += "]=";
    vertex(p);
  }
  void keyLines(std::string_view what, int v, Weight newKey, int newParent) {
    text_ += what;
    vertex(v);
    text_ += "]=";
    weight(newKey);
    parentLine(v, newParent);
  }

  TraceText<Weights> lines_;  // the keys trace's lines, empty between events
  const std::vector<std::string>* names_;
  int places_;
  std::string text_;  // every line gathered
};
