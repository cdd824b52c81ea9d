// PageWriter: the page of a run, one self-contained HTML file that steps
// back and forth through it in a browser, with nothing to fetch. The graph
// is laid out and drawn once, by neato, from the picture of the first step
// (write/dot_writer.h); the page then turns that drawing into the picture
// of any step by changing what the step changes, each as StepLooks decides
// it (look/step_looks.h). Beside the picture, for the step on show: its
// place and the running total, the trace lines as the console prints them,
// a sentence in words, the queue least entry first with its stale entries
// marked, a table of every vertex, and the table of the three queues on
// the graph, as --compare prints it. The page opens at step 0, before any
// entry leaves the queue.
//
//   const StepLooks looks(V, edges, names, steps);   // steps: counted by a first run
//   PageWriter page(looks, compareTable(countQueues(g, src), say));
//   RunRecorder recorder(V, page);
//   g.primMST(recorder, src);
//   writeDot(dot, looks, page.firstStanding(), false);  // no caption: the panel says it
//   std::cout << pageHtml({{path, drawing.svg, page.data("neato"), exerciseData(exercise)}}, {});
//
// Every text, look and mark on the page is decided here and carried by
// the data; the page's script (src/page/page.js) only applies them, and
// holds no rule of the algorithm. The page's markup, style sheet and
// script are files of their own, built into the program.
//
// The data, JSON in the page's #run-data:
//   vertexNames  each vertex's name (or number), by vertex number: the
//              table's, and the picture's hover titles
//   edgeTitles each edge's hover title ("a – b, weight 4"), in file order
//   legend     [[shape ("vertex", "edge", "stale"), fill, stroke, penwidth,
//              dashed, double circle, meaning, sample], ...]: each mark,
//              drawn with its look (a stale entry: the sample struck through)
//   readablePixels  the least font size of a weight, in CSS pixels, that
//              can be read; below it at the whole graph's view, the page
//              shows words.small
//   words      {name: text, ...}: every text of the page's own
//              (look/words.h, PageWords), each put where the markup's
//              data-text (an element's content) or data-label (its
//              aria-label) names it; play and pause (the play button's),
//              stale (the mark after a stale entry) and small (the note
//              for a picture too large to read whole) the script puts;
//              drawnBy names the engine that laid the picture out
//   speeds     [[steps a second, label], ...]: the speed list's choices
//   print      {label, note, choices: [{label, pages}, ...]}: the control that
//              prints a set of positions, one to a landscape page. pages:
//              "shown" (the position on show), "all" (every position), or
//              [[from, to, at], ...]: a page for position `to`, with the
//              sentences and trace lines of positions from..to and, unless
//              empty, `at` for its position line. "Every entry" is step 0,
//              the standing after each entry's walk of its list, and the
//              finished tree. Every page carries the legend.
//   vertexLooks [[fill, outline, penwidth, dashed], ...]: each look a
//              vertex takes in the run, once; a position names it by index
//   edgeLooks  [[colour, weight colour, penwidth, style, bold weight], ...]:
//              each look an edge takes, once
//   rowLooks   [[in the tree, marks], ...]: each of a table row's "In the
//              tree" texts with its marks ("in-tree", "walked"), space-separated
//   queues     {cells, shown}: the table of the three queues on this graph
//              from the same start, as --compare prints it: cells, the
//              header's, then a row each for keys, edges and indexed
//              (compareTable's, look/words.h); shown, the row of the queue
//              this page runs, 1 to 3
//   queueHeadings  each of the queue's headings, with its count of entries
//              and stale ones, once
//   positions  step 0 (before any entry leaves the queue), one per step,
//              then the finished tree; the page's position p is
//              positions[p], an array. The first holds all of the standing;
//              each later one, what changed since:
//     [0] vertices  [[x, note, look], ...]: the looks of the vertices
//     [1] edges     [[e, look], ...]: the looks of the edges; e numbers the
//                   edges in file order, from 0
//     [2] rows      [[x, look, key, parent], ...]: the table's rows
//     [3] queue     [["+", push, before, text], ["-", push], ["!", push], ...]:
//                   entry `push` (by the order of pushes, from 0) joins the
//                   queue before entry `before` (-1: at the end), leaves it,
//                   or turns stale
//     [4] the queue's heading, by index
//     [5], [6] what to keep in view, zoomed in: a vertex and an edge; -1: none
//     [7] its position line: "step 3 of 41 · total so far 12"
//     [8] what the slider says of the position ("step 3")
//     [9] 1: an entry left the queue at this step
//     [10] its trace lines as the console prints them
//     [11] the step in words, read out as it changes: "Step 6 of 36: ..."
//   Every look, row mark and heading is written once and named by index:
//   the positions carry only what is new at each.
//
// A page may hold several graphs, one on show at a time. The page's own
// data, JSON in #page-data:
//   progress   the localStorage key of the page's progress, made from its
//              graphs' data: another page, another key
//   graphs     [{title, heading, shown}, ...]: by graph, the window's title,
//              the heading's file name, and "Graph 2 of K" ("" on a page
//              of one graph)
//   seed       "Seed 42": the seed the graphs were made from; "": none
//   words      {newGraph, graphScore, allScore, allDone}: the New graph
//              button's, and Your turn's scores of a page of several
//              graphs ({score} filled in by the script)
// and <html data-pass="N">: the percentage right that passes. Graph 1's
// data is #run-data and #exercise-data, its drawing in #picture; graph
// g's, from 2 on, #run-data-g, #exercise-data-g and <template
// id="picture-g">, which the page turns into the picture once it shows g.
//
// Progress kept: the page keeps, under `progress` in localStorage, the
// graph on show, the level and every answer given on each graph
// (exercise.js sets out its form); a reload comes back to the same
// question with the same score, Start again forgets it, and where the
// browser refuses storage the page works without it.
//
// Events: exercise.js dispatches on document
//   new CustomEvent("exercise-progress", {detail: {right, asked, done}})
// after each answer, as the page opens with progress kept (once it is
// restored, at DOMContentLoaded, so that every script of the page hears
// it), and as a graph's questions begin (Your turn's first, and after
// Start again). right and asked are the totals the score shows, over all
// the page's graphs; done is true once every graph's questions are
// answered, at either level.
//
// Cost: O(V + E) space for the looks on show, and O(1) per step besides
// the step's own changes, so the page grows with the steps, not with
// steps times V. Tested in headless Chromium against neato's own drawings
// of each step (tests/page/).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "look/step_looks.h"
#include "run/run_recorder.h"
#include "run/standing.h"
#include "write/drawing.h"

