// The page of a run (write/page_writer.h).
#include "write/page_writer.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "look/words.h"
#include "page/page_assets.h"
#include "write/markup.h"
#include "write/trace_text.h"

namespace {

// A look's fields, comma-separated, as they follow its element's number.
std::string lookFields(const VertexLook& look) {
  return json(look.note) + "," + json(look.fill) + "," + json(look.outline) + "," +
         shortDecimal(look.penwidth) + "," + (look.dashed ? "1" : "0");
}

std::string lookFields(const EdgeLook& look) {
  return json(look.colour) + "," + json(look.weightColour) + "," + shortDecimal(look.penwidth) +
         "," + json(look.style) + "," + (look.boldWeight ? "1" : "0");
}

// Items, comma-separated, as a JSON array.
std::string array(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + items[i];
  return out + "]";
}

// The template with each marker, in the order they come in it, filled in;
// what is filled in is never searched for a marker.
std::string filledIn(std::string_view page,
                     const std::vector<std::pair<std::string_view, std::string_view>>& fills) {
  std::string out;
  std::size_t at = 0;
  for (const auto& [marker, with] : fills) {
    const std::size_t found = page.find(marker, at);
    if (found == std::string_view::npos) continue;
    out += page.substr(at, found - at);
    out += with;
    at = found + marker.size();
  }
  return out += page.substr(at);
}

// The push number of the entry that follows `waiting` in the queue's order; -1: none.
int entryAfter(const Standing& s, const Standing::Waiting& waiting) {
  auto at = s.queue.find(waiting);
  if (at == s.queue.end() || ++at == s.queue.end()) return -1;
  return at->push;
}

}  // namespace

PageWriter::PageWriter(const StepLooks& looks)
    : looks_(looks),
      vertexShown_(static_cast<std::size_t>(looks.vertexCount())),
      edgeShown_(looks.edges().size(), EdgeLook{"", "", 0, "", false}),
      rowShown_(static_cast<std::size_t>(looks.vertexCount())) {}

void PageWriter::runStarted(const Standing& start) { addPosition(start, nullptr, ""); }

bool PageWriter::stepTaken(const Standing& now, const StepChanges& changed) {
  TraceText<DecimalWeights> trace(looks_.say().names(), looks_.say().places());
  trace.examined(now.examined, now.vInMST, now.vKey);
  if (now.lowered) trace.lowered(now.examined.v, now.examined.weight, now.u());
  addPosition(now, &changed, trace.text().substr(1));
  return true;  // a page never waits
}

void PageWriter::treeGrown(const Standing& end) {
  TraceText<DecimalWeights> trace(looks_.say().names(), looks_.say().places());
  trace.tree(end.parent, end.src, end.totalWeight);
  addPosition(end, nullptr, trace.text());
}

