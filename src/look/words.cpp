// The words of a run (look/words.h).
#include "look/words.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <string_view>

#include "run/queue_counts.h"
#include "text/plain_text.h"
#include "weights.h"

// With names, x indexes the list directly and unchecked, so a parent of -1 must not reach this
// call; joinsWhy, queued and taken test the sign first for that reason. Without names any int can
// be written.
std::string Wording::vertex(int x) const {
  return names_ != nullptr ? (*names_)[x] : std::to_string(x);
}

// DecimalWeights::write returns the end of what it wrote, and the braces build the string from
// that pair of pointers, so the buffer needs no terminating null.
std::string Wording::weight(RunGraph::Weight w) const {
  char text[DecimalWeights::kLongestText];
  return {text, DecimalWeights::write(text, w, places_)};
}

// The buffer has the same size as for a weight, so kLongestText has to cover the longest total
// too; nothing here checks the length.
std::string Wording::total(const RunGraph::Total& t) const {
  char text[DecimalWeights::kLongestText];
  return {text, DecimalWeights::write(text, t, places_)};
}

// kNoEdgeKey marks a vertex that no edge has reached. It is tested before weight() so that the
// mark is not written out as a number. The sign takes three bytes in UTF-8, so the byte length of
// the text is not its width in characters.
std::string Wording::key(RunGraph::Weight k) const {
  if (k != RunGraph::kNoEdgeKey) return weight(k);
  return infinity_ == Infinity::Sign ? "\xE2\x88\x9E" : "inf";  // infinity
}

// The key goes through weight(), not key(): an entry carries a real weight, or 0 for the start, as
// in "(0, 0)".
std::string Wording::entry(const RunGraph::QueueEntry& e) const {
  return entryWords(weight(e.key), vertex(e.vertex));
}

std::string entryWords(const std::string& key, const std::string& vertex) {
  return "(" + key + ", " + vertex + ")";
}

// The last two digits are tested first, because 11, 12 and 13 keep "th" although they end in 1, 2
// and 3. So 111 leaves 11 and gives "111th", while 121 leaves 21, ends in 1 and gives "121st".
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

// A span of a single step falls back to the singular form: 3 to 3 of 20 reads "step 3 of 20", and
// 3 to 5 reads "steps 3 to 5 of 20".
std::string stepsText(std::int64_t first, std::int64_t last, std::int64_t steps) {
  if (first == last) return stepText(first, steps);
  return "steps " + std::to_string(first) + " to " + std::to_string(last) + " of " +
         std::to_string(steps);
}

std::string entryText(int entry, int entries) {
  return "entry " + std::to_string(entry) + " of " + std::to_string(entries);
}

