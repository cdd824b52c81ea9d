// A run as LaTeX slides (write/beamer_writer.h).
#include "write/beamer_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "look/trace_text.h"
#include "look/words.h"

namespace {

// The picture's room on a 16:9 slide (160 mm by 90 mm), beside a column
// of text, in points.
constexpr double kPictureWidth = 250;
constexpr double kPictureHeight = 180;
// Graphviz's dashes, "5,2" in points, as neato draws style=dashed.
constexpr double kDashOn = 5;
constexpr double kDashOff = 2;

std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", x);
  return text;
}

std::string point(const SlideLayout::Point& p) {
  return "(" + number(p.x) + "," + number(p.y) + ")";
}

// Beamer's overlay range of overlays first..last: "<3-7>".
std::string overlaySpec(int first, int last) {
  return "<" + std::to_string(first) + (last > first ? "-" + std::to_string(last) : "") + ">";
}

// An entry "(key, vertex)" as the queue column writes it, kept on one line.
std::string unbrokenEntry(const RunGraph::QueueEntry& entry, const Wording& say) {
  return "\\mbox{" + latexText(say.entry(entry)) + "}";
}

}  // namespace

std::string latexText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::string_view rest = text.substr(i);
    switch (c) {
      case '\\':
        out += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '#':
      case '%':
      case '&':
      case '_':
      case '$':
        out += '\\';
        out += c;
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      case '|':
        out += "\\textbar{}";
        break;
      case '"':
        out += "\\textquotedbl{}";
        break;
      // Each on its own, so that no two make a ligature ("--", "``") or an
      // optional argument ("\\[").
      case '[':
      case ']':
      case '-':
      case '`':
      case '\'':
      case '!':
      case '?':
        out += '{';
        out += c;
        out += '}';
        break;
      default:
        if (rest.rfind("\xE2\x88\x9E", 0) == 0) {  // infinity
          out += "$\\infty$";
          i += 2;
        } else if (rest.rfind("\xC2\xA0", 0) == 0) {  // a no-break space
          out += '~';
          i += 1;
        } else if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
          out += '?';  // no word of a run holds another; the font may not either
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string latexTypewriter(std::string_view text) {
  std::string out = "\\texttt{";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
        c == '/') {
      out += c;
    } else if (c == ' ') {
      out += "\\ ";  // spaces kept, each
    } else if (byte > 0x20 && byte < 0x7F) {
      // The typewriter font has every printable ASCII character at its own code.
      out += "\\char" + std::to_string(byte) + " ";
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "x%02X", byte);
      out += std::string("\\char92 ") + escaped;
    }
  }
  return out + "}";
}

BeamerWriter::BeamerWriter(const StepLooks& looks, Overlays which)
    : looks_(looks),
      which_(which),
      vertices_(static_cast<std::size_t>(looks.vertexCount())),
      edges_(looks.edges().size()) {}

void BeamerWriter::runStarted(const Standing& start) {
  firstStanding_ = start;
  addOverlay(start, {}, latexText(stepText(0, looks_.steps())));
}

bool BeamerWriter::stepTaken(const Standing& now, const StepChanges& /*changed*/) {
  const std::vector<std::string> trace = stepTraceLines(now, looks_.say());
  if (which_ == EveryStep) {
    addOverlay(now, trace, latexText(stepText(now.step, looks_.steps())));
    return true;
  }
  if (now.firstOfWalk && !walkTrace_.empty()) {
    ++entriesTaken_;
    addOverlay(walked_, walkTrace_, "");
    walkTrace_.clear();
  }
  if (now.firstOfWalk) firstStepOfWalk_ = now.step;
  walked_ = now;
  walkTrace_.insert(walkTrace_.end(), trace.begin(), trace.end());
  return true;
}

void BeamerWriter::treeGrown(const Standing& end) {
  if (!walkTrace_.empty()) {
    ++entriesTaken_;
    addOverlay(walked_, walkTrace_, "");
    walkTrace_.clear();
  }
  TraceText<DecimalWeights> tree(looks_.say().names(), looks_.say().places());
  tree.tree(end.parent, end.src, end.totalWeight);
  addOverlay(end, traceLines(tree.text()), "the finished tree");
}

