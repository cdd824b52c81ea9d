// The page of a run (write/page_writer.h).
#include "write/page_writer.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

#include "look/trace_text.h"
#include "look/words.h"
#include "page/page_assets.h"
#include "text/plain_text.h"
#include "write/markup.h"

namespace {

// A look's fields, comma-separated, as the page's table of looks holds them.
std::string lookFields(const VertexLook& look) {
  // The note is left out of the text: addPosition writes it beside the look's number, so vertices
  // that differ in their notes alone share one entry of the table.
  return json(look.fill) + "," + json(look.outline) + "," + shortDecimal(look.penwidth) + "," +
         (look.dashed ? "1" : "0");
}

// The weight's colour and boldness count as part of the look, so an edge whose weight alone is
// marked differently gets an entry of its own.
std::string lookFields(const EdgeLook& look) {
  return json(look.colour) + "," + json(look.weightColour) + "," + shortDecimal(look.penwidth) +
         "," + json(look.style) + "," + (look.boldWeight ? "1" : "0");
}

// The template with each marker, in the order they come in it, filled in;
// what is filled in is never searched for a marker.
std::string filledIn(std::string_view page,
                     const std::vector<std::pair<std::string_view, std::string_view>>& fills) {
  // The search moves forward only. With the page "a1b2c" and fills for 1 and then 2, "a" and the
  // first fill go out, then "b" and the second, then "c". Given in the order 2, 1, the search for
  // 1 would start after the 2, and the 1 would stay in the output as it is.
  std::string out;
  std::size_t at = 0;
  for (const auto& [marker, with] : fills) {
    const std::size_t found = page.find(marker, at);
    // A marker that is not found leaves the position where it was, so the fills after it are still
    // found.
    if (found == std::string_view::npos) continue;
    out += page.substr(at, found - at);
    out += with;
    at = found + marker.size();
  }
  return out += page.substr(at);
}

// The push number of the entry that follows `waiting` in the queue's order; -1: none.
int entryAfter(const Standing& s, const Standing::Waiting& waiting) {
  // With entries of push numbers 4, 2, 7 in the queue's order, the one after 4 is 2 and the one
  // after 7 is -1. An entry that is not in the queue gives -1 too, so a caller cannot tell it from
  // the last one.
  auto at = s.queue.find(waiting);
  if (at == s.queue.end() || ++at == s.queue.end()) return -1;
  return at->push;
}

// The data's queues: the table's cells, and the row of the page's own queue.
std::string queuesData(const std::vector<CompareRow>& queues, QueueKind shown) {
  std::vector<std::string> rows;
  rows.reserve(queues.size());
  for (const CompareRow& row : queues) {
    std::vector<std::string> cells;
    for (const std::string& cell : row) cells.push_back(json(cell));
    rows.push_back(jsonArray(cells));
  }
  // The kind's number is raised by one, so the kind numbered 0 points at row 1 of the cells, never
  // at row 0. The rows must therefore stand in the order of QueueKind.
  return "{\"cells\":" + jsonArray(rows) +
         ",\"shown\":" + std::to_string(1 + static_cast<int>(shown)) + "}";
}

}  // namespace

// The three lists of what is shown are sized here because addPosition indexes them by vertex and
// edge number without growing them. Their first values are placeholders: the first position writes
// everything without comparing, and overwrites them.
PageWriter::PageWriter(const StepLooks& looks, const std::vector<CompareRow>& queues)
    : looks_(looks),
      queues_(queuesData(queues, looks.kind())),
      vertexShown_(static_cast<std::size_t>(looks.vertexCount())),
      edgeShown_(looks.edges().size(), EdgeLook{"", "", 0, "", false}),
      rowShown_(static_cast<std::size_t>(looks.vertexCount())) {}

// This must be the first call, as the first position is the one that writes every vertex, edge,
// row and queue entry. It also takes position 0, so that step 1 is position 1, which printControl
// relies on.
void PageWriter::runStarted(const Standing& start) { addPosition(start, nullptr, ""); }

