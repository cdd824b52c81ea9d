// Graph's run seen through its events, in process: what a visitor of
// primMST is told, and the rules that no graph file can reach (a file
// refuses edges of weight 1073741823 and more), and primMST() without a
// visitor on the console. Every expected list of events and text here was
// worked out by hand from the graph.
#include "graph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "write/console_trace.h"

namespace {

// Writes down every event as a line of text; stops the run after `pauses`
// pauses when that is not negative.
class EventLog : public Graph<>::Visitor {
 public:
  explicit EventLog(int pauses = -1) : pausesLeft_(pauses) {}

  void entryTaken(const Graph<>::QueueEntry& entry, bool newToTree) {
    add("taken (" + std::to_string(entry.key) + ", " + std::to_string(entry.vertex) + ")" +
        (newToTree ? "" : " stale"));
  }
  void edgeExamined(const Graph<>::Arc& arc, bool vInMST, int vKey) {
    add("examined " + std::to_string(arc.u) + "-" + std::to_string(arc.v) + " weight " +
        std::to_string(arc.weight) + (vInMST ? ", in the tree" : "") + ", key " +
        std::to_string(vKey) + (arc.edge >= 0 ? ", edge " + std::to_string(arc.edge) : ""));
  }
  void keyLowered(int v, int newKey, int newParent) {
    add("lowered key " + std::to_string(v) + " to " + std::to_string(newKey) + " from " +
        std::to_string(newParent));
  }
  bool pause() {
    add("pause");
    return pausesLeft_ < 0 || --pausesLeft_ > 0;
  }
  void treeGrown(const std::vector<int>& parent, int /*src*/, std::int64_t totalWeight) {
    std::string tree = "tree";
    for (const int p : parent) tree += " " + std::to_string(p);
    add(tree + ", total " + std::to_string(totalWeight));
  }

  std::vector<std::string> events;

 private:
  void add(const std::string& event) { events.push_back(event); }
  int pausesLeft_;
};

TEST(Events, HeavyEdgesNeverLowerAKey) {
  Graph<> g(3);
  g.addEdge(0, 1, 1073741823);
  g.addEdge(0, 2, 2147483647);
  g.addEdge(1, 2, 5);  // never examined: neither 1 nor 2 joins the tree
  EventLog log;
  g.primMST(log);
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "taken (0, 0)",
                            "examined 0-1 weight 1073741823, key 1073741823",
                            "pause",
                            "examined 0-2 weight 2147483647, key 1073741823",
                            "pause",
                            "tree -1 -1 -1, total 0",
                        }));
}

TEST(Events, StaleEntriesAreTakenAndWalkedAgain) {
  Graph<> g(2);
  g.addEdge(0, 1, 5);
  g.addEdge(0, 1, 3);
  EventLog log;
  g.primMST(log);
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "taken (0, 0)",
                            "examined 0-1 weight 5, key 1073741823",
                            "lowered key 1 to 5 from 0",
                            "pause",
                            "examined 0-1 weight 3, key 5",
                            "lowered key 1 to 3 from 0",
                            "pause",
                            "taken (3, 1)",
                            "examined 1-0 weight 5, in the tree, key 0",
                            "pause",
                            "examined 1-0 weight 3, in the tree, key 0",
                            "pause",
                            "taken (5, 1) stale",
                            "examined 1-0 weight 5, in the tree, key 0",
                            "pause",
                            "examined 1-0 weight 3, in the tree, key 0",
                            "pause",
                            "tree -1 0, total 3",
                        }));
}

TEST(Events, APauseThatSaysStopEndsTheRunWithoutATree) {
  Graph<> g(3);
  g.addEdge(0, 1, 4);
  g.addEdge(1, 2, 8);
  EventLog log(2);
  g.primMST(log);
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "taken (0, 0)",
                            "examined 0-1 weight 4, key 1073741823",
                            "lowered key 1 to 4 from 0",
                            "pause",
                            "taken (4, 1)",
                            "examined 1-0 weight 4, in the tree, key 0",
                            "pause",
                        }));
}

TEST(Events, OneVertexWithoutEdges) {
  Graph<> g(1);
  EventLog log;
  g.primMST(log);
  EXPECT_EQ(log.events, (std::vector<std::string>{"taken (0, 0)", "tree -1, total 0"}));
}

// --- A graph made from a whole edge list ------------------------------------

