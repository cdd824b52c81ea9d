// Practice sets drawn from a seed (practice_set.h).
#include "file/practice_set.h"

#include <algorithm>
#include <cassert>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Edge = Graph<>::Edge;
using QueueEntry = Graph<>::QueueEntry;

// A number from 0 to n - 1, each as likely: a draw below 2^64 mod n would
// make the low numbers likelier, and is drawn again.
std::uint64_t below(std::mt19937_64& random, std::uint64_t n) {
  const std::uint64_t unfair = (0 - n) % n;  // 2^64 mod n
  std::uint64_t x = random();
  while (x < unfair) x = random();
  return x % n;
}

int between(std::mt19937_64& random, int low, int high) {
  return low + static_cast<int>(below(random, static_cast<std::uint64_t>(high - low + 1)));
}

// A connected simple graph: a random tree that joins every vertex, then
// random edges between vertices not yet joined; sorted by their ends.
struct Drawn {
  int V = 0;
  std::vector<Edge> edges;
  bool operator==(const Drawn& o) const { return V == o.V && edges == o.edges; }
};

Drawn draw(std::mt19937_64& random) {
  Drawn g;
  g.V = between(random, kFewestPracticeVertices, kMostPracticeVertices);
  const auto V = static_cast<std::size_t>(g.V);
  std::vector<int> order(V);
  for (std::size_t i = 0; i < V; ++i) order[i] = static_cast<int>(i);
  for (std::size_t i = V - 1; i > 0; --i) std::swap(order[i], order[below(random, i + 1)]);
  std::vector<std::vector<bool>> joined(V, std::vector<bool>(V, false));
  const auto join = [&](int u, int v) {
    joined[u][v] = joined[v][u] = true;
    g.edges.push_back({std::min(u, v), std::max(u, v),
                       between(random, kLightestPracticeWeight, kHeaviestPracticeWeight)});
  };
  for (std::size_t i = 1; i < V; ++i) join(order[i], order[below(random, i)]);
  // A few more edges than the tree: enough for keys to fall twice, few
  // enough to work by hand.
  const int extra = between(random, 2, g.V - 1);
  for (int added = 0; added < extra;) {
    const int u = between(random, 0, g.V - 1);
    const int v = between(random, 0, g.V - 1);
    if (u == v || joined[u][v]) continue;
    join(u, v);
    ++added;
  }
  std::sort(g.edges.begin(), g.edges.end(),
            [](const Edge& a, const Edge& b) { return a.u != b.u ? a.u < b.u : a.v < b.v; });
  return g;
}

// Watches a run for the three cases, keeping the queue's entries as the
// run pushes and takes them.
struct CaseWatch : Graph<>::Visitor {
  explicit CaseWatch(int V)
      : key(static_cast<std::size_t>(V), Graph<>::kNoEdgeKey),
        inTree(static_cast<std::size_t>(V), false) {
    key[0] = 0;
  }
  void entryTaken(const QueueEntry& entry, bool newToTree) {
    waiting.erase(std::find(waiting.begin(), waiting.end(), entry));
    if (!newToTree) {
      cases.staleTaken = true;
      return;
    }
    inTree[entry.vertex] = true;
    // The tie is at the top: the next entry to leave is live and of the same key.
    if (waiting.empty()) return;
    const QueueEntry next = *std::min_element(waiting.begin(), waiting.end());
    if (next.key == entry.key && !inTree[next.vertex] && key[next.vertex] == next.key) {
      cases.liveTie = true;
    }
  }
  void edgeExamined(const Graph<>::Arc& arc, bool vInMST, int vKey) {
    if (!vInMST && arc.weight >= vKey) cases.keyKept = true;
  }
  void keyLowered(int v, int newKey, int /*newParent*/) {
    key[v] = newKey;
    waiting.push_back({newKey, v});
  }

  std::vector<QueueEntry> waiting{{0, 0}};  // the queue's entries, in no order
  std::vector<int> key;                     // key[x]: as the run has it now
  std::vector<bool> inTree;                 // inTree[x]: x has joined
  PracticeCases cases;
};

std::string text(const Drawn& g, int number, std::uint64_t seed) {
  const auto name = [](int x) { return std::string(1, static_cast<char>('A' + x)); };
  std::string out =
      "# Practice graph " + std::to_string(number) + " of seed " + std::to_string(seed) +
      ": prim-trace-file --practice --seed=" + std::to_string(seed) + " draws it again\n" +
      std::to_string(g.V) + " " + std::to_string(g.edges.size()) + "\n";
  for (const Edge& e : g.edges) {
    out += name(e.u) + " " + name(e.v) + " " + std::to_string(e.w) + "\n";
  }
  return out;
}

}  // namespace

PracticeCases practiceCases(const Graph<>& g) {
  CaseWatch watch(g.vertexCount());
  g.primMST(watch, 0);
  return watch.cases;
}

std::vector<std::string> practiceGraphTexts(int count, std::uint64_t seed) {
  assert(count >= 1 && count <= kMostPracticeGraphs);
  std::mt19937_64 random(seed);
  std::vector<Drawn> kept;
  std::vector<std::string> texts;
  while (static_cast<int>(kept.size()) < count) {
    Drawn g = draw(random);
    if (std::find(kept.begin(), kept.end(), g) != kept.end()) continue;
    if (!practiceCases(Graph<>(g.V, g.edges)).all()) continue;
    texts.push_back(text(g, static_cast<int>(kept.size()) + 1, seed));
    kept.push_back(std::move(g));
  }
  return texts;
}
