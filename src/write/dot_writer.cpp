// A run's picture as Graphviz DOT (write/dot_writer.h).
#include "write/dot_writer.h"

#include <cstdio>
#include <string>

#include "write/markup.h"

namespace {

// Everything neato lays out by: the graph's settings and the fixed sizes
// of every vertex and weight, the same for a frame and for the graph alone.
void writeLayout(std::ostream& out) {
  // The brace opened here stays open: writeDot and writeGraphDot each add their statements and
  // close it with their last line. The settings come before any node, and splines=false is what
  // keeps the edges straight.
  out << "graph prim {\n"
         "  layout=neato\n"
         "  overlap=false\n"
         "  sep=\"+24\"\n"
         "  splines=false\n"
         "  bgcolor=\""
      << StepLooks::kBackground
      << "\"\n"
         "  pad=0.3\n"
         "  fontname=\"Helvetica\"\n";
}

// Call this before the first vertex or edge is written, since DOT applies node and edge defaults
// only to what is declared after them. fixedsize=true holds every circle to the given width
// however long its name is.
void writeDefaults(std::ostream& out, const StepLooks& looks) {
  char width[64];
  std::snprintf(width, sizeof width, "%.2f", looks.vertexInches());
  out << "  node [shape=circle, fixedsize=true, width=" << width
      << ", fontname=\"Helvetica\", fontsize=" << StepLooks::kVertexPoints
      << "]\n"
         "  edge [len=1.3, fontname=\"Helvetica\", fontsize="
      << StepLooks::kWeightPoints << "]\n";
}

// An edge's weight on a box of the background's colour, fixed in size.
std::string weightLabel(const StepLooks& looks, const std::string& weight, bool bold) {
  // The outer angle brackets make this an HTML-like label, so no quotes go around it. The box is
  // sized from the weight's text alone, not from `bold`, so a weight that turns bold in a later
  // frame leaves the layout as it was. The weight goes in unescaped and must hold no markup
  // characters.
  return "<<TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" BGCOLOR=\"" +
         std::string(StepLooks::kBackground) + "\"><TR><TD FIXEDSIZE=\"TRUE\" WIDTH=\"" +
         std::to_string(looks.weightBoxPoints(weight)) + "\" HEIGHT=\"" +
         std::to_string(StepLooks::kWeightPoints + 6) + "\">" +
         (bold ? "<B>" + weight + "</B>" : weight) + "</TD></TR></TABLE>>";
}

// The start's double circle: its ring, 4 points outside the circle (as
// Graphviz draws peripheries), is as wide as every other vertex, so that
// neato lays a graph out alike from any start.
std::string startShape(const StepLooks& looks) {
  char width[64];
  // Four points on each side make 8 points, or 8/72 = 0.1111 inch: a vertex width of 0.60 gives
  // 0.4889 here. Four decimals keep that difference, which two would round.
  std::snprintf(width, sizeof width, "%.4f", looks.vertexInches() - 8.0 / 72);
  // Begins with a comma because it is appended inside an attribute list already begun; its width
  // overrides the node default for this one vertex.
  return std::string(", shape=doublecircle, width=") + width;
}

}  // namespace

void writeDot(std::ostream& out, const StepLooks& looks, const Standing& s, bool withCaption) {
  writeLayout(out);
  if (withCaption) {
    // The table's height comes from the constant number of lines, not from the lines that follow,
    // so a short caption takes as much room as a full one.
    out << "  labelloc=b\n"
           "  label=<<TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" FIXEDSIZE=\"TRUE\""
           " WIDTH=\""
        << looks.captionPoints() << "\" HEIGHT=\""
        << StepLooks::kCaptionLines * (StepLooks::kCaptionPoints + 6) << "\">";
    for (const std::string& line : looks.caption(s)) {
      out << "<TR><TD ALIGN=\"LEFT\"><FONT POINT-SIZE=\"" << StepLooks::kCaptionPoints << "\">"
          << htmlText(line) << "</FONT></TD></TR>";
    }
    out << "</TABLE>>\n";
  }
  writeDefaults(out, looks);
  for (int x = 0; x < looks.vertexCount(); ++x) {
    const VertexLook look = looks.vertexLook(x, s);
    // A vertex is declared by its number and its name appears only in the label, so names need not
    // be valid or distinct DOT identifiers.
    out << "  " << x << " [label=<" << htmlText(looks.say().vertex(x)) << "<BR/><FONT POINT-SIZE=\""
        << StepLooks::kNotePoints << "\">" << htmlText(look.note) << "</FONT>>, fillcolor=\""
        << look.fill << "\", color=\"" << look.outline
        << "\", penwidth=" << shortDecimal(look.penwidth)
        << (look.dashed ? ", style=\"filled,dashed\"" : ", style=filled")
        << (x == s.src ? startShape(looks) : "") << "]\n";
  }
  const std::vector<RunGraph::Edge>& edges = looks.edges();
  // The index is needed because edgeLook takes an edge by its place in the list; parallel edges
  // therefore get a statement and a look each.
  for (int e = 0; e < static_cast<int>(edges.size()); ++e) {
    const RunGraph::Edge& edge = edges[e];
    const EdgeLook look = looks.edgeLook(e, s);
    out << "  " << edge.u << " -- " << edge.v
        << " [label=" << weightLabel(looks, looks.say().weight(edge.w), look.boldWeight)
        << ", color=\"" << look.colour << "\", fontcolor=\"" << look.weightColour
        << "\", penwidth=" << shortDecimal(look.penwidth) << ", style=" << look.style << "]\n";
  }
  out << "}\n";
}

// Keep the calls and the order of statements in step with writeDot, or the vertices of the two
// pictures no longer sit in the same places.
void writeGraphDot(std::ostream& out, const StepLooks& looks, int src) {
  writeLayout(out);
  writeDefaults(out, looks);
  // One look serves every vertex, as no standing is involved; the start differs by its shape only.
  const VertexLook vertex = StepLooks::plainVertexLook();
  for (int x = 0; x < looks.vertexCount(); ++x) {
    out << "  " << x << " [label=<" << htmlText(looks.say().vertex(x)) << ">, fillcolor=\""
        << vertex.fill << "\", color=\"" << vertex.outline << "\", fontcolor=\"" << vertex.outline
        << "\", penwidth=" << shortDecimal(vertex.penwidth) << ", style=filled"
        << (x == src ? startShape(looks) : "") << "]\n";
  }
  const EdgeLook edge = StepLooks::plainEdgeLook();
  for (const RunGraph::Edge& e : looks.edges()) {
    out << "  " << e.u << " -- " << e.v
        << " [label=" << weightLabel(looks, looks.say().weight(e.w), false) << ", color=\""
        << edge.colour << "\", fontcolor=\"" << edge.weightColour
        << "\", penwidth=" << shortDecimal(edge.penwidth) << ", style=" << edge.style << "]\n";
  }
  out << "}\n";
}
