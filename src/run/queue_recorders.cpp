// The records of a run with the edges or the indexed queue (run/queue_recorders.h).
#include "run/queue_recorders.h"

#include <cassert>

#include "run/edge_queue_prim.h"
#include "run/indexed_queue_prim.h"
#include "run/tree_check.h"

namespace {

std::string number(std::int64_t n) { return std::to_string(n); }

// An edge or an entry as a message names it, its weight in billionths.
std::string edgeNamed(const RunGraph::Arc& arc) {
  return number(arc.u) + "-" + number(arc.v) + " (edge " + number(arc.edge) + ")";
}
// The key is printed as the raw integer, so key 350000000 at vertex 3 gives "(350000000e-9, 3)".
std::string entryNamed(int v, RunGraph::Weight key) {
  return "(" + number(key) + "e-9, " + number(v) + ")";
}

}  // namespace

// Every vertex starts with no parent, no key edge and joinedAs 0. join() counts from 1, so 0 marks
// a vertex that has not joined.
QueueRecord::QueueRecord(int V, QueueKind kind, RunObserver& observer) : observer_(observer) {
  assert(V >= 1);
  now_.kind = kind;
  now_.key.assign(V, RunGraph::kNoEdgeKey);
  now_.parent.assign(V, -1);
  now_.keyEdge.assign(V, -1);
  now_.joinedAs.assign(V, 0);
}

// Only the first mismatch is kept, since later ones may merely follow from it. Recording goes on,
// and check() returns this text before making its own tests.
void QueueRecord::disagree(const std::string& what) {
  if (disagreement_.empty()) disagreement_ = what;
}

// Compares key, vertex, from and edge, but not push: the run's events carry no push number, so
// callers pass -1. IndexedRecorder leaves from and edge at their defaults in both entries, so they
// match there. On a mismatch the queue, taken_ and takenPush stay as they were.
bool QueueRecord::takeFront(const Standing::Waiting& expected, const std::string& named) {
  if (now_.queue.empty()) {
    disagree(named + " left the queue, but the queue is empty");
    return false;
  }
  // A copy, not a reference, because its push number is still read after the entry is erased.
  const Standing::Waiting front = *now_.queue.begin();
  if (front.entry.key != expected.entry.key || front.entry.vertex != expected.entry.vertex ||
      front.from != expected.from || front.edge != expected.edge) {
    disagree(named + " left the queue, but entry " + number(front.push) + " was its least");
    return false;
  }
  now_.queue.erase(now_.queue.begin());
  ++taken_;
  // Must come before the caller stores the new now_.taken, while the standing still describes the
  // previous take.
  if (now_.u() >= 0) changed_.vertices.push_back(now_.u());  // no longer the vertex walked
  changed_.left = front.push;
  now_.takenPush = front.push;
  now_.firstOfWalk = true;
  return true;
}

// Needs x's key and key edge already set. The start has key 0 and no key edge, so it adds nothing
// to the total and reports no edge.
void QueueRecord::join(int x) {
  now_.joinedAs[x] = ++joined_;
  now_.totalWeight += now_.key[x];
  changed_.vertices.push_back(x);
  if (now_.keyEdge[x] >= 0) changed_.edges.push_back(now_.keyEdge[x]);  // now a tree edge
}

// Must run before the step's push or key change, because vKey is the neighbour's key before it
// falls. The entry examined earlier is reported along with the new one, as it stops being the
// step's edge. The message names step + 1 because pause() counts the step only afterwards.
void QueueRecord::examine(const RunGraph::Arc& arc, bool vInMST, RunGraph::Weight vKey) {
  if (arc.edge < 0) disagree("the graph keeps no edge numbers");
  if (now_.examined.edge >= 0) changed_.edges.push_back(now_.examined.edge);
  changed_.edges.push_back(arc.edge);
  now_.examined = arc;
  now_.vInMST = vInMST;
  now_.vKey = vKey;
  now_.lowered = now_.decreased = false;
  if (arc.u != now_.u() || vInMST != now_.inTree(arc.v) || vKey != now_.key[arc.v]) {
    disagree("the state of " + number(arc.v) + " at step " + number(now_.step + 1) +
             " is not the one recorded");
  }
}

