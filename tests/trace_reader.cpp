// Reading a run's text back into its steps (trace_reader.h).
#include "trace_reader.h"

#include <string_view>
#include <unordered_map>

#include "text/ascii.h"

namespace {

// The key a state line shows for a vertex no update has lowered yet.
constexpr std::int64_t kNoEdgeKey = 1073741823;

// A cursor over text it doesn't own: rest_ is a view, so the string behind it must outlive the
// reader.
class Reader {
 public:
  Reader(std::string_view text, const std::vector<std::string>& names) : rest_(text) {
    for (std::size_t x = 0; x < names.size(); ++x) vertexOf_[names[x]] = static_cast<int>(x);
  }
  bool atEnd() const { return rest_.empty(); }
  // On a mismatch nothing is consumed, so callers can try one alternative after another.
  bool eat(std::string_view expected) {
    if (rest_.substr(0, expected.size()) != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  std::optional<std::int64_t> number() {
    std::size_t n = rest_.substr(0, 1) == "-" ? 1 : 0;
    const std::size_t digitsStart = n;
    while (n < rest_.size() && n < 21 && isDigit(rest_[n])) ++n;
    if (n == digitsStart) return std::nullopt;
    const std::int64_t value = std::stoll(std::string(rest_.substr(0, n)));
    rest_.remove_prefix(n);
    return value;
  }
  bool eatNumber(std::int64_t expected) { return eat(std::to_string(expected)); }
  // A vertex: its number, or its name when the run has names.
  std::optional<int> vertex() {
    // number() accepts a minus sign, so negatives are refused here; the upper bound keeps the cast
    // within int.
    if (vertexOf_.empty()) {
      const auto n = number();
      if (!n || *n < 0 || *n > 1'000'000'000) return std::nullopt;
      return static_cast<int>(*n);
    }
    // The whole run of name bytes is looked up, so a name that merely begins with a known one
    // doesn't match it.
    std::size_t n = 0;
    while (n < rest_.size() && isNameByte(rest_[n])) ++n;
    const auto at = vertexOf_.find(std::string(rest_.substr(0, n)));
    if (at == vertexOf_.end()) return std::nullopt;
    rest_.remove_prefix(n);
    return at->second;
  }
  // Unlike eat(), this consumes the vertex even when it is the wrong one, so a false result has to
  // end the parse.
  bool eatVertex(int expected) {
    const auto v = vertex();
    return v && *v == expected;
  }
  std::string_view rest() const { return rest_; }

 private:
  static bool isNameByte(char c) { return isDigit(c) || isLetter(c) || c == '_'; }
  std::string_view rest_;
  std::unordered_map<std::string, int> vertexOf_;
};

}  // namespace

// `src` must lie in 0..V-1, as it indexes key unchecked.
std::optional<Trace> readTrace(const std::string& out, int V, int src,
                               const std::vector<std::string>& names, std::string& problem) {
  const std::string totalText = "\nThe total weight of the spanning tree is ";
  const std::size_t totalAt = out.rfind(totalText);
  if (totalAt == std::string::npos) {
    problem = "no total line";
    return std::nullopt;
  }
  Trace trace;
  Reader totalReader(std::string_view(out).substr(totalAt + totalText.size()), {});
  const auto total = totalReader.number();
  if (!total || !totalReader.atEnd()) {
    problem = "the total line does not end in a number";
    return std::nullopt;
  }
  trace.total = *total;

  // The total's leading line break is cut off with it, so the last tree line keeps its own.
  Reader in(std::string_view(out).substr(0, totalAt), names);
  std::vector<std::int64_t> key(V, kNoEdgeKey);
  key[src] = 0;
  auto fail = [&](const std::string& what) {
    problem = what + " at step " + std::to_string(trace.steps.size() + 1) +
              ", before: " + std::string(in.rest().substr(0, 60));
    return std::nullopt;
  };
  while (in.eat("\nu = ")) {
    TraceStep s{};
    const auto u = in.vertex();
    if (!u || !in.eat(", v = ")) return fail("bad step line");
    const auto v = in.vertex();
    if (!v || !in.eat(", weight=")) return fail("bad step line");
    const auto w = in.number();
    // vertex() doesn't know V, so this check must come before *v indexes key.
    if (!w || *u >= V || *v >= V) return fail("bad step line");
    s.u = *u;
    s.v = *v;
    s.w = static_cast<int>(*w);
    if (!in.eat("\ninMST[") || !in.eatVertex(s.v) || !in.eat("]=")) return fail("bad state line");
    if (in.eat("1")) {
      s.vInMST = true;
    } else if (!in.eat("0")) {
      return fail("bad flag");
    }
    // The key is matched against its prediction, not parsed: a last step ending in key[0]=0
    // followed by the tree line "0 - 1" reads "00 - 1", and number() would swallow both zeros.
    if (!in.eat(", key[") || !in.eatVertex(s.v) || !in.eat("]=") || !in.eatNumber(key[s.v])) {
      return fail("state line without the key last set, " + std::to_string(key[s.v]) + ",");
    }
    s.vKey = key[s.v];
    if (in.eat("\nUpdate: key[")) {
      if (!in.eatVertex(s.v) || !in.eat("]=") || !in.eatNumber(s.w) || !in.eat("\nparent[") ||
          !in.eatVertex(s.v) || !in.eat("]=") || !in.eatVertex(s.u)) {
        return fail("bad update lines");
      }
      s.lowered = true;
      // Later state lines for this vertex must now show the new key.
      key[s.v] = s.w;
    }
    trace.steps.push_back(s);
  }
  trace.parent.assign(V, -1);
  for (int x = 0; x < V; ++x) {
    if (x == src) continue;
    std::optional<int> p;
    // Tried first because vertex() refuses -1, with or without names.
    if (in.eat("-1")) {
      p = -1;
    } else {
      p = in.vertex();
    }
    // Tree lines must come in ascending vertex order with src left out.
    if (!p || *p >= V || !in.eat(" - ") || !in.eatVertex(x) || !in.eat("\n")) {
      return fail("bad tree line");
    }
    trace.parent[x] = *p;
  }
  if (!in.atEnd()) return fail("unexpected text");
  return trace;
}