// Adds one position holding what the step changed, with the step's trace lines as its text, then
// extends the list of walks that printControl turns into pages. It must be called once for each
// step, in order.
bool PageWriter::stepTaken(const Standing& now, const StepChanges& changed) {
  if (now.kind == QueueKind::Keys) {
    TraceText<DecimalWeights> trace(looks_.say().names(), looks_.say().places());
    trace.examined(now.examined, now.vInMST, now.vKey);
    if (now.lowered) trace.lowered(now.examined.v, now.examined.weight, now.u());
    // The text's first character is dropped. The text must hold at least one, since substr(1)
    // throws on an empty string.
    addPosition(now, &changed, trace.text().substr(1));
  } else {  // the queue's own lines, as its trace writes them
    std::string trace;
    for (const std::string& line : stepTraceLines(now, looks_.say())) {
      trace += (trace.empty() ? "" : "\n") + line;
    }
    addPosition(now, &changed, trace);
  }
  const std::string total = looks_.say().total(now.totalWeight);
  // Steps of one walk are folded into one range with the latest total. If steps 1 and 4 are the
  // first of their walks and step 8 is the last, the ranges are 1 to 3 and 4 to 8. The test for an
  // empty list keeps back() from being called with no walk there.
  if (now.firstOfWalk || walks_.empty()) {
    walks_.push_back({now.step, now.step, total});
  } else {
    walks_.back().last = now.step;
    walks_.back().total = total;
  }
  return true;  // a page never waits
}

// Without a list of changes, addPosition compares every vertex and edge with what was last shown
// and writes those that differ; the queue gets no changes.
void PageWriter::treeGrown(const Standing& end) {
  TraceText<DecimalWeights> trace(looks_.say().names(), looks_.say().places());
  trace.tree(end.parent, end.src, end.totalWeight);
  addPosition(end, nullptr, trace.text());
}

// Gives equal texts one number, counted from 0 in the order they first come: "a", "b", "a" give 0,
// 1, 0. The number offered to emplace is the size of the entries, so the map and the list must
// grow together; the numbers already written into positions depend on no entry being moved or
// removed.
int PageWriter::Table::indexOf(const std::string& entry) {
  const auto [at, added] = index.emplace(entry, static_cast<int>(entries.size()));
  if (added) entries.push_back(entry);
  return at->second;
}

// Builds the table row of vertex x as text alone, so that addPosition can compare it with the row
// last shown. A negative parent is written as its number, since it names no vertex.
PageWriter::Row PageWriter::row(int x, const Standing& s) const {
  const bool inTree = s.inTree(x);
  const bool walked = !s.finished && x == s.u() && !s.dropStep();
  // The edges queue keeps no keys, and a vertex's parent only once it joins.
  const bool edges = s.kind == QueueKind::Edges;
  const int parent = edges && !inTree ? -1 : s.parent[x];
  return {inTree ? PageWords::kInTreeYes : PageWords::kInTreeNo,
          edges ? std::string() : looks_.say().key(s.key[x]),
          parent < 0 ? std::to_string(parent) : looks_.say().vertex(parent),
          std::string(inTree ? "in-tree" : "") + (inTree && walked ? " " : "") +
              (walked ? "walked" : "")};
}