// The new key edge is whatever examine() stored last, so that must be this very entry. The old key
// edge is reported before it is overwritten; a vertex getting its first key has none.
void QueueRecord::setKey(int v, RunGraph::Weight newKey, int newParent) {
  changed_.vertices.push_back(v);
  if (now_.keyEdge[v] >= 0) changed_.edges.push_back(now_.keyEdge[v]);  // no longer v's key edge
  now_.key[v] = newKey;
  now_.parent[v] = newParent;
  now_.keyEdge[v] = now_.examined.edge;
}

// Changes pile up between pauses, so a vertex's joining is shown together with the first entry of
// its walk. When the observer answers false the run ends without treeGrown, and check() then
// reports an ungrown tree.
bool QueueRecord::pause() {
  ++now_.step;
  const bool goOn = observer_.stepTaken(now_, changed_);
  changed_.clear();
  now_.firstOfWalk = false;
  return goOn;
}

// Holds the run's own start, parents and total against those rebuilt from its events. A mismatch
// is only noted: the observer is still told of the end, with finished already set.
void QueueRecord::treeGrown(const std::vector<int>& parent, int src,
                            const RunGraph::Total& totalWeight) {
  if (src != now_.src) disagree("the run started from " + number(src));
  if (parent != now_.parent) disagree("the tree's parents are not those recorded");
  if (totalWeight != now_.totalWeight) disagree("the tree's weight is not the one recorded");
  now_.finished = true;
  observer_.treeGrown(now_);
}

// A run that was stopped may well have entries waiting, so finished is tested before the queue and
// the counts.
std::string QueueRecord::check() const {
  if (!disagreement_.empty()) return disagreement_;
  if (!now_.finished) return "the run did not grow its tree";
  if (!now_.queue.empty()) return "entries are left in the queue";
  // A decreased key goes back under its old push number and adds nothing to pushes, so the two
  // counts balance for the indexed queue too.
  if (taken_ != now_.pushes) {
    return number(now_.pushes) + " entries were pushed, but " + number(taken_) + " left the queue";
  }
  int reached = 0;
  for (std::size_t x = 0; x < now_.parent.size(); ++x) {
    const int v = static_cast<int>(x);
    // The start is excused, being in the tree with parent -1. A vertex the run could not reach
    // passes, having neither a parent nor a place in the tree.
    if (v != now_.src && (now_.parent[x] >= 0) != now_.inTree(v)) {
      return "vertex " + number(v) + " is in the tree without a parent, or out of it with one";
    }
    reached += now_.inTree(v) ? 1 : 0;
  }
  // joined_ counts the calls of join(), reached the vertices marked: one vertex joining twice
  // would give 2 against 1.
  if (reached != joined_) return "the order of joining skips a vertex";
  return "";
}

std::string QueueRecord::check(const std::vector<RunGraph::Edge>& edges) const {
  if (std::string fault = check(); !fault.empty()) return fault;
  return minimumTreeFault(now_, edges);
}

// --- The edges queue ---

EdgeRecorder::EdgeRecorder(int V, RunObserver& observer)
    : QueueRecord(V, QueueKind::Edges, observer), waitingTo_(static_cast<std::size_t>(V)) {}

// The start joins the tree before its list is walked: at step 0 it is in
// the tree, and the queue is empty.
void EdgeRecorder::start(int src) {
  now_.src = src;
  now_.key[src] = 0;
  now_.taken = {0, src};
  now_.firstOfWalk = true;
  join(src);
  // join() noted the start as changed, but runStarted shows the whole standing, so the first step
  // must not list it again.
  changed_.clear();
  observer_.runStarted(now_);
}

