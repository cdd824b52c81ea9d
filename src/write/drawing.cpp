// Reading neato's drawing (write/drawing.h).
#include "write/drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "text/ascii.h"

namespace {

using Clock = std::chrono::steady_clock;

// The clock is read once about this many bytes, 1,048,576, have been consumed since the last look.
// Each turn of the reading loop takes a whole tag, comment or run of words, so a look can fall
// somewhat later than that.
constexpr std::size_t kBytesBetweenLooksAtTheClock = std::size_t{1} << 20;

// Other stands for any name outside the kept ones. Such an element still goes on the stack, so
// that its end tag can be matched, but it is not written out and nothing inside it is.
enum class Element { Svg, G, Title, Ellipse, Polygon, Polyline, Path, Text, Other };

// Names are compared exactly, case and prefix included: "SVG" and "svg:g" both come out as Other.
Element elementNamed(std::string_view name) {
  constexpr std::pair<std::string_view, Element> kKept[] = {
      {"svg", Element::Svg},         {"g", Element::G},
      {"title", Element::Title},     {"ellipse", Element::Ellipse},
      {"polygon", Element::Polygon}, {"polyline", Element::Polyline},
      {"path", Element::Path},       {"text", Element::Text}};
  for (const auto& [kept, element] : kKept) {
    if (name == kept) return element;
  }
  return Element::Other;
}

// svg and g hold the others; title and text hold their words; a shape holds nothing.
bool holdsElements(Element e) { return e == Element::Svg || e == Element::G; }
bool holdsText(Element e) { return e == Element::Title || e == Element::Text; }

// The characters an attribute's value may hold: enough for what Graphviz
// writes there, too few for a URL, a script or an escape.
enum class Value { Word, Geometry, Transform, Style, SvgSpace, XlinkSpace };

// An entry's place in the table below is also its bit in the set startTag keeps of the attributes
// already written for a tag.
struct KeptAttribute {
  std::string_view name;
  Value value;
};

constexpr KeptAttribute kKeptAttributes[] = {
    {"id", Value::Word},
    {"class", Value::Word},
    {"x", Value::Geometry},
    {"y", Value::Geometry},
    {"x1", Value::Geometry},
    {"y1", Value::Geometry},
    {"x2", Value::Geometry},
    {"y2", Value::Geometry},
    {"cx", Value::Geometry},
    {"cy", Value::Geometry},
    {"r", Value::Geometry},
    {"rx", Value::Geometry},
    {"ry", Value::Geometry},
    {"d", Value::Geometry},
    {"points", Value::Geometry},
    {"width", Value::Geometry},
    {"height", Value::Geometry},
    {"viewBox", Value::Geometry},
    {"transform", Value::Transform},
    {"fill", Value::Style},
    {"fill-opacity", Value::Style},
    {"stroke", Value::Style},
    {"stroke-width", Value::Style},
    {"stroke-dasharray", Value::Style},
    {"stroke-opacity", Value::Style},
    {"stroke-linecap", Value::Style},
    {"stroke-linejoin", Value::Style},
    {"stroke-miterlimit", Value::Style},
    {"opacity", Value::Style},
    {"font-family", Value::Style},
    {"font-size", Value::Style},
    {"font-weight", Value::Style},
    {"font-style", Value::Style},
    {"text-anchor", Value::Style},
    {"text-decoration", Value::Style},
    {"baseline-shift", Value::Style},
    {"xmlns", Value::SvgSpace},
    {"xmlns:xlink", Value::XlinkSpace},
};
constexpr int kKeptAttributeCount = sizeof kKeptAttributes / sizeof kKeptAttributes[0];
// startTag shifts a 64-bit word by the attribute's index, and a shift by 64 or more is undefined.
static_assert(kKeptAttributeCount <= 64, "a tag's kept attributes are a 64-bit set");

// Where `name` is in kKeptAttributes; -1 when it is not kept.
int keptAttribute(std::string_view name) {
  for (int i = 0; i < kKeptAttributeCount; ++i) {
    if (kKeptAttributes[i].name == name) return i;
  }
  return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool startsName(char c) { return isLetter(c) || c == '_' || c == ':'; }
bool continuesName(char c) { return startsName(c) || isDigit(c) || c == '-' || c == '.'; }

// An empty value fits every kind but the two namespaces, which must match to the letter. The only
// white space allowed is a plain space, and no kind admits quotes, '&', '<', ':' or '/'.
bool valueFits(Value kind, std::string_view value) {
  if (kind == Value::SvgSpace) return value == "http://www.w3.org/2000/svg";
  if (kind == Value::XlinkSpace) return value == "http://www.w3.org/1999/xlink";
  for (const char c : value) {
    // "#ff0000" fits Style but not Geometry, because of its '#'; "url(#a)" fails as Style at its
    // '(', which only Transform admits.
    const bool fits = isLetter(c) || isDigit(c) || c == ' ' || c == '-' ||
                      (c == '_' && kind == Value::Word) ||
                      ((c == '.' || c == ',' || c == '+') && kind != Value::Word) ||
                      ((c == '(' || c == ')') && kind == Value::Transform) ||
                      ((c == '#' || c == '%') && kind == Value::Style);
    if (!fits) return false;
  }
  if (kind != Value::Transform) return true;
  // Its words name transforms, and nothing else.
  for (std::size_t at = 0; at < value.size();) {
    // Digits, signs and brackets passed the character test above, so only runs of letters are
    // looked at here. A number with an exponent is refused: in "scale(1e2)" the run "e" is none of
    // the four words.
    if (!isLetter(value[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < value.size() && isLetter(value[end])) ++end;
    const std::string_view word = value.substr(at, end - at);
    if (word != "scale" && word != "rotate" && word != "translate" && word != "matrix") {
      return false;
    }
    at = end;
  }
  return true;
}

// The number at the front of `text`, which is then moved past it; none,
// and `text` as it was, when there is none or it is not finite or lies
// beyond kFarthestPoint. The drawing's one reader of numbers: C's form
// ("-12.5", "+3", "1e2"), whatever the locale.
std::optional<double> takeNumber(std::string_view& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // The '+' is skipped only before a digit or a point, so "+-5" is not taken for -5: from_chars
  // then meets the '+' itself and fails.
  if (begin != end && *begin == '+' && begin + 1 != end && (isDigit(begin[1]) || begin[1] == '.')) {
    ++begin;  // from_chars takes no '+'
  }
  double x = 0;
  const auto [stop, error] = std::from_chars(begin, end, x);
  // from_chars also accepts "inf" and "nan" without an error, hence the test for a finite value
  // beside the one for the bound.
  if (error != std::errc() || !std::isfinite(x) || std::fabs(x) > kFarthestPoint) {
    return std::nullopt;
  }
  // Counted from the front of text rather than from begin, so a skipped '+' is removed too: "+3,4"
  // loses two characters and leaves ",4".
  text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
  return x;
}

// A whole number of at most 9 digits, all of `text`.
std::optional<std::size_t> wholeNumber(std::string_view text) {
  // Requiring digits throughout keeps out "-1", "1e3" and "2.0", which takeNumber would accept.
  // The value also passes through takeNumber's bound, so the largest number returned is 10000000,
  // and a double holds each of these exactly.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (const char c : text) {
    if (!isDigit(c)) return std::nullopt;
  }
  const std::optional<double> x = takeNumber(text);
  if (!x || !text.empty()) return std::nullopt;
  return static_cast<std::size_t>(*x);
}

// Every number of a path's d or a polygon's points, in order ("M1,-2C3 4"
// gives 1 -2 3 4); none when anything else is there.
std::optional<std::vector<double>> numbersIn(std::string_view text) {
  std::vector<double> numbers;
  while (!text.empty()) {
    const char c = text.front();
    // Letters are skipped as separators, so neither a path's commands nor their order is checked
    // here; finishGroup judges by the count of numbers. The 'e' of "1e2" never gets here, since
    // takeNumber takes it with its digits. An empty text gives an empty list, not none.
    if (isSpace(c) || c == ',' || isLetter(c)) {
      text.remove_prefix(1);
      continue;
    }
    const std::optional<double> x = takeNumber(text);
    if (!x) return std::nullopt;
    numbers.push_back(*x);
  }
  return numbers;
}

// The number must fill the whole text: "12px", " 12" and an absent attribute, whose text is empty,
// give none.
std::optional<double> numberIn(std::string_view text) {
  const std::optional<double> x = takeNumber(text);
  if (!x || !text.empty()) return std::nullopt;
  return x;
}

// "3 of the 9 vertices (vertex 4 first)", of the ones not `seen`; empty
// when none is missing. Numbers are shown from `firstNumber`.
std::string missing(const std::vector<bool>& seen, const char* one, const char* many,
                    std::size_t firstNumber) {
  std::size_t lacking = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The count is raised only for a missing entry, and the test sees its value from before, so
    // first is set once, at the earliest gap.
    if (!seen[i] && lacking++ == 0) first = i;
  }
  if (lacking == 0) return "";
  // With five edges, all seen but the one at index 1, and firstNumber 1, this gives "1 of the 5
  // edges (edge 2)".
  return std::to_string(lacking) + " of the " + std::to_string(seen.size()) + " " +
         (seen.size() == 1 ? one : many) + " (" + one + " " + std::to_string(first + firstNumber) +
         (lacking > 1 ? " first)" : ")");
}

// Reads the SVG in one forward pass, with open_ as the stack of elements, and writes what is kept
// to out_ on the way. A method that meets an error sets problem_ and returns, which ends the loop
// in read(). The names and attribute values it holds are views into the SVG, so that text must
// outlive the reader, and read() moves the results out, so a reader serves for one call.
class Reader {
 public:
  Reader(std::string_view svg, const DrawingContents& contents, Clock::time_point deadline)
      : svg_(svg),
        deadline_(deadline),
        vertexSeen_(static_cast<std::size_t>(std::max(contents.vertices, 0))),
        edgeSeen_(contents.edges) {
    // Sized up front so that finishGroup can store by number in whatever order the groups come; a
    // negative vertex count has become 0.
    places_.vertices.resize(vertexSeen_.size());
    places_.edges.resize(edgeSeen_.size());
  }

  DrawingRead read() {
    if (svg_.size() > kMostDrawingBytes) {
      return refused("neato's drawing is larger than " + std::to_string(kMostDrawingBytes >> 20) +
                     " MiB");
    }
    // The reading starts on the root's own start tag, so after the first turn open_ is not empty
    // until the root closes, which ends the loop. text(), comment() and endTag() rely on that when
    // they take open_.back().
    at_ = rootAt();
    if (at_ == std::string_view::npos) return refused("neato wrote no drawing");
    // Starting at at_ makes the first turn look at the clock, so a deadline already past is
    // noticed even for a short drawing.
    std::size_t nextLook = at_;
    while (problem_.empty() && !rootClosed_) {
      if (at_ >= nextLook) {
        if (Clock::now() >= deadline_) {
          DrawingRead late;
          late.outcome = DrawingRead::OutOfTime;
          return late;
        }
        nextLook = at_ + kBytesBetweenLooksAtTheClock;
      }
      if (at_ >= svg_.size()) {
        problem_ = "neato's drawing is cut short: it does not end with </svg>";
      } else if (svg_[at_] != '<') {
        text();
      } else {
        markup();
      }
    }
    // Tested after the loop because the last tag read may both close an element and set a problem,
    // as when finishGroup meets a vertex for the second time.
    if (!problem_.empty()) return refused(problem_);
    const std::string_view rest = svg_.substr(at_);
    for (const char c : rest) {
      if (!isSpace(c)) return refused("neato's drawing goes on after its </svg>");
    }
    out_ += rest;
    const std::string lackedVertices = missing(vertexSeen_, "vertex", "vertices", 0);
    const std::string lackedEdges = missing(edgeSeen_, "edge", "edges", 1);
    // What is missing is known only once the whole drawing is read. A group that finishGroup
    // passed over as unreadable or incomplete shows up here as a vertex or edge lacking.
    if (!lackedVertices.empty() || !lackedEdges.empty()) {
      return refused("neato's drawing lacks " + lackedVertices +
                     (lackedVertices.empty() || lackedEdges.empty() ? "" : " and ") + lackedEdges);
    }
    DrawingRead read;
    read.outcome = DrawingRead::Read;
    read.drawing.svg = std::move(out_);
    read.drawing.places = std::move(places_);
    return read;
  }

 private:
  // kept records whether the start tag was written to out_; endTag writes the matching end tag on
  // the same condition, so the output stays balanced.
  struct Open {
    std::string_view name;
    Element element;
    bool kept;
  };

  // The attributes of the tag being read that the checks look at, as kept.
  struct Attributes {
    std::string_view id, cls, cx, cy, rx, d, points;
  };

  // A vertex's or an edge's group while it is read; nothing else nests in it.
  struct Group {
    enum Kind { None, Vertex, Edge } kind = None;
    std::size_t depth = 0;  // the stack's size inside it
    std::size_t edge = 0;   // Edge: 1..E
    std::string title;      // Vertex: its first title's text, so far
    int titles = 0;         // Vertex: the titles begun in it
    bool readable = true;   // every number it gave was a number within bounds
    std::vector<double> radii;
    DrawingPlaces::Point centre{0, 0};
    std::optional<std::vector<double>> path, box;
  };

  static DrawingRead refused(std::string problem) {
    DrawingRead read;
    read.problem = std::move(problem);
    return read;
  }

  // The first "<svg" that begins the svg element; everything before it is
  // the prologue, left out.
  std::size_t rootAt() const {
    for (std::size_t at = svg_.find("<svg"); at != std::string_view::npos;
         at = svg_.find("<svg", at + 1)) {
      // The character after "<svg" must end the name, so a longer one such as "<svgx" is passed
      // over and the search goes on.
      const std::size_t next = at + 4;
      if (next < svg_.size() && (isSpace(svg_[next]) || svg_[next] == '>' || svg_[next] == '/')) {
        return at;
      }
    }
    return std::string_view::npos;
  }

  // The byte is counted from 1 over the whole input, including the prologue that is left out of
  // the result.
  void notWellFormed(const std::string& what) {
    problem_ =
        "neato's drawing is not well-formed SVG: " + what + " at byte " + std::to_string(at_ + 1);
  }
  void cutShort() { problem_ = "neato's drawing is cut short: it does not end with </svg>"; }

  // groupDepth_ is set for any g of class node or edge, even when its id names no known edge and
  // group_.kind stays None; a g nested in such a group is dropped all the same.
  bool inGroup() const { return group_.kind != Group::None || groupDepth_ != 0; }

  void text() {
    std::size_t end = svg_.find('<', at_);
    if (end == std::string_view::npos) end = svg_.size();
    const std::string_view words = svg_.substr(at_, end - at_);
    at_ = end;
    const Open& top = open_.back();
    if (!top.kept) return;
    if (holdsText(top.element)) {
      out_ += words;
      // Only the first title directly inside the vertex's g names it. Its words may come in
      // pieces, with a comment between them, so they are appended. Taking up to ten characters at
      // a time keeps the string short yet lets an overlong title pass nine: "1234567890123" is
      // held as "1234567890", which wholeNumber then refuses instead of reading a shortened
      // number.
      if (top.element == Element::Title && group_.kind == Group::Vertex && group_.titles == 1 &&
          open_.size() == group_.depth + 1 && group_.title.size() <= 9) {
        group_.title += words.substr(0, 10);
      }
      return;
    }
    // Words where none belong go; the line breaks between tags stay.
    for (const char c : words) {
      if (isSpace(c)) out_ += c;
    }
  }

  void markup() {
    // rfind with position 0 tests only the front of rest; a plain find would scan the remaining
    // drawing at every tag and make the reading quadratic.
    const std::string_view rest = svg_.substr(at_);
    if (rest.rfind("<!--", 0) == 0) {
      comment();
    } else if (rest.rfind("<![CDATA[", 0) == 0) {
      skipPast("]]>");
    } else if (rest.rfind("<?", 0) == 0) {
      skipPast("?>");
    } else if (rest.rfind("</", 0) == 0) {
      endTag();
    } else if (rest.size() > 1 && startsName(rest[1])) {
      startTag();
    } else if (rest.size() < 2) {
      cutShort();
    } else {
      notWellFormed("a '<' that begins no tag");
    }
  }

  void skipPast(std::string_view end) {
    const std::size_t found = svg_.find(end, at_);
    if (found == std::string_view::npos) return cutShort();
    at_ = found + end.size();
  }

  // Kept where a comment may be and it cannot end early in HTML ("--!>"):
  // Graphviz's own say which vertex or edge follows, with no '-' in them.
  void comment() {
    // The search starts past the opening "<!--", so its own dashes cannot count as part of the
    // end.
    const std::size_t end = svg_.find("-->", at_ + 4);
    if (end == std::string_view::npos) return cutShort();
    const std::string_view body = svg_.substr(at_ + 4, end - at_ - 4);
    const Open& top = open_.back();
    if (top.kept && holdsElements(top.element) &&
        body.find_first_of("-<>!") == std::string_view::npos) {
      out_ += svg_.substr(at_, end + 3 - at_);
    }
    at_ = end + 3;
  }

  std::string_view name() {
    const std::size_t from = at_;
    if (at_ < svg_.size() && startsName(svg_[at_])) ++at_;
    while (at_ < svg_.size() && continuesName(svg_[at_])) ++at_;
    return svg_.substr(from, at_ - from);
  }
  void skipSpace() {
    while (at_ < svg_.size() && isSpace(svg_[at_])) ++at_;
  }

  void endTag() {
    at_ += 2;
    const std::string_view closed = name();
    skipSpace();
    if (at_ >= svg_.size()) return cutShort();
    if (svg_[at_] != '>') return notWellFormed("an end tag that does not end with '>'");
    // Dropped elements are on the stack as well, so their tags must nest properly too. The names
    // are cut to 20 characters to keep the message to a short line.
    if (closed != open_.back().name) {
      return notWellFormed("</" + std::string(closed.substr(0, 20)) + "> where <" +
                           std::string(open_.back().name.substr(0, 20)) + "> is open");
    }
    ++at_;
    if (open_.back().kept) {
      out_ += "</";
      out_ += closed;
      out_ += '>';
    }
    close();
  }

  // The innermost element ends.
  void close() {
    // After the pop, size + 1 is the stack's size as it was with the ended element on top. For a
    // node's g inside the graph's g inside svg that is 3, the value found() stored, so the group
    // finishes exactly when its own g ends and not when a shape in it does.
    open_.pop_back();
    if (open_.size() + 1 == groupDepth_) groupDepth_ = 0;
    if (group_.kind != Group::None && open_.size() + 1 == group_.depth) finishGroup();
    if (open_.empty()) rootClosed_ = true;
  }

  void startTag() {
    ++at_;
    const std::string_view tagName = name();
    const Element element = elementNamed(tagName);
    const bool root = open_.empty();
    // An element is kept only if its parent is and may hold elements, so whatever lies inside a
    // dropped element, a shape or a title goes too.
    const bool parentKept = root || (open_.back().kept && holdsElements(open_.back().element));
    // Nothing nests in a vertex's or an edge's group but its title, shapes and words.
    const bool kept = element != Element::Other && (element == Element::Svg) == root &&
                      parentKept && !(element == Element::G && inGroup());
    attributes_.clear();
    Attributes seen;
    std::uint64_t keptSoFar = 0;
    bool selfClosing = false;
    for (;;) {
      // Remembered so that the white space before an attribute can be required, and copied along
      // with it.
      const std::size_t spaceAt = at_;
      skipSpace();
      if (at_ >= svg_.size()) return cutShort();
      if (svg_[at_] == '>') break;
      if (svg_[at_] == '/') {
        if (at_ + 1 >= svg_.size()) return cutShort();
        if (svg_[at_ + 1] != '>') return notWellFormed("a '/' inside a tag");
        selfClosing = true;
        ++at_;
        break;
      }
      if (at_ == spaceAt) return notWellFormed("attributes with no space between them");
      const std::string_view attribute = name();
      if (attribute.empty()) return notWellFormed("a tag that does not end with '>'");
      skipSpace();
      if (at_ >= svg_.size()) return cutShort();
      if (svg_[at_] != '=') return notWellFormed("an attribute without '='");
      ++at_;
      skipSpace();
      if (at_ >= svg_.size()) return cutShort();
      const char quote = svg_[at_];
      if (quote != '"' && quote != '\'')
        return notWellFormed("an attribute's value without quotes");
      // The value runs to the next quote of the same kind, so a '>' inside it does not end the
      // tag.
      const std::size_t valueEnd = svg_.find(quote, at_ + 1);
      if (valueEnd == std::string_view::npos) return cutShort();
      const std::string_view value = svg_.substr(at_ + 1, valueEnd - at_ - 1);
      at_ = valueEnd + 1;
      const int index = keptAttribute(attribute);
      // The order of these tests matters: a negative index must be caught before it is used for
      // the shift and for the table.
      if (!kept || index < 0 || (keptSoFar >> index & 1) != 0 ||
          !valueFits(kKeptAttributes[index].value, value)) {
        continue;  // of the same name twice, the first counts, as in HTML
      }
      // The bit is set only for an attribute that is written, so no name occurs twice in the tag
      // put out.
      keptSoFar |= std::uint64_t{1} << index;
      // A double-quoted attribute is copied with its spacing, so that a drawing with nothing to
      // drop comes out unchanged. A single-quoted one is rewritten in double quotes, which cannot
      // end early, as valueFits admits no '"' in any value.
      if (quote == '"') {
        attributes_ += svg_.substr(spaceAt, at_ - spaceAt);
      } else {
        attributes_ += ' ';
        attributes_ += attribute;
        attributes_ += "=\"";
        attributes_ += value;
        attributes_ += '"';
      }
      note(attribute, value, seen);
    }
    ++at_;  // past '>'
    // Checked before the push, so 64 open elements are accepted and the 65th is refused. Dropped
    // elements count towards the limit, as they take room on the stack too.
    if (open_.size() >= static_cast<std::size_t>(kDeepestNesting)) {
      problem_ = "neato's drawing nests its elements more than " + std::to_string(kDeepestNesting) +
                 " deep";
      return;
    }
    if (kept) {
      out_ += '<';
      out_ += tagName;
      out_ += attributes_;
      out_ += selfClosing ? "/>" : ">";
    }
    // Pushed before found() is called, which takes open_.size() to include the new element. A
    // self-closing element then goes through close() like any other, so an empty group is finished
    // as well.
    open_.push_back({tagName, element, kept});
    if (kept) found(element, seen);
    if (selfClosing) close();
  }

  // Called only for attributes that were kept, so the checks in found() look at the same values
  // the output carries.
  static void note(std::string_view attribute, std::string_view value, Attributes& seen) {
    if (attribute == "id") seen.id = value;
    if (attribute == "class") seen.cls = value;
    if (attribute == "cx") seen.cx = value;
    if (attribute == "cy") seen.cy = value;
    if (attribute == "rx") seen.rx = value;
    if (attribute == "d") seen.d = value;
    if (attribute == "points") seen.points = value;
  }

  // A kept element has begun, open_.back().
  void found(Element element, const Attributes& seen) {
    // True for an element directly inside the group's g: the stack is then one deeper than the
    // depth stored for the group.
    const bool child = group_.kind != Group::None && open_.size() == group_.depth + 1;
    if (element == Element::G && (seen.cls == "node" || seen.cls == "edge")) {
      groupDepth_ = open_.size();
      group_ = Group();
      group_.depth = open_.size();
      if (seen.cls == "node") {
        group_.kind = Group::Vertex;
      } else if (seen.id.rfind("edge", 0) == 0) {
        const std::optional<std::size_t> n = wholeNumber(seen.id.substr(4));
        // "edge12" gives 12. For "edge0", a number above the count or an id with anything after
        // the digits, the kind stays None, so the group's shapes are ignored and no edge is marked
        // as seen.
        if (n && *n >= 1 && *n <= edgeSeen_.size()) {
          group_.kind = Group::Edge;
          group_.edge = *n;
        }
      }
    } else if (!child) {
      return;
    } else if (element == Element::Title) {
      ++group_.titles;
    } else if (element == Element::Ellipse && group_.kind == Group::Vertex) {
      const std::optional<double> cx = numberIn(seen.cx);
      const std::optional<double> cy = numberIn(seen.cy);
      const std::optional<double> rx = numberIn(seen.rx);
      if (!cx || !cy || !rx) {
        group_.readable = false;
        return;
      }
      // The first ellipse sets the centre and later ones add only a radius, taken from rx. SVG's y
      // grows downwards and the places' y upwards, hence the sign: cy="-18" is stored as 18.
      if (group_.radii.empty()) group_.centre = {*cx, -*cy};
      group_.radii.push_back(*rx);
    } else if (element == Element::Path && group_.kind == Group::Edge && !group_.path) {
      group_.path = numbersIn(seen.d);
      if (!group_.path) group_.readable = false;
    } else if (element == Element::Polygon && group_.kind == Group::Edge && !group_.box) {
      group_.box = numbersIn(seen.points);
      if (!group_.box) group_.readable = false;
    }
  }

  void finishGroup() {
    // Taking the group out resets group_ to None, so whatever follows this g is not counted as
    // part of it.
    Group group = std::exchange(group_, Group());
    if (!group.readable) return;
    if (group.kind == Group::Vertex) {
      // A group without a usable title or without an ellipse is passed over in silence here; its
      // vertex stays unseen, and read() reports it as lacking.
      const std::optional<std::size_t> x = wholeNumber(group.title);
      if (!x || *x >= vertexSeen_.size() || group.radii.empty()) return;
      if (vertexSeen_[*x]) {
        problem_ = "neato's drawing places vertex " + std::to_string(*x) + " twice";
        return;
      }
      vertexSeen_[*x] = true;
      places_.vertices[*x] = {group.centre, std::move(group.radii)};
      return;
    }
    // A path must give 2 + 6k numbers, k at least 1: "M1,-2C3,-4 5,-6 7,-8" gives 8, one start and
    // one segment. A box needs whole pairs, so an odd count is refused.
    const std::vector<double>* path = group.path ? &*group.path : nullptr;
    const std::vector<double>* box = group.box ? &*group.box : nullptr;
    // A start and three points a segment; a box of at least three corners.
    if (path == nullptr || box == nullptr || path->size() < 8 || (path->size() - 2) % 6 != 0 ||
        box->size() < 6 || box->size() % 2 != 0) {
      return;
    }
    if (edgeSeen_[group.edge - 1]) {
      problem_ = "neato's drawing draws edge " + std::to_string(group.edge) + " twice";
      return;
    }
    edgeSeen_[group.edge - 1] = true;
    DrawingPlaces::Edge& edge = places_.edges[group.edge - 1];
    for (std::size_t i = 0; i < path->size(); i += 2) {
      edge.path.push_back({(*path)[i], -(*path)[i + 1]});
    }
    // For corners (10,-30), (10,-20), (24,-20) and (24,-30), left is 10, right 24, low -30 and
    // high -20, which gives the centre (17, 25), the width 14 and the height 10. low and high are
    // still in SVG's direction; the sign turns only in the centre.
    double left = (*box)[0], right = (*box)[0], low = (*box)[1], high = (*box)[1];
    for (std::size_t i = 0; i < box->size(); i += 2) {
      left = std::min(left, (*box)[i]);
      right = std::max(right, (*box)[i]);
      low = std::min(low, (*box)[i + 1]);
      high = std::max(high, (*box)[i + 1]);
    }
    edge.label = {(left + right) / 2, -(low + high) / 2};
    edge.labelWidth = right - left;
    edge.labelHeight = high - low;
  }

  std::string_view svg_;
  Clock::time_point deadline_;
  std::size_t at_ = 0;            // the next byte to read
  std::vector<Open> open_;        // the elements begun and not ended, the root first
  bool rootClosed_ = false;       // </svg> has been read
  std::size_t groupDepth_ = 0;    // the stack's size inside a node's or edge's g; 0: none
  Group group_;                   // the vertex's or edge's group being read
  std::string attributes_;        // of the tag being read, as kept
  std::string out_;               // the drawing as kept
  std::string problem_;           // empty while the drawing is as it should be
  std::vector<bool> vertexSeen_;  // by vertex number
  std::vector<bool> edgeSeen_;    // by edge number - 1
  DrawingPlaces places_;
};

}  // namespace

// The result owns its text and its places, so svg need only live until this returns.
DrawingRead readDrawing(std::string_view svg, const DrawingContents& contents,
                        Clock::time_point deadline) {
  return Reader(svg, contents, deadline).read();
}

DrawingPlaces::Box DrawingPlaces::box() const {
  // Inside out and far beyond kFarthestPoint, so the first thing covered replaces all four sides,
  // and with nothing to cover left stays greater than right.
  Box box{1e300, -1e300, 1e300, -1e300};
  const auto cover = [&](const Point& p, double wide, double tall) {
    box.left = std::min(box.left, p.x - wide / 2);
    box.right = std::max(box.right, p.x + wide / 2);
    box.low = std::min(box.low, p.y - tall / 2);
    box.high = std::max(box.high, p.y + tall / 2);
  };
  for (const Vertex& v : vertices) {
    // Each vertex needs at least one radius, since max_element of an empty list gives an end
    // iterator that must not be read. readDrawing keeps to this: finishGroup stores no vertex
    // without one, and a vertex not stored makes the drawing refused.
    const double r = *std::max_element(v.radii.begin(), v.radii.end());
    // cover takes full widths and halves them, so a circle is passed as its diameter.
    cover(v.centre, 2 * r, 2 * r);
  }
  for (const Edge& e : edges) {
    // The control points are covered along with the ends. A Bézier segment lies within the hull of
    // its four points, so the box holds the curve, though it can be somewhat larger than the curve
    // needs.
    for (const Point& p : e.path) cover(p, 0, 0);
    cover(e.label, e.labelWidth, e.labelHeight);
  }
  return box;
}
