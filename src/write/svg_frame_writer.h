// SvgFrameWriter: any position of a run as an SVG picture, drawn by this
// program from one layout: where neato put each vertex and edge in the
// picture of step 0 (write/drawing.h), with the looks that --dot=N gives
// each (look/step_looks.h) and the caption --dot=N has. neato lays every
// picture of a run out alike (write/dot_writer.h), so each frame is the
// picture neato would draw of that position, without running it again:
// this is what --frames writes, one file a position.
//
//   const NeatoRun drawn = renderWithNeato(neato, dotOfStep0WithCaption, ...);
//   const SvgFrameWriter frames(looks, drawn.drawing.places);
//   std::string svg;
//   frames.write(svg, standing);         // svg holds the whole picture of that position
//
// The SVG is Graphviz's own shape: a <g class="node"> per vertex titled
// with its number (its circle, its ring if it is the start, its name and
// note), a <g id="edgeN" class="edge"> per edge (its line, its weight's
// white box and the weight), the caption's lines left-aligned below the
// graph; y grows downwards, as in any SVG. Each element's place, and
// everything of it that no position changes, is written out once, when the
// writer is made; a frame then only adds the looks.
//
// Cost: O(V + E) space for the pieces; O(V + E + queue) per frame, one
// pass over the pieces. Tested against neato -n2's drawing of --dot=N at the
// same places (tests/frames_test.cpp).
#pragma once

#include <string>
#include <vector>

#include "look/step_looks.h"
#include "run/standing.h"
#include "write/drawing.h"

class SvgFrameWriter {
 public:
  // `looks`: of the run, outliving the writer; `places`: neato's, for
  // every vertex and edge of the looks' graph.
  SvgFrameWriter(const StepLooks& looks, const DrawingPlaces& places);

  // Appends the picture of the run as it stands at `s` to `svg`.
  void write(std::string& svg, const Standing& s) const;

 private:
  struct VertexPieces {
    std::string head;                // the group and its title, up to the circle's look
    std::string shape;               // the circle's place and radii, closing its tag
    std::vector<std::string> rings;  // the start's ring's place and radius; none for the others
    std::string name;                // the name's text, then the opening of the note's
  };
  struct EdgePieces {
    std::string head;    // the group and its title, up to the line's look
    std::string line;    // the path, closing its tag, then the weight's box and text tag's start
    std::string weight;  // the weight, escaped, with the group's end
  };

  const StepLooks& looks_;
  std::string top_;                     // the document up to the caption's first line
  std::vector<std::string> caption_;    // each caption line's text tag, without its words
  std::vector<VertexPieces> vertices_;  // by vertex number
  std::vector<EdgePieces> edges_;       // in file order
};