void BeamerWriter::addOverlay(const Standing& s, const std::vector<std::string>& trace,
                              const std::string& position) {
  const int overlay = ++overlays_;
  for (int x = 0; x < looks_.vertexCount(); ++x)
    vertices_[x].show(overlay, looks_.vertexLook(x, s));
  for (std::size_t e = 0; e < edges_.size(); ++e) {
    edges_[e].show(overlay, looks_.edgeLook(static_cast<int>(e), s));
  }
  for (const Standing::Waiting& waiting : s.queue) {
    auto [at, added] =
        queued_.try_emplace(waiting.push, Queued{waiting.entry, overlay, overlay, 0});
    at->second.last = overlay;
    if (at->second.staleFrom == 0 && s.isStale(waiting.entry)) at->second.staleFrom = overlay;
  }
  if (s.queue.empty()) emptyQueue_.push_back(overlay);

  const Wording& say = looks_.say();
  std::string body;
  const bool walkOfEntries = which_ == EveryEntry && !s.beforeFirstStep() && !s.finished;
  if (walkOfEntries) {
    body = latexText(walkSentence(s, say));
  } else {
    body = latexText(stepSentence(s, say));
    if (s.finished) body += " " + capitalized(kJoinOrderNote) + ".";
  }
  if (!trace.empty()) {
    // A long walk (a vertex of many edges, on an entry's slide) runs each of
    // its steps on one line, and smaller, so that the slide holds them all.
    const bool longWalk = trace.size() > 8 && !s.finished;
    body += longWalk ? "\\par\\smallskip{\\ttfamily\\tiny " : "\\par\\smallskip{\\ttfamily ";
    for (std::size_t i = 0; i < trace.size(); ++i) {
      // The tree's lines run on in a paragraph; a step's stand one a line.
      const bool runsOn =
          (s.finished && i + 1 < trace.size()) || (longWalk && trace[i].rfind("u = ", 0) != 0);
      body += (i == 0 ? "" : runsOn ? "\\quad " : "\\\\ ") + latexText(trace[i]);
    }
    body += "\\par}";
  }
  std::string shownPosition = position;
  if (walkOfEntries) {
    shownPosition = latexText(stepsText(firstStepOfWalk_, s.step, looks_.steps()));
  }
  texts_.push_back({shownPosition, walkOfEntries ? entriesTaken_ : 0, body});
}

