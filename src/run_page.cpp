/*
 * Turns a run, one standing at a time, into the JSON of a page that steps through it, and puts
 * that JSON into the page's HTML. stepTaken and treeGrown each write the trace and the sentence
 * for a standing and hand both to addPosition, which compares the picture's looks, rows and
 * caption lines with those last written and appends the differences to positions_. A later
 * position thus means something only on top of the earlier ones, so standings must arrive in the
 * order of the run. data() then wraps the positions, and pageHtml fills the template with them.
 */
#include "run_page.h"

#include <cstdio>

#include "console.h"
#include "page_assets.h"

namespace {

// Text as a JSON string. "</" is written "<\/", so that no text can end
// the script element the data sits in.
std::string json(std::string_view text) {
  std::string out = "\"";
  char previous = 0;
  for (const char c : text) {
    // Where char is signed, a byte of a multi-byte UTF-8 character is negative and would pass for
    // a control character below; as unsigned it is 0x80 or more and is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else if (c == '/' && previous == '<') {
      out += "\\/";
    } else {
      out += c;
    }
    // The character as read, not as escaped, so that the next turn can spot a slash right after a
    // "<".
    previous = c;
  }
  return out + "\"";
}

// Bare items without brackets, because addPosition puts the vertex's number in front: vertex 2,
// first in the tree and not being walked, gives [2,"1st","#cfe3f3","#33508a",1.5,0].
std::string json(const VertexLook& look) {
  return json(look.note) + "," + json(look.fill) + "," + json(look.outline) + "," +
         decimal(look.penwidth) + "," + (look.dashed ? "1" : "0");
}

std::string json(const EdgeLook& look) {
  return json(look.colour) + "," + json(look.fontColour) + "," + decimal(look.penwidth) + "," +
         json(look.style) + "," + (look.boldWeight ? "1" : "0");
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
    // A marker that is not found is passed over and the position stays put, so the markers after
    // it can still be filled.
    if (found == std::string_view::npos) continue;
    out += page.substr(at, found - at);
    out += with;
    at = found + marker.size();
  }
  return out += page.substr(at);
}

}  // namespace

// The looks and rows set here are placeholders of the right number; the first position writes
// everything without comparing, and so replaces them before they are read.
PageRecorder::PageRecorder(const RunPicture& picture)
    : picture_(picture),
      vertexShown_(static_cast<std::size_t>(picture.vertexCount())),
      edgeShown_(picture.edgeCount(), EdgeLook{"", "", 0, "", false}),
      rowShown_(static_cast<std::size_t>(picture.vertexCount())) {}

bool PageRecorder::stepTaken(const Standing& now, const std::vector<int>& vertices,
                             const std::vector<int>& edges) {
  TraceText trace(picture_.names());
  trace.examined(now.u, now.v, now.weight, now.vInMST, now.vKey);
  if (now.lowered) trace.lowered(now.v, now.weight, now.u);
  // Every trace line begins with its line break, so the first character is dropped to keep the
  // text from opening with an empty line.
  addPosition(now, vertices, edges, trace.text().substr(1), sentence(now));
  return true;  // a page never waits
}

void PageRecorder::treeGrown(const Standing& end) {
  TraceText trace(picture_.names());
  trace.tree(end.parent, end.src, end.totalWeight);
  // Empty lists are enough here: a finished standing makes addPosition go through every vertex and
  // edge.
  addPosition(end, {}, {}, trace.text(), sentence(end));
}

// Joins two halves chosen independently: how the entry came to be walked, and what the edge did.
// Entry (4, 2), fresh and not stale, whose edge of weight 5 lowers vertex 3, gives "(4, 2) leaves
// the queue, and 2 joins the tree with weight 4; the edge to 3, of weight 5, lowers 3's key from"
// its old key "to 5: 3 now hangs from 2."
std::string PageRecorder::sentence(const Standing& s) const {
  if (s.finished) {
    const int unreached = s.unreached();
    std::string text = "The queue is empty, so the tree is grown: total weight " +
                       std::to_string(s.totalWeight) + ".";
    if (unreached > 0) {
      text += " " + std::to_string(unreached) +
              (unreached == 1 ? " vertex was" : " vertices were") +
              " never reached: no edge joins " + (unreached == 1 ? "it" : "them") + " to " +
              picture_.label(s.src) + "'s piece, so " + (unreached == 1 ? "its" : "their") +
              " parent stays -1.";
    }
    return text;
  }
  const std::string u = picture_.label(s.u);
  const std::string v = picture_.label(s.v);
  const std::string entry = "(" + std::to_string(s.takenKey) + ", " + u + ")";
  std::string taken;
  if (s.firstOfWalk) {
    taken = s.stale ? entry + " leaves the queue, but " + u +
                          " is in the tree already: the entry is stale, and " + u +
                          "'s list is walked again"
                    : entry + " leaves the queue, and " + u + " joins the tree with weight " +
                          std::to_string(s.takenKey);
  } else {
    taken = s.stale ? u + "'s list is walked again, for the stale entry " + entry
                    : u + "'s list is walked, since " + entry + " left the queue";
  }
  std::string examined = "the edge to " + v + ", of weight " + std::to_string(s.weight) + ", ";
  if (s.lowered) {
    examined += "lowers " + v + "'s key from " + keyWords(s.vKey) + " to " +
                std::to_string(s.weight) + ": " + v + " now hangs from " + u;
  } else if (s.vInMST) {
    examined += "changes nothing: " + v + " is in the tree";
  } else {
    // The wording covers a tie too: weight 5 against key 5 is not lighter.
    examined += "changes nothing: it is not lighter than " + v + "'s key, " + keyWords(s.vKey);
  }
  return taken + "; " + examined + ".";
}

