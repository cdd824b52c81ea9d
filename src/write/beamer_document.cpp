// The document of a run's slides (write/beamer_writer.h): the picture's
// parts and their looks, overlay by overlay, the text column and the queue.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "look/words.h"
#include "write/beamer_writer.h"
#include "write/latex_text.h"

namespace {

// The picture's room on a 16:9 slide (160 mm by 90 mm), beside the text
// column, in points: its column, 0.6 of the text width (239 pt), and the
// text column's height, less a margin for what TeX draws past the points
// that neato gives (line widths, a name wider than neato measured it).
constexpr double kPictureWidth = 229;
constexpr double kPictureHeight = kColumnHeight - 5;
// The smallest scale the picture is drawn at: far below any layout that a
// slide's limits allow, and above 0, which TikZ cannot divide by.
constexpr double kSmallestScale = 0.001;
// Graphviz's dashes, "5,2" in points, as neato draws style=dashed.
constexpr double kDashOn = 5;
constexpr double kDashOff = 2;
// A title's room, in characters of its typewriter: what "Prim's algorithm
// on ..., from " leaves on the line, less one for each of the start's.
constexpr std::size_t kTitleCharacters = 39;
constexpr std::size_t kShortestTitleName = 16;

std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", x);
  return text;
}

// A length, scaled: in full, never 0 (a dash of length 0 is no dash).
std::string scaled(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", std::max(x, 0.001));
  return text;
}

std::string point(const SlideLayout::Point& p) {
  return "(" + number(p.x) + "," + number(p.y) + ")";
}

// Beamer's overlay range of overlays first..last: "<3-7>".
std::string overlaySpec(int first, int last) {
  return "<" + std::to_string(first) + (last > first ? "-" + std::to_string(last) : "") + ">";
}

// An entry "(key, vertex)" as the queue column writes it, in typewriter as
// the trace is: a short one kept on one line, a long one (long names, many
// places) broken where it must.
std::string unbrokenEntry(const Standing::Waiting& entry, QueueKind kind, const Wording& say) {
  const std::string text =
      kind == QueueKind::Keys ? say.entry(entry.entry) : QueueWords::queued(entry, say);
  return text.size() <= kMostUnbrokenEntry ? "\\mbox{\\ttfamily " + latexText(text) + "}"
                                           : "{\\ttfamily " + latexBreakable(text) + "}";
}

}  // namespace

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
  const DrawingPlaces::Box box = layout.box();
  const double left = box.left, right = box.right, low = box.low, high = box.high;
  // Rounded down, so that the picture is never wider than its room.
  const double scale = std::max(
      kSmallestScale, std::floor(1e6 * std::min({1.0, kPictureWidth / std::max(right - left, 1.0),
                                                 kPictureHeight / std::max(high - low, 1.0)})) /
                          1e6);
  char scaleText[32];
  std::snprintf(scaleText, sizeof scaleText, "%.6f", scale);
  const auto lineWidth = [&](double penwidth) { return scaled(penwidth * scale); };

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
      "pdash/.style={dash pattern=on " + scaled(kDashOn * scale) + "pt off " +
      scaled(kDashOff * scale) +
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
  // Each overlay's type, once for each run of overlays set alike.
  std::string types;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const int percent = static_cast<int>(std::lround(100 * texts_[i].type));
    if (i > 0 && std::lround(100 * texts_[i - 1].type) == percent) continue;
    std::size_t last = i;
    while (last + 1 < texts_.size() && std::lround(100 * texts_[last + 1].type) == percent) ++last;
    char scale[16];
    std::snprintf(scale, sizeof scale, "%.2f", percent / 100.0);
    types += "\\only" + overlaySpec(static_cast<int>(i) + 1, static_cast<int>(last) + 1) +
             "{\\gdef\\columnpercent{" + std::to_string(percent) + "}\\gdef\\columnscale{" + scale +
             "}}\n";
  }
  std::vector<Queued> queue;
  for (const auto& [push, q] : queued_) queue.push_back(q);
  std::sort(queue.begin(), queue.end(),
            [](const Queued& a, const Queued& b) { return a.entry < b.entry; });
  std::string queueText;
  for (const Queued& q : queue) {
    // Beside each entry, room to break the line: the next entry's own.
    const std::string entry =
        unbrokenEntry(q.entry, looks_.kind(), say) + "\\hspace{0.7em plus 0.3em}";
    const std::string struck =
        "\\stale{" + unbrokenEntry(q.entry, looks_.kind(), say) + "}\\hspace{0.7em plus 0.3em}";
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

  const std::string start = say.vertex(firstStanding_.src);
  const std::string title =
      "Prim's algorithm on " +
      latexFileName(fileName.substr(fileName.rfind('/') + 1),
                    std::max(kShortestTitleName,
                             kTitleCharacters - std::min(kTitleCharacters, start.size()))) +
      ", from " + latexBreakable(start);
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
         "% What a column holds, at its natural size; then, where it is wider or\n"
         "% taller than its room, scaled down to fit: \\fitted{width}{height}.\n"
         "\\newsavebox{\\fitbox}\n"
         "\\newcommand{\\fitted}[2]{"
         "\\ifdim\\dimexpr\\ht\\fitbox+\\dp\\fitbox\\relax>#2\\relax"
         "\\sbox{\\fitbox}{\\resizebox*{!}{#2}{\\usebox{\\fitbox}}}\\fi"
         "\\ifdim\\wd\\fitbox>#1\\relax\\sbox{\\fitbox}{\\resizebox{#1}{!}{\\usebox{\\fitbox}}}\\fi"
         "\\usebox{\\fitbox}}\n"
         "\\begin{document}\n"
         "\\begin{frame}[t]\n"
         "\\frametitle{\\sbox{\\fitbox}{" +
         title +
         "}\\fitted{\\dimexpr\\textwidth-8pt\\relax}{\\maxdimen}}\n"
         "\\begin{columns}[T]\n"
         "\\begin{column}{0.6\\textwidth}\n"
         "\\centering\n"
         "\\begin{lrbox}{\\fitbox}\n"
         "\\begin{tikzpicture}[x=1pt, y=1pt, scale=" +
         scaleText + ", transform shape,\n  " + styles + "]\n" + picture +
         "\\end{tikzpicture}\n"
         "\\end{lrbox}\\fitted{\\linewidth}{" +
         number(kColumnHeight) +
         "pt}\n"
         "\\end{column}\n"
         "\\begin{column}{0.38\\textwidth}\n" +
         types +
         "\\begin{lrbox}{\\fitbox}\\begin{minipage}[t]{\\dimexpr\\linewidth*100/"
         "\\columnpercent\\relax}\n"
         "\\scriptsize\\frenchspacing\\raggedright\\hyphenpenalty=10000\\exhyphenpenalty=10000\n" +
         text + "\\par\\medskip\\textbf{queue}, least entry first:\\par\n" + queueText +
         "\\par\\medskip{\\tiny " + latexText(slideLegend(looks_.kind())) +
         "\\par}\n"
         "\\end{minipage}\\end{lrbox}\\sbox{\\fitbox}{\\scalebox{\\columnscale}{\\usebox{\\fitbox}}"
         "}\\fitted{\\linewidth}{" +
         number(kColumnHeight) +
         "pt}\n"
         "\\end{column}\n"
         "\\end{columns}\n"
         "\\end{frame}\n"
         "\\end{document}\n";
}