// The cast to unsigned char is required: std::toupper is undefined for a negative value, which a
// byte of a UTF-8 name can be where char is signed. Just the first byte is changed, and a text
// that begins with a digit stays as it is.
std::string capitalized(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// For callers that want a string of their own; appendStepSentence adds the same words to the end
// of a text that already exists.
std::string stepSentence(const Standing& s, const Wording& say) {
  std::string text;
  appendStepSentence(text, s, say);
  return text;
}

namespace {

// A sentence's pieces gathered on the stack and added to `out` at once, in
// done(): appending each word to the string on its own, through the
// library's out-of-line append, cost more than all the rest of a step.
class Gathered {
 public:
  // pieces_ is written before it is read, up to size_: clearing it would
  // cost more than the sentence.
  // cppcheck-suppress uninitMemberVar
  Gathered(std::string& out, const Wording& say) : out_(out), say_(say) {}
  // A copy would hold the same pieces not yet added, and both objects would then append them to
  // the one output string.
  Gathered(const Gathered&) = delete;
  Gathered& operator=(const Gathered&) = delete;

  // A literal's length is known here: its copy is a fixed one.
  template <std::size_t N>
  Gathered& operator<<(const char (&literal)[N]) {
    // room() can only promise space for a piece that fits the whole buffer. For a literal that is
    // settled at compile time, so this path needs no branch for long pieces, unlike put(). N
    // counts the terminating null, hence N - 1.
    static_assert(N - 1 <= sizeof pieces_, "a longer literal than a sentence holds");
    std::memcpy(room(N - 1), literal, N - 1);
    size_ += N - 1;
    return *this;
  }
  // Text whose length is known only at run time, such as a vertex's name, goes through put(),
  // which also copes with a piece longer than the buffer.
  Gathered& operator<<(std::string_view piece) { return put(piece.data(), piece.size()); }
  Gathered& operator<<(char c) { return put(&c, 1); }

  // A number is converted straight into the buffer, so room for the longest int is reserved before
  // std::to_chars runs; size_ then grows only by the digits really written. As in Wording::vertex,
  // x must be a valid index when there are names.
  Gathered& vertex(int x) {
    const std::vector<std::string>* names = say_.names();
    if (names != nullptr) return *this << std::string_view((*names)[x]);
    char* at = room(kLongestInt);
    size_ += static_cast<std::size_t>(std::to_chars(at, at + kLongestInt, x).ptr - at);
    return *this;
  }
  Gathered& weight(RunGraph::Weight w) {
    // Whole weights, the most common, without the decimals' arithmetic.
    if (say_.places() == 0 && w % DecimalWeights::kUnit == 0) {
      // Weights count in parts of kUnit, so 4 * kUnit divides to 4 and is written "4". The test
      // above admits only exact multiples, since the integer division would drop a fraction
      // without a sign of it.
      char* at = room(DecimalWeights::kLongestText);
      size_ += static_cast<std::size_t>(
          std::to_chars(at, at + DecimalWeights::kLongestText, w / DecimalWeights::kUnit).ptr - at);
      return *this;
    }
    return number(w);
  }
  Gathered& total(const RunGraph::Total& t) { return number(t); }
  // Makes the same choice as Wording::key, so that a key reads alike in a sentence and in a
  // caption; a change to one needs the same change in the other.
  Gathered& key(RunGraph::Weight k) {
    if (k != RunGraph::kNoEdgeKey) return weight(k);
    return say_.infinity() == Wording::Infinity::Sign ? *this << "\xE2\x88\x9E"  // infinity
                                                      : *this << "inf";
  }
  // Gives the same text as entryWords, but piece by piece into the buffer, with no temporary
  // strings.
  Gathered& entry(const RunGraph::QueueEntry& e) {
    *this << '(';
    weight(e.key);
    *this << ", ";
    vertex(e.vertex);
    return *this << ')';
  }

  // Must be called after the last piece: there is no destructor that does it, so pieces still in
  // the buffer would be lost. Setting size_ to 0 lets room() call this in the middle of a sentence
  // and go on filling from the start, with the order of the words kept.
  void done() {
    out_.append(pieces_, size_);
    size_ = 0;
  }

 private:
  static constexpr std::size_t kLongestInt = 12;  // every digit of an int, and a sign

  template <typename Value>
  Gathered& number(const Value& value) {
    // write() is given only where to begin, not where the buffer ends, so the longest possible
    // text must be reserved before the call.
    char* at = room(DecimalWeights::kLongestText);
    size_ += static_cast<std::size_t>(DecimalWeights::write(at, value, say_.places()) - at);
    return *this;
  }
  // Room for `n` more bytes, after the pieces so far go out if need be.
  char* room(std::size_t n) {
    // size_ does not exceed the buffer's size, so the subtraction cannot wrap. With 500 of the 512
    // bytes used and n = 20, only 12 are left: the 500 go out and the piece starts at the
    // beginning. n itself must be at most 512, which the callers see to.
    if (n > sizeof pieces_ - size_) done();
    return pieces_ + size_;
  }
  Gathered& put(const char* bytes, std::size_t n) {
    // A piece longer than the whole buffer goes directly into the output. What was gathered before
    // it has to go out first, or the words would change places.
    if (n > sizeof pieces_) {
      done();
      out_.append(bytes, n);
      return *this;
    }
    std::memcpy(room(n), bytes, n);
    size_ += n;
    return *this;
  }

  // Both are references: the output string and the wording must outlive the gathering of the
  // sentence.
  std::string& out_;
  const Wording& say_;
  // Written before they are read.
  // cppcheck-suppress uninitMemberVar
  char pieces_[512];
  std::size_t size_ = 0;  // bytes of pieces_ gathered, not yet in out_
};

// The sentence of a step: the entry taken or the list walked; the edge examined.
void stepWords(Gathered& text, const Standing& s) {
  // The sentence has two halves: why u's list is being walked, then what the examined edge does.
  // The taken entry stays known for the whole walk, so later steps can name it again.
  const int u = s.u();
  const int v = s.examined.v;
  if (s.firstOfWalk) {
    text.entry(s.taken);
    if (s.stale) {
      text << " leaves the queue, but ";
      text.vertex(u) << " is in the tree already: the entry is stale, and ";
      text.vertex(u) << "'s list is walked again";
    } else {
      text << " leaves the queue, and ";
      text.vertex(u) << " joins the tree with weight ";
      text.weight(s.taken.key);
    }
  } else if (s.stale) {
    text.vertex(u) << "'s list is walked again, for the stale entry ";
    text.entry(s.taken);
  } else {
    text.vertex(u) << "'s list is walked, since ";
    text.entry(s.taken) << " left the queue";
  }
  text << "; the edge to ";
  text.vertex(v) << ", of weight ";
  text.weight(s.examined.weight) << ", ";
  // vKey is v's key before this step, so old and new can both be told. From (0, 0), an edge of
  // weight 4 to vertex 1 with no key yet ends in "lowers 1's key from inf to 4: 1 now hangs from
  // 0."
  if (s.lowered) {
    text << "lowers ";
    text.vertex(v) << "'s key from ";
    text.key(s.vKey) << " to ";
    text.weight(s.examined.weight) << ": ";
    text.vertex(v) << " now hangs from ";
    text.vertex(u) << '.';
  } else if (s.vInMST) {
    text << "changes nothing: ";
    text.vertex(v) << " is in the tree.";
  } else {
    // An edge of equal weight lands here as well: with key 7 and weight 7 the key stays, which is
    // why the words are "not lighter" rather than "heavier".
    text << "changes nothing: it is not lighter than ";
    text.vertex(v) << "'s key, ";
    text.key(s.vKey) << '.';
  }
}

// --- The edges and indexed queues' sentences ---

// An edge as the book writes it: "0-7 0.16".
void edgeWords(Gathered& text, int from, int to, RunGraph::Weight w) {
  text.vertex(from) << '-';
  text.vertex(to) << ' ';
  text.weight(w);
}

// Step 0 with the edges queue: the start is in the tree, the queue empty.
void edgeStartWords(Gathered& text, const Standing& s) {
  text.vertex(s.src) << " starts the tree, and the queue of edges is empty: each edge of ";
  text.vertex(s.src) << "'s list to a vertex not in the tree goes into it as the list is walked.";
}

// The sentence of a step with the edges queue: the edge taken, dropped,
// or the list walked; the edge examined, pushed or not.
void edgeStepWords(Gathered& text, const Standing& s) {
  const int u = s.u();
  // A drop step ends its sentence here: no list is walked for a dropped edge, so the half about
  // the examined edge below does not apply.
  if (s.dropStep()) {
    edgeWords(text, s.takenFrom, s.taken.vertex, s.taken.key);
    text << " leaves the queue and is dropped: ";
    text.vertex(s.takenFrom) << " and ";
    text.vertex(s.taken.vertex) << " are both in the tree.";
    return;
  }
  // A negative takenFrom means that no edge brought u in: it is the start. This is tested before
  // firstOfWalk so that it covers the later steps of the start's walk too; otherwise they would
  // say that the start "joined the tree".
  if (s.takenFrom < 0) {
    text.vertex(u) << "'s list is walked, as ";
    text.vertex(u) << " starts the tree";
  } else if (s.firstOfWalk) {
    edgeWords(text, s.takenFrom, u, s.taken.key);
    text << " leaves the queue, and ";
    text.vertex(u) << " joins the tree with it, weight ";
    text.weight(s.taken.key);
  } else {
    text.vertex(u) << "'s list is walked, since ";
    text.vertex(u) << " joined the tree";
  }
  const int v = s.examined.v;
  text << "; the edge to ";
  text.vertex(v) << ", of weight ";
  text.weight(s.examined.weight) << ", ";
  // With this queue `lowered` stands for "the edge was pushed"; there is no key to lower, so the
  // words speak of the queue instead.
  if (s.lowered) {
    text << "goes into the queue: ";
    text.vertex(v) << " is not in the tree.";
  } else if (s.vInMST) {
    text << "stays out of the queue: ";
    text.vertex(v) << " is in the tree.";
  } else {
    // What remains is a vertex outside the tree whose edge was still not pushed: its weight is no
    // less than kNoEdgeKey, as pushWhy spells out.
    text << "stays out of the queue: no edge as heavy joins the tree.";
  }
}

// The sentence of a step with the indexed queue: the vertex taken or the
// list walked; the edge examined, inserting, decreasing or changing nothing.
void indexedStepWords(Gathered& text, const Standing& s) {
  // Unlike stepWords, there is no wording for a stale entry: a key is decreased in place, so no
  // outdated entry of a vertex stays behind in this queue.
  const int u = s.u();
  const int v = s.examined.v;
  if (s.firstOfWalk) {
    text.entry(s.taken) << " leaves the queue, and ";
    text.vertex(u) << " joins the tree with weight ";
    text.weight(s.taken.key);
  } else {
    text.vertex(u) << "'s list is walked, since ";
    text.entry(s.taken) << " left the queue";
  }
  text << "; the edge to ";
  text.vertex(v) << ", of weight ";
  text.weight(s.examined.weight) << ", ";
  // `decreased` has to be tested before `lowered`, which holds for an insertion as well; the other
  // way round, a decrease would be told as an insertion. A key going from 8 to 7 is "decreases",
  // while a first key of 8 is "inserts".
  if (s.decreased) {
    text << "decreases ";
    text.vertex(v) << "'s key in place from ";
    text.key(s.vKey) << " to ";
    text.weight(s.examined.weight) << ": ";
    text.vertex(v) << " now hangs from ";
    text.vertex(u) << '.';
  } else if (s.lowered) {
    text << "inserts ";
    text.vertex(v) << " into the queue with key ";
    text.weight(s.examined.weight) << ": ";
    text.vertex(v) << " now hangs from ";
    text.vertex(u) << '.';
  } else if (s.vInMST) {
    text << "changes nothing: ";
    text.vertex(v) << " is in the tree.";
  } else {
    text << "changes nothing: it is not lighter than ";
    text.vertex(v) << "'s key, ";
    text.key(s.vKey) << '.';
  }
}

}  // namespace

// Adds to `out` without clearing it. The order of the cases matters: the finished run and the
// standing before the first step have no examined edge to describe, so both are settled before the
// queue's kind picks a sentence for a step.
void appendStepSentence(std::string& out, const Standing& s, const Wording& say) {
  Gathered text(out, say);
  if (s.finished) {
    text << "The queue is empty, so the tree is grown: total weight ";
    text.total(s.totalWeight) << '.';
    const int unreached = s.unreached();
    if (unreached > 0) {
      const bool one = unreached == 1;
      // The temporary string from std::to_string lives to the end of this whole statement, and its
      // bytes are copied within it, so the view is valid. The two literals are made views because
      // the choice needs one common type, and they differ in length.
      text << ' ' << std::string_view(std::to_string(unreached))
           << (one ? std::string_view(" vertex was never reached: no edge joins it to ")
                   : std::string_view(" vertices were never reached: no edge joins them to "));
      text.vertex(s.src) << (one ? std::string_view("'s piece, so its parent stays -1.")
                                 : std::string_view("'s piece, so their parent stays -1."));
    }
  } else if (s.beforeFirstStep() && s.kind == QueueKind::Edges) {
    edgeStartWords(text, s);
  } else if (s.beforeFirstStep()) {
    // The braces build an entry with key 0 and the start as its vertex; in a standing before the
    // first step no entry has been taken that could be named instead.
    text.entry({0, s.src}) << " is the start's entry, alone in the queue: ";
    text.vertex(s.src) << "'s key is 0";
    // With one vertex there is no "every other vertex", so the sentence stops after the start's
    // key: "0's key is 0."
    if (s.key.size() > 1) {
      text << ", and every other vertex's key is ";
      text.key(RunGraph::kNoEdgeKey) << ", since no edge has reached it yet.";
    } else {
      text << '.';
    }
  } else if (s.kind == QueueKind::Edges) {
    edgeStepWords(text, s);
  } else if (s.kind == QueueKind::Indexed) {
    indexedStepWords(text, s);
  } else {
    stepWords(text, s);
  }
  // Until this call the last pieces exist only in the buffer on the stack; each branch above
  // relies on it.
  text.done();
}

// A finished run is announced without a step number. Otherwise the step comes first, as in "Step 3
// of 20: ".
std::string announcement(const Standing& s, const Wording& say, std::int64_t steps) {
  if (s.finished) return "Finished. " + stepSentence(s, say);
  return capitalized(stepText(s.step, steps)) + ": " + stepSentence(s, say);
}

// `stale` counts some of the `entries`, not further ones: 5 and 2 mean five in the queue, two of
// them stale. A count of 0 is written "none".
std::string queueHeading(std::size_t entries, std::size_t stale) {
  if (entries == 0) return "The queue is empty";
  return "Queue: " + plural(static_cast<long long>(entries), "entry", "entries") + ", " +
         (stale == 0 ? "none" : std::to_string(stale)) + " stale";
}

std::string edgeTitle(const RunGraph::Edge& e, const Wording& say) {
  return say.vertex(e.u) + " \xE2\x80\x93 " + say.vertex(e.v) + ", weight " + say.weight(e.w);
}

// Expects the standing of a finished run: it treats each push as having left the queue, which
// holds only once the queue is empty.
std::string runSummary(const Standing& end) {
  const std::int64_t reached = static_cast<std::int64_t>(end.key.size()) - end.unreached();
  if (end.kind == QueueKind::Edges) {  // every vertex reached but the start joined by an edge
    // Each reached vertex but the start joined by one edge, and the other edges that left were
    // dropped. With 8 vertices reached and 12 pushes, 12 - (8 - 1) gives 5 dropped.
    return "In all, " + plural(end.pushes, "edge", "edges") + " went into the queue and left it (" +
           std::to_string(end.pushes - (reached - 1)) + " dropped), and the run took " +
           plural(end.step, "step", "steps") + ".";
  }
  if (end.kind == QueueKind::Indexed) {
    // Pushes count the vertices inserted here, and decreases are counted apart, since they add no
    // entry; so nothing has to be subtracted.
    return "In all, " + plural(end.pushes, "vertex", "vertices") +
           " went into the queue and left it, " + plural(end.decreases, "key was", "keys were") +
           " decreased in place, and the run took " + plural(end.step, "step", "steps") + ".";
  }
  // Every entry pushed has left the queue; each push after the start's lowered a key.
  const std::int64_t taken = end.pushes;
  // One entry of each reached vertex brought it into the tree, and the rest were stale: 10 taken
  // with 8 vertices reached gives 2 stale. The start's entry lowered no key, hence the 9 keys
  // lowered, pushes - 1, below.
  const std::int64_t stale = taken - (static_cast<std::int64_t>(end.key.size()) - end.unreached());
  return "In all, " + plural(taken, "entry", "entries") + " left the queue (" +
         std::to_string(stale) + " stale), " + plural(end.pushes - 1, "key was", "keys were") +
         " lowered, and the run took " + plural(end.step, "step", "steps") + ".";
}

// `steps` is not used once the run is finished. The escaped bytes are a middle dot in UTF-8; the
// space after them also ends the escape, which would otherwise take in a following hexadecimal
// digit.
std::string positionLine(const Standing& s, const Wording& say, std::int64_t steps) {
  return s.finished
             ? "finished \xC2\xB7 total weight " + say.total(s.totalWeight)
             : stepText(s.step, steps) + " \xC2\xB7 total so far " + say.total(s.totalWeight);
}

// The total comes as text already written, not as a number, so the line can be made for any
// wording of it.
std::string entryPositionLine(int entry, int entries, std::int64_t first, std::int64_t last,
                              std::int64_t steps, const std::string& total) {
  return entryText(entry, entries) + " \xC2\xB7 " + stepsText(first, last, steps) +
         " \xC2\xB7 total so far " + total;
}

// The total is given only when u joins: a stale entry adds no weight, so the total stands as it
// was.
std::string CaptionWords::taken(const std::string& position, const std::string& entry,
                                const std::string& u, bool stale, const std::string& total) {
  return position + ": " + entry +
         (stale ? " left the queue, stale: " + u + " is in the tree already"
                : " left the queue; " + u + " joins the tree, total " + total);
}

std::string CaptionWords::start(const std::string& position, const std::string& entry) {
  return position + ": the queue holds the start's entry " + entry + "; nothing is in the tree yet";
}

// `none` is the text for a key that no edge has reached, and `alone` is for a graph of one vertex,
// where there are no other keys to speak of.
std::string CaptionWords::startKeys(const std::string& start, const std::string& none, bool alone) {
  return start + "'s key is 0" +
         (alone ? "" : "; every other key is " + none + ": no edge has reached it yet");
}

// If the tree does not reach all the vertices, it is minimum only for the start's own piece of the
// graph, so the line names that piece.
std::string CaptionWords::tree(bool spans, const std::string& start, const std::string& total) {
  return (spans ? "the minimum spanning tree, total weight "
                : "the tree of vertex " + start + "'s piece, total weight ") +
         total;
}

// The separator comes in front of the entry, so results can be joined directly after one another:
// " (4, 1)" and then ", (8, 7)".
std::string CaptionWords::queued(bool first, const std::string& entry, bool stale) {
  return std::string(first ? "" : ",") + " " + entry + (stale ? kStaleMark : "");
}

// `entries` is how many are left out of the list, not how many the queue holds.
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

// One sentence for a whole walk, so it reads only the entry taken and not the edge examined. The
// edges queue has its own wording, since what leaves it is an edge.
std::string walkSentence(const Standing& s, const Wording& say) {
  if (s.kind == QueueKind::Edges) return QueueWords::walkSentence(s, say);
  const std::string u = say.vertex(s.u());
  return s.stale ? say.entry(s.taken) + " left the queue, stale: " + u +
                       " is in the tree already, and its list is walked again."
                 : say.entry(s.taken) + " left the queue: " + u + " joined the tree with weight " +
                       say.weight(s.taken.key) + ", and its list is walked.";
}

// Returns a pattern, not a finished sentence: {taken}, {takenKey}, {key}, {takenVertex} and
// {vertex} are left for whoever uses it to fill in, so their spelling must agree there. `tie`
// selects the reason by vertex, and `named` words that reason by name instead of by number.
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
  // The start has parent -1, so it gets no "from" part; the test also keeps -1 from being used as
  // an index into the names.
  const std::string from = s.parent[u] >= 0 ? " from vertex " + say.vertex(s.parent[u]) : "";
  if (s.stale) {
    // The weight u joined with is read from its key, not from the entry: a stale entry holds an
    // older key. If (8, 2) leaves after 2 joined with key 7, the answer must say 7.
    return say.entry(s.taken) + " is stale: " + vertex +
           " is in the tree already, joined with weight " + say.weight(s.key[u]) + from +
           ", so the entry leaves the queue and changes nothing.";
  }
  return say.entry(s.taken) + " is not stale: " + vertex +
         " is not in the tree yet, and its key is still the entry's, key " +
         say.weight(s.taken.key) + ", so " + vertex + " joins the tree with weight " +
         say.weight(s.taken.key) + from + ".";
}

