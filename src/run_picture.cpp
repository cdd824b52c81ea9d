#include "run_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console.h"

namespace {

// Colours told apart with any colour vision (after Okabe and Ito's
// palette), each text colour at least 4.5:1 against white: the entry just
// examined in vermillion (darkened from #d55e00, 3.9:1, to 4.8:1), the
// candidates' edges in blue (5.2:1), the tree in black.
constexpr char kExaminedColour[] = "#c04f00";
constexpr char kCandidateColour[] = "#0072b2";
constexpr char kTreeColour[] = "#000000";
constexpr char kOtherEdgeColour[] = "#999999";
constexpr char kOtherWeightColour[] = "#595959";
constexpr char kTreeFill[] = "#cfe3f3";
constexpr char kOtherFill[] = "#ffffff";
constexpr char kOutline[] = "#33508a";

constexpr int kCaptionPoints = 12;
constexpr int kVertexPoints = 14;
constexpr int kNotePoints = 9;  // the second line in a vertex
constexpr int kWeightPoints = 12;
// Graphviz measures text by its fonts; an upper bound on a character's
// width, in ems, and on a label's margins keeps every label inside the
// fixed sizes, whatever fonts it finds.
constexpr double kEmsPerCharacter = 0.65;
constexpr double kBoldEmsPerCharacter = 0.75;
constexpr double kMarginPoints = 16;
// An empty caption line would be left out of the drawing; a no-break space holds its place.
constexpr char kBlankLine[] = "\xC2\xA0";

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

std::string keyText(int key) { return "key " + keyWords(key); }

std::size_t digits(long long n) { return std::to_string(n).size(); }

double inches(double points) { return std::ceil(points / 72 * 100) / 100; }

// The trace's own lines of the step the standing shows, one per line.
std::vector<std::string> traceLines(const Standing& s, const std::vector<std::string>* names) {
  TraceText text(names);
  text.examined(s.u, s.v, s.weight, s.vInMST, s.vKey);
  if (s.lowered) text.lowered(s.v, s.weight, s.u);
  std::vector<std::string> lines;
  const std::string& all = text.text();
  for (std::size_t at = 1; at <= all.size();) {  // every line begins with its line break
    const std::size_t end = std::min(all.find('\n', at), all.size());
    lines.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

std::string htmlText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string decimal(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

std::string keyWords(int key) {
  return key == Graph::kNoEdgeKey ? "\xE2\x88\x9E" : std::to_string(key);  // infinity
}

RunPicture::RunPicture(int V, const std::vector<Edge>& edges, const std::vector<std::string>* names,
                       std::int64_t steps)
    : V_(V), edges_(edges), names_(names), steps_(steps) {
  // The widest text any picture of this graph can hold sets the sizes, so
  // that all of them are alike.
  long long positive = 0;
  long long negative = 0;
  for (const Edge& e : edges_) {
    weightChars_ = std::max(weightChars_, digits(e.w));
    (e.w > 0 ? positive : negative) += e.w;
  }
  totalChars_ = std::max(digits(positive), digits(negative));
  labelChars_ = digits(V - 1);
  if (names_ != nullptr) {
    for (const std::string& name : *names_) labelChars_ = std::max(labelChars_, name.size());
  }
  // A note is a key (a weight, or the sign for none yet) or a place in the join order.
  const std::size_t note = std::max(4 + weightChars_, digits(V) + 2);
  vertexInches_ = inches(std::max(static_cast<double>(labelChars_) * kVertexPoints,
                                  static_cast<double>(note) * kNotePoints) *
                             kEmsPerCharacter +
                         kMarginPoints);

  // The longest of each caption line, written out with the widest of every part.
  const std::string vertex(labelChars_, 'W');
  const std::string weight(weightChars_, '8');
  const std::string key(std::max(weightChars_, digits(Graph::kNoEdgeKey)), '8');
  const std::string step(digits(std::max<std::int64_t>(steps_, 1)), '8');
  const std::string total(totalChars_, '8');
  const std::string queued = std::to_string(edges_.size() + 1);  // the most entries it can hold
  const std::string widest[] = {
      "step " + step + " of " + step + ": (" + weight + ", " + vertex + ") left the queue; " +
          vertex + " joins the tree, total " + total,
      "step " + step + " of " + step + ": (" + weight + ", " + vertex +
          ") left the queue, stale: " + vertex + " is in the tree already",
      "u = " + vertex + ", v = " + vertex + ", weight=" + weight,
      "inMST[" + vertex + "]=1, key[" + vertex + "]=" + key,
      "parent[" + vertex + "]=" + vertex,
      "queue: (" + weight + ", " + vertex + ") stale, and " + queued + " more",
      "orange: this entry; bold: the tree so far; dashed: each key's edge",
      "the tree of vertex " + vertex + "'s piece, total weight " + total,
      "in each vertex: its place in the order of joining the tree",
  };
  // Room for a queue of a few entries, at least.
  captionChars_ = 80;
  for (const std::string& line : widest) captionChars_ = std::max(captionChars_, line.size());
}

std::string RunPicture::label(int x) const {
  return names_ != nullptr ? (*names_)[x] : std::to_string(x);
}

VertexLook RunPicture::vertexLook(int x, const Standing& s) const {
  const bool inTree = s.inTree(x);
  const bool walked = !s.finished && x == s.u;
  return {inTree ? ordinal(s.joinedAs[x]) : keyText(s.key[x]), inTree ? kTreeFill : kOtherFill,
          walked ? kExaminedColour : kOutline, walked ? 3.0 : 1.5,
          !inTree && s.key[x] == Graph::kNoEdgeKey};
}

EdgeLook RunPicture::edgeLook(int e, const Standing& s) const {
  const Edge& edge = edges_[e];
  // The edge that set an endpoint's key: bold once that endpoint is in the
  // tree, dashed while it is still a candidate.
  int keyOf = -1;
  for (const int x : {edge.u, edge.v}) {
    if (s.keyEdge[x] == e) keyOf = x;
  }
  const bool tree = keyOf != -1 && s.inTree(keyOf);
  const bool candidate = keyOf != -1 && !tree;
  const char* style = tree ? "bold" : candidate ? "dashed" : "solid";
  EdgeLook look = tree        ? EdgeLook{kTreeColour, kTreeColour, 3, style, false}
                  : candidate ? EdgeLook{kCandidateColour, kCandidateColour, 2, style, false}
                              : EdgeLook{kOtherEdgeColour, kOtherWeightColour, 1, style, false};
  if (!s.finished && e == s.examinedEdge) {  // one step thicker, in its own colour, weight in bold
    look = {kExaminedColour, kExaminedColour, look.penwidth + 1, style, true};
  }
  return look;
}

std::string RunPicture::queueLine(const Standing& s) const {
  if (s.queue.empty()) return "queue: empty";
  // The longest ending that says how many entries did not fit.
  const std::size_t moreChars = (", and " + std::to_string(s.queue.size()) + " more").size();
  std::string line = "queue:";
  std::size_t shown = 0;
  for (const auto& entry : s.queue) {
    const std::string text = std::string(shown > 0 ? "," : "") + " (" +
                             std::to_string(entry.first) + ", " + label(entry.second) + ")" +
                             (s.isStale(entry) ? " stale" : "");
    const bool last = shown + 1 == s.queue.size();
    if (line.size() + text.size() + (last ? 0 : moreChars) > captionChars_) {
      return line + ", and " + std::to_string(s.queue.size() - shown) + " more";
    }
    line += text;
    ++shown;
  }
  return line;
}

std::vector<std::string> RunPicture::caption(const Standing& s) const {
  if (s.finished) {
    const bool spans = s.unreached() == 0;
    return {(spans ? "the minimum spanning tree, total weight "
                   : "the tree of vertex " + label(s.src) + "'s piece, total weight ") +
                std::to_string(s.totalWeight),
            "bold: its edges; grey: the edges left out",
            "in each vertex: its place in the order of joining the tree",
            spans ? kBlankLine : "dashed: never reached (parent -1)",
            kBlankLine,
            kBlankLine,
            kBlankLine};
  }
  const std::string u = label(s.u);
  const std::string entry = "(" + std::to_string(s.takenKey) + ", " + u + ")";
  std::vector<std::string> lines = {
      "step " + std::to_string(s.step) + " of " + std::to_string(steps_) + ": " + entry +
      (s.stale
           ? " left the queue, stale: " + u + " is in the tree already"
           : " left the queue; " + u + " joins the tree, total " + std::to_string(s.totalWeight))};
  for (const std::string& line : traceLines(s, names_)) lines.push_back(line);
  if (!s.lowered) {
    lines.emplace_back("no update");
    lines.emplace_back(kBlankLine);
  }
  lines.push_back(queueLine(s));
  lines.emplace_back("orange: this entry; bold: the tree so far; dashed: each key's edge");
  return lines;
}

void RunPicture::writeDot(std::ostream& out, const Standing& s) const {
  const double captionWidth =
      static_cast<double>(captionChars_) * kCaptionPoints * kEmsPerCharacter + kMarginPoints;
  char width[64];
  std::snprintf(width, sizeof width, "%.2f", vertexInches_);
  out << "graph prim {\n"
         "  layout=neato\n"
         "  overlap=false\n"
         "  sep=\"+24\"\n"
         "  splines=false\n"
         "  bgcolor=\"#ffffff\"\n"
         "  pad=0.3\n"
         "  fontname=\"Helvetica\"\n"
         "  labelloc=b\n"
         "  label=<<TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" FIXEDSIZE=\"TRUE\""
         " WIDTH=\""
      << static_cast<int>(std::ceil(captionWidth)) << "\" HEIGHT=\""
      << kCaptionLines * (kCaptionPoints + 6) << "\">";
  for (const std::string& line : caption(s)) {
    out << "<TR><TD ALIGN=\"LEFT\"><FONT POINT-SIZE=\"" << kCaptionPoints << "\">" << htmlText(line)
        << "</FONT></TD></TR>";
  }
  out << "</TABLE>>\n"
         "  node [shape=circle, fixedsize=true, width="
      << width << ", fontname=\"Helvetica\", fontsize=" << kVertexPoints
      << "]\n"
         "  edge [len=1.3, fontname=\"Helvetica\", fontsize="
      << kWeightPoints << "]\n";
  for (int x = 0; x < V_; ++x) {
    const VertexLook look = vertexLook(x, s);
    out << "  " << x << " [label=<" << htmlText(label(x)) << "<BR/><FONT POINT-SIZE=\""
        << kNotePoints << "\">" << htmlText(look.note) << "</FONT>>, fillcolor=\"" << look.fill
        << "\", color=\"" << look.outline << "\", penwidth=" << decimal(look.penwidth)
        << (look.dashed ? ", style=\"filled,dashed\"" : ", style=filled")
        << (x == s.src ? ", shape=doublecircle" : "") << "]\n";
  }
  for (int e = 0; e < static_cast<int>(edges_.size()); ++e) {
    const Edge& edge = edges_[e];
    const EdgeLook look = edgeLook(e, s);
    const std::string weight = std::to_string(edge.w);
    // A box of a fixed size, whatever the weight's font: a bold weight
    // would otherwise take more room, and move every vertex.
    const int boxWidth = static_cast<int>(std::ceil(static_cast<double>(weight.size()) *
                                                    kWeightPoints * kBoldEmsPerCharacter)) +
                         6;
    out << "  " << edge.u << " -- " << edge.v
        << " [label=<<TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" BGCOLOR=\""
        << kOtherFill << "\"><TR><TD FIXEDSIZE=\"TRUE\" WIDTH=\"" << boxWidth << "\" HEIGHT=\""
        << kWeightPoints + 6 << "\">" << (look.boldWeight ? "<B>" + weight + "</B>" : weight)
        << "</TD></TR></TABLE>>, color=\"" << look.colour << "\", fontcolor=\"" << look.fontColour
        << "\", penwidth=" << decimal(look.penwidth) << ", style=" << look.style << "]\n";
  }
  out << "}\n";
}
