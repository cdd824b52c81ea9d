// The words of a run (look/words.h).
#include "look/words.h"

#include <algorithm>
#include <cctype>

#include "text/plain_text.h"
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
  return entryWords(weight(e.key), vertex(e.vertex));
}

std::string entryWords(const std::string& key, const std::string& vertex) {
  return "(" + key + ", " + vertex + ")";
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

std::string stepsText(std::int64_t first, std::int64_t last, std::int64_t steps) {
  if (first == last) return stepText(first, steps);
  return "steps " + std::to_string(first) + " to " + std::to_string(last) + " of " +
         std::to_string(steps);
}

std::string entryText(int entry, int entries) {
  return "entry " + std::to_string(entry) + " of " + std::to_string(entries);
}

std::string capitalized(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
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
  return capitalized(stepText(s.step, steps)) + ": " + stepSentence(s, say);
}

std::string queueHeading(std::size_t entries, std::size_t stale) {
  if (entries == 0) return "The queue is empty";
  return "Queue: " + plural(static_cast<long long>(entries), "entry", "entries") + ", " +
         (stale == 0 ? "none" : std::to_string(stale)) + " stale";
}

std::string edgeTitle(const RunGraph::Edge& e, const Wording& say) {
  return say.vertex(e.u) + " \xE2\x80\x93 " + say.vertex(e.v) + ", weight " + say.weight(e.w);
}

std::string runSummary(const Standing& end) {
  // Every entry pushed has left the queue; each push after the start's lowered a key.
  const std::int64_t taken = end.pushes;
  const std::int64_t stale = taken - (static_cast<std::int64_t>(end.key.size()) - end.unreached());
  return "In all, " + plural(taken, "entry", "entries") + " left the queue (" +
         std::to_string(stale) + " stale), " + plural(end.pushes - 1, "key was", "keys were") +
         " lowered, and the run took " + plural(end.step, "step", "steps") + ".";
}

std::string positionLine(const Standing& s, const Wording& say, std::int64_t steps) {
  return s.finished
             ? "finished \xC2\xB7 total weight " + say.total(s.totalWeight)
             : stepText(s.step, steps) + " \xC2\xB7 total so far " + say.total(s.totalWeight);
}

std::string entryPositionLine(int entry, int entries, std::int64_t first, std::int64_t last,
                              std::int64_t steps, const std::string& total) {
  return entryText(entry, entries) + " \xC2\xB7 " + stepsText(first, last, steps) +
         " \xC2\xB7 total so far " + total;
}

std::string CaptionWords::taken(const std::string& position, const std::string& entry,
                                const std::string& u, bool stale, const std::string& total) {
  return position + ": " + entry +
         (stale ? " left the queue, stale: " + u + " is in the tree already"
                : " left the queue; " + u + " joins the tree, total " + total);
}

std::string CaptionWords::start(const std::string& position, const std::string& entry) {
  return position + ": the queue holds the start's entry " + entry + "; nothing is in the tree yet";
}

std::string CaptionWords::startKeys(const std::string& start, const std::string& none, bool alone) {
  return start + "'s key is 0" +
         (alone ? "" : "; every other key is " + none + ": no edge has reached it yet");
}

std::string CaptionWords::tree(bool spans, const std::string& start, const std::string& total) {
  return (spans ? "the minimum spanning tree, total weight "
                : "the tree of vertex " + start + "'s piece, total weight ") +
         total;
}

std::string CaptionWords::queued(bool first, const std::string& entry, bool stale) {
  return std::string(first ? "" : ",") + " " + entry + (stale ? kStaleMark : "");
}

std::string CaptionWords::more(std::size_t entries) {
  return ", and " + std::to_string(entries) + " more";
}

std::string CaptionWords::legend() {
  return std::string(kExaminedColourName) +
         ": this entry; bold: the tree so far; dashed: each key's edge";
}

std::string LegendWords::notReached(const std::string& none) {
  return "dashed circle: not reached yet, key " + none;
}

std::string LegendWords::walked() {
  return std::string("thick ") + kExaminedColourName + " outline: the vertex whose list is walked";
}

std::string LegendWords::examined() {
  return std::string(kExaminedColourName) +
         ", a step thicker, weight in bold: the entry examined at this step";
}

std::string LegendWords::slides() {
  return std::string("black and bold: the tree so far; dashed: each key's edge; ") +
         kExaminedColourName +
         " and a step thicker: the entry examined; thick outline: the vertex walked; "
         "double circle: the start; struck through: a stale entry";
}

std::string walkSentence(const Standing& s, const Wording& say) {
  const std::string u = say.vertex(s.u());
  return s.stale ? say.entry(s.taken) + " left the queue, stale: " + u +
                       " is in the tree already, and its list is walked again."
                 : say.entry(s.taken) + " left the queue: " + u + " joined the tree with weight " +
                       say.weight(s.taken.key) + ", and its list is walked.";
}

std::string ExerciseSentences::wrongEntryWhy(bool tie, bool passingStale, bool named) {
  // The entry taken is least: its key is less, or, on equal keys, its vertex lower.
  const std::string order =
      tie ? std::string("on equal keys, the ") + (named ? "earlier name" : "lower vertex") +
                " leaves first, and vertex {takenVertex}" +
                (named ? " comes before vertex {vertex}" : " is lower than vertex {vertex}")
          : "key {takenKey} is less than key {key}";
  // Passing over a stale entry for a live one: the belief that a stale entry is removed.
  if (passingStale) {
    return "{taken} leaves the queue first, though it is stale: a stale entry stays in the queue "
           "until it reaches the top, and changes nothing when it leaves; " +
           order + ".";
  }
  return "{taken} leaves the queue first: " + order + ".";
}

std::string ExerciseSentences::joinsQuestion(const Standing& s, const Wording& say) {
  return say.entry(s.taken) + " leaves the queue. Does " + say.vertex(s.taken.vertex) +
         " join the tree, or is the entry stale?";
}

std::string ExerciseSentences::joinsWhy(const Standing& s, const Wording& say) {
  const int u = s.taken.vertex;
  const std::string vertex = "vertex " + say.vertex(u);
  const std::string from = s.parent[u] >= 0 ? " from vertex " + say.vertex(s.parent[u]) : "";
  if (s.stale) {
    return say.entry(s.taken) + " is stale: " + vertex +
           " is in the tree already, joined with weight " + say.weight(s.key[u]) + from +
           ", so the entry leaves the queue and changes nothing.";
  }
  return say.entry(s.taken) + " is not stale: " + vertex +
         " is not in the tree yet, and its key is still the entry's, key " +
         say.weight(s.taken.key) + ", so " + vertex + " joins the tree with weight " +
         say.weight(s.taken.key) + from + ".";
}

std::string ExerciseSentences::lowersQuestion(const Standing& s, const Wording& say) {
  const std::string u = say.vertex(s.u());
  const std::string v = say.vertex(s.examined.v);
  const std::string walk =
      s.stale ? "Walking " + u + "'s list again, for the stale entry " + say.entry(s.taken) + ": "
              : "Walking " + u + "'s list: ";
  return walk + "does the edge to " + v + ", of weight " + say.weight(s.examined.weight) +
         ", lower " + v + "'s key?";
}

std::string ExerciseSentences::lowersWhy(const Standing& s, const Wording& say) {
  const std::string v = "vertex " + say.vertex(s.examined.v);
  const std::string w = "weight " + say.weight(s.examined.weight);
  const std::string vKey = "key " + say.key(s.vKey);
  if (s.lowered) {
    return "The edge lowers " + v + "'s key from " + say.key(s.vKey) + " to " +
           say.weight(s.examined.weight) + ": " + v + " is not in the tree yet, and " + w +
           " is less than " + vKey + ".";
  }
  if (s.vInMST) {
    return "The edge changes nothing: " + v +
           " is in the tree already, and a key is lowered only for a vertex not in the tree.";
  }
  return "The edge changes nothing: " + w + " is not less than " + vKey + ", " + v + "'s key.";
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
