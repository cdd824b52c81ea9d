#include "run_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Colours: one for the entry just examined, which no other edge has.
constexpr char kExaminedColour[] = "#d62728";
constexpr char kTreeFill[] = "#d7e4f7";
constexpr char kOutline[] = "#33508a";
constexpr char kCandidateColour[] = "#3d74c4";

constexpr int kCaptionPoints = 12;
constexpr int kVertexPoints = 14;
constexpr int kNotePoints = 9;  // the second line in a vertex
constexpr int kCaptionLines = 5;
// Graphviz measures text by its fonts; an upper bound on a character's
// width, in ems, and on a label's margins keeps every label inside the
// fixed sizes, whatever fonts it finds.
constexpr double kEmsPerCharacter = 0.65;
constexpr double kMarginPoints = 16;

std::string ordinal(int n) {
  const int lastTwo = n % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

std::string keyText(int key) {
  return key == Graph::kNoEdgeKey ? "key \xE2\x88\x9E" : "key " + std::to_string(key);  // infinity
}

std::size_t digits(long long n) { return std::to_string(n).size(); }

double inches(double points) { return std::ceil(points / 72 * 100) / 100; }

}  // namespace

RunPicture::RunPicture(int V, std::vector<Edge> edges, std::int64_t frame,
                       const std::vector<std::string>* names)
    : edges_(std::move(edges)),
      names_(names),
      incident_(static_cast<std::size_t>(V)),
      frame_(frame) {
  for (std::size_t e = 0; e < edges_.size(); ++e) {
    incident_[edges_[e].u].push_back(static_cast<int>(e));
    incident_[edges_[e].v].push_back(static_cast<int>(e));
  }
  now_.key.assign(V, Graph::kNoEdgeKey);
  now_.keyEdge.assign(V, -1);
  now_.joinedAs.assign(V, 0);
}

std::string RunPicture::label(int x) const {
  return names_ != nullptr ? (*names_)[x] : std::to_string(x);
}

void RunPicture::entryTaken(int key, int u, bool newToTree) {
  if (src_ < 0) {
    src_ = u;
    now_.key[u] = 0;
  }
  now_.takenKey = key;
  now_.u = u;
  now_.stale = !newToTree;
  if (newToTree) now_.joinedAs[u] = ++joined_;
  walked_ = 0;
}

void RunPicture::edgeExamined(int u, int v, int weight, bool vInMST, int vKey) {
  now_.v = v;
  now_.weight = weight;
  now_.examinedEdge = incident_[u][walked_++];
  now_.vInMST = vInMST;
  now_.vKey = vKey;
  now_.lowered = false;
}

void RunPicture::keyLowered(int v, int newKey, int /*newParent*/) {
  now_.key[v] = newKey;
  now_.keyEdge[v] = now_.examinedEdge;
  now_.lowered = true;
}

bool RunPicture::pause() {
  now_.step = ++steps_;
  if (steps_ == frame_) shown_ = now_;
  return true;  // a picture never waits
}

void RunPicture::treeGrown(const std::vector<int>& /*parent*/, int /*src*/,
                           std::int64_t totalWeight) {
  totalWeight_ = totalWeight;
  if (frame_ == 0) shown_ = now_;
}

std::string RunPicture::vertexStatement(int x) const {
  const bool inTree = shown_.joinedAs[x] != 0;
  const bool reached = inTree || shown_.key[x] != Graph::kNoEdgeKey;
  std::string s = "  " + std::to_string(x) + " [label=<" + label(x) + "<BR/><FONT POINT-SIZE=\"" +
                  std::to_string(kNotePoints) + "\">" +
                  (inTree ? ordinal(shown_.joinedAs[x]) : keyText(shown_.key[x])) + "</FONT>>";
  s += inTree ? std::string(", fillcolor=\"") + kTreeFill + "\"" : ", fillcolor=white";
  if (!reached) s += ", style=\"filled,dashed\"";
  if (frame_ != 0 && x == shown_.u) s += std::string(", color=\"") + kExaminedColour + "\"";
  if (x == src_) s += ", shape=doublecircle";
  return s + "]\n";
}

std::string RunPicture::edgeStatement(int e) const {
  const Edge& edge = edges_[e];
  // The edge that set an endpoint's key: bold once that endpoint is in the
  // tree, dashed while it is still a candidate.
  int keyOf = -1;
  for (const int x : {edge.u, edge.v}) {
    if (x != src_ && shown_.keyEdge[x] == e) keyOf = x;
  }
  const bool tree = keyOf != -1 && shown_.joinedAs[keyOf] != 0;
  const bool candidate = keyOf != -1 && !tree;
  std::string s = "  " + std::to_string(edge.u) + " -- " + std::to_string(edge.v) + " [label=\"" +
                  std::to_string(edge.w) + "\"";
  if (frame_ != 0 && e == shown_.examinedEdge) {
    s += std::string(", color=\"") + kExaminedColour + "\", fontcolor=\"" + kExaminedColour +
         "\", penwidth=3";
    if (tree) s += ", style=bold";
    if (candidate) s += ", style=dashed";
  } else if (tree) {
    s += ", style=bold, color=black, fontcolor=black, penwidth=3";
  } else if (candidate) {
    s += std::string(", color=\"") + kCandidateColour + "\", fontcolor=\"" + kCandidateColour +
         "\", penwidth=2, style=dashed";
  }
  return s + "]\n";
}