void EdgeRecorder::edgeExamined(const RunGraph::Arc& arc, bool vInMST) {
  if (now_.src < 0) start(arc.u);
  // This event brings no key for the neighbour, so the recorded key is passed and the key
  // comparison in examine() holds trivially.
  examine(arc, vInMST, now_.key[arc.v]);
}

void EdgeRecorder::edgePushed(const RunGraph::Arc& arc) {
  if (now_.inTree(arc.v) || arc.u != now_.examined.u || arc.v != now_.examined.v ||
      arc.edge != now_.examined.edge) {
    disagree("edge " + edgeNamed(arc) +
             " was pushed, but is not the entry examined to a vertex "
             "out of the tree");
  }
  // Push numbers count from 0 and index markedStale_ and edgeOfPush_, so each push must append one
  // item to both.
  const int push = now_.pushes++;
  now_.queue.insert({{arc.weight, arc.v}, push, arc.u, arc.edge});
  // Grows to fit the edge number: edge 7 with 5 slots makes 8, the new ones 0.
  if (static_cast<std::size_t>(arc.edge) >= now_.waitingEdges.size()) {
    now_.waitingEdges.resize(static_cast<std::size_t>(arc.edge) + 1, 0);
  }
  ++now_.waitingEdges[arc.edge];
  waitingTo_[arc.v].push_back(push);
  markedStale_.push_back(false);
  edgeOfPush_.push_back(arc.edge);
  // Set on every push, even when the edge is no lighter than v's key and setKey() is not called.
  now_.lowered = true;
  changed_.pushed = push;
  // The lightest edge to v waiting, the first pushed among equals: the one it will join with.
  if (arc.weight < now_.key[arc.v]) setKey(arc.v, arc.weight, arc.u);
}

void EdgeRecorder::edgeTaken(const RunGraph::Arc& arc, bool joins) {
  const int v = arc.v;
  const std::string named = "edge " + edgeNamed(arc);
  if (takeFront({{arc.weight, v}, -1, arc.u, arc.edge}, named)) {
    --now_.waitingEdges[arc.edge];
    // takenPush is this edge's number only if takeFront() succeeded. A marked edge must be dropped
    // and an unmarked one must join, so equal flags mean that record and run differ.
    if (markedStale_[now_.takenPush] == joins) {
      disagree(named + (joins ? " joined a vertex, but was marked stale"
                              : " was dropped, but was never marked stale"));
    }
  }
  changed_.vertices.push_back(v);
  changed_.edges.push_back(arc.edge);
  // No longer the step's edge: the entry examined last, and the edge dropped last.
  if (now_.examined.edge >= 0) changed_.edges.push_back(now_.examined.edge);
  // Reads stale and takenEdge as the previous take left them, so it must stand before the lines
  // that overwrite both.
  if (now_.stale && now_.takenEdge >= 0) changed_.edges.push_back(now_.takenEdge);
  now_.taken = {arc.weight, v};
  now_.takenFrom = arc.u;
  now_.takenEdge = arc.edge;
  now_.stale = !joins;
  if (!joins) return;
  if (now_.keyEdge[v] != arc.edge) {
    disagree(named + " joined " + number(v) + ", but is not the lightest edge to it waiting");
  }
  join(v);
  // Every other edge to v waiting now has both ends in the tree: it will be dropped.
  for (const int push : waitingTo_[v]) {
    // If pushes 2, 5 and 6 lead to v and 2 joins it, 5 and 6 turn stale here, while 2 is skipped
    // as the tree edge.
    if (push == now_.takenPush || markedStale_[push]) continue;
    markedStale_[push] = true;
    changed_.turnedStale.push_back(push);
    changed_.edges.push_back(edgeOfPush_[push]);  // now grey, to be dropped
  }
  waitingTo_[v].clear();
}

void EdgeRecorder::treeGrown(const std::vector<int>& parent, int src,
                             const RunGraph::Total& totalWeight) {
  if (now_.src < 0) start(src);  // a start with no edges: no step at all
  QueueRecord::treeGrown(parent, src, totalWeight);
}