// Writes one position as its differences from the one before, measured against vertexShown_,
// edgeShown_, rowShown_ and staleShown_, which it then brings up to date. A position therefore
// means something only after all those before it, and the calls must follow the order of the run.
void PageWriter::addPosition(const Standing& s, const StepChanges* changed,
                             const std::string& trace) {
  // The first position and the finished one may change anything; a step,
  // only what it touched.
  const bool everything = first_;
  if (everything) firstStanding_ = s;
  std::vector<std::string> vertexChanges;
  std::vector<std::string> rowChanges;
  const auto vertex = [&](int x) {
    VertexLook look = looks_.vertexLook(x, s);
    if (everything || !(look == vertexShown_[x])) {
      vertexChanges.push_back("[" + std::to_string(x) + "," + json(look.note) + "," +
                              std::to_string(vertexLooks_.indexOf("[" + lookFields(look) + "]")) +
                              "]");
      // The look is moved only after its note and fields have been written out.
      vertexShown_[x] = std::move(look);
    }
    Row shown = row(x, s);
    if (everything || !(shown == rowShown_[x])) {
      // The mark "in-tree" follows from the first field, so this table holds at most four entries:
      // in the tree or not, each walked or not. The key and the parent vary far more and are
      // written out in the row.
      const int marks = rowLooks_.indexOf("[" + json(shown.inTree) + "," + json(shown.marks) + "]");
      rowChanges.push_back("[" + std::to_string(x) + "," + std::to_string(marks) + "," +
                           json(shown.key) + "," + json(shown.parent) + "]");
      rowShown_[x] = std::move(shown);
    }
  };
  std::vector<std::string> edgeChanges;
  const auto edge = [&](int e) {
    const EdgeLook look = looks_.edgeLook(e, s);
    if (everything || !(look == edgeShown_[e])) {
      edgeChanges.push_back("[" + std::to_string(e) + "," +
                            std::to_string(edgeLooks_.indexOf("[" + lookFields(look) + "]")) + "]");
      edgeShown_[e] = look;
    }
  };
  if (everything || changed == nullptr) {
    for (int x = 0; x < looks_.vertexCount(); ++x) vertex(x);
    for (int e = 0; e < static_cast<int>(looks_.edges().size()); ++e) edge(e);
  } else {
    // Naming a vertex or edge that did not change costs a comparison and writes nothing. One that
    // did change but is not named here keeps its old look on the page until a later position
    // touches it.
    for (const int x : changed->vertices) vertex(x);
    for (const int e : changed->edges) edge(e);
  }
  // The queue: all of it at first, then the entries that leave, join and turn stale.
  std::vector<std::string> queueChanges;
  // Flags are kept by push number, and the list grows as needed: push 5 on a list of 3 makes it 6
  // long, with the new flags false. The count goes up only when the flag was not yet set, so an
  // entry reported twice is counted once.
  const auto turnsStale = [&](int push) {
    queueChanges.push_back("[\"!\"," + std::to_string(push) + "]");
    if (staleShown_.size() <= static_cast<std::size_t>(push)) staleShown_.resize(push + 1);
    if (!staleShown_[push]) ++staleCount_;
    staleShown_[push] = true;
  };
  // The second argument is the push number of the entry to stand in front of, or -1 for the end.
  // An entry may be stale as it joins; its "!" is written after its "+", so that it refers to an
  // entry already there.
  const auto joins = [&](const Standing::Waiting& waiting, int before) {
    const bool keys = s.kind == QueueKind::Keys;
    queueChanges.push_back(
        "[\"+\"," + std::to_string(waiting.push) + "," + std::to_string(before) + "," +
        json(keys ? looks_.say().entry(waiting.entry) : QueueWords::queued(waiting, looks_.say())) +
        "]");
    if (keys ? s.isStale(waiting.entry) : s.isStale(waiting)) turnsStale(waiting.push);
  };
  if (everything) {
    // The entries come in the queue's order, so putting each at the end rebuilds that order.
    for (const Standing::Waiting& waiting : s.queue) joins(waiting, -1);
  } else if (changed != nullptr) {
    if (changed->left >= 0) {
      queueChanges.push_back("[\"-\"," + std::to_string(changed->left) + "]");
      const auto left = static_cast<std::size_t>(changed->left);
      // A push number past the end of the flags has never been marked stale, so only a marked
      // entry lowers the count.
      if (left < staleShown_.size() && staleShown_[left]) --staleCount_;
    }
    for (const int push : changed->turnedStale) turnsStale(push);
    if (changed->pushed >= 0) {
      // The entry is rebuilt from the edge examined because entryAfter has to find it in the queue
      // as it stands after the step. If it did not match, entryAfter would return -1 and the entry
      // would be written as the last one.
      const Standing::Waiting waiting =
          s.kind == QueueKind::Edges
              ? Standing::Waiting{{s.examined.weight, s.examined.v},
                                  changed->pushed,
                                  s.examined.u,
                                  s.examined.edge}
              : Standing::Waiting{{s.examined.weight, s.examined.v}, changed->pushed};
      joins(waiting, entryAfter(s, waiting));
    }
    if (changed->decreased >= 0) {  // in place: the entry moves up, with its new key
      queueChanges.push_back("[\"-\"," + std::to_string(changed->decreased) + "]");
      const Standing::Waiting waiting{{s.examined.weight, s.examined.v}, changed->decreased};
      joins(waiting, entryAfter(s, waiting));
    }
  }
  const std::string at = positionLine(s, looks_.say(), looks_.steps());
  if (!positions_.empty()) positions_ += ",\n";
  // What to keep in view when the picture is zoomed in: the vertex walked
  // and the entry examined; before the first step, the start.
  const int focusVertex = s.finished ? -1 : s.beforeFirstStep() ? s.src : s.u();
  // A step that drops an edge points at the edge taken from the queue, any other step at the edge
  // it examined; -1 means that there is no edge to show.
  const int focusEdge = s.finished || s.beforeFirstStep() ? -1
                        : s.dropStep()                    ? s.takenEdge
                                                          : s.examined.edge;
  // This has to come after the queue's changes above, which bring staleCount_ up to date. Headings
  // go through a table because the same sizes and counts come back during a run.
  const int heading = queueHeadings_.indexOf(
      json(s.kind == QueueKind::Edges ? QueueWords::edgeQueueHeading(s.queue.size(), staleCount_)
                                      : queueHeading(s.queue.size(), staleCount_)));
  // The twelve fields have no names, so their order is the format: whatever reads a position must
  // change together with this line.
  positions_ += "[" + jsonArray(vertexChanges) + "," + jsonArray(edgeChanges) + "," +
                jsonArray(rowChanges) + "," + jsonArray(queueChanges) + "," +
                std::to_string(heading) + "," + std::to_string(focusVertex) + "," +
                std::to_string(focusEdge) + "," + json(at) + "," +
                json(PageWords::sliderText(s.finished, s.step)) + "," +
                (s.firstOfWalk && !s.finished ? "1" : "0") + "," + json(trace) + "," +
                json(announcement(s, looks_.say(), looks_.steps())) + "]";
  first_ = false;
  ++positionCount_;
}

