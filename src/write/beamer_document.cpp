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
// column, in points: its column, 0.6 of the text width (239 pt), about
// half the slide's width, and the text column's height, less a margin for
// what TeX draws past the points that neato gives (line widths, a name
// wider than neato measured it).
constexpr double kPictureWidth = 229;
constexpr double kPictureHeight = kColumnHeight - 5;
// The smallest scale the picture is drawn at: far below any layout that a
// slide's limits allow, and above 0, which TikZ cannot divide by.
constexpr double kSmallestScale = 0.001;
// Graphviz's dashes, "5,2" in points, as neato draws style=dashed.
constexpr double kDashOn = 5;
constexpr double kDashOff = 2;
// The keys in the vertices, in the layout's points: larger than the page's
// 9 where the circle holds them, as the weights' 12 nearly, so that they
// read from as far away.
constexpr double kSlideNotePoints = 11;
// The smallest type of a name, a weight or a key, in points on the slide:
// pdftotext measures 7 pt type's words 6.2 pt tall, and the back row reads
// them. The picture's text, circles and lines are drawn at least this large
// while its vertices stay apart by kVertexGap of a circle's width.
constexpr double kSmallestPictureType = 7;
constexpr double kVertexGap = 0.15;
// And while no weight's box reaches into a circle more than this part of
// its radius: over its rim, never over its text.
constexpr double kWeightReach = 0.25;
// A character of the keys' roman type, in ems, a little wider than most.
constexpr double kNoteEms = 0.56;
// A title's room, in characters of its typewriter: what "Prim's algorithm
// on ..., from " leaves on the line, less one for each of the start's.
constexpr std::size_t kTitleCharacters = 39;
constexpr std::size_t kShortestTitleName = 16;

// How a layout goes onto its slide: its places scaled, and its text,
// circles and lines scaled alike or larger, so that a large layout still
// reads. Turned a quarter when that draws it larger: a tall layout fills
// the half slide's width on its side.
struct PictureFit {
  bool turned = false;  // a quarter turn clockwise
  double scale = 1;     // of the places, at most 1
  double type = 1;      // of the text, circles and lines: scale or more
};

SlideLayout quarterTurned(const SlideLayout& layout) {
  SlideLayout turned = layout;
  const auto turn = [](SlideLayout::Point& p) { p = {p.y, -p.x}; };
  for (SlideLayout::Vertex& v : turned.vertices) turn(v.centre);
  for (SlideLayout::Edge& e : turned.edges) {
    for (SlideLayout::Point& p : e.path) turn(p);
    turn(e.label);  // its box stays upright, as its text does
  }
  return turned;
}

double outermost(const SlideLayout::Vertex& v) {
  return *std::max_element(v.radii.begin(), v.radii.end());
}

// The picture's width and height on the slide, its places scaled by
// `scale` and its circles and weights' boxes by `type`.
std::pair<double, double> extent(const SlideLayout& layout, double scale, double type) {
  DrawingPlaces::Box box{1e300, -1e300, 1e300, -1e300};
  const auto cover = [&](const SlideLayout::Point& p, double wide, double tall) {
    box.left = std::min(box.left, p.x * scale - wide * type / 2);
    box.right = std::max(box.right, p.x * scale + wide * type / 2);
    box.low = std::min(box.low, p.y * scale - tall * type / 2);
    box.high = std::max(box.high, p.y * scale + tall * type / 2);
  };
  for (const SlideLayout::Vertex& v : layout.vertices)
    cover(v.centre, 2 * outermost(v), 2 * outermost(v));
  for (const SlideLayout::Edge& e : layout.edges) {
    for (const SlideLayout::Point& p : e.path) cover(p, 0, 0);
    cover(e.label, e.labelWidth, e.labelHeight);
  }
  if (box.left > box.right) return {0, 0};
  return {box.right - box.left, box.high - box.low};
}

