#include "run_record.h"

#include <cassert>

RunRecorder::RunRecorder(int V, const Incidence& lists, RunObserver& observer)
    : lists_(lists), observer_(observer) {
  assert(V >= 1);
  now_.key.assign(V, Graph::kNoEdgeKey);
  now_.parent.assign(V, -1);
  now_.keyEdge.assign(V, -1);
  now_.joinedAs.assign(V, 0);
}

void RunRecorder::entryTaken(int key, int u, bool newToTree) {
  if (now_.src < 0) {  // the start's entry, (0, src): the first and only one before the loop
    now_.src = u;
    now_.key[u] = 0;
  } else {
    now_.queue.erase({key, u});
  }
  if (now_.u >= 0) touchedVertices_.push_back(now_.u);  // no longer the vertex being walked
  touchedVertices_.push_back(u);
  if (newToTree) {
    now_.joinedAs[u] = ++joined_;
    now_.totalWeight += key;
    if (now_.keyEdge[u] >= 0) touchedEdges_.push_back(now_.keyEdge[u]);  // now a tree edge
  }
  now_.takenKey = key;
  now_.u = u;
  now_.stale = !newToTree;
  now_.firstOfWalk = true;
  walked_ = 0;
}

void RunRecorder::edgeExamined(int u, int v, int weight, bool vInMST, int vKey) {
  if (now_.examinedEdge >= 0) touchedEdges_.push_back(now_.examinedEdge);
  now_.examinedEdge = lists_.edgeOf(u, walked_++);
  touchedEdges_.push_back(now_.examinedEdge);
  now_.v = v;
  now_.weight = weight;
  now_.vInMST = vInMST;
  now_.vKey = vKey;
  now_.lowered = false;
}

void RunRecorder::keyLowered(int v, int newKey, int newParent) {
  touchedVertices_.push_back(v);
  if (now_.keyEdge[v] >= 0) touchedEdges_.push_back(now_.keyEdge[v]);  // no longer v's key edge
  // An entry for v's old key stays in the queue: it will be taken, and be stale.
  now_.queue.insert({newKey, v});
  now_.key[v] = newKey;
  now_.parent[v] = newParent;
  now_.keyEdge[v] = now_.examinedEdge;
  now_.lowered = true;
}

bool RunRecorder::pause() {
  ++now_.step;
  const bool goOn = observer_.stepTaken(now_, touchedVertices_, touchedEdges_);
  touchedVertices_.clear();
  touchedEdges_.clear();
  now_.firstOfWalk = false;
  return goOn;
}

void RunRecorder::treeGrown(const std::vector<int>& /*parent*/, int /*src*/,
                            [[maybe_unused]] std::int64_t totalWeight) {
  assert(totalWeight == now_.totalWeight && now_.queue.empty());
  now_.finished = true;
  observer_.treeGrown(now_);
}