std::string BeamerWriter::document(std::string_view fileName, const SlideLayout& layout) const {
  const Wording& say = looks_.say();
  // Every colour of every look, by name.
  std::map<std::string_view, std::string> colours;
  const auto colour = [&](std::string_view hex) -> const std::string& {
    auto [at, added] = colours.try_emplace(hex, "look" + std::to_string(colours.size() + 1));
    return at->second;
  };
  colour(StepLooks::kBackground);

  // Scaled to the picture's room; never larger than neato drew it.
  double left = 1e300, right = -1e300, low = 1e300, high = -1e300;
  const auto cover = [&](const SlideLayout::Point& p, double wide, double tall) {
    left = std::min(left, p.x - wide / 2);
    right = std::max(right, p.x + wide / 2);
    low = std::min(low, p.y - tall / 2);
    high = std::max(high, p.y + tall / 2);
  };
  for (const SlideLayout::Vertex& v : layout.vertices) {
    const double r = *std::max_element(v.radii.begin(), v.radii.end());
    cover(v.centre, 2 * r, 2 * r);
  }
  for (const SlideLayout::Edge& e : layout.edges) {
    for (const SlideLayout::Point& p : e.path) cover(p, 0, 0);
    cover(e.label, e.labelWidth, e.labelHeight);
  }
  const double scale = std::min({1.0, kPictureWidth / std::max(right - left, 1.0),
                                 kPictureHeight / std::max(high - low, 1.0)});
  const auto lineWidth = [&](double penwidth) {
    char width[32];
    std::snprintf(width, sizeof width, "%.2f", penwidth * scale);
    return std::string(width);
  };

  // Each part's place once, then each run of overlays that show it alike:
  // a run is a short command, so that the frame, which beamer holds whole
  // in TeX's memory, stays small.
  std::string picture;
  for (std::size_t e = 0; e < layout.edges.size(); ++e) {
    const SlideLayout::Edge& edge = layout.edges[e];
    std::string path = point(edge.path[0]);
    for (std::size_t i = 1; i + 2 < edge.path.size(); i += 3) {
      path += " .. controls " + point(edge.path[i]) + " and " + point(edge.path[i + 1]) + " .. " +
              point(edge.path[i + 2]);
    }
    picture += "\\edgeAt{" + std::to_string(e) + "}{" + path + "}{" + number(edge.label.x) + "," +
               number(edge.label.y) + "}{" + number(edge.labelWidth) + "}{" +
               latexText(say.weight(looks_.edges()[e].w)) + "}\n";
  }
  for (std::size_t x = 0; x < layout.vertices.size(); ++x) {
    const SlideLayout::Vertex& vertex = layout.vertices[x];
    picture += "\\vertexAt{" + std::to_string(x) + "}{" + number(vertex.centre.x) + "," +
               number(vertex.centre.y) + "}{" + latexText(say.vertex(static_cast<int>(x))) + "}\n";
  }
  for (std::size_t e = 0; e < layout.edges.size(); ++e) {
    const auto& runs = edges_[e].runs;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const EdgeLook& look = runs[r].second;
      picture +=
          "\\only" +
          overlaySpec(runs[r].first, r + 1 < runs.size() ? runs[r + 1].first - 1 : overlays_) +
          "{\\edge{" + std::to_string(e) + "}{" + colour(look.colour) + "}{" +
          lineWidth(look.penwidth) + "}{" + (look.style == "dashed" ? "pdash" : "psolid") + "}{" +
          colour(look.weightColour) + "}{" + (look.boldWeight ? "pbold" : "pplain") + "}}\n";
    }
  }
  // Every vertex is as wide as the first without a ring; the start's
  // circle, inside its ring, is smaller.
  double diameter = 0;
  for (const SlideLayout::Vertex& vertex : layout.vertices) {
    if (diameter == 0 || vertex.radii.size() == 1) diameter = 2 * vertex.radii[0];
    if (vertex.radii.size() == 1) break;
  }
  for (std::size_t x = 0; x < layout.vertices.size(); ++x) {
    const SlideLayout::Vertex& vertex = layout.vertices[x];
    const std::string size = 2 * vertex.radii[0] == diameter
                                 ? ""
                                 : ", minimum size=" + number(2 * vertex.radii[0]) + "pt";
    const auto& runs = vertices_[x].runs;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const VertexLook& look = runs[r].second;
      const std::string outline = "{" + colour(look.outline) + "}{" + lineWidth(look.penwidth) +
                                  "}{" + (look.dashed ? "pdash" : "psolid") + "}";
      std::string shown = "\\vertex{" + std::to_string(x) + "}{" + colour(look.outline) + "}{" +
                          lineWidth(look.penwidth) + "}{" + (look.dashed ? "pdash" : "psolid") +
                          size + "}{" + colour(look.fill) + "}{" + latexText(look.note) + "}";
      for (std::size_t ring = 1; ring < vertex.radii.size(); ++ring) {
        shown +=
            "\\ring{" + std::to_string(x) + "}" + outline + "{" + number(vertex.radii[ring]) + "}";
      }
      picture +=
          "\\only" +
          overlaySpec(runs[r].first, r + 1 < runs.size() ? runs[r + 1].first - 1 : overlays_) +
          "{" + shown + "}\n";
    }
  }
  const std::string weightFont = "\\fontsize{" + std::to_string(StepLooks::kWeightPoints) + "}{" +
                                 std::to_string(StepLooks::kWeightPoints) + "}\\selectfont";
  const std::string styles =
      "pdash/.style={dash pattern=on " + number(kDashOn * scale) + "pt off " +
      number(kDashOff * scale) +
      "pt}, psolid/.style={solid},\n  pplain/.style={font=" + weightFont +
      "}, pbold/.style={font=" + weightFont +
      "\\bfseries},\n  weight/.style={fill=" + colour(StepLooks::kBackground) +
      ", inner sep=0pt, minimum height=" +
      number(layout.edges.empty() ? 0 : layout.edges[0].labelHeight) +
      "pt},\n  vertex/.style={circle, inner sep=0pt, minimum size=" + number(diameter) +
      "pt, align=center, font=\\fontsize{" + std::to_string(StepLooks::kVertexPoints) + "}{" +
      std::to_string(StepLooks::kVertexPoints) + "}\\selectfont}";

  std::string text;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const Text& t = texts_[i];
    const std::string position =
        t.entry == 0 ? t.position : entryText(t.entry, entriesTaken_) + " taken, " + t.position;
    text += "\\only" + overlaySpec(static_cast<int>(i) + 1, static_cast<int>(i) + 1) +
            "{\\textbf{" + position + "}\\par\\smallskip " + t.body + "}\n";
  }
  std::vector<Queued> queue;
  for (const auto& [push, q] : queued_) queue.push_back(q);
  std::sort(queue.begin(), queue.end(),
            [](const Queued& a, const Queued& b) { return a.entry < b.entry; });
  std::string queueText;
  for (const Queued& q : queue) {
    // Beside each entry, room to break the line: the next entry's own.
    const std::string entry = unbrokenEntry(q.entry, say) + "\\hspace{0.7em plus 0.3em}";
    const std::string struck =
        "\\stale{" + unbrokenEntry(q.entry, say) + "}\\hspace{0.7em plus 0.3em}";
    if (q.staleFrom != q.first) {
      queueText += "\\only" + overlaySpec(q.first, q.staleFrom == 0 ? q.last : q.staleFrom - 1);
      queueText += "{" + entry + "}";
    }
    if (q.staleFrom != 0) {
      queueText += "\\only" + overlaySpec(q.staleFrom, q.last);
      queueText += "{" + struck + "}";
    }
    queueText += "\n";
  }
  for (const int overlay : emptyQueue_)
    queueText += "\\only" + overlaySpec(overlay, overlay) + "{empty}\n";

  std::string preamble;
  for (const auto& [hex, name] : colours) {
    std::string digits(hex.substr(1));
    for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    preamble += "\\definecolor{" + name + "}{HTML}{";
    preamble += digits + "}\n";
  }
  return "% Prim's algorithm, step by step, as beamer overlays: pdflatex this file.\n"
         "\\documentclass[aspectratio=169]{beamer}\n"
         "\\usepackage[T1]{fontenc}\n"
         "\\usepackage{lmodern}\n"
         "\\usepackage{tikz}\n"
         "\\setbeamertemplate{navigation symbols}{}\n" +
         preamble +
         "% A stale entry: struck through, and grey.\n"
         "\\newsavebox{\\stalebox}\n"
         "\\newcommand{\\stale}[1]{\\leavevmode\\sbox{\\stalebox}{#1}\\rlap{\\rule[0.6ex]{"
         "\\wd\\stalebox}{0.6pt}}"
         "\\textcolor{gray}{\\usebox{\\stalebox}}}\n"
         "% The picture's parts, placed once: \\edgeAt{edge}{path}{weight's place}{its box's "
         "width}{weight},\n"
         "% \\vertexAt{vertex}{place}{name}; then each as some overlays show it:\n"
         "% \\edge{edge}{colour}{width}{dashes}{weight's colour}{weight's font},\n"
         "% \\vertex{vertex}{outline}{width}{dashes}{fill}{note}, "
         "\\ring{vertex}{outline}{width}{dashes}{radius}.\n"
         "\\newcommand{\\edgeAt}[5]{\\expandafter\\def\\csname primPath#1\\endcsname{#2}"
         "\\expandafter\\def\\csname primWeight#1\\endcsname##1##2{"
         "\\node[weight, minimum width=#4pt, text=##1, ##2] at (#3) {#5};}}\n"
         "\\newcommand{\\edge}[6]{\\draw[draw=#2, line width=#3pt, #4] \\csname "
         "primPath#1\\endcsname;"
         "\\csname primWeight#1\\endcsname{#5}{#6}}\n"
         "\\newcommand{\\vertexAt}[3]{\\coordinate (v#1) at (#2);"
         "\\expandafter\\def\\csname primName#1\\endcsname{#3}}\n"
         "\\newcommand{\\vertex}[6]{\\node[vertex, draw=#2, line width=#3pt, #4, fill=#5] at (v#1) "
         "{\\csname primName#1\\endcsname\\\\{}\\fontsize{" +
         std::to_string(StepLooks::kNotePoints) + "}{" + std::to_string(StepLooks::kNotePoints) +
         "}\\selectfont #6};}\n"
         "\\newcommand{\\ring}[5]{\\draw[draw=#2, line width=#3pt, #4] (v#1) circle[radius=#5];}\n"
         "\\begin{document}\n"
         "\\begin{frame}[t]\n"
         "\\frametitle{Prim's algorithm on " +
         latexTypewriter(fileName.substr(fileName.rfind('/') + 1)) + ", from " +
         latexText(say.vertex(firstStanding_.src)) +
         "}\n"
         "\\begin{columns}[T]\n"
         "\\begin{column}{0.6\\textwidth}\n"
         "\\centering\n"
         "\\begin{tikzpicture}[x=1pt, y=1pt, scale=" +
         number(scale) + ", transform shape,\n  " + styles + "]\n" + picture +
         "\\end{tikzpicture}\n"
         "\\end{column}\n"
         "\\begin{column}{0.38\\textwidth}\n"
         "\\scriptsize\\frenchspacing\n" +
         text + "\\par\\medskip\\textbf{queue}, least entry first:\\par\n" + queueText +
         "\\par\\medskip{\\tiny " + LegendWords::slides() +
         "\\par}\n"
         "\\end{column}\n"
         "\\end{columns}\n"
         "\\end{frame}\n"
         "\\end{document}\n";
}
