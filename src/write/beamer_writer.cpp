// A run as LaTeX slides (write/beamer_writer.h).
#include "write/beamer_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "look/trace_text.h"
#include "look/words.h"
#include "text/ascii.h"
#include "write/latex_text.h"

namespace {

// The height of a text column (write/beamer_writer.h) at its natural type,
// in points, as a greedy setter of lines would make it: a little more than
// TeX's, which also shrinks the spaces. The document scales a column down
// to its room whatever this says; this decides only where a walk goes on to
// the next slide and which pages cannot fit.
enum class Face { Roman, Bold, Typewriter, Legend };

// A character's width in points, of 8 pt type (the legend's 6 pt); a
// little wider than most, for the roman faces.
double widthOf(char c, Face face) {
  if (face == Face::Typewriter) return 4.25;
  double em = c == ' '                 ? 0.34
              : c >= 'A' && c <= 'Z'   ? 0.76
              : c == 'm' || c == 'w'   ? 0.84
              : isDigit(c)             ? 0.5
              : c == '_'               ? 0.53
              : (c >= 'a' && c <= 'z') ? 0.53
                                       : 0.4;
  if (face == Face::Bold) em *= 1.12;
  return em * (face == Face::Legend ? 6 : 8);
}

// The lines that `text` takes in a column `width` wide, broken at its spaces and, in a
// word too wide for a line, after every kBreakEvery characters.
int linesOf(std::string_view text, Face face, double width) {
  int lines = 1;
  double used = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    double word = 0;
    for (std::size_t i = at; i < end; ++i) word += widthOf(text[i], face);
    const double space = used == 0 ? 0 : widthOf(' ', face);
    if (used + space + word <= width) {
      used += space + word;
    } else if (word <= width) {
      ++lines;
      used = word;
    } else {  // broken inside
      for (std::size_t i = at; i < end; i += kBreakEvery) {
        double piece = 0;
        for (std::size_t j = i; j < std::min(end, i + kBreakEvery); ++j) {
          piece += widthOf(text[j], face);
        }
        if (used + piece > width) {
          ++lines;
          used = 0;
        }
        used += piece;
      }
    }
    at = end + 1;
  }
  return lines;
}

constexpr double kLine = 9.5;      // \scriptsize's baselines
constexpr double kLegendLine = 7;  // \tiny's
constexpr double kSmallSkip = 4;   // \smallskip, at its most
constexpr double kMediumSkip = 8;  // \medskip

}  // namespace

std::string slideLegend(QueueKind kind) { return QueueWords::slidesLegend(kind); }

BeamerWriter::BeamerWriter(const StepLooks& looks, Overlays which)
    : looks_(looks),
      which_(which),
      vertices_(static_cast<std::size_t>(looks.vertexCount())),
      edges_(looks.edges().size()) {}

void BeamerWriter::runStarted(const Standing& start) {
  firstStanding_ = start;
  addOverlay(start, {}, stepText(0, looks_.steps()));
}

bool BeamerWriter::stepTaken(const Standing& now, const StepChanges& /*changed*/) {
  const std::vector<std::string> trace = stepTraceLines(now, looks_.say());
  if (which_ == EveryStep) {
    addOverlay(now, trace, stepText(now.step, looks_.steps()));
    return true;
  }
  if (now.firstOfWalk) {
    addWalk();
    // The edges queue's start joins by no entry: its walk is no entry taken.
    if (now.kind != QueueKind::Edges || now.takenFrom >= 0) {
      if (which_ == AskEachEntry) {
        const Standing& before = now.step == 1 ? firstStanding_ : walked_;
        addOverlay(before, {}, stepText(before.step, looks_.steps()), true);
      }
      ++entriesTaken_;
    }
    firstStepOfWalk_ = now.step;
  } else {
    // A walk too long for its slide goes on on the next, from this step.
    std::vector<std::string> longer = walkTrace_;
    longer.insert(longer.end(), trace.begin(), trace.end());
    if (!composed(now, longer, "").fits) {
      addWalk();
      firstStepOfWalk_ = now.step;
    }
  }
  walked_ = now;
  walkTrace_.insert(walkTrace_.end(), trace.begin(), trace.end());
  return true;
}

void BeamerWriter::addWalk() {
  if (walkTrace_.empty()) return;
  addOverlay(walked_, walkTrace_, "");
  walkTrace_.clear();
}

void BeamerWriter::treeGrown(const Standing& end) {
  addWalk();
  TraceText<DecimalWeights> tree(looks_.say().names(), looks_.say().places());
  tree.tree(end.parent, end.src, end.totalWeight);
  const std::vector<std::string> lines = traceLines(tree.text());
  // A tree too large for one slide runs on over as many as it takes.
  const std::string finished = "the finished tree";
  std::vector<std::string> part;
  for (const std::string& line : lines) {
    part.push_back(line);
    if (part.size() > 1 && !composed(end, part, finished).fits) {
      part.pop_back();
      addOverlay(end, part, finished);
      part = {line};
    }
  }
  addOverlay(end, part, finished);
}