// A list can be walked a second time for a stale entry, so the question names that entry to tell
// the two walks apart.
std::string ExerciseSentences::lowersQuestion(const Standing& s, const Wording& say) {
  const std::string u = say.vertex(s.u());
  const std::string v = say.vertex(s.examined.v);
  const std::string walk =
      s.stale ? "Walking " + u + "'s list again, for the stale entry " + say.entry(s.taken) + ": "
              : "Walking " + u + "'s list: ";
  return walk + "does the edge to " + v + ", of weight " + say.weight(s.examined.weight) +
         ", lower " + v + "'s key?";
}

// Compares with vKey, the key before this edge. The order of the tests gives the true reason:
// being in the tree counts before the weight does, and an equal weight falls to the last sentence
// as "not less than".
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

std::string ExerciseSentences::edgeJoinsQuestion(const Standing& s, const Wording& say) {
  return QueueWords::taken(s, say) + " leaves the queue. Does " + say.vertex(s.taken.vertex) +
         " join the tree, or is the edge dropped?";
}

std::string ExerciseSentences::edgeJoinsWhy(const Standing& s, const Wording& say) {
  const std::string ends = say.vertex(s.takenFrom) + "-" + say.vertex(s.taken.vertex);
  // With the edges queue, `stale` means that both ends were in the tree when the edge left, which
  // is what dropping it means here.
  if (s.stale) return "Both ends of " + ends + " are in the tree already: the edge is dropped.";
  return "Vertex " + say.vertex(s.taken.vertex) +
         " is not in the tree yet: it joins the tree with " + ends +
         ", the lightest edge to it waiting.";
}