class PageWriter : public RunObserver {
 public:
  // `looks`: of the run; it outlives the writer. `queues`: the three
  // queues' table on the run's graph and start.
  PageWriter(const StepLooks& looks, const std::vector<CompareRow>& queues);

  void runStarted(const Standing& start) override;
  bool stepTaken(const Standing& now, const StepChanges& changed) override;
  void treeGrown(const Standing& end) override;

  // The run as the page's script reads it, once the tree is grown;
  // `engine`: the Graphviz program that lays the picture out.
  std::string data(const std::string& engine) const;
  // Where the run stood at the page's first position, step 0, which neato draws.
  const Standing& firstStanding() const { return firstStanding_; }

 private:
  struct Row {  // a vertex's line in the table, as shown
    std::string inTree, key, parent, marks;
    bool operator==(const Row& o) const {
      return inTree == o.inTree && key == o.key && parent == o.parent && marks == o.marks;
    }
  };
  Row row(int x, const Standing& s) const;
  // One position of the page: all of it for the first, what changed since for the others.
  void addPosition(const Standing& s, const StepChanges* changed, const std::string& trace);

  // An entry's walk of its list: its first and last steps, and the total after it.
  struct Walk {
    std::int64_t first, last;
    std::string total;
  };
  std::string printControl() const;

  // Texts written once in the data, each then named by its index.
  struct Table {
    std::vector<std::string> entries;       // JSON, in the order first met
    std::map<std::string, int> index;       // entry -> its index in entries
    int indexOf(const std::string& entry);  // adding it if new
  };

  const StepLooks& looks_;
  std::string queues_;  // JSON, the data's queues
  Table vertexLooks_, edgeLooks_, rowLooks_, queueHeadings_;
  std::vector<Walk> walks_;
  std::int64_t positionCount_ = 0;
  std::vector<VertexLook> vertexShown_;  // as the last position left them
  std::vector<EdgeLook> edgeShown_;
  std::vector<bool> staleShown_;  // by push number: marked stale in the queue on show
  std::size_t staleCount_ = 0;    // of the entries waiting
  std::vector<Row> rowShown_;
  std::string positions_;  // JSON, the positions so far, comma-separated
  bool first_ = true;
  Standing firstStanding_;
};

// One graph of a page: `path` the graph file's, whose base name heads it;
// `svg` neato's drawing, read (write/drawing.h), without its caption
// (writeDot's withCaption); `data` a PageWriter's; `exercise` the
// questions of its exercise (write/exercise_data.h).
struct PagePart {
  std::string path;
  std::string svg;
  std::string data;
  std::string exercise;
};

// What a page says besides its graphs.
struct PageOptions {
  int passPercent = 80;               // 0 to 100
  std::optional<std::uint64_t> seed;  // the graphs', shown on the page; none: not shown
};

// The page of `graphs`, at least one, the first shown as the page opens.
std::string pageHtml(const std::vector<PagePart>& graphs, const PageOptions& options);