// Uses step numbers as position numbers. With walks of steps 1 to 3 and 4 to 8 there are ten
// positions, and the pages by entry are 0 to 0, 1 to 3, 4 to 8 and 9 to 9, the last being the
// finished tree.
std::string PageWriter::printControl() const {
  const std::string finished = std::to_string(positionCount_ - 1);
  std::vector<std::string> entryPages{"[0,0,\"\"]"};
  const int entries = static_cast<int>(walks_.size());
  for (int i = 0; i < entries; ++i) {
    const Walk& walk = walks_[static_cast<std::size_t>(i)];
    entryPages.push_back(
        "[" + std::to_string(walk.first) + "," + std::to_string(walk.last) + "," +
        json(entryPositionLine(i + 1, entries, walk.first, walk.last, looks_.steps(), walk.total)) +
        "]");
  }
  // With the start as the only position, the finished one would be position 0 again and give the
  // same page twice.
  if (positionCount_ > 1) entryPages.push_back("[" + finished + "," + finished + ",\"\"]");
  using W = PageWords;
  return "{\"label\":" + json(W::kPrint) + ",\"note\":" + json(W::kPrintNote) +
         ",\"choices\":[{\"label\":" + json(W::kPrintThisStep) +
         ",\"pages\":\"shown\"},{\"label\":" + json(W::kPrintEveryEntry) +
         ",\"pages\":" + jsonArray(entryPages) + "},{\"label\":" + json(W::kPrintEveryStep) +
         ",\"pages\":\"all\"}]}";
}