std::string ExerciseSentences::pushQuestion(const Standing& s, const Wording& say) {
  return "Walking " + say.vertex(s.u()) + "'s list: does the edge " +
         QueueWords::edge(s.examined.u, s.examined.v, s.examined.weight, say) +
         " go into the queue?";
}

std::string ExerciseSentences::pushWhy(const Standing& s, const Wording& say) {
  const std::string v = say.vertex(s.examined.v);
  const std::string ends = say.vertex(s.examined.u) + "-" + v;
  if (s.lowered) {
    return "Vertex " + v + " is not in the tree yet: the edge " + ends + " goes into the queue.";
  }
  if (s.vInMST) {
    return "Vertex " + v + " is in the tree already: the edge " + ends +
           " is not pushed, as both its ends are in the tree.";
  }
  // Reached only if v is outside the tree and the edge was still not pushed. The limit is written
  // through key(), which turns the mark for "no edge" into the infinity text instead of a number.
  return "Weight " + say.weight(s.examined.weight) + " is no less than key " +
         say.key(RunGraph::kNoEdgeKey) + ": the edge " + ends + " is not pushed.";
}

// The edges come as text, and their weights separately for the comparison. Equal weights are
// settled by the order of pushing, not by vertex number as in wrongEntryWhy, and this sentence is
// complete, with no placeholders.
std::string ExerciseSentences::wrongEdgeWhy(const std::string& taken, RunGraph::Weight takenWeight,
                                            const std::string& chosen,
                                            RunGraph::Weight chosenWeight, bool passingDrop,
                                            const Wording& say) {
  const std::string order = takenWeight == chosenWeight
                                ? "on equal weights, the edge pushed first leaves first, and " +
                                      taken + " was pushed before " + chosen
                                : "weight " + say.weight(takenWeight) + " is less than weight " +
                                      say.weight(chosenWeight);
  if (passingDrop) {
    return taken +
           " leaves the queue first, though both its ends are in the tree: an edge stays "
           "in the queue until it reaches the top, and is dropped when it leaves; " +
           order + ".";
  }
  return taken + " leaves the queue first: " + order + ".";
}