// The most that the text, circles and boxes may be drawn larger than the
// places (their type over their scale) while every weight's box keeps out
// of each circle but its rim, and out of every other box; 1 where the
// layout itself has them meet.
double weightsClear(const SlideLayout& layout) {
  const auto clear = [&](double larger) {
    for (const SlideLayout::Edge& e : layout.edges) {
      for (const SlideLayout::Vertex& v : layout.vertices) {
        const double dx =
            std::max(std::abs(e.label.x - v.centre.x) - e.labelWidth * larger / 2, 0.0);
        const double dy =
            std::max(std::abs(e.label.y - v.centre.y) - e.labelHeight * larger / 2, 0.0);
        if (std::hypot(dx, dy) < (1 - kWeightReach) * outermost(v) * larger) return false;
      }
    }
    return true;
  };
  // Two weights' boxes, each scaled about its centre, meet at most this much larger.
  double most = 1e6;
  for (std::size_t i = 0; i < layout.edges.size(); ++i) {
    for (std::size_t j = i + 1; j < layout.edges.size(); ++j) {
      const SlideLayout::Edge &a = layout.edges[i], &b = layout.edges[j];
      const double meet = std::max(
          std::abs(a.label.x - b.label.x) / std::max((a.labelWidth + b.labelWidth) / 2, 1.0),
          std::abs(a.label.y - b.label.y) / std::max((a.labelHeight + b.labelHeight) / 2, 1.0));
      if (meet >= 1) most = std::min(most, meet);
    }
  }
  double low = 1, high = most;
  if (!clear(low)) return low;
  if (clear(high)) return high;
  while (high - low > 1e-4 * low) {
    const double middle = (low + high) / 2;
    (clear(middle) ? low : high) = middle;
  }
  return low;
}

// The largest scale at which the layout fits its room, and the type that
// goes with it: `smallestType` (of the layout's own) where the vertices
// stay apart at it and clear of the weights, else as large as keeps them
// so, never below the scale.
PictureFit fit(const SlideLayout& layout, bool turned, double smallestType) {
  // The type at which two vertices' rings, scaled by `scale`, keep their gap.
  double apart = 1e300;  // least distance between two centres, over a ring's width
  for (std::size_t a = 0; a < layout.vertices.size(); ++a) {
    for (std::size_t b = a + 1; b < layout.vertices.size(); ++b) {
      const SlideLayout::Vertex &u = layout.vertices[a], &v = layout.vertices[b];
      const double distance = std::hypot(u.centre.x - v.centre.x, u.centre.y - v.centre.y);
      apart = std::min(apart, distance / ((1 + kVertexGap) * (outermost(u) + outermost(v))));
    }
  }
  apart = std::min(apart, weightsClear(layout));
  const auto typeAt = [&](double scale) {
    return std::max(scale, std::min(smallestType, apart * scale));
  };
  const auto fits = [&](double scale) {
    const auto [wide, tall] = extent(layout, scale, typeAt(scale));
    return wide <= kPictureWidth && tall <= kPictureHeight;
  };
  double low = kSmallestScale, high = 1;
  if (fits(high)) {
    low = high;
  } else if (fits(low)) {
    while (high - low > 1e-7) {
      const double middle = (low + high) / 2;
      (fits(middle) ? low : high) = middle;
    }
  }  // else TeX scales it down to its room
  const double scale = std::floor(low * 1e6) / 1e6;
  return {turned, scale, typeAt(scale)};
}

// A text's characters: its bytes, less UTF-8's continuing ones.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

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