// --- The indexed queue ---

IndexedRecorder::IndexedRecorder(int V, RunObserver& observer)
    : QueueRecord(V, QueueKind::Indexed, observer), pushOf_(static_cast<std::size_t>(V), -1) {}

void IndexedRecorder::vertexTaken(int v, RunGraph::Weight key) {
  if (now_.src < 0) {  // the start's entry, (0, src): inserted before the loop, and taken first
    now_.src = v;
    now_.key[v] = 0;
    now_.queue.insert({{0, v}, now_.pushes++});
    pushOf_[v] = 0;
    // Told before the entry is taken, so that step 0 shows it still waiting.
    observer_.runStarted(now_);
  }
  if (now_.inTree(v)) disagree("vertex " + number(v) + " left the queue twice");
  if (key != now_.key[v]) disagree(entryNamed(v, key) + " left the queue with a key not recorded");
  takeFront({{key, v}, -1}, entryNamed(v, key));
  now_.taken = {key, v};
  now_.stale = false;
  join(v);
}

void IndexedRecorder::edgeExamined(const RunGraph::Arc& arc, bool vInMST, RunGraph::Weight vKey) {
  examine(arc, vInMST, vKey);
}

void IndexedRecorder::vertexInserted(int v, RunGraph::Weight newKey, int newParent) {
  // Tested before setKey(), which overwrites the key compared here. pushOf_ is never reset, so a
  // second insertion shows even after the vertex has left the queue.
  if (pushOf_[v] >= 0 || now_.inTree(v) || !(newKey < now_.key[v]) || v != now_.examined.v ||
      newParent != now_.u()) {
    disagree("vertex " + number(v) + " was inserted, but had been, or is not the one examined");
  }
  setKey(v, newKey, newParent);
  const int push = now_.pushes++;
  now_.queue.insert({{newKey, v}, push});
  pushOf_[v] = push;
  now_.lowered = true;
  changed_.pushed = push;
}

void IndexedRecorder::keyDecreased(int v, RunGraph::Weight newKey, int newParent) {
  // The entry is filed under its old key, so it must be found before setKey() changes that key.
  const auto waiting = now_.queue.find({{now_.key[v], v}, -1});
  if (waiting == now_.queue.end() || now_.inTree(v) || !(newKey < now_.key[v]) ||
      v != now_.examined.v || newParent != now_.u()) {
    disagree("the key of " + number(v) +
             " was decreased, but it does not wait with a greater "
             "key, or is not the one examined");
  } else {
    // The queue is ordered by key, so the entry is erased and inserted anew. If push 4 falls from
    // key 9 to 6, it stays push 4 and pushes does not grow.
    now_.queue.erase(waiting);
  }
  setKey(v, newKey, newParent);
  now_.queue.insert({{newKey, v}, pushOf_[v]});  // in place: the same entry, its key lower
  now_.lowered = now_.decreased = true;
  ++now_.decreases;
  changed_.decreased = pushOf_[v];
}

// --- Any queue ---

std::string recordRun(const RunGraph& g, QueueKind kind, int src, RunObserver& observer,
                      const std::vector<RunGraph::Edge>* edges) {
  // Each run takes its own type of visitor, so each kind builds its own recorder; Keys leaves the
  // switch for RunRecorder below.
  switch (kind) {
    case QueueKind::Edges: {
      EdgeRecorder recorder(g.vertexCount(), observer);
      edgeQueuePrim(g, recorder, src);
      return edges != nullptr ? recorder.check(*edges) : recorder.check();
    }
    case QueueKind::Indexed: {
      IndexedRecorder recorder(g.vertexCount(), observer);
      indexedQueuePrim(g, recorder, src);
      return edges != nullptr ? recorder.check(*edges) : recorder.check();
    }
    case QueueKind::Keys:
      break;
  }
  RunRecorder recorder(g.vertexCount(), observer);
  g.primMST(recorder, src);
  return edges != nullptr ? recorder.check(*edges) : recorder.check();
}