std::string ExerciseSentences::indexedQuestion(const Standing& s, const Wording& say) {
  const std::string v = say.vertex(s.examined.v);
  return "Walking " + say.vertex(s.u()) + "'s list: the edge to " + v + ", of weight " +
         say.weight(s.examined.weight) + ". Is " + v +
         " inserted, is its key decreased, or does nothing change?";
}

// The tree is tested first because the weight does not matter then. An unlowered key comes next,
// and only after that does `decreased` separate a vertex already waiting from one to be inserted.
std::string ExerciseSentences::indexedWhy(const Standing& s, const Wording& say) {
  const std::string v = say.vertex(s.examined.v);
  const std::string w = "weight " + say.weight(s.examined.weight);
  const std::string vKey = "key " + say.key(s.vKey) + ", vertex " + v + "'s key";
  if (s.vInMST) {
    return "Vertex " + v + " is in the tree already: nothing changes, whatever the weight.";
  }
  if (!s.lowered) return capitalized(w) + " is not less than " + vKey + ": nothing changes.";
  if (s.decreased) {
    return capitalized(w) + " is less than " + vKey + ", and " + v +
           " is waiting: its key is decreased in place.";
  }
  return capitalized(w) + " is less than " + vKey + ", and " + v +
         " is not in the queue yet: it is inserted.";
}

