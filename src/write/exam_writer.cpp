// A run as an exam sheet and its solution (write/exam_writer.h).
#include "write/exam_writer.h"

#include <algorithm>
#include <cstdio>

#include "look/step_looks.h"
#include "write/latex_text.h"

namespace {

// The page's height above and below the picture beside the tables and the
// heading, at most (LaTeX measures it: 59 pt): the tree's three lines, the
// total and the gaps between.
constexpr double kSheetAnswerPoints = 62;
// The heading: the title's lines of 15 pt, in the width the name's line
// leaves, and a gap, then the task's of 12 pt. Fewer characters than a
// line holds (about 45 of the title at 12 pt, 105 of the task at 10 pt),
// so that the heading is never taller than counted.
constexpr double kTitleLinePoints = 15;
constexpr double kTaskLinePoints = 12;
constexpr std::size_t kTitleLineChars = 45;
constexpr std::size_t kTaskLineChars = 105;
// A file's name longer than this many characters is cut in the middle,
// so that it stands on a line of the title alone.
constexpr std::size_t kTitleNameChars = 40;
// The gaps above and below the picture.
constexpr double kSheetGapPoints = 24;
// Graphviz's line widths of the plain look, in points.
constexpr double kEdgeWidth = 1;
constexpr double kVertexWidth = 1.5;

std::string number(double x, const char* format = "%.2f") {
  char text[32];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

std::string point(const DrawingPlaces::Point& p) {
  return "(" + number(p.x) + "," + number(p.y) + ")";
}

// The picture's parts, in neato's points.
std::string tikzParts(const DrawingPlaces& places, const Wording& say,
                      const std::vector<RunGraph::Edge>& edges) {
  std::string parts;
  for (std::size_t e = 0; e < places.edges.size(); ++e) {
    const DrawingPlaces::Edge& edge = places.edges[e];
    std::string path = point(edge.path[0]);
    for (std::size_t i = 1; i + 2 < edge.path.size(); i += 3) {
      path += " .. controls " + point(edge.path[i]) + " and " + point(edge.path[i + 1]) + " .. " +
              point(edge.path[i + 2]);
    }
    parts += "\\draw[edge] " + path + ";\n\\node[weight, minimum width=" + number(edge.labelWidth) +
             "pt, minimum height=" + number(edge.labelHeight) + "pt] at " + point(edge.label) +
             " {" + latexText(say.weight(edges[e].w)) + "};\n";
  }
  for (std::size_t x = 0; x < places.vertices.size(); ++x) {
    const DrawingPlaces::Vertex& vertex = places.vertices[x];
    parts += "\\node[vertex, minimum size=" + number(2 * vertex.radii[0]) + "pt] at " +
             point(vertex.centre) + " {" + latexText(say.vertex(static_cast<int>(x))) + "};\n";
    for (std::size_t ring = 1; ring < vertex.radii.size(); ++ring) {
      parts += "\\draw[ring] " + point(vertex.centre) +
               " circle[radius=" + number(vertex.radii[ring]) + "pt];\n";
    }
  }
  return parts;
}

// One table a column of the page: `rows` rows of `cells`, each row's cells
// already LaTeX, under `heading`: rows from .. from + count - 1, those there are.
std::string table(const std::string& columns, const std::string& heading,
                  const std::vector<std::string>& rows, std::size_t from, int count) {
  std::string out = "\\begin{tabular}[t]{" + columns + "}\\hline\n" + heading + "\\\\\\hline\n";
  for (std::size_t r = from; r < from + static_cast<std::size_t>(count) && r < rows.size(); ++r) {
    out += rows[r] + "\\\\\\hline\n";
  }
  return out + "\\end{tabular}";
}

}  // namespace

std::string ExamRun::check(const std::vector<RunGraph::Edge>& edges) const {
  if (!grown) return "the run ended before its tree was grown";
  if (taken.empty() || taken[0].entry.key != 0 || !taken[0].joins) {
    return "the run did not start with its start's entry";
  }
  std::vector<int> joins(key.size(), 0);
  RunGraph::Total sum = 0;
  for (const Taken& t : taken) {
    if (!t.joins) continue;
    if (++joins[t.entry.vertex] > 1) return "a vertex joined the tree twice";
    if (t.entry.key != key[t.entry.vertex]) return "a vertex joined with a key not its last";
    sum += t.entry.key;
  }
  if (sum != total) return "the total is not the sum of the keys the tree's vertices joined with";
  const int src = taken[0].entry.vertex;
  for (std::size_t x = 0; x < key.size(); ++x) {
    const int p = parent[x];
    const bool reached = joins[x] == 1;
    if (static_cast<int>(x) == src ? p != -1 : reached != (p != -1)) {
      return "a vertex's parent does not say whether it joined the tree";
    }
    if (p == -1) continue;
    const bool edgeThere = std::any_of(edges.begin(), edges.end(), [&](const RunGraph::Edge& e) {
      return e.w == key[x] &&
             ((e.u == p && e.v == static_cast<int>(x)) || (e.v == p && e.u == static_cast<int>(x)));
    });
    if (!edgeThere) return "a vertex's key is not the weight of an edge to its parent";
  }
  return "";
}

SheetTables planTables(std::size_t entries, int vertices) {
  SheetTables plan;
  const auto columns = [](std::size_t n, int rows) {
    return static_cast<int>((n + static_cast<std::size_t>(rows) - 1) /
                            static_cast<std::size_t>(rows));
  };
  for (int rows = 1; rows <= kMostSheetRows; ++rows) {
    const int entryColumns = columns(entries, rows);
    const int vertexColumns = columns(static_cast<std::size_t>(vertices), rows);
    if (entryColumns + vertexColumns <= kSheetTableColumns) {
      return {rows, entryColumns, vertexColumns};
    }
  }
  return plan;
}

ExamPage examPage(const ExamRun& run, const Wording& say, const std::vector<RunGraph::Edge>& edges,
                  std::string_view fileName, const DrawingPlaces& places, const SheetTables& tables,
                  ExamPage::Which which) {
  const bool solution = which == ExamPage::Solution;
  const int src = run.taken[0].entry.vertex;

  // Scaled to the room the tables leave, never up, and never so far that a
  // name or weight falls below the smallest text.
  const DrawingPlaces::Box box = places.box();
  const double left = box.left, right = box.right, low = box.low, high = box.high;
  const double wide = std::max(right - left, 1.0);
  const double tall = std::max(high - low, 1.0);
  const std::string fileBase(fileName.substr(fileName.rfind('/') + 1));
  const std::string task = examTask(say.vertex(src));
  // A byte the typewriter font lacks prints as \xHH.
  std::size_t titleChars = say.vertex(src).size() + 30;
  std::size_t nameChars = 0;
  for (const char c : fileBase) nameChars += static_cast<unsigned char>(c) < 0x80 ? 1 : 4;
  // A name on a line of its own leaves the rest of the line before it empty.
  titleChars +=
      nameChars <= kTitleNameChars / 2 ? nameChars : kTitleNameChars + kTitleLineChars / 2;
  const auto lines = [](std::size_t chars, std::size_t perLine) -> std::size_t {
    return (chars + perLine - 1) / perLine;
  };
  const auto titleLines = static_cast<double>(lines(titleChars, kTitleLineChars));
  const auto taskLines = static_cast<double>(lines(task.size(), kTaskLineChars));
  const double heading = titleLines * kTitleLinePoints + 6 + taskLines * kTaskLinePoints;
  const double roomHeight =
      kSheetTextHeight - heading - kSheetAnswerPoints - kSheetGapPoints - tables.height();
  // The outlines' widths, half each side beyond the places' box.
  const double roomWidth = kSheetTextWidth - 2 * kVertexWidth;
  const double scale = std::min({1.0, roomWidth / wide, roomHeight / tall});
  const double smallestScale =
      kSmallestSheetPoints / std::min(StepLooks::kVertexPoints, StepLooks::kWeightPoints);
  ExamPage page;
  if (scale < smallestScale) {
    page.refusal = "its picture, " + number(wide, "%.0f") + " by " + number(tall, "%.0f") +
                   " pt as neato lays it out, needs more than the " + number(roomWidth, "%.0f") +
                   " by " + number(roomHeight, "%.0f") +
                   " pt a sheet leaves it beside its tables to keep every name and weight " +
                   number(kSmallestSheetPoints, "%.0f") + " pt tall";
    return page;
  }

  // The rows: the start's entry is the example, given on both pages.
  std::vector<std::string> entryRows;
  for (std::size_t i = 0; i < run.taken.size(); ++i) {
    const ExamRun::Taken& t = run.taken[i];
    const bool shown = solution || i == 0;
    entryRows.push_back("\\row " + std::to_string(i + 1) + " & " +
                        (shown ? "\\mbox{" + latexText(say.entry(t.entry)) + "}" : "") + " & " +
                        (shown ? (t.joins ? kExamJoins : kExamStale) : ""));
  }
  std::vector<std::string> vertexRows;
  for (int x = 0; x < static_cast<int>(run.key.size()); ++x) {
    const std::string parent = run.parent[x] == -1 ? "-1" : say.vertex(run.parent[x]);
    vertexRows.push_back("\\row " + latexText(say.vertex(x)) + " & " +
                         (solution ? latexText(say.key(run.key[x])) : "") + " & " +
                         (solution ? latexText(parent) : ""));
  }
  std::string tablesText;
  const std::string entryHeading = std::string("\\row & \\heading{") +
                                   latexText(kExamEntriesHeading) + "} & \\heading{" +
                                   latexText(kExamOutcomeHeading) + "}";
  const std::string vertexHeading =
      std::string("\\row \\heading{") + latexText(kExamVertexHeading) + "} & \\heading{" +
      latexText(kExamKeyHeading) + "} & \\heading{" + latexText(kExamParentHeading) + "}";
  // Each table's rows shared evenly among its columns.
  const auto columns = [&](const std::string& format, const std::string& heading,
                           const std::vector<std::string>& rows, int count) {
    const auto n = static_cast<std::size_t>(count);
    const std::size_t each = (rows.size() + n - 1) / n;
    for (std::size_t c = 0; c < n; ++c) {
      tablesText += table(format, heading, rows, c * each, static_cast<int>(each)) + "\\hfill\n";
    }
  };
  columns("|r|p{44pt}|p{50pt}|", entryHeading, entryRows, tables.entryColumns);
  columns("|l|p{34pt}|p{34pt}|", vertexHeading, vertexRows, tables.vertexColumns);

  std::string tree;
  if (solution) {
    for (const ExamRun::Taken& t : run.taken) {
      const int x = t.entry.vertex;
      if (!t.joins || x == src) continue;
      tree +=
          (tree.empty() ? "" : ", ") +
          latexText(examTreeEdge(say.vertex(run.parent[x]), say.vertex(x), say.weight(run.key[x])));
    }
  }
  // Two ruled lines to write the tree on.
  const std::string blank = "\\hrulefill\\par\\medskip\\mbox{}\\hrulefill";
  const std::string name = latexFileName(fileBase, kTitleNameChars);
  const std::string title = "Prim's algorithm on " + name + ", from " + latexText(say.vertex(src));

  // The picture's scale is worked out by LaTeX, from the room the title,
  // the task and the tables leave it, which it measures; never below the
  // smallest, which the room worked out above always holds.
  const std::string picture =
      "\\begin{tikzpicture}[x=1pt, y=1pt, scale=\\picturescale, transform shape,\n"
      "  edge/.style={line width=" +
      number(kEdgeWidth) + "pt},\n  weight/.style={fill=white, inner sep=0pt, font=\\fontsize{" +
      std::to_string(StepLooks::kWeightPoints) + "}{" + std::to_string(StepLooks::kWeightPoints) +
      "}\\selectfont},\n"
      "  vertex/.style={circle, draw, fill=white, line width=" +
      number(kVertexWidth) + "pt, inner sep=0pt, font=\\fontsize{" +
      std::to_string(StepLooks::kVertexPoints) + "}{" + std::to_string(StepLooks::kVertexPoints) +
      "}\\selectfont},\n"
      "  ring/.style={line width=" +
      number(kVertexWidth) + "pt}]\n" + tikzParts(places, say, edges) + "\\end{tikzpicture}";
  page.latex =
      "\\sbox{\\headbox}{\\parbox{\\textwidth}{\\parbox[t]{\\dimexpr\\textwidth-65mm}{\\raggedright"
      "\\large\\textbf{" +
      title + "}}\\hfill " +
      (solution ? "\\textbf{" + latexText(kExamSolutionLabel) + "}"
                : latexText(kExamNameLabel) + " \\rule{50mm}{0.4pt}") +
      "\\par\\medskip\n" + latexText(task) +
      "}}\n"
      "% The tree's lines take three lines on both pages, so that both are laid out alike.\n"
      "\\sbox{\\answerbox}{\\parbox{\\textwidth}{" +
      tablesText + "\\par\\bigskip\n\\parbox[t][3\\baselineskip][t]{\\textwidth}{" +
      latexText(kExamTreeLabel) + " " + (solution ? tree : blank) + "}\\par\n" +
      latexText(kExamTotalLabel) + " " +
      (solution ? latexText(say.total(run.total)) : "\\rule{30mm}{0.4pt}") +
      "}}\n"
      "\\pictureroom=\\dimexpr\\textheight-\\ht\\headbox-\\dp\\headbox-\\ht\\answerbox-"
      "\\dp\\answerbox-" +
      number(kSheetGapPoints, "%.0f") +
      "pt\\relax\n"
      "\\pgfmathsetmacro{\\picturescale}{max(" +
      number(smallestScale, "%.6f") + ", min(1, (\\textwidth-" + number(2 * kVertexWidth, "%.1f") +
      "pt)/" + number(wide, "%.4f") + "pt, \\pictureroom/" + number(tall, "%.4f") +
      "pt))}\n"
      "\\usebox{\\headbox}\\par\\vfill\n"
      "{\\centering\n" +
      picture +
      "\\par}\n"
      "\\vfill\n"
      "\\usebox{\\answerbox}\\par\n";
  return page;
}

std::string examDocument(const std::vector<std::string>& pages, ExamPage::Which which) {
  const bool solution = which == ExamPage::Solution;
  std::string document = std::string(pages.size() == 1 ? "% An exam sheet" : "% Exam sheets") +
                         " of Prim's algorithm" +
                         (!solution           ? ""
                          : pages.size() == 1 ? ", with its answers"
                                              : ", with their answers") +
                         (pages.size() == 1 ? "" : ", one graph a page") +
                         ": pdflatex this file.\n"
                         "\\documentclass[10pt]{article}\n"
                         "\\usepackage[a4paper, margin=15mm]{geometry}\n"
                         "\\usepackage[T1]{fontenc}\n"
                         "\\usepackage{lmodern}\n"
                         "\\usepackage{array}\n"
                         "\\usepackage{tikz}\n"
                         "\\pagestyle{empty}\n"
                         "\\setlength{\\parindent}{0pt}\n"
                         "\\frenchspacing\n"
                         "% Each row of the tables as tall as a hand needs to write in it.\n"
                         "\\newcommand{\\row}{\\rule[-6pt]{0pt}{18pt}}\n"
                         "\\newcommand{\\heading}[1]{\\mbox{\\footnotesize #1}}\n"
                         "\\setlength{\\tabcolsep}{3pt}\n"
                         "\\newsavebox{\\headbox}\n"
                         "\\newsavebox{\\answerbox}\n"
                         "\\newdimen\\pictureroom\n"
                         "\\begin{document}\n";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) document += "\\clearpage\n";
    document += pages[i];
  }
  return document + "\\end{document}\n";
}
