// The picture of the built-in graph (docs/builtin-graph.dot) against the
// program's own run: its edges are exactly the adjacency entries that the
// run traces (every list is traced whole, so every edge shows in both
// directions), its bold edges are exactly the tree lines it prints, and the
// order written in each vertex ("1st", "2nd", ...) is the order in which
// the vertices first appear as "u = X", taken from the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "child_process.h"
#include "programs.h"

namespace {

using Entry = std::tuple<int, int, int>;  // (u, v, weight), as a step line shows it
using Pair = std::pair<int, int>;         // an undirected edge, lower end first

Pair undirected(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

struct Picture {
  std::set<Entry> entries;  // both directions of every edge statement
  std::set<Pair> pairs;
  std::set<Pair> bold;  // penwidth 2 or more
  long long boldWeight = 0;
  std::map<int, int> joinOrder;  // vertex to the place written in it
  std::vector<std::string> problems;
};

// Reads the edge statements, one per line as "a -- b [attributes]"; any
// other line holding "--" outside a comment is reported, not skipped.
Picture readPicture(const std::string& path) {
  Picture p;
  std::ifstream file(path);
  if (!file) p.problems.push_back("cannot read " + path);
  static const std::regex kEdge(R"(^\s*(\d+)\s*--\s*(\d+)\s*\[([^\]]*)\]\s*;?\s*$)");
  static const std::regex kLabel(R"((^|[\s,])label=(-?\d+)([\s,]|$))");
  static const std::regex kPenwidth(R"((^|[\s,])penwidth=([\d.]+))");
  static const std::regex kNode(
      R"(^\s*(\d+)\s*\[.*label=<\d+<BR/><FONT[^>]*>(\d+)(st|nd|rd|th)</FONT>>)");
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::string code = line.substr(0, line.find("//"));
    std::smatch node;
    if (std::regex_search(code, node, kNode)) {
      p.joinOrder[std::stoi(node[1])] = std::stoi(node[2]);
    }
    if (code.find("--") == std::string::npos) continue;
    std::smatch edge;
    std::smatch label;
    if (!std::regex_match(code, edge, kEdge) ||
        !std::regex_search(edge[3].first, edge[3].second, label, kLabel)) {
      p.problems.push_back("line " + std::to_string(number) + " is not a weighted edge: " + line);
      continue;
    }
    const int a = std::stoi(edge[1]);
    const int b = std::stoi(edge[2]);
    const int w = std::stoi(label[2]);
    if (!p.pairs.insert(undirected(a, b)).second) {
      p.problems.push_back("line " + std::to_string(number) + " draws an edge a second time");
    }
    p.entries.insert({a, b, w});
    p.entries.insert({b, a, w});
    std::smatch pen;
    if (std::regex_search(edge[3].first, edge[3].second, pen, kPenwidth) &&
        std::stod(pen[2]) >= 2) {
      p.bold.insert(undirected(a, b));
      p.boldWeight += w;
    }
  }
  return p;
}

struct TracedRun {
  std::set<Entry> entries;
  std::map<int, int> joinOrder;  // vertex to its place among the first "u = X"
  std::set<Pair> treeEdges;
  long long total = 0;
};

// The tree lines follow the last state line without a break, so the first
// of them is read from the end of its line; with vertices 0 to 8 every
// parent is one digit or -1.
TracedRun readRun(const std::string& out) {
  TracedRun run;
  static const std::regex kStep(R"(\nu = (\d+), v = (\d+), weight=(-?\d+))");
  for (std::sregex_iterator it(out.begin(), out.end(), kStep), end; it != end; ++it) {
    const int u = std::stoi((*it)[1]);
    run.entries.insert({u, std::stoi((*it)[2]), std::stoi((*it)[3])});
    run.joinOrder.emplace(u, static_cast<int>(run.joinOrder.size()) + 1);
  }
  const std::string totalText = "\nThe total weight of the spanning tree is ";
  const std::size_t totalAt = out.rfind(totalText);
  if (totalAt == std::string::npos) return run;
  run.total = std::stoll(out.substr(totalAt + totalText.size()));

  std::vector<std::string> lines;
  std::istringstream before(out.substr(0, totalAt));
  for (std::string line; std::getline(before, line);) lines.push_back(line);
  static const std::regex kTreeLine(R"((-1|\d) - (\d)$)");
  for (std::size_t i = lines.size() >= 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) {
    std::smatch m;
    if (std::regex_search(lines[i], m, kTreeLine)) {
      run.treeEdges.insert(undirected(std::stoi(m[1]), std::stoi(m[2])));
    }
  }
  return run;
}

TEST(Picture, DrawsTheBuiltInGraphAndItsTree) {
  const Picture picture = readPicture(BUILTIN_GRAPH_DOT);
  for (const std::string& problem : picture.problems) ADD_FAILURE() << problem;

  const Finished finished = runToEnd({kPrimTrace}, Input::Empty);
  ASSERT_EQ(finished.exitCode, 0);
  const TracedRun run = readRun(finished.out);
  ASSERT_EQ(run.treeEdges.size(), 8u) << "the run's tree lines cannot be read:\n" << finished.out;

  std::set<Pair> tracedPairs;
  for (const auto& [u, v, w] : run.entries) tracedPairs.insert(undirected(u, v));
  EXPECT_EQ(picture.pairs.size(), tracedPairs.size()) << "the picture draws another edge count";
  EXPECT_EQ(picture.entries, run.entries) << "an edge or a weight differs from the program's";
  EXPECT_EQ(picture.bold, run.treeEdges) << "the bold edges are not the tree the program prints";
  EXPECT_EQ(picture.boldWeight, run.total);
  ASSERT_EQ(run.joinOrder.size(), 9u) << "every vertex is taken from the queue";
  EXPECT_EQ(picture.joinOrder, run.joinOrder) << "a vertex shows the wrong place in the join order";
}

}  // namespace
