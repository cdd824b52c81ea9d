// RunRecorder: keeps a run's standing from its events, and holds it to the
// run (run/run_recorder.h).
#include "run/run_recorder.h"

#include <cassert>

#include "run/tree_check.h"

namespace {

// An entry as a message names it, its key exact whatever its places: "(0.35, 3)".
std::string entryNamed(const RunGraph::QueueEntry& entry) {
  // The text is built from the range key to end, so moving end back is enough to shorten it.
  char key[DecimalWeights::kLongestText];
  char* end = DecimalWeights::write(key, entry.key, DecimalWeights::kMostPlaces);
  // 0.3500 becomes 0.35, and 10.00 becomes 10: the loop stops at the point, so zeros before it
  // survive. The key that means no edge is left as written.
  if (entry.key != RunGraph::kNoEdgeKey) {  // no trailing zeros, and no point without places
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  return "(" + std::string(key, end) + ", " + std::to_string(entry.vertex) + ")";
}

}  // namespace

// newestPush_ starts at -1, meaning that no entry was pushed for the vertex yet, because push
// numbers count from 0.
RunRecorder::RunRecorder(int V, RunObserver& observer) : observer_(observer) {
  assert(V >= 1);
  now_.key.assign(V, RunGraph::kNoEdgeKey);
  now_.parent.assign(V, -1);
  now_.keyEdge.assign(V, -1);
  now_.joinedAs.assign(V, 0);
  newestPush_.assign(V, -1);
}

void RunRecorder::disagree(const std::string& what) {
  if (disagreement_.empty()) disagreement_ = what;
}

// Finds the entry in the recorded queue, checks its stale mark against what the run says, and
// removes it. Only an entry new to the tree gives its vertex a joining number and adds its key to
// the total; a stale one just leaves.
void RunRecorder::entryTaken(const RunGraph::QueueEntry& entry, bool newToTree) {
  const int u = entry.vertex;
  if (now_.src < 0) {  // the start's entry, (0, src): pushed before the loop, and taken first
    now_.src = u;
    now_.key[u] = 0;
    now_.queue.insert({entry, now_.pushes++});
    markedStale_.push_back(false);
    newestPush_[u] = 0;
    observer_.runStarted(now_);
  }
  // The event does not tell the push number, so -1 fills its place and the entry is found by key
  // and vertex.
  const auto waiting = now_.queue.find({entry, -1});
  if (waiting == now_.queue.end()) {
    disagree(entryNamed(entry) + " left the queue, but was never pushed");
    now_.takenPush = -1;
  } else {
    now_.takenPush = waiting->push;
    // A marked entry must be stale and an unmarked one new to the tree, so equal flags are a
    // disagreement.
    if (markedStale_[waiting->push] == newToTree) {
      disagree("entry " + std::to_string(waiting->push) + " left the queue " +
               (newToTree ? "fresh, but was marked stale" : "stale, but was never marked so"));
    }
    now_.queue.erase(waiting);
  }
  ++taken_;
  // Must be read before now_.taken is replaced below, while the standing still describes the
  // previous take.
  if (now_.u() >= 0) changed_.vertices.push_back(now_.u());  // no longer the vertex walked
  changed_.vertices.push_back(u);
  changed_.left = now_.takenPush;
  if (newToTree) {
    now_.joinedAs[u] = ++joined_;
    now_.totalWeight += entry.key;
    if (now_.keyEdge[u] >= 0) changed_.edges.push_back(now_.keyEdge[u]);  // now a tree edge
  }
  now_.taken = entry;
  now_.stale = !newToTree;
  now_.firstOfWalk = true;
}

// Comes before keyLowered() in a step, so vKey is checked against the key not yet lowered, and
// keyLowered() can take its key edge from now_.examined.
void RunRecorder::edgeExamined(const RunGraph::Arc& arc, bool vInMST, RunGraph::Weight vKey) {
  if (arc.edge < 0) disagree("the graph keeps no edge numbers");
  if (now_.examined.edge >= 0) changed_.edges.push_back(now_.examined.edge);
  changed_.edges.push_back(arc.edge);
  now_.examined = arc;
  now_.vInMST = vInMST;
  now_.vKey = vKey;
  now_.lowered = false;
  if (vInMST != now_.inTree(arc.v) || vKey != now_.key[arc.v]) {
    disagree("the state of " + std::to_string(arc.v) + " at step " + std::to_string(now_.step + 1) +
             " is not the one recorded");
  }
}

void RunRecorder::keyLowered(int v, RunGraph::Weight newKey, int newParent) {
  changed_.vertices.push_back(v);
  if (now_.keyEdge[v] >= 0) changed_.edges.push_back(now_.keyEdge[v]);  // no longer v's key edge
  // Saved before the key is overwritten, because the older entry can only be described by it.
  const RunGraph::Weight oldKey = now_.key[v];  // the key of v's newest entry, if it has one
  now_.key[v] = newKey;
  now_.parent[v] = newParent;
  now_.keyEdge[v] = now_.examined.edge;
  now_.lowered = true;
  // An entry for v's old key stays in the queue: it will leave it, and be stale.
  const int older = newestPush_[v];
  // isStale() is asked after the new key is set, which is what makes the old entry stale. If push
  // 3 waits for v at 0.5 and the key falls to 0.35, push 3 is marked and push 4 becomes the
  // newest. Looking at the newest alone is enough, as earlier ones had their turn when they were
  // replaced.
  if (older >= 0 && !markedStale_[older] && now_.isStale(RunGraph::QueueEntry{oldKey, v})) {
    markedStale_[older] = true;
    changed_.turnedStale.push_back(older);
  }
  const int push = now_.pushes++;
  now_.queue.insert({{newKey, v}, push});
  markedStale_.push_back(false);
  newestPush_[v] = push;
  changed_.pushed = push;
}

// Counts the step first, so the observer sees the first one as step 1. Clearing the changes
// afterwards keeps each step's list to what happened since the last pause.
bool RunRecorder::pause() {
  ++now_.step;
  const bool goOn = observer_.stepTaken(now_, changed_);
  changed_.clear();
  now_.firstOfWalk = false;
  return goOn;
}

void RunRecorder::treeGrown(const std::vector<int>& parent, int src,
                            const RunGraph::Total& totalWeight) {
  if (src != now_.src) disagree("the run started from " + std::to_string(src));
  if (parent != now_.parent) disagree("the tree's parents are not those recorded");
  if (totalWeight != now_.totalWeight) disagree("the tree's weight is not the one recorded");
  now_.finished = true;
  observer_.treeGrown(now_);
}

std::string RunRecorder::check() const {
  if (!disagreement_.empty()) return disagreement_;
  if (!now_.finished) return "the run did not grow its tree";
  if (!now_.queue.empty()) return "entries are left in the queue";
  // Stale entries count on both sides: they were pushed, and must leave the queue before the run
  // ends.
  if (taken_ != now_.pushes) {
    return std::to_string(now_.pushes) + " entries were pushed, but " + std::to_string(taken_) +
           " left the queue";
  }
  int reached = 0;
  for (std::size_t x = 0; x < now_.parent.size(); ++x) {
    const bool hasParent = now_.parent[x] >= 0;
    // Only the start may be in the tree without a parent; a vertex never reached has neither and
    // passes.
    if (static_cast<int>(x) != now_.src && hasParent != now_.inTree(static_cast<int>(x))) {
      return "vertex " + std::to_string(x) +
             " is in the tree without a parent, or out of it with one";
    }
    reached += now_.inTree(static_cast<int>(x)) ? 1 : 0;
  }
  if (reached != joined_) return "the order of joining skips a vertex";
  return "";
}

std::string RunRecorder::check(const std::vector<RunGraph::Edge>& edges) const {
  // The edges are consulted only once the record agrees with itself, so a fault found there
  // concerns the tree and not the recording.
  if (std::string fault = check(); !fault.empty()) return fault;
  return minimumTreeFault(now_, edges);
}