// Edges 0: 0-1, 1: 1-2, 2: 2-2 (a loop), 3: 0-2, 4: 1-0 (parallel to 0).
const std::vector<Graph<>::Edge> kMixedEdges = {
    {0, 1, 4}, {1, 2, 8}, {2, 2, 1}, {0, 2, 5}, {1, 0, 4}};

// Every entry names the edge it comes from: a list walks its edges in file
// order, a loop twice, and the parallel edges 0 and 4, of one weight, are
// told apart by their place.
TEST(GraphFromEdges, EachEntryNamesItsEdge) {
  const Graph<> g(3, kMixedEdges, Graph<>::EdgeNumbers::Keep);
  EventLog log;
  g.primMST(log, 0);
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "taken (0, 0)",
                            "examined 0-1 weight 4, key 1073741823, edge 0",
                            "lowered key 1 to 4 from 0",
                            "pause",
                            "examined 0-2 weight 5, key 1073741823, edge 3",
                            "lowered key 2 to 5 from 0",
                            "pause",
                            "examined 0-1 weight 4, key 4, edge 4",
                            "pause",
                            "taken (4, 1)",
                            "examined 1-0 weight 4, in the tree, key 0, edge 0",
                            "pause",
                            "examined 1-2 weight 8, key 5, edge 1",
                            "pause",
                            "examined 1-0 weight 4, in the tree, key 0, edge 4",
                            "pause",
                            "taken (5, 2)",
                            "examined 2-1 weight 8, in the tree, key 4, edge 1",
                            "pause",
                            "examined 2-2 weight 1, in the tree, key 5, edge 2",
                            "pause",
                            "examined 2-2 weight 1, in the tree, key 5, edge 2",
                            "pause",
                            "examined 2-0 weight 5, in the tree, key 0, edge 3",
                            "pause",
                            "tree -1 0 0, total 9",
                        }));
}

// The lists of a graph made at once are those that addEdge in order makes:
// the run, which walks them, tells every entry, in order.
TEST(GraphFromEdges, RunsAsTheGraphMadeEdgeByEdge) {
  std::mt19937 rng(17);
  for (int round = 0; round < 50; ++round) {
    const int V = 1 + static_cast<int>(rng() % 9);
    std::vector<Graph<>::Edge> edges(rng() % 20);
    for (Graph<>::Edge& e : edges) {
      e = {static_cast<int>(rng() % V), static_cast<int>(rng() % V), static_cast<int>(rng() % 7)};
    }
    if (round == 0) edges = kMixedEdges;
    Graph<> byEdge(round == 0 ? 3 : V);
    for (const Graph<>::Edge& e : edges) byEdge.addEdge(e.u, e.v, e.w);
    const Graph<> atOnce(byEdge.vertexCount(), edges);
    // From every start, so that every list is walked, in whatever piece it is.
    for (int src = 0; src < byEdge.vertexCount(); ++src) {
      EventLog expected;
      byEdge.primMST(expected, src);
      EventLog seen;
      atOnce.primMST(seen, src);
      ASSERT_EQ(seen.events, expected.events) << "round " << round << ", from " << src;
    }
  }
}

// primMST() without a visitor: the graph hands its run to the console's
// writer, which prim-trace includes, and the text is the trace's, worked
// out by hand: both entries of the one edge, the last state line running
// into the tree line, the total after an empty line.
TEST(Console, PrimMSTWithoutAVisitorTracesTheRunOnStandardOutput) {
  Graph g(2);
  g.addEdge(0, 1, 4);
  std::ostringstream out;
  std::istringstream in;  // at its end: the run goes straight through
  std::streambuf* const stdoutBuffer = std::cout.rdbuf(out.rdbuf());
  std::streambuf* const stdinBuffer = std::cin.rdbuf(in.rdbuf());
  g.primMST();
  std::cout.rdbuf(stdoutBuffer);
  std::cin.rdbuf(stdinBuffer);
  std::cin.clear();
  EXPECT_EQ(out.str(),
            "\nu = 0, v = 1, weight=4\ninMST[1]=0, key[1]=1073741823\nUpdate: key[1]=4\nparent[1]=0"
            "\nu = 1, v = 0, weight=4\ninMST[0]=1, key[0]=00 - 1\n"
            "\nThe total weight of the spanning tree is 4");
}

}  // namespace