// The same reasoning as wrongEntryWhy, filled in at once from the two entries. On equal keys (4,
// 1) leaves before (4, 6), as 1 is lower than 6. Stale entries need no wording here.
std::string ExerciseSentences::wrongVertexWhy(const RunGraph::QueueEntry& taken,
                                              const RunGraph::QueueEntry& chosen,
                                              const Wording& say) {
  const bool named = say.names() != nullptr;
  const std::string order =
      taken.key == chosen.key
          ? std::string("on equal keys, the ") + (named ? "earlier name" : "lower vertex") +
                " leaves first, and vertex " + say.vertex(taken.vertex) +
                (named ? " comes before vertex " : " is lower than vertex ") +
                say.vertex(chosen.vertex)
          : "key " + say.weight(taken.key) + " is less than key " + say.weight(chosen.key);
  return say.entry(taken) + " leaves the queue first: " + order + ".";
}

// --- The exam sheet's words ---

std::string examTask(const std::string& start) {
  // The task states each rule the answer depends on: without the rule for equal keys or the order
  // of the edges, two correct runs could write down different entries.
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

// --- The edges and indexed queues' words ---

std::string QueueWords::edge(int from, int to, RunGraph::Weight w, const Wording& say) {
  return say.vertex(from) + "-" + say.vertex(to) + " " + say.weight(w);
}

// A negative `from` means that what waits is an entry (key, vertex); otherwise it is an edge, and
// the entry's key is its weight.
std::string QueueWords::queued(const Standing::Waiting& waiting, const Wording& say) {
  return waiting.from >= 0 ? edge(waiting.from, waiting.entry.vertex, waiting.entry.key, say)
                           : say.entry(waiting.entry);
}

std::string QueueWords::taken(const Standing& s, const Wording& say) {
  return s.takenFrom >= 0 ? edge(s.takenFrom, s.taken.vertex, s.taken.key, say)
                          : say.entry(s.taken);
}

std::string QueueWords::captionTaken(const std::string& position, const std::string& taken,
                                     const std::string& u, const std::string& total, bool dropped,
                                     bool startsTree) {
  // Tested first because nothing left the queue when the start joined, so `taken` has no place in
  // that line. The dropped case in turn leaves out the total, which it does not change.
  if (startsTree) return position + ": " + u + " starts the tree, total " + total;
  if (dropped)
    return position + ": " + taken + " left the queue, dropped: both its ends are in the tree";
  return position + ": " + taken + " left the queue; " + u + " joins the tree, total " + total;
}

std::string QueueWords::captionStart(const std::string& position, const std::string& start) {
  return position + ": " + start + " starts the tree; the queue of edges is empty";
}

std::string QueueWords::edgeQueueHeading(std::size_t edges, std::size_t toDrop) {
  if (edges == 0) return "The queue is empty";
  return "Queue: " + plural(static_cast<long long>(edges), "edge", "edges") + ", " +
         (toDrop == 0 ? "none" : std::to_string(toDrop)) + " to drop";
}

// The indexed queue shares the legend of the keys queue, since in both a dashed line is the edge
// that a key comes from.
std::string QueueWords::legend(QueueKind kind) {
  if (kind == QueueKind::Edges) {
    return std::string(kExaminedColourName) +
           ": this entry; bold: the tree so far; dashed: the edges waiting in the queue";
  }
  return CaptionWords::legend();
}

std::string QueueWords::walkSentence(const Standing& s, const Wording& say) {
  const std::string u = say.vertex(s.u());
  // This has to come before any use of taken(): for the start no edge was taken that could be
  // named.
  if (s.takenFrom < 0) return u + " starts the tree, and its list is walked.";
  if (s.dropStep()) {
    return taken(s, say) + " left the queue and was dropped: both its ends are in the tree.";
  }
  return taken(s, say) + " left the queue: " + u + " joined the tree with it, weight " +
         say.weight(s.taken.key) + ", and its list is walked.";
}

std::string QueueWords::slidesLegend(QueueKind kind) {
  if (kind != QueueKind::Edges) return LegendWords::slides();
  return std::string("black and bold: the tree so far; dashed: the edges waiting in the queue; ") +
         kExaminedColourName +
         " and a step thicker: the entry examined, or the edge dropped; thick outline: the vertex "
         "walked; double circle: the start; struck through: an edge to drop";
}

// kDropRule is a phrase used as a sentence here, so it is given its capital letter and full stop
// at this point.
std::string QueueWords::edgesKeyNote() {
  return std::string(
             "The queue holds edges, not keys: a vertex's parent is the tree end of the edge it "
             "joined the tree with; -1: it has not joined yet, or, once the tree is grown, it "
             "was never reached. ") +
         capitalized(kDropRule) + ".";
}

std::vector<CompareRow> compareTable(const std::array<QueueCounts<DecimalWeights>, 3>& all,
                                     const Wording& say) {
  // The table starts with one row for the headings, so the queues' rows come after it, four rows
  // in all. The copy below checks no bounds: the headings must fit the row, and their order must
  // be that of the cells pushed in the loop.
  std::vector<CompareRow> table(1);
  std::copy(kCompareColumns.begin(), kCompareColumns.end(), table[0].begin());
  for (std::size_t q = 0; q < all.size(); ++q) {
    const QueueCounts<DecimalWeights>& c = all[q];
    // The name is picked by position alone, so `all` must be in the same order as
    // kCompareQueueNames, or counts would stand beside the wrong queue.
    table.push_back({kCompareQueueNames[q], std::to_string(c.pushed), std::to_string(c.taken),
                     std::to_string(c.dropped), std::to_string(c.decreased),
                     std::to_string(c.largest), std::to_string(c.steps), say.total(c.total)});
  }
  return table;
}
