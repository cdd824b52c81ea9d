// readDrawing: neato's SVG of a picture, read once, from its first byte to
// its last: checked, cut down to what a drawing needs, and where neato put
// each vertex and edge. The page embeds the drawing it returns, the slides
// draw from its places.
//
//   const DrawingRead read = readDrawing(neatoSvg, {V, E}, deadline);
//   if (read.outcome == DrawingRead::Read) use(read.drawing.svg, read.drawing.places);
//   else fail(read.problem);   // one line: "neato's drawing lacks ..."
//
// What it takes: anything before the <svg> element (the XML declaration,
// the DOCTYPE, comments) is left out; from <svg> on the markup must be
// well-formed, nest at most kDeepestNesting elements and end with </svg>
// (white space may follow). What it keeps: the elements svg, g, title,
// ellipse, polygon, polyline, path and text where Graphviz puts them, with
// the attributes of their geometry and style (id, class, x, cx, d,
// points, fill, stroke, font-size, transform, ...) whose values hold only
// the characters such values need, and comments that cannot end early in
// HTML. Everything else, with all it holds, is dropped: script,
// foreignObject, image, a, style, use, event attributes (onload=...),
// links (href, xlink:href), url(...) values, CDATA. A real drawing comes
// out byte for byte from its <svg> on.
// What it checks: every vertex 0..V-1, a <g class="node"> whose <title> is
// its number, with an ellipse; every edge 1..E, a <g id="edgeN"
// class="edge"> with a path (a start and three points a Bézier segment)
// and a polygon (its weight's box, three corners at least); each once, its
// numbers finite and within kFarthestPoint; at most kMostDrawingBytes.
//
// Cost: linear in the SVG's size (every search moves forward; the nesting
// is bounded), with a look at the clock each MiB so that the deadline
// covers it; O(V + E) for the places. Tested through prim-trace-file --html
// and --beamer with fake neatos (tests/neato_test.cpp) and with neato
// itself (tests/page/, tests/beamer_test.cpp).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the page and the slides look up in the drawing.
struct DrawingContents {
  int vertices = 0;       // vertices 0 .. vertices-1
  std::size_t edges = 0;  // edges 1 .. edges, in the order of the DOT
};

// 256 MiB: a page of 5,000 vertices and 5,500 edges takes under 5 MiB.
inline constexpr std::size_t kMostDrawingBytes = std::size_t{256} << 20;
// Graphviz nests four deep (svg, the graph's g, a node's g, its shapes).
inline constexpr int kDeepestNesting = 64;
// In points, far beyond any layout of a graph a page or a slide takes.
inline constexpr double kFarthestPoint = 1e7;

// Where neato put each vertex and edge, in points, y growing upwards.
struct DrawingPlaces {
  struct Point {
    double x, y;
  };
  struct Vertex {
    Point centre;
    std::vector<double> radii;  // the filled circle's, then any ring around it
  };
  struct Edge {
    std::vector<Point> path;  // a start, then three points per Bézier segment
    Point label;              // the centre of its weight's box
    double labelWidth, labelHeight;
  };
  std::vector<Vertex> vertices;  // by vertex number
  std::vector<Edge> edges;       // in file order

  // The least box that holds every vertex's outermost ring, every edge's
  // path and its weight's box; left > right when there is nothing to hold.
  struct Box {
    double left, right, low, high;
  };
  Box box() const;
};

struct Drawing {
  std::string svg;  // from <svg> to </svg>, only what a drawing needs
  DrawingPlaces places;
};

struct DrawingRead {
  enum Outcome {
    Read,       // drawing holds it
    Refused,    // problem says why, in one line of printable ASCII
    OutOfTime,  // the deadline passed while it was read
  } outcome = Refused;
  Drawing drawing;
  std::string problem;
};

DrawingRead readDrawing(
    std::string_view svg, const DrawingContents& contents,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
