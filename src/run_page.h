// The page of a run: one self-contained HTML file that steps back and forth
// through it in a browser, with nothing to fetch. The graph is laid out and
// drawn once, by neato, from the picture of its first step; the page then
// turns that drawing into the picture of any step by changing what the
// step changes: fills, outlines, widths, dashes, colours and texts, each as
// RunPicture says it (run_picture.h). Beside the picture, for the step on
// show: its place, the running total, the trace lines as the console
// prints them, a sentence in words, the queue and a table of every vertex.
//
//   RunPicture picture(V, edges, names, steps);  // steps: counted by a first run
//   PageRecorder page(picture);
//   RunRecorder recorder(V, lists, page);
//   g.primMST(recorder, src);
//   std::cout << pageHtml(title, neatoSvg, page.data());
//
// The page's own markup, style sheet and script are files of their own
// (src/page/), built into the program. The data is JSON; its form is told
// in src/page/page.js.
//
// Cost: O(V + E) space for the looks on show, and O(1) per step besides
// the step's own changes, so the page grows with the steps, not with
// steps times V. Tested in headless Chromium against neato's own drawings
// of each step (tests/page/).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run_picture.h"
#include "run_record.h"

class PageRecorder : public RunObserver {
 public:
  // `picture`: of the run, and what its vertices are called; it outlives the recorder.
  explicit PageRecorder(const RunPicture& picture);

  bool stepTaken(const Standing& now, const std::vector<int>& vertices,
                 const std::vector<int>& edges) override;
  void treeGrown(const Standing& end) override;

  // The run as the page's script reads it, once the tree is grown.
  std::string data() const;
  // Where the run stood at the page's first position, which neato draws.
  const Standing& firstStanding() const { return firstStanding_; }

 private:
  struct Row {  // a vertex's line in the table
    bool inTree = false;
    int key = 0;
    int parent = -1;
    bool operator==(const Row& o) const {
      return inTree == o.inTree && key == o.key && parent == o.parent;
    }
  };
  // One position of the page: all of it for the first, what changed since for the others.
  void addPosition(const Standing& s, const std::vector<int>& vertices,
                   const std::vector<int>& edges, const std::string& trace,
                   const std::string& sentence);
  std::string sentence(const Standing& s) const;

  const RunPicture& picture_;
  std::vector<VertexLook> vertexShown_;  // as the last position left them
  std::vector<EdgeLook> edgeShown_;
  std::vector<std::string> captionShown_;
  std::vector<Row> rowShown_;
  std::string positions_;  // JSON, the positions so far, comma-separated
  bool first_ = true;
  Standing firstStanding_;
};

// The page: `svg` is neato's drawing, `data` a PageRecorder's.
std::string pageHtml(const std::string& title, const std::string& svg, const std::string& data);