PageWriter::Row PageWriter::row(int x, const Standing& s) const {
  const bool inTree = s.inTree(x);
  const bool walked = !s.finished && x == s.u();
  return {inTree ? "yes" : "no", looks_.say().key(s.key[x]),
          s.parent[x] < 0 ? std::to_string(s.parent[x]) : looks_.say().vertex(s.parent[x]),
          std::string(inTree ? "in-tree" : "") + (inTree && walked ? " " : "") +
              (walked ? "walked" : "")};
}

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
      vertexChanges.push_back("[" + std::to_string(x) + "," + lookFields(look) + "]");
      vertexShown_[x] = std::move(look);
    }
    Row shown = row(x, s);
    if (everything || !(shown == rowShown_[x])) {
      rowChanges.push_back("[" + std::to_string(x) + "," + json(shown.inTree) + "," +
                           json(shown.key) + "," + json(shown.parent) + "," + json(shown.marks) +
                           "]");
      rowShown_[x] = std::move(shown);
    }
  };
  std::vector<std::string> edgeChanges;
  const auto edge = [&](int e) {
    const EdgeLook look = looks_.edgeLook(e, s);
    if (everything || !(look == edgeShown_[e])) {
      edgeChanges.push_back("[" + std::to_string(e) + "," + lookFields(look) + "]");
      edgeShown_[e] = look;
    }
  };
  if (everything || changed == nullptr) {
    for (int x = 0; x < looks_.vertexCount(); ++x) vertex(x);
    for (int e = 0; e < static_cast<int>(looks_.edges().size()); ++e) edge(e);
  } else {
    for (const int x : changed->vertices) vertex(x);
    for (const int e : changed->edges) edge(e);
  }
  std::vector<std::string> captionChanges;
  const std::vector<std::string> caption = looks_.caption(s);
  captionShown_.resize(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (everything || caption[i] != captionShown_[i]) {
      captionChanges.push_back("[" + std::to_string(i) + "," + json(caption[i]) + "]");
      captionShown_[i] = caption[i];
    }
  }
  // The queue: all of it at first, then the entries that leave, join and turn stale.
  std::vector<std::string> queueChanges;
  const auto joins = [&](const Standing::Waiting& waiting, int before) {
    queueChanges.push_back("[\"+\"," + std::to_string(waiting.push) + "," + std::to_string(before) +
                           "," + json(looks_.say().entry(waiting.entry)) + "]");
    if (s.isStale(waiting.entry))
      queueChanges.push_back("[\"!\"," + std::to_string(waiting.push) + "]");
  };
  if (everything) {
    for (const Standing::Waiting& waiting : s.queue) joins(waiting, -1);
  } else if (changed != nullptr) {
    if (changed->left >= 0) queueChanges.push_back("[\"-\"," + std::to_string(changed->left) + "]");
    for (const int push : changed->turnedStale) {
      queueChanges.push_back("[\"!\"," + std::to_string(push) + "]");
    }
    if (changed->joined >= 0) {
      const Standing::Waiting waiting{{s.examined.weight, s.examined.v}, changed->joined};
      joins(waiting, entryAfter(s, waiting));
    }
  }
  const std::string at = s.finished
                             ? "finished \xC2\xB7 total weight " + looks_.say().total(s.totalWeight)
                             : stepText(s.step, looks_.steps()) + " \xC2\xB7 total so far " +
                                   looks_.say().total(s.totalWeight);
  if (!positions_.empty()) positions_ += ",\n";
  positions_ += "{\"v\":" + array(vertexChanges) + ",\"e\":" + array(edgeChanges) +
                ",\"c\":" + array(captionChanges) + ",\"t\":" + array(rowChanges) +
                ",\"q\":" + array(queueChanges) + ",\"at\":" + json(at) +
                ",\"mark\":" + json(s.finished ? "finished" : "step " + std::to_string(s.step)) +
                ",\"taken\":" + (s.firstOfWalk && !s.finished ? "1" : "0") +
                ",\"trace\":" + json(trace) + ",\"say\":" + json(stepSentence(s, looks_.say())) +
                "}";
  first_ = false;
}

std::string PageWriter::data() const {
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(looks_.vertexCount()));
  for (int x = 0; x < looks_.vertexCount(); ++x) labels.push_back(json(looks_.say().vertex(x)));
  return "{\"vertices\":" + array(labels) + ",\"words\":{\"stale\":" + json(" stale") +
         ",\"emptyQueue\":" + json("empty") + "},\"positions\":[\n" + positions_ + "]}";
}

std::string pageHtml(const std::string& title, const std::string& svg, const std::string& data,
                     const std::string& exercise) {
  // The drawing as it goes inside the page: from its <svg> on.
  const std::size_t start = svg.find("<svg");
  const std::string picture = start == std::string::npos ? "" : svg.substr(start);
  const std::string shownTitle = htmlText(title);
  return filledIn(kPageHtml, {{"<!--title-->", shownTitle},
                              {"/*style*/", kPageStyle},
                              {"/*exercise-style*/", kExerciseStyle},
                              {"<!--heading-->", shownTitle},
                              {"<!--picture-->", picture},
                              {"/*data*/", data},
                              {"/*script*/", kPageScript},
                              {"/*exercise-data*/", exercise},
                              {"/*exercise-script*/", kExerciseScript}});
}