BeamerWriter::Text BeamerWriter::composed(const Standing& s, const std::vector<std::string>& trace,
                                          const std::string& position, bool question) const {
  const Wording& say = looks_.say();
  std::string sentence;
  const bool walkOfEntries =
      !question && which_ != EveryStep && !s.beforeFirstStep() && !s.finished;
  if (question) {
    sentence = SlideWords::kQuestion;
  } else if (walkOfEntries) {
    sentence = walkSentence(s, say);
  } else {
    sentence = stepSentence(s, say);
    if (s.finished) sentence += " " + capitalized(kJoinOrderNote) + ".";
  }
  std::string body = latexBreakable(sentence);
  // The column's paragraphs as a setter of lines sees them, and the
  // space between them.
  struct Lines {
    std::string text;
    Face face;
    double baseline;
  };
  std::vector<Lines> paragraphs = {{sentence, Face::Roman, kLine}};
  double skips = 0;
  if (!trace.empty()) {
    // A long walk (a vertex of many edges, on an entry's slide) runs each of
    // its steps on one line, and smaller, so that the slide holds them all.
    const bool longWalk = trace.size() > 8 && !s.finished;
    body += longWalk ? "\\par\\smallskip{\\ttfamily\\tiny " : "\\par\\smallskip{\\ttfamily ";
    std::string line;  // as it is set
    for (std::size_t i = 0; i < trace.size(); ++i) {
      // The tree's lines run on in a paragraph; a step's stand one a line.
      const bool runsOn =
          (s.finished && i + 1 < trace.size()) || (longWalk && trace[i].rfind("u = ", 0) != 0);
      body += (i == 0 ? "" : runsOn ? "\\quad " : "\\\\ ") + latexBreakable(trace[i]);
      line += (i == 0 ? "" : "  ") + trace[i];
      if (!runsOn || i + 1 == trace.size()) {
        // \tiny's lines, a little wider than they are: of 8 pt type on 7 pt lines.
        paragraphs.push_back({line, Face::Typewriter, longWalk ? kLegendLine : kLine});
        line.clear();
      }
    }
    body += "\\par}";
    skips += kSmallSkip;
  }
  std::string shownPosition = position;
  if (walkOfEntries) {
    shownPosition = stepsText(firstStepOfWalk_, s.step, looks_.steps());
  }
  // "entry N of M taken, " or "... to take, at " goes before it once M is
  // known: 30 characters at most.
  paragraphs.push_back(
      {std::string(walkOfEntries || question ? 30 : 0, 'n') + shownPosition, Face::Bold, kLine});
  skips += kSmallSkip;
  std::string queue;  // each entry as a word, as the queue is set
  for (const Standing::Waiting& waiting : s.queue) {
    std::string entry =
        s.kind == QueueKind::Keys ? say.entry(waiting.entry) : QueueWords::queued(waiting, say);
    if (entry.size() <= kMostUnbrokenEntry) std::replace(entry.begin(), entry.end(), ' ', 'n');
    queue += (queue.empty() ? "" : "  ") + entry;  // and the room beside it
  }
  paragraphs.push_back({queue.empty() ? "empty" : queue, Face::Typewriter, kLine});
  paragraphs.push_back({slideLegend(looks_.kind()), Face::Legend, kLegendLine});
  skips += 2 * kMediumSkip + kLine;  // and the queue's heading, of one line
  // The largest type, in steps of 5%, at which the column, set as wide as
  // its room allows that type, is no taller than its room.
  const auto heightAt = [&](double type) {
    double height = skips;
    for (const Lines& p : paragraphs) {
      height += linesOf(p.text, p.face, kColumnWidth / type) * p.baseline;
    }
    return height * type;
  };
  double type = 1;
  while (type > kSmallestType + 1e-9 && heightAt(type) > kColumnHeight) type -= 0.05;
  return {latexText(shownPosition),
          question        ? Kind::Question
          : walkOfEntries ? Kind::Walk
                          : Kind::Position,
          question ? entriesTaken_ + 1 : entriesTaken_,
          body,
          heightAt(type) <= kColumnHeight,
          type,
          s.step,
          s.queue.size()};
}

void BeamerWriter::addOverlay(const Standing& s, const std::vector<std::string>& trace,
                              const std::string& position, bool question) {
  const int overlay = ++overlays_;
  if (question) questions_.push_back(overlay);
  for (int x = 0; x < looks_.vertexCount(); ++x)
    vertices_[x].show(overlay, looks_.vertexLook(x, s));
  for (std::size_t e = 0; e < edges_.size(); ++e) {
    edges_[e].show(overlay, looks_.edgeLook(static_cast<int>(e), s));
  }
  for (const Standing::Waiting& waiting : s.queue) {
    auto [at, added] = queued_.try_emplace(std::make_pair(waiting.push, waiting.entry.key),
                                           Queued{waiting, overlay, overlay, 0});
    at->second.last = overlay;
    const bool stale = s.kind == QueueKind::Keys ? s.isStale(waiting.entry) : s.isStale(waiting);
    if (at->second.staleFrom == 0 && stale) at->second.staleFrom = overlay;
  }
  if (s.queue.empty()) emptyQueue_.push_back(overlay);
  texts_.push_back(composed(s, trace, position, question));
}

std::string BeamerWriter::refusal() const {
  for (const Text& t : texts_) {
    if (!t.fits) {
      char smallest[16];
      std::snprintf(smallest, sizeof smallest, "%.1f", 8 * kSmallestType);
      return "has " + std::to_string(t.queued) + " entries in the queue at step " +
             std::to_string(t.step) + ", more than its slide holds in type of " + smallest +
             " pt; shorter names, fewer decimal places or a smaller graph would fit";
    }
  }
  return "";
}
