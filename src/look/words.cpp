// The words of a run (look/words.h).
#include "look/words.h"

#include "weights.h"

std::string Wording::vertex(int x) const {
  return names_ != nullptr ? (*names_)[x] : std::to_string(x);
}

std::string Wording::weight(RunGraph::Weight w) const {
  char text[DecimalWeights::kLongestText];
  return {text, DecimalWeights::write(text, w, places_)};
}

std::string Wording::total(const RunGraph::Total& t) const {
  char text[DecimalWeights::kLongestText];
  return {text, DecimalWeights::write(text, t, places_)};
}

std::string Wording::key(RunGraph::Weight k) const {
  if (k != RunGraph::kNoEdgeKey) return weight(k);
  return infinity_ == Infinity::Sign ? "\xE2\x88\x9E" : "inf";  // infinity
}

std::string Wording::entry(const RunGraph::QueueEntry& e) const {
  return "(" + weight(e.key) + ", " + vertex(e.vertex) + ")";
}

std::string ordinal(int n) {
  const int lastTwo = n % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

std::string stepText(std::int64_t step, std::int64_t steps) {
  return "step " + std::to_string(step) + " of " + std::to_string(steps);
}

std::string entryText(int entry, int entries) {
  return "entry " + std::to_string(entry) + " of " + std::to_string(entries);
}

std::string stepSentence(const Standing& s, const Wording& say) {
  if (s.finished) {
    const int unreached = s.unreached();
    std::string text =
        "The queue is empty, so the tree is grown: total weight " + say.total(s.totalWeight) + ".";
    if (unreached > 0) {
      const bool one = unreached == 1;
      text += " " + std::to_string(unreached) + (one ? " vertex was" : " vertices were") +
              " never reached: no edge joins " + (one ? "it" : "them") + " to " +
              say.vertex(s.src) + "'s piece, so " + (one ? "its" : "their") + " parent stays -1.";
    }
    return text;
  }
  if (s.beforeFirstStep()) {
    const std::string start = say.vertex(s.src);
    return say.entry({0, s.src}) + " is the start's entry, alone in the queue: " + start +
           "'s key is 0" +
           (s.key.size() > 1
                ? ", and every other vertex's key is " + say.key(RunGraph::kNoEdgeKey) +
                      ", since no edge has reached it yet."
                : ".");
  }
  const std::string u = say.vertex(s.u());
  const std::string v = say.vertex(s.examined.v);
  const std::string entry = say.entry(s.taken);
  std::string taken;
  if (s.firstOfWalk) {
    taken = s.stale ? entry + " leaves the queue, but " + u +
                          " is in the tree already: the entry is stale, and " + u +
                          "'s list is walked again"
                    : entry + " leaves the queue, and " + u + " joins the tree with weight " +
                          say.weight(s.taken.key);
  } else {
    taken = s.stale ? u + "'s list is walked again, for the stale entry " + entry
                    : u + "'s list is walked, since " + entry + " left the queue";
  }
  const std::string weight = say.weight(s.examined.weight);
  std::string examined = "the edge to " + v + ", of weight " + weight + ", ";
  if (s.lowered) {
    examined += "lowers " + v + "'s key from " + say.key(s.vKey) + " to " + weight + ": " + v +
                " now hangs from " + u;
  } else if (s.vInMST) {
    examined += "changes nothing: " + v + " is in the tree";
  } else {
    examined += "changes nothing: it is not lighter than " + v + "'s key, " + say.key(s.vKey);
  }
  return taken + "; " + examined + ".";
}

std::string announcement(const Standing& s, const Wording& say, std::int64_t steps) {
  if (s.finished) return "Finished. " + stepSentence(s, say);
  std::string step = stepText(s.step, steps);
  step[0] = 'S';
  return step + ": " + stepSentence(s, say);
}

std::string queueHeading(std::size_t entries, std::size_t stale) {
  if (entries == 0) return "The queue is empty";
  return "Queue: " + std::to_string(entries) + (entries == 1 ? " entry, " : " entries, ") +
         (stale == 0 ? "none" : std::to_string(stale)) + " stale";
}

std::string edgeTitle(const RunGraph::Edge& e, const Wording& say) {
  return say.vertex(e.u) + " \xE2\x80\x93 " + say.vertex(e.v) + ", weight " + say.weight(e.w);
}

namespace {

// "1 step", "41 steps".
std::string counted(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string runSummary(std::int64_t taken, std::int64_t stale, std::int64_t lowered,
                       std::int64_t steps) {
  return "In all, " + counted(taken, "entry", "entries") + " left the queue (" +
         std::to_string(stale) + " stale), " + counted(lowered, "key was", "keys were") +
         " lowered, and the run took " + counted(steps, "step", "steps") + ".";
}

// --- The exam sheet's words ---

std::string examTask(const std::string& start) {
  return "Run Prim's algorithm on this graph from " + start +
         ", with a queue of entries (key, vertex) that takes a new entry whenever a key falls and "
         "gives the least key first (on equal keys the lower vertex), walking each vertex's edges "
         "in the file's order: write down each entry as it leaves the queue and whether its "
         "vertex joins the tree or the entry is stale, then each vertex's final key and parent "
         "(-1 for none), and the tree's edges with its total weight.";
}

std::string examTreeEdge(const std::string& parent, const std::string& vertex,
                         const std::string& weight) {
  return parent + " - " + vertex + " (" + weight + ")";
}
