// The questions of "Your turn", from the record of the run (look/exercise.h).
#include "look/exercise.h"

#include <algorithm>

namespace {

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator goes in before each item but the first: of three items, the second gets ", "
    // and the third " and "; of two, the second gets " and ".
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

// Closes each answer sentence of edgeExamined, so it starts in lower case and has no full stop of
// its own.
constexpr char kLowersRule[] =
    "a key is lowered when its vertex is not in the tree and the edge's weight is less than its "
    "key, and only then";

}  // namespace

void Exercise::runStarted(const Standing& start) {
  // The start's entry, alone; pushes are kept in their order from here on.
  for (const Standing::Waiting& waiting : start.queue) {
    // A push number is an index into entries_, and start.queue need not list pushes in order; the
    // maximum keeps a smaller number from cutting off entries already stored.
    entries_.resize(std::max<std::size_t>(entries_.size(), waiting.push + 1));
    entries_[waiting.push] = waiting.entry;
    waiting_.push_back(waiting.push);
  }
  std::sort(waiting_.begin(), waiting_.end());
  for (const RunGraph::QueueEntry& entry : entries_) entryTexts_.push_back(say_.entry(entry));
}

// The order matters: the questions copy waiting_ as this step finds it, so the entry this step
// pushes is added only after them. The first step of a walk gives three questions (Entry, Joins,
// Lowers), a later one only Lowers.
bool Exercise::stepTaken(const Standing& now, const StepChanges& changed) {
  if (now.firstOfWalk) entryLeaves(now, now.step);
  edgeExamined(now);
  if (changed.joined >= 0) {
    const RunGraph::QueueEntry pushed{now.examined.weight, now.examined.v};
    entries_.resize(std::max<std::size_t>(entries_.size(), changed.joined + 1));
    entries_[changed.joined] = pushed;
    entryTexts_.resize(entries_.size());
    entryTexts_[changed.joined] = say_.entry(pushed);
    waiting_.push_back(changed.joined);
  }
  return true;  // the exercise never stops a run
}

void Exercise::treeGrown(const Standing& end) {
  // A start without edges leaves the queue with no step to show it: its
  // outcome is the finished tree.
  if (end.step == 0 && end.takenPush >= 0) entryLeaves(end, 1);
  // One position past the last step: 12 steps give 13, and a run without steps gives 1, the same
  // step entryLeaves is given above.
  finishedPosition_ = end.step + 1;
}

// Asks two questions about one departure. s.takenPush must still be in waiting_: the Entry
// question lists it among the answers, then it is removed, and the Joins question carries the
// shorter queue.
void Exercise::entryLeaves(const Standing& s, std::int64_t step) {
  const RunGraph::QueueEntry& taken = s.taken;
  const std::string entry = say_.entry(taken);
  const std::string u = say_.vertex(taken.vertex);
  const bool named = say_.names() != nullptr;

  ExerciseQuestion which{ExerciseQuestion::Kind::Entry,
                         step,
                         step - 1,
                         "Which entry leaves the queue?",
                         {},
                         0,
                         "",
                         waiting_};
  std::vector<int> tiedVertices;
  // Answers follow waiting_, so the index of the taken push is also the index of the right answer.
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    const int push = waiting_[i];
    which.answers.push_back(entryTexts_[push]);
    if (push == s.takenPush) which.right = static_cast<int>(i);
    const RunGraph::QueueEntry& other = entries_[push];
    if (push != s.takenPush && other.key == taken.key) tiedVertices.push_back(other.vertex);
  }
  // Sorted by vertex number, which for a named graph is the order of the names.
  std::sort(tiedVertices.begin(), tiedVertices.end());
  std::vector<std::string> tied;
  tied.reserve(tiedVertices.size());
  for (const int x : tiedVertices) tied.push_back(say_.vertex(x));
  std::string reason;
  if (waiting_.size() == 1) {
    reason = "it is the only entry waiting";
  } else {
    // With (4, 2) taken while (4, 7) and (4, 5) wait, the reason says that 4 is the least key and
    // that 2 is lower than 5 and 7.
    reason = say_.weight(taken.key) + " is the least key waiting";
    if (!tied.empty()) {
      reason += ", and " + u + (named ? " comes before " : " is lower than ") + listed(tied);
    }
  }
  which.why = entry + " leaves the queue: the least key leaves first, and on equal keys the " +
              (named ? "earlier name" : "lower vertex") + "; " + reason + ".";
  questions_.push_back(std::move(which));

  // Erasing this way keeps the remaining pushes in their order.
  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), s.takenPush), waiting_.end());
  const std::string key = say_.weight(taken.key);
  questions_.push_back(
      {ExerciseQuestion::Kind::Joins,
       step,
       step - 1,
       entry + " leaves the queue. Does " + u + " join the tree, or is the entry stale?",
       {"Joins the tree", "Stale"},
       s.stale ? 1 : 0,
       s.stale ? entry + " is stale: " + u +
                     " is in the tree already, and an entry whose vertex is in the tree already "
                     "is stale and adds nothing."
               : u + " joins the tree with the entry's key, " + key + ": " + u +
                     " is not in the tree yet, and an entry is stale only when its vertex is in "
                     "the tree already.",
       waiting_});
}

void Exercise::edgeExamined(const Standing& s) {
  const std::string u = say_.vertex(s.u());
  const std::string v = say_.vertex(s.examined.v);
  const std::string w = say_.weight(s.examined.weight);
  // The key v had before this edge, so a lowered key can be told as "from" this "to" w.
  const std::string vKey = say_.key(s.vKey);
  const std::string walk =
      s.stale ? "Walking " + u + "'s list again, for the stale entry " + say_.entry(s.taken) + ": "
              : "Walking " + u + "'s list: ";
  std::string why;
  if (s.lowered) {
    why = "The edge lowers " + v + "'s key from " + vKey + " to " + w + ": " + v +
          " is not in the tree and " + w + " is less than " + vKey + ", and " + kLowersRule + ".";
  } else if (s.vInMST) {
    // Tested before the weights are compared: an edge of weight 1 to a tree vertex with key 4 is
    // less than that key, so the reason below would be untrue.
    why = "The edge changes nothing: " + v + " is in the tree already, and " + kLowersRule + ".";
  } else {
    // Equality ends here too: weight 4 against key 4 changes nothing.
    why = "The edge changes nothing: " + w + " is not less than " + v + "'s key, " + vKey +
          ", and " + kLowersRule + ".";
  }
  questions_.push_back(
      {ExerciseQuestion::Kind::Lowers,
       s.step,
       s.step - 1,
       walk + "does the edge to " + v + ", of weight " + w + ", lower " + v + "'s key?",
       {"Lowers the key", "Changes nothing"},
       s.lowered ? 0 : 1,
       why,
       waiting_});
}