void PageRecorder::addPosition(const Standing& s, const std::vector<int>& vertices,
                               const std::vector<int>& edges, const std::string& trace,
                               const std::string& sentence) {
  // The first position and the finished one may change anything; a step,
  // only what it touched.
  const bool everything = first_;
  // The finished position looks at everything but still writes only differences. It has to look:
  // the vertex walked last loses its thick outline then, though no list names it.
  const bool all = everything || s.finished;
  if (everything) firstStanding_ = s;
  std::vector<std::string> vertexChanges;
  std::vector<std::string> rowChanges;
  // Look and row are compared apart, since a vertex may change its outline and keep its row.
  // Storing what was written means a vertex listed twice is written once.
  const auto vertex = [&](int x) {
    VertexLook look = picture_.vertexLook(x, s);
    if (everything || !(look == vertexShown_[x])) {
      vertexChanges.push_back("[" + std::to_string(x) + "," + json(look) + "]");
      vertexShown_[x] = std::move(look);
    }
    const Row row{s.inTree(x), s.key[x], s.parent[x]};
    if (everything || !(row == rowShown_[x])) {
      rowChanges.push_back("[" + std::to_string(x) + "," + (row.inTree ? "1" : "0") + "," +
                           (row.key == Graph::kNoEdgeKey ? "null" : std::to_string(row.key)) + "," +
                           std::to_string(row.parent) + "]");
      rowShown_[x] = row;
    }
  };
  std::vector<std::string> edgeChanges;
  const auto edge = [&](int e) {
    const EdgeLook look = picture_.edgeLook(e, s);
    if (everything || !(look == edgeShown_[e])) {
      edgeChanges.push_back("[" + std::to_string(e) + "," + json(look) + "]");
      edgeShown_[e] = look;
    }
  };
  if (all) {
    for (int x = 0; x < picture_.vertexCount(); ++x) vertex(x);
    for (int e = 0; e < static_cast<int>(picture_.edgeCount()); ++e) edge(e);
  } else {
    for (const int x : vertices) vertex(x);
    for (const int e : edges) edge(e);
  }
  std::vector<std::string> captionChanges;
  const std::vector<std::string> caption = picture_.caption(s);
  // Empty before the first position, so it needs a slot for each line before the loop indexes it.
  captionShown_.resize(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (everything || caption[i] != captionShown_[i]) {
      captionChanges.push_back("[" + std::to_string(i) + "," + json(caption[i]) + "]");
      captionShown_[i] = caption[i];
    }
  }
  // The queue: all of it at first, then the entries that leave and join it.
  std::vector<std::string> queueChanges;
  const auto entry = [](char change, int key, int x) {
    return "[\"" + std::string(1, change) + "\"," + std::to_string(key) + "," + std::to_string(x) +
           "]";
  };
  // The first position gives the queue as it stands, so that step's own leaving and joining are
  // not listed again.
  if (everything) {
    for (const auto& [key, x] : s.queue) queueChanges.push_back(entry('+', key, x));
  } else if (!s.finished) {
    // Only the first step of a walk takes the entry out; later steps along the same list would
    // remove it again. Taking (4, 2) and lowering 3 to 5 gives ["-",4,2],["+",5,3].
    if (s.firstOfWalk) queueChanges.push_back(entry('-', s.takenKey, s.u));
    if (s.lowered) queueChanges.push_back(entry('+', s.weight, s.v));
  }
  if (!positions_.empty()) positions_ += ",\n";
  positions_ +=
      "{\"v\":" + array(vertexChanges) + ",\"e\":" + array(edgeChanges) +
      ",\"c\":" + array(captionChanges) + ",\"t\":" + array(rowChanges) +
      ",\"q\":" + array(queueChanges) + ",\"u\":" + std::to_string(s.finished ? -1 : s.u) +
      ",\"total\":" + std::to_string(s.totalWeight) + ",\"taken\":" + (s.firstOfWalk ? "1" : "0") +
      ",\"trace\":" + json(trace) + ",\"say\":" + json(sentence) + "}";
  first_ = false;
}

std::string PageRecorder::data() const {
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(picture_.vertexCount()));
  for (int x = 0; x < picture_.vertexCount(); ++x) labels.push_back(json(picture_.label(x)));
  // The step count is the one the picture was given, not a count of positions, which include the
  // finished one as well.
  return "{\"steps\":" + std::to_string(picture_.steps()) + ",\"vertices\":" + array(labels) +
         ",\"positions\":[\n" + positions_ + "]}";
}

std::string pageHtml(const std::string& title, const std::string& svg, const std::string& data) {
  // The drawing as it goes inside the page: from its <svg> on.
  const std::size_t start = svg.find("<svg");
  // Drops whatever precedes the svg element, such as an XML declaration, which has no place inside
  // HTML; with no such element the picture is left empty.
  const std::string picture = start == std::string::npos ? "" : svg.substr(start);
  const std::string shownTitle = htmlText(title);
  // The fills must keep the template's order: a marker listed after one that stands later in the
  // page would not be found, and would stay in the text. The title and picture are named locals
  // because the fills only view them.
  return filledIn(kPageHtml, {{"<!--title-->", shownTitle},
                              {"/*style*/", kPageStyle},
                              {"<!--heading-->", shownTitle},
                              {"<!--picture-->", picture},
                              {"/*data*/", data},
                              {"/*script*/", kPageScript}});
}
