// examPage: a run as one A4 portrait page for an exam, in LaTeX: the
// graph's picture, drawn in TikZ where neato put it in --dot=graph's
// drawing (black on white, the start a double circle), a task in one
// sentence, and tables to fill in: one row per entry the run takes from the
// queue (the entry, joins or stale) and one per vertex (its final key and
// parent), then a line for the tree's edges and its total. The sheet gives
// the start's entry alone, as the example row; the solution fills in every
// row and line.
//
//   ExamRun run(V);
//   g.primMST(run, src);                        // what the sheet asks
//   if (run.check(edges) != "") ...             // the run is not a Prim run
//   const SheetTables tables = planTables(run.taken.size(), V);   // rows == 0: too many
//   ... renderWithNeato(writeGraphDot(...)).drawing.places (write/neato.h) ...
//   const ExamPage page = examPage(run, say, edges, fileName, places, tables, ExamPage::Sheet);
//   if (page.refusal.empty()) std::cout << examDocument({page.latex}, ExamPage::Sheet);
//
// A document of several pages, one graph a page, sets each as it would be
// alone: each page measures its own heading and tables and scales its own
// picture.
//
// Every name and weight is set at least kSmallestSheetPoints tall: the
// picture is scaled to the room the heading and the tables leave it, never
// up and never below that. The room is counted here from above, and a
// picture that does not fit it is refused; pdflatex then measures the
// heading and tables as set and scales to the room they truly leave. The
// tables run in up to kSheetTableColumns columns of at most kMostSheetRows
// rows each, each table's rows shared evenly among its columns, and the
// tree's lines take as much room on both pages, so that the sheet and its
// solution are laid out alike.
//
// Cost: O(V + E + entries taken). Tested by compiling with pdflatex and
// reading the page back, its words and their heights (tests/exam_test.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "look/words.h"
#include "run/standing.h"
#include "write/drawing.h"

// The smallest text of the page, in points.
inline constexpr double kSmallestSheetPoints = 8;
// An A4 page's text with 15 mm margins, in points: 210 mm by 297 mm less 30 mm.
inline constexpr double kSheetTextWidth = 510.2;
inline constexpr double kSheetTextHeight = 756.8;
// A table row: room for a hand to write in, at 10 pt.
inline constexpr double kSheetRowPoints = 18.4;
// Side by side across the page, each about 120 pt wide.
inline constexpr int kSheetTableColumns = 4;
// Measured: rows of 18.4 pt, 24 a column leave the picture about 140 pt of
// the page's height, the least a picture of a few vertices needs.
inline constexpr int kMostSheetRows = 24;

// What the sheet asks of a run, as primMST's visitor records it.
struct ExamRun : RunGraph::Visitor {
  struct Taken {
    RunGraph::QueueEntry entry;
    bool joins;  // false: stale, its vertex was in the tree already
  };
  explicit ExamRun(int V)
      : key(static_cast<std::size_t>(V), RunGraph::kNoEdgeKey),
        parent(static_cast<std::size_t>(V), -1) {}
  void entryTaken(const RunGraph::QueueEntry& entry, bool newToTree) {
    if (taken.empty()) key[entry.vertex] = 0;
    taken.push_back({entry, newToTree});
  }
  void keyLowered(int v, RunGraph::Weight newKey, int newParent) {
    key[v] = newKey;
    parent[v] = newParent;
  }
  void treeGrown(const std::vector<int>& /*parent*/, int /*src*/, RunGraph::Total totalWeight) {
    total = totalWeight;
    grown = true;
  }
  // Empty when the record is a whole run of Prim's algorithm on `edges`:
  // the first entry (0, start), each vertex joined at most once and with
  // its final key, each parent's edge of that key's weight, the total the
  // sum of the joining keys; else what is wrong.
  std::string check(const std::vector<RunGraph::Edge>& edges) const;

  std::vector<Taken> taken;           // in the order they left the queue
  std::vector<RunGraph::Weight> key;  // key[x]: as the run ends; kNoEdgeKey: never reached
  std::vector<int> parent;            // parent[x]: the tree end of key[x]'s edge; -1: none
  RunGraph::Total total = 0;          // of the tree, once grown
  bool grown = false;                 // the queue ran empty
};

// How the tables are laid out: `rows` a column, the entries' table in
// `entryColumns` of them and the vertices' in `vertexColumns`.
struct SheetTables {
  int rows = 0;  // 0: more than the page holds
  int entryColumns = 0;
  int vertexColumns = 0;
  double height() const { return (rows + 1) * kSheetRowPoints; }  // with the heading row
};
// The fewest rows a column that fit `entries` and `vertices` rows across
// kSheetTableColumns columns; rows 0 past kMostSheetRows.
SheetTables planTables(std::size_t entries, int vertices);

struct ExamPage {
  enum Which { Sheet, Solution };
  std::string latex;    // the page, for examDocument
  std::string refusal;  // why the picture does not fit; then no page
};

// `fileName`: the graph file's path, whose last part the title names.
ExamPage examPage(const ExamRun& run, const Wording& say, const std::vector<RunGraph::Edge>& edges,
                  std::string_view fileName, const DrawingPlaces& places, const SheetTables& tables,
                  ExamPage::Which which);

// The whole LaTeX document of `pages`, each examPage's latex, in order, one to an A4 page.
std::string examDocument(const std::vector<std::string>& pages, ExamPage::Which which);