// Beamer's overlay list of the overlays from 1 whose `chosen` is `which`:
// "<1,3-5,7>".
std::string overlayList(const std::vector<bool>& chosen, bool which) {
  std::string list;
  for (std::size_t first = 1; first < chosen.size(); ++first) {
    if (chosen[first] != which) continue;
    std::size_t last = first;
    while (last + 1 < chosen.size() && chosen[last + 1] == which) ++last;
    list += (list.empty() ? "" : ",") + std::to_string(first) +
            (last > first ? "-" + std::to_string(last) : "");
    first = last;
  }
  return "<" + list + ">";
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

  // Every vertex is as wide as the first without a ring; the start's
  // circle, inside its ring, is smaller.
  double diameter = 0;
  for (const SlideLayout::Vertex& vertex : layout.vertices) {
    if (diameter == 0 || vertex.radii.size() == 1) diameter = 2 * vertex.radii[0];
    if (vertex.radii.size() == 1) break;
  }
  // The keys as large as the widest note leaves room for in its circle.
  std::size_t widestNote = 1;
  for (const auto& vertex : vertices_) {
    for (const auto& [overlay, look] : vertex.runs) {
      widestNote = std::max(widestNote, characters(look.note));
    }
  }
  const double notePoints =
      std::clamp(0.85 * diameter / (kNoteEms * static_cast<double>(widestNote)),
                 static_cast<double>(StepLooks::kNotePoints), kSlideNotePoints);
  const double smallestType =
      kSmallestPictureType / std::min({notePoints, static_cast<double>(StepLooks::kWeightPoints),
                                       static_cast<double>(StepLooks::kVertexPoints)});
  // The fit that draws the text larger, else the places; upright where alike.
  const SlideLayout turnedLayout = quarterTurned(layout);
  PictureFit chosen = fit(layout, false, smallestType);
  const PictureFit turned = fit(turnedLayout, true, smallestType);
  if (turned.type > chosen.type + 1e-6 ||
      (turned.type > chosen.type - 1e-6 && turned.scale > chosen.scale + 1e-6)) {
    chosen = turned;
  }
  const SlideLayout& places = chosen.turned ? turnedLayout : layout;
  const double type = chosen.type;
  char scaleText[32];
  std::snprintf(scaleText, sizeof scaleText, "%.6f", chosen.scale);
  const auto lineWidth = [&](double penwidth) { return scaled(penwidth * type); };
  const auto points = [&](double size) { return scaled(size * type); };

  // Each part's place once, then each run of overlays that show it alike:
  // a run is a short command, so that the frame, which beamer holds whole
  // in TeX's memory, stays small.
  std::string picture;
  for (std::size_t e = 0; e < places.edges.size(); ++e) {
    const SlideLayout::Edge& edge = places.edges[e];
    std::string path = point(edge.path[0]);
    for (std::size_t i = 1; i + 2 < edge.path.size(); i += 3) {
      path += " .. controls " + point(edge.path[i]) + " and " + point(edge.path[i + 1]) + " .. " +
              point(edge.path[i + 2]);
    }
    picture += "\\edgeAt{" + std::to_string(e) + "}{" + path + "}{" + number(edge.label.x) + "," +
               number(edge.label.y) + "}{" + points(edge.labelWidth) + "}{" +
               latexText(say.weight(looks_.edges()[e].w)) + "}\n";
  }
  for (std::size_t x = 0; x < places.vertices.size(); ++x) {
    const SlideLayout::Vertex& vertex = places.vertices[x];
    picture += "\\vertexAt{" + std::to_string(x) + "}{" + number(vertex.centre.x) + "," +
               number(vertex.centre.y) + "}{" + latexText(say.vertex(static_cast<int>(x))) + "}\n";
  }
  // The weights go over the vertices: a circle drawn larger than the
  // layout's may reach over a weight's box, never the box over its text.
  std::string weights;
  for (std::size_t e = 0; e < places.edges.size(); ++e) {
    const auto& runs = edges_[e].runs;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const EdgeLook& look = runs[r].second;
      const std::string shown =
          "\\only" +
          overlaySpec(runs[r].first, r + 1 < runs.size() ? runs[r + 1].first - 1 : overlays_);
      picture += shown + "{\\edge{" + std::to_string(e) + "}{" + colour(look.colour) + "}{" +
                 lineWidth(look.penwidth) + "}{" + (look.style == "dashed" ? "pdash" : "psolid") +
                 "}}\n";
      weights += shown + "{\\weightOf{" + std::to_string(e) + "}{" + colour(look.weightColour) +
                 "}{" + (look.boldWeight ? "pbold" : "pplain") + "}}\n";
    }
  }
  for (std::size_t x = 0; x < places.vertices.size(); ++x) {
    const SlideLayout::Vertex& vertex = places.vertices[x];
    const std::string size = 2 * vertex.radii[0] == diameter
                                 ? ""
                                 : ", minimum size=" + points(2 * vertex.radii[0]) + "pt";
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
            "\\ring{" + std::to_string(x) + "}" + outline + "{" + points(vertex.radii[ring]) + "}";
      }
      picture +=
          "\\only" +
          overlaySpec(runs[r].first, r + 1 < runs.size() ? runs[r + 1].first - 1 : overlays_) +
          "{" + shown + "}\n";
    }
  }
  picture += weights;
  const auto font = [&](double size) {
    return "\\fontsize{" + points(size) + "pt}{" + points(size) + "pt}\\selectfont";
  };
  const std::string weightFont = font(StepLooks::kWeightPoints);
  const std::string noteFont = font(notePoints);
  const std::string styles =
      "pdash/.style={dash pattern=on " + points(kDashOn) + "pt off " + points(kDashOff) +
      "pt}, psolid/.style={solid},\n  pplain/.style={font=" + weightFont +
      "}, pbold/.style={font=" + weightFont +
      "\\bfseries},\n  weight/.style={fill=" + colour(StepLooks::kBackground) +
      ", inner sep=0pt, minimum height=" +
      points(places.edges.empty() ? 0 : places.edges[0].labelHeight) +
      "pt},\n  vertex/.style={circle, inner sep=0pt, minimum size=" + points(diameter) +
      "pt, align=center, font=" + font(StepLooks::kVertexPoints) + "}";

  std::string text;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const Text& t = texts_[i];
    const std::string position =
        // The edges queue's start walks its list by no entry: entry 0.
        t.kind == Kind::Position || t.entry == 0
            ? t.position
            : entryText(t.entry, entriesTaken_) +
                  (t.kind == Kind::Walk ? SlideWords::kTaken : SlideWords::kToTake) + t.position;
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
  // The queue, least entry first; on a question's overlay, in the order
  // pushed (queued_'s), which says nothing of which entry is the least.
  std::vector<Queued> pushed;
  for (const auto& [push, q] : queued_) pushed.push_back(q);
  std::vector<Queued> leastFirst = pushed;
  std::sort(leastFirst.begin(), leastFirst.end(),
            [](const Queued& a, const Queued& b) { return a.entry < b.entry; });
  const auto listed = [&](const std::vector<Queued>& queue) {
    std::string text;
    for (const Queued& q : queue) {
      // Beside each entry, room to break the line: the next entry's own.
      const std::string entry =
          unbrokenEntry(q.entry, looks_.kind(), say) + "\\hspace{0.7em plus 0.3em}";
      const std::string struck =
          "\\stale{" + unbrokenEntry(q.entry, looks_.kind(), say) + "}\\hspace{0.7em plus 0.3em}";
      if (q.staleFrom != q.first) {
        text += "\\only" + overlaySpec(q.first, q.staleFrom == 0 ? q.last : q.staleFrom - 1);
        text += "{" + entry + "}";
      }
      if (q.staleFrom != 0) {
        text += "\\only" + overlaySpec(q.staleFrom, q.last);
        text += "{" + struck + "}";
      }
      text += "\n";
    }
    return text;
  };
  const std::string heading = "\\textbf{" + std::string(SlideWords::kQueue) + "}";
  std::string queueText =
      heading + latexText(SlideWords::kLeastFirst) + "\\par\n" + listed(leastFirst);
  for (const int overlay : emptyQueue_)
    queueText += "\\only" + overlaySpec(overlay, overlay) + "{empty}\n";
  if (!questions_.empty()) {
    std::vector<bool> asks(static_cast<std::size_t>(overlays_) + 1, false);
    for (const int overlay : questions_) asks[static_cast<std::size_t>(overlay)] = true;
    queueText = "\\only" + overlayList(asks, false) + "{" + queueText + "}\n\\only" +
                overlayList(asks, true) + "{" + heading + latexText(SlideWords::kAsPushed) +
                "\\par\n" + listed(pushed) + "}\n";
  }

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
         "% \\edge{edge}{colour}{width}{dashes}, "
         "\\vertex{vertex}{outline}{width}{dashes}{fill}{note},\n"
         "% \\ring{vertex}{outline}{width}{dashes}{radius}, and over them\n"
         "% \\weightOf{edge}{colour}{font}.\n"
         "\\newcommand{\\edgeAt}[5]{\\expandafter\\def\\csname primPath#1\\endcsname{#2}"
         "\\expandafter\\def\\csname primWeight#1\\endcsname##1##2{"
         "\\node[weight, minimum width=#4pt, text=##1, ##2] at (#3) {#5};}}\n"
         "\\newcommand{\\edge}[4]{\\draw[draw=#2, line width=#3pt, #4] \\csname "
         "primPath#1\\endcsname;}\n"
         "\\newcommand{\\weightOf}[3]{\\csname primWeight#1\\endcsname{#2}{#3}}\n"
         "\\newcommand{\\vertexAt}[3]{\\coordinate (v#1) at (#2);"
         "\\expandafter\\def\\csname primName#1\\endcsname{#3}}\n"
         "\\newcommand{\\vertex}[6]{\\node[vertex, draw=#2, line width=#3pt, #4, fill=#5] at (v#1) "
         "{\\csname primName#1\\endcsname\\\\{}" +
         noteFont +
         " #6};}\n"
         "\\newcommand{\\ring}[5]{\\draw[draw=#2, line width=#3pt, #4] (v#1) "
         "circle[radius=#5pt];}\n"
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
         "\\begin{tikzpicture}[x=" +
         std::string(scaleText) + "pt, y=" + scaleText + "pt,\n  " + styles + "]\n" + picture +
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
         text + "\\par\\medskip " + queueText + "\\par\\medskip{\\tiny " +
         latexText(slideLegend(looks_.kind())) +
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
