// How a run looks at any of its steps (look/step_looks.h).
#include "look/step_looks.h"

#include <algorithm>
#include <cmath>

#include "look/queue_text.h"
#include "look/trace_text.h"

namespace {

// The entry just examined in Okabe and Ito's vermillion, which every text
// calls kExaminedColourName (darkened from #d55e00, 3.9:1, to
// 4.8:1), the candidates' edges in blue (5.2:1), the tree in black.
constexpr char kExaminedColour[] = "#c04f00";
constexpr char kCandidateColour[] = "#0072b2";
constexpr char kTreeColour[] = "#000000";
constexpr char kOtherEdgeColour[] = "#999999";
constexpr char kOtherWeightColour[] = "#595959";
constexpr char kTreeFill[] = "#cfe3f3";
constexpr char kOutline[] = "#33508a";

// Graphviz measures text by its fonts; an upper bound on a character's
// width, in ems, and on a label's margins keeps every label inside the
// fixed sizes, whatever fonts it finds.
constexpr double kEmsPerCharacter = 0.65;
constexpr double kBoldEmsPerCharacter = 0.75;
constexpr double kMarginPoints = 16;
// An empty caption line would be left out of the drawing; a no-break space holds its place.
constexpr char kBlankLine[] = "\xC2\xA0";

std::size_t digits(long long n) { return std::to_string(n).size(); }

// The number of characters of the widest key the trace writes: the one that means none yet.
constexpr std::size_t kNoEdgeKeyChars = 10;  // 1073741823

double inches(double points) { return std::ceil(points / 72 * 100) / 100; }

}  // namespace

std::vector<std::string> stepTraceLines(const Standing& s, const Wording& say) {
  if (s.beforeFirstStep() || s.finished) return {};
  if (s.kind != QueueKind::Keys) {
    QueueText<DecimalWeights> text(say.names(), say.places());
    const RunGraph::Arc taken{s.takenFrom, s.taken.vertex, s.taken.key, s.takenEdge};
    if (s.dropStep()) {
      text.dropped(taken);
      return traceLines(text.text());
    }
    if (s.kind == QueueKind::Edges) {
      if (s.firstOfWalk && s.takenFrom >= 0) text.taken(taken);
      text.examined(s.examined, s.vInMST);
      if (s.lowered) text.pushed(s.examined);
    } else {
      text.examined(s.examined, s.vInMST, s.vKey);
      if (s.decreased) {
        text.decreased(s.examined.v, s.examined.weight, s.u());
      } else if (s.lowered) {
        text.inserted(s.examined.v, s.examined.weight, s.u());
      }
    }
    return traceLines(text.text());
  }
  TraceText<DecimalWeights> text(say.names(), say.places());
  text.examined(s.examined, s.vInMST, s.vKey);
  if (s.lowered) text.lowered(s.examined.v, s.examined.weight, s.u());
  return traceLines(text.text());
}

StepLooks::StepLooks(int V, const std::vector<RunGraph::Edge>& edges, const Wording& say,
                     std::int64_t steps, QueueKind kind)
    : V_(V), edges_(edges), say_(say), steps_(steps), kind_(kind) {
  // The widest text any picture of this graph can hold sets the sizes, so
  // that all of them are alike.
  std::size_t weightChars = 1;
  RunGraph::Weight widestWeight = 0;  // one whose text is weightChars long
  RunGraph::Total positive = 0;
  RunGraph::Total negative = 0;
  for (const RunGraph::Edge& e : edges_) {
    if (say_.weight(e.w).size() > weightChars) {
      weightChars = say_.weight(e.w).size();
      widestWeight = e.w;
    }
    if (e.w > 0) {
      positive += e.w;
    } else {
      negative += e.w;
    }
  }
  const std::size_t totalChars = std::max(say_.total(positive).size(), say_.total(negative).size());
  std::size_t labelChars = digits(V - 1);
  if (say_.names() != nullptr) {
    for (const std::string& name : *say_.names()) labelChars = std::max(labelChars, name.size());
  }
  // A note is a key (a weight, or the sign for none yet) or a place in the join order.
  const std::size_t note = std::max(4 + weightChars, digits(V) + 2);
  vertexInches_ = inches(std::max(static_cast<double>(labelChars) * kVertexPoints,
                                  static_cast<double>(note) * kNotePoints) *
                             kEmsPerCharacter +
                         kMarginPoints);

  // The longest of each caption line, written out with the widest of every part.
  const std::string vertex(labelChars, 'W');
  const std::string weight(weightChars, '8');
  const std::int64_t widestSteps = std::max<std::int64_t>(steps_, 1);  // as wide as steps_
  const std::string total(totalChars, '8');
  // The trace's lines, as TraceText writes them, with a vertex so named,
  // the widest weight and the widest key.
  const std::vector<std::string> widestName{vertex};
  TraceText<DecimalWeights> trace(&widestName, say_.places());
  const RunGraph::Weight widestKey =
      weightChars > kNoEdgeKeyChars ? widestWeight : RunGraph::kNoEdgeKey;
  trace.examined(RunGraph::Arc{0, 0, widestWeight, -1}, true, widestKey);
  trace.lowered(0, widestWeight, 0);
  const std::string position = stepText(widestSteps, widestSteps);
  const std::string entry = entryWords(weight, vertex);
  std::vector<std::string> widest = traceLines(trace.text());
  for (const std::string& line : {
           CaptionWords::taken(position, entry, vertex, false, total),
           CaptionWords::taken(position, entry, vertex, true, total),
           CaptionWords::kQueue + CaptionWords::queued(true, entry, true) +
               CaptionWords::more(edges_.size() + 1),  // the most entries it can hold
           CaptionWords::legend(),
           CaptionWords::tree(false, vertex, total),
           std::string(kJoinOrderNote),
           CaptionWords::start(stepText(0, widestSteps), entryWords("0", vertex)),
           CaptionWords::startKeys(vertex, say_.key(RunGraph::kNoEdgeKey), false),
       }) {
    widest.push_back(line);
  }
  if (kind_ != QueueKind::Keys) {
    for (std::string& line : widestQueueLines(vertex, widestWeight, position, total)) {
      widest.push_back(std::move(line));
    }
  }
  // Room for a queue of a few entries, at least.
  captionChars_ = 80;
  for (const std::string& line : widest) captionChars_ = std::max(captionChars_, line.size());
}

