// A run's picture as Graphviz DOT (write/dot_writer.h).
#include "write/dot_writer.h"

#include <cstdio>
#include <string>

#include "write/markup.h"

void writeDot(std::ostream& out, const StepLooks& looks, const Standing& s, bool withCaption) {
  char width[64];
  std::snprintf(width, sizeof width, "%.2f", looks.vertexInches());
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
  if (withCaption) {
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
  out << "  node [shape=circle, fixedsize=true, width=" << width
      << ", fontname=\"Helvetica\", fontsize=" << StepLooks::kVertexPoints
      << "]\n"
         "  edge [len=1.3, fontname=\"Helvetica\", fontsize="
      << StepLooks::kWeightPoints << "]\n";
  for (int x = 0; x < looks.vertexCount(); ++x) {
    const VertexLook look = looks.vertexLook(x, s);
    out << "  " << x << " [label=<" << htmlText(looks.say().vertex(x)) << "<BR/><FONT POINT-SIZE=\""
        << StepLooks::kNotePoints << "\">" << htmlText(look.note) << "</FONT>>, fillcolor=\""
        << look.fill << "\", color=\"" << look.outline
        << "\", penwidth=" << shortDecimal(look.penwidth)
        << (look.dashed ? ", style=\"filled,dashed\"" : ", style=filled")
        << (x == s.src ? ", shape=doublecircle" : "") << "]\n";
  }
  const std::vector<RunGraph::Edge>& edges = looks.edges();
  for (int e = 0; e < static_cast<int>(edges.size()); ++e) {
    const RunGraph::Edge& edge = edges[e];
    const EdgeLook look = looks.edgeLook(e, s);
    const std::string weight = looks.say().weight(edge.w);
    out << "  " << edge.u << " -- " << edge.v
        << " [label=<<TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" BGCOLOR=\""
        << StepLooks::kBackground << "\"><TR><TD FIXEDSIZE=\"TRUE\" WIDTH=\""
        << looks.weightBoxPoints(weight) << "\" HEIGHT=\"" << StepLooks::kWeightPoints + 6 << "\">"
        << (look.boldWeight ? "<B>" + weight + "</B>" : weight) << "</TD></TR></TABLE>>, color=\""
        << look.colour << "\", fontcolor=\"" << look.weightColour
        << "\", penwidth=" << shortDecimal(look.penwidth) << ", style=" << look.style << "]\n";
  }
  out << "}\n";
}