std::vector<std::string> RunPicture::captionLines() const {
  if (frame_ == 0) {
    const bool spans =
        std::find(shown_.joinedAs.begin(), shown_.joinedAs.end(), 0) == shown_.joinedAs.end();
    return {(spans ? "the minimum spanning tree, total weight "
                   : "the tree of vertex " + label(src_) + "'s piece, total weight ") +
                std::to_string(totalWeight_),
            "bold: its edges; grey: the edges left out",
            "in each vertex: its place in the order of joining the tree",
            spans ? "" : "dashed: never reached (parent -1)", ""};
  }
  const Standing& s = shown_;
  const std::string u = label(s.u);
  const std::string v = label(s.v);
  const std::string entry = "(" + std::to_string(s.takenKey) + ", " + u + ")";
  return {
      "step " + std::to_string(s.step) + " of " + std::to_string(steps_) + ": " + entry +
          (s.stale ? " taken again, " + u + " is in the tree already"
                   : " taken from the queue, " + u + " is in the tree"),
      "u = " + u + ", v = " + v + ", weight=" + std::to_string(s.weight),
      "inMST[" + v + "]=" + (s.vInMST ? "1" : "0") + ", key[" + v + "]=" + std::to_string(s.vKey),
      s.lowered ? "Update: key[" + v + "]=" + std::to_string(s.weight) + ", parent[" + v + "]=" + u
                : "no update",
      "red: this entry; bold: the tree so far; dashed: each key's edge",
  };
}

void RunPicture::writeDot(std::ostream& out) const {
  const int V = static_cast<int>(incident_.size());
  // The widest text any picture of this graph can hold sets the sizes, so
  // that all of them are alike.
  std::size_t weightDigits = 1;
  for (const Edge& e : edges_) weightDigits = std::max(weightDigits, digits(e.w));
  const std::size_t keyDigits = std::max(weightDigits, digits(Graph::kNoEdgeKey));
  const std::size_t vertexDigits = digits(V - 1);
  const std::size_t note = std::max(4 + weightDigits, digits(V) + 2);
  const double vertexWidth = std::max(static_cast<double>(vertexDigits) * kVertexPoints,
                                      static_cast<double>(note) * kNotePoints) *
                                 kEmsPerCharacter +
                             kMarginPoints;
  const std::size_t stepDigits = digits(std::max<std::int64_t>(steps_, 1));
  const std::size_t captionChars = std::max<std::size_t>(
      {64, 37 + 2 * stepDigits + keyDigits + 2 * vertexDigits, 26 + 2 * vertexDigits + keyDigits,
       32 + 3 * vertexDigits + weightDigits});
  const double captionWidth =
      static_cast<double>(captionChars) * kCaptionPoints * kEmsPerCharacter + kMarginPoints;

  char size[64];
  std::snprintf(size, sizeof size, "%.2f", inches(vertexWidth));
  out << "graph prim {\n"
         "  layout=neato\n"
         "  overlap=false\n"
         "  splines=curved\n"
         "  bgcolor=white\n"
         "  pad=0.3\n"
         "  fontname=\"Helvetica\"\n"
         "  labelloc=b\n"
         "  label=<<TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" FIXEDSIZE=\"TRUE\""
         " WIDTH=\""
      << static_cast<int>(std::ceil(captionWidth)) << "\" HEIGHT=\""
      << kCaptionLines * (kCaptionPoints + 6) << "\">";
  for (const std::string& line : captionLines()) {
    out << "<TR><TD ALIGN=\"LEFT\">";
    if (!line.empty()) out << "<FONT POINT-SIZE=\"" << kCaptionPoints << "\">" << line << "</FONT>";
    out << "</TD></TR>";
  }
  out << "</TABLE>>\n"
         "  node [shape=circle, fixedsize=true, width="
      << size << ", fontname=\"Helvetica\", fontsize=" << kVertexPoints
      << ", style=filled, color=\"" << kOutline
      << "\", penwidth=1.5]\n"
         "  edge [len=1.3, fontname=\"Helvetica\", fontsize=12, color=gray70, fontcolor=gray45, "
         "penwidth=1]\n";
  for (int x = 0; x < V; ++x) out << vertexStatement(x);
  for (int e = 0; e < static_cast<int>(edges_.size()); ++e) out << edgeStatement(e);
  out << "}\n";
}