int StepLooks::captionPoints() const {
  return static_cast<int>(std::ceil(
      static_cast<double>(captionChars_) * kCaptionPoints * kEmsPerCharacter + kMarginPoints));
}

int StepLooks::weightBoxPoints(const std::string& weight) const {
  // Room for the weight in bold, whatever the weight's font: a bold weight
  // would otherwise take more room, and move every vertex.
  return static_cast<int>(
             std::ceil(static_cast<double>(weight.size()) * kWeightPoints * kBoldEmsPerCharacter)) +
         6;
}

VertexLook StepLooks::plainVertexLook() { return {"", kBackground, kTreeColour, 1.5, false}; }

EdgeLook StepLooks::plainEdgeLook() { return {kTreeColour, kTreeColour, 1, "solid", false}; }

VertexLook StepLooks::vertexLook(int x, const Standing& s) const {
  const bool inTree = s.inTree(x);
  const bool walked = !s.finished && x == s.u() && !s.dropStep();
  // The edges queue keeps no keys; the blank keeps the vertex's second line, as Graphviz
  // refuses an empty one.
  const std::string outside =
      s.kind == QueueKind::Edges ? std::string(kBlankLine) : "key " + say_.key(s.key[x]);
  return {inTree ? ordinal(s.joinedAs[x]) : outside, inTree ? kTreeFill : kBackground,
          walked ? kExaminedColour : kOutline, walked ? 3.0 : 1.5,
          !inTree && s.key[x] == RunGraph::kNoEdgeKey};
}

EdgeLook StepLooks::edgeLook(int e, const Standing& s) const {
  const RunGraph::Edge& edge = edges_[e];
  // The edge that set an endpoint's key: bold once that endpoint is in the
  // tree, dashed while it is still a candidate.
  int keyOf = -1;
  for (const int x : {edge.u, edge.v}) {
    if (s.keyEdge[x] == e) keyOf = x;
  }
  const bool tree = keyOf != -1 && s.inTree(keyOf);
  // With edges, every edge waiting: live, or, both ends in the tree, to be dropped.
  const bool waits = s.kind == QueueKind::Edges && !tree && s.edgeWaits(e);
  const bool toDrop = waits && s.inTree(edge.u) && s.inTree(edge.v);
  const bool candidate = s.kind == QueueKind::Edges ? waits && !toDrop : keyOf != -1 && !tree;
  const char* style = tree ? "bold" : candidate || toDrop ? "dashed" : "solid";
  EdgeLook look = tree        ? EdgeLook{kTreeColour, kTreeColour, 3, style, false}
                  : candidate ? EdgeLook{kCandidateColour, kCandidateColour, 2, style, false}
                              : EdgeLook{kOtherEdgeColour, kOtherWeightColour, 1, style, false};
  if (s.dropStep()) {  // the edge dropped: dashed as it waited, a step thicker, in orange
    if (e == s.takenEdge) look = {kExaminedColour, kExaminedColour, 2, "dashed", true};
  } else if (!s.finished && e == s.examined.edge) {
    // one step thicker, in its own colour, weight in bold
    look = {kExaminedColour, kExaminedColour, look.penwidth + 1, style, true};
  }
  return look;
}