// Call it after the last position has been added: the positions refer to looks and headings by
// number, and the tables written here must hold all of them.
std::string PageWriter::data(const std::string& engine) const {
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(looks_.vertexCount()));
  for (int x = 0; x < looks_.vertexCount(); ++x) labels.push_back(json(looks_.say().vertex(x)));
  std::vector<std::string> edgeTitles;
  edgeTitles.reserve(looks_.edges().size());
  for (const RunGraph::Edge& e : looks_.edges())
    edgeTitles.push_back(json(edgeTitle(e, looks_.say())));
  std::vector<std::string> legend;
  for (const LegendMark& mark : looks_.legend()) {
    const char* shape = mark.shape == LegendMark::Shape::kVertex ? "vertex"
                        : mark.shape == LegendMark::Shape::kEdge ? "edge"
                                                                 : "stale";
    legend.push_back("[" + json(shape) + "," + json(mark.fill) + "," + json(mark.stroke) + "," +
                     shortDecimal(mark.penwidth) + "," + (mark.dashed ? "1" : "0") + "," +
                     (mark.doubleCircle ? "1" : "0") + "," + json(mark.meaning) + "," +
                     json(mark.sample) + "]");
  }
  // Below this many CSS pixels, the picture's weights are too small to
  // read at the whole graph's view, and the page says so.
  constexpr int kReadablePixels = 11;
  std::vector<std::string> words;
  for (const PageWords::Text& word : PageWords::kTexts) {
    // An edge that will be dropped is marked as the captions mark it.
    const bool dropMark =
        looks_.kind() == QueueKind::Edges && std::string_view(word.name) == "stale";
    words.push_back(json(word.name) + ":" + json(dropMark ? QueueWords::kDropMark : word.text));
  }
  // These two texts depend on the run, the one on the kind of queue and the other on the engine,
  // so they are added here and not taken from the fixed table.
  words.push_back(
      json("keyNote") + ":" +
      json(looks_.kind() == QueueKind::Edges ? QueueWords::edgesKeyNote() : PageWords::keyNote()));
  words.push_back(json("drawnBy") + ":" + json(PageWords::drawnBy(engine)));
  std::vector<std::string> speeds;
  for (const PageWords::Speed& speed : PageWords::kSpeeds)
    speeds.push_back("[" + shortDecimal(speed.stepsPerSecond) + "," + json(speed.label) + "]");
  // Each word is already a "name":"text" pair, so exchanging the array's outer brackets for braces
  // makes the list an object. This needs jsonArray to put nothing before the first bracket or
  // after the last.
  std::string wordsObject = jsonArray(words);
  wordsObject.front() = '{';
  wordsObject.back() = '}';
  // The queues, the print control and the positions are JSON text already and go in as they are;
  // passing them through json would turn them into strings. The positions are stored without their
  // brackets, which are added here.
  return "{\"vertexNames\":" + jsonArray(labels) + ",\"edgeTitles\":" + jsonArray(edgeTitles) +
         ",\"legend\":" + jsonArray(legend) +
         ",\"readablePixels\":" + std::to_string(kReadablePixels) + ",\"words\":" + wordsObject +
         ",\"speeds\":" + jsonArray(speeds) + ",\"print\":" + printControl() +
         ",\"vertexLooks\":" + jsonArray(vertexLooks_.entries) +
         ",\"edgeLooks\":" + jsonArray(edgeLooks_.entries) +
         ",\"rowLooks\":" + jsonArray(rowLooks_.entries) + ",\"queues\":" + queues_ +
         ",\"queueHeadings\":" + jsonArray(queueHeadings_.entries) + ",\"positions\":[\n" +
         positions_ + "]}";
}

namespace {

// True when `text` is UTF-8 throughout, with no control character: a name
// the page can show as it is.
bool isPrintableUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7f) return false;
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The shift leaves the lead byte's own bits: 0x1f for two bytes, 0x0f for three, 0x07 for
    // four. For the bytes c3 a9 that is 3, then 3 * 64 + 0x29 = 0xe9.
    std::uint32_t code = lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xc0) != 0x80) return false;
      code = (code << 6) | (byte(i + k) & 0x3f);
    }
    // The smallest code that needs each length, so that a longer spelling of a short code is
    // refused: c0 80 decodes to 0, below 0x80. Surrogates and the control codes 0x80 to 0x9f are
    // refused as well.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
        (code >= 0x80 && code < 0xa0)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