std::vector<LegendMark> StepLooks::legend() const {
  using Shape = LegendMark::Shape;
  const std::string none = say_.key(RunGraph::kNoEdgeKey);
  if (kind_ == QueueKind::Edges) {
    return {
        {Shape::kVertex, kTreeFill, kOutline, 1.5, false, false, LegendWords::kInTree, ""},
        {Shape::kVertex, kBackground, kOutline, 1.5, false, false, QueueWords::kNotInTree, ""},
        {Shape::kVertex, kBackground, kOutline, 1.5, true, false, QueueWords::kNotReached, ""},
        {Shape::kVertex, kBackground, kOutline, 1.5, false, true, LegendWords::kStart, ""},
        {Shape::kVertex, kBackground, kExaminedColour, 3, false, false, LegendWords::walked(), ""},
        {Shape::kEdge, "", kTreeColour, 3, false, false, LegendWords::kTreeEdge, ""},
        {Shape::kEdge, "", kCandidateColour, 2, true, false, QueueWords::kWaitingEdge, ""},
        {Shape::kEdge, "", kExaminedColour, 3, false, false, LegendWords::examined(), ""},
        {Shape::kEdge, "", kOtherEdgeColour, 1, false, false, LegendWords::kOtherEdge, ""},
        {Shape::kStaleEntry, "", "", 0, false, false, QueueWords::kDropEntry,
         QueueWords::kDropSample},
    };
  }
  return {
      {Shape::kVertex, kTreeFill, kOutline, 1.5, false, false, LegendWords::kInTree, ""},
      {Shape::kVertex, kBackground, kOutline, 1.5, false, false, LegendWords::kNotInTree, ""},
      {Shape::kVertex, kBackground, kOutline, 1.5, true, false, LegendWords::notReached(none), ""},
      {Shape::kVertex, kBackground, kOutline, 1.5, false, true, LegendWords::kStart, ""},
      {Shape::kVertex, kBackground, kExaminedColour, 3, false, false, LegendWords::walked(), ""},
      {Shape::kEdge, "", kTreeColour, 3, false, false, LegendWords::kTreeEdge, ""},
      {Shape::kEdge, "", kCandidateColour, 2, true, false, LegendWords::kKeyEdge, ""},
      {Shape::kEdge, "", kExaminedColour, 3, false, false, LegendWords::examined(), ""},
      {Shape::kEdge, "", kOtherEdgeColour, 1, false, false, LegendWords::kOtherEdge, ""},
      {Shape::kStaleEntry, "", "", 0, false, false, LegendWords::kStaleEntry,
       LegendWords::kStaleSample},
  };
}

std::string StepLooks::queueLine(const Standing& s) const {
  if (s.queue.empty()) return CaptionWords::kQueueEmpty;
  // The longest ending that says how many entries did not fit.
  const std::size_t moreChars = CaptionWords::more(s.queue.size()).size();
  std::string line = CaptionWords::kQueue;
  std::size_t shown = 0;
  for (const Standing::Waiting& waiting : s.queue) {
    std::string text;
    if (s.kind == QueueKind::Keys) {
      text = CaptionWords::queued(shown == 0, say_.entry(waiting.entry), s.isStale(waiting.entry));
    } else {
      // An edge to drop, or the entry whose key fell at this step, marked.
      const bool decreasedNow = s.decreased && !s.finished && waiting.entry.vertex == s.examined.v;
      text = CaptionWords::queued(shown == 0, QueueWords::queued(waiting, say_), false) +
             (s.isStale(waiting) ? QueueWords::kDropMark
              : decreasedNow     ? QueueWords::kDecreasedMark
                                 : "");
    }
    const bool last = shown + 1 == s.queue.size();
    if (line.size() + text.size() + (last ? 0 : moreChars) > captionChars_) {
      return line + CaptionWords::more(s.queue.size() - shown);
    }
    line += text;
    ++shown;
  }
  return line;
}

std::vector<std::string> StepLooks::caption(const Standing& s) const {
  if (s.finished) {
    const bool spans = s.unreached() == 0;
    return {CaptionWords::tree(spans, say_.vertex(s.src), say_.total(s.totalWeight)),
            CaptionWords::kTreeEdges,
            kJoinOrderNote,
            spans ? kBlankLine : CaptionWords::kNeverReached,
            kBlankLine,
            kBlankLine,
            kBlankLine};
  }
  if (s.kind != QueueKind::Keys) return queueCaption(s);
  if (s.beforeFirstStep()) {
    return {CaptionWords::start(stepText(0, steps_), say_.entry({0, s.src})),
            CaptionWords::startKeys(say_.vertex(s.src), say_.key(RunGraph::kNoEdgeKey), V_ == 1),
            kBlankLine,
            kBlankLine,
            kBlankLine,
            queueLine(s),
            CaptionWords::legend()};
  }
  std::vector<std::string> lines = {CaptionWords::taken(stepText(s.step, steps_),
                                                        say_.entry(s.taken), say_.vertex(s.u()),
                                                        s.stale, say_.total(s.totalWeight))};
  for (const std::string& line : stepTraceLines(s, say_)) lines.push_back(line);
  if (!s.lowered) {
    lines.emplace_back(CaptionWords::kNoUpdate);
    lines.emplace_back(kBlankLine);
  }
  lines.push_back(queueLine(s));
  lines.push_back(CaptionWords::legend());
  return lines;
}

std::vector<std::string> StepLooks::queueCaption(const Standing& s) const {
  const std::string legend = QueueWords::legend(kind_);
  if (s.beforeFirstStep()) {
    if (s.kind == QueueKind::Edges) {
      return {QueueWords::captionStart(stepText(0, steps_), say_.vertex(s.src)),
              QueueWords::kStartFills,
              kBlankLine,
              kBlankLine,
              kBlankLine,
              queueLine(s),
              legend};
    }
    return {CaptionWords::start(stepText(0, steps_), say_.entry({0, s.src})),
            CaptionWords::startKeys(say_.vertex(s.src), say_.key(RunGraph::kNoEdgeKey), V_ == 1),
            kBlankLine,
            kBlankLine,
            kBlankLine,
            queueLine(s),
            legend};
  }
  std::vector<std::string> lines = {QueueWords::captionTaken(
      stepText(s.step, steps_), QueueWords::taken(s, say_), say_.vertex(s.u()),
      say_.total(s.totalWeight), s.dropStep(), s.kind == QueueKind::Edges && s.takenFrom < 0)};
  std::vector<std::string> trace = stepTraceLines(s, say_);
  // The first line says the edge taken: its Take and parent lines would repeat it.
  if (s.kind == QueueKind::Edges && !s.dropStep() && s.firstOfWalk && s.takenFrom >= 0) {
    trace.erase(trace.begin(), trace.begin() + 2);
  }
  for (std::string& line : trace) lines.push_back(std::move(line));
  if (s.kind == QueueKind::Edges && !s.dropStep() && !s.lowered) {
    lines.emplace_back(QueueWords::kNoPush);
  }
  if (s.kind == QueueKind::Indexed && !s.lowered) lines.emplace_back(CaptionWords::kNoUpdate);
  while (lines.size() < kCaptionLines - 2) lines.emplace_back(kBlankLine);
  lines.push_back(queueLine(s));
  lines.push_back(legend);
  return lines;
}

std::vector<std::string> StepLooks::widestQueueLines(const std::string& vertex,
                                                     RunGraph::Weight weight,
                                                     const std::string& position,
                                                     const std::string& total) const {
  const std::vector<std::string> widestName{vertex};
  const Wording widest(&widestName, say_.places(), say_.infinity());
  const std::string edge = QueueWords::edge(0, 0, weight, widest);
  const std::string entry = entryWords(say_.weight(weight), vertex);
  QueueText<DecimalWeights> trace(&widestName, say_.places());
  const RunGraph::Arc arc{0, 0, weight, -1};
  trace.examined(arc, true);
  trace.pushed(arc);
  trace.dropped(arc);
  trace.examined(arc, true, RunGraph::kNoEdgeKey);
  trace.inserted(0, weight, 0);
  trace.decreased(0, weight, 0);
  std::vector<std::string> lines = traceLines(trace.text());
  const std::string longest = edge.size() > entry.size() ? edge : entry;
  for (const bool dropped : {false, true}) {
    lines.push_back(QueueWords::captionTaken(position, longest, vertex, total, dropped, false));
  }
  lines.push_back(QueueWords::captionTaken(position, longest, vertex, total, false, true));
  lines.push_back(CaptionWords::kQueue + CaptionWords::queued(true, longest, false) +
                  QueueWords::kDecreasedMark + CaptionWords::more(edges_.size() + 1));
  lines.push_back(QueueWords::captionStart(stepText(0, std::max<std::int64_t>(steps_, 1)), vertex));
  lines.emplace_back(QueueWords::kStartFills);
  lines.push_back(QueueWords::legend(kind_));
  return lines;
}