namespace {

// The file's own name, as the heading shows it: the folders it was reached
// through say nothing of the run, and a name that is no text (Latin-1 bytes
// in a UTF-8 page) is written as the messages write it.
std::string shownName(const std::string& path) {
  // "graphs/a.txt" gives "a.txt". A path that ends in a slash is kept whole, as nothing would be
  // left of it.
  const std::size_t slash = path.find_last_of('/');
  const std::string name =
      slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
  return isPrintableUtf8(name) ? name : escapedBytes(name);
}

// FNV-1a, 64 bits: a name for the page's progress that another page's
// graphs do not share.
std::uint64_t fingerprint(const std::vector<PagePart>& graphs) {
  // The full path, the data and the exercise are hashed, the drawing is not: a graph that is only
  // drawn differently keeps its key. The multiplication wraps at 64 bits, which unsigned
  // arithmetic defines.
  std::uint64_t hash = 14695981039346656037ULL;
  const auto add = [&hash](std::string_view text) {
    for (const char c : text) {
      // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and the
      // hash would differ between platforms.
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ULL;
    }
    hash ^= 0xff;  // ends each text, so that no two lists of texts run together
    hash *= 1099511628211ULL;
  };
  for (const PagePart& graph : graphs) {
    add(graph.path);
    add(graph.data);
    add(graph.exercise);
  }
  return hash;
}

std::string pageData(const std::vector<PagePart>& graphs, const PageOptions& options) {
  // The prefix takes 16 characters, the hash 16 hex digits and the end 1, so 33 of the 40 are
  // used.
  char key[40];
  std::snprintf(key, sizeof key, "prim-trace-file:%016llx",
                static_cast<unsigned long long>(fingerprint(graphs)));
  const int count = static_cast<int>(graphs.size());
  std::vector<std::string> shown;
  shown.reserve(graphs.size());
  for (int g = 0; g < count; ++g) {
    const std::string name = shownName(graphs[static_cast<std::size_t>(g)].path);
    shown.push_back("{\"title\":" + json(std::string(PageWords::kTitle) + ": " + name) +
                    ",\"heading\":" + json(name) +
                    ",\"shown\":" + json(count > 1 ? PageWords::graphOf(g + 1, count) : "") + "}");
  }
  using W = PageWords;
  return "{\"progress\":" + json(key) + ",\"graphs\":" + jsonArray(shown) +
         ",\"seed\":" + json(options.seed ? W::seedLine(*options.seed) : "") +
         ",\"words\":{\"newGraph\":" + json(W::kNewGraph) +
         ",\"graphScore\":" + json(W::kGraphScore) + ",\"allScore\":" + json(W::kAllScore) +
         ",\"allDone\":" + json(W::kAllDone) + "}}";
}

// Graphs 2 on, each with its drawing in a template and its data.
std::string laterGraphs(const std::vector<PagePart>& graphs) {
  // The ids count from 1 as the reader does, so the second graph is picture-2, run-data-2 and
  // exercise-data-2. The first graph is not here: pageHtml puts it at the template's own markers.
  // With one graph the result is empty.
  std::string out;
  for (std::size_t g = 1; g < graphs.size(); ++g) {
    const std::string number = std::to_string(g + 1);
    out.append("<template id=\"picture-").append(number).append("\">\n").append(graphs[g].svg);
    out.append("\n</template>\n<script type=\"application/json\" id=\"run-data-").append(number);
    out.append("\">\n").append(graphs[g].data);
    out.append("\n</script>\n<script type=\"application/json\" id=\"exercise-data-").append(number);
    out.append("\">\n").append(graphs[g].exercise).append("\n</script>\n");
  }
  return out;
}

}  // namespace

std::string pageHtml(const std::vector<PagePart>& graphs, const PageOptions& options) {
  // An empty list of graphs throws std::out_of_range here, before anything is built.
  const PagePart& first = graphs.at(0);
  // Read, a drawing holds only what a drawing needs: no script, link or image.
  const std::string shownTitle = htmlText(shownName(first.path));
  // The name is already escaped, so only the title is escaped here; a second pass would show an
  // ampersand in a file name as its escape.
  const std::string windowTitle = htmlText(PageWords::kTitle) + ": " + shownTitle;
  const std::string pass = std::to_string(options.passPercent);
  const std::string page = pageData(graphs, options);
  const std::string later = laterGraphs(graphs);
  // The pairs must stay in the order of the markers in the template, because filledIn never looks
  // back. They hold views, so the strings built above have to live until the page is put together.
  return filledIn(kPageHtml, {{"/*pass*/", pass},
                              {"<!--title-->", windowTitle},
                              {"/*style*/", kPageStyle},
                              {"/*exercise-style*/", kExerciseStyle},
                              {"<!--heading-->", shownTitle},
                              {"<!--picture-->", first.svg},
                              {"/*page-data*/", page},
                              {"/*data*/", first.data},
                              {"/*script*/", kPageScript},
                              {"/*exercise-data*/", first.exercise},
                              {"<!--graphs-->", later},
                              {"/*exercise-script*/", kExerciseScript},
                              {"/*print*/", kPagePrint}});
}
