// The words of the messages about a graph file (file/file_messages.h).
#include "file/file_messages.h"

// Phrases that GraphFileReader joins into one-line refusals, built from one another so that a rule
// is worded once: vertexRule, for one, ends in vertexNameRule.
std::string foundText(const Token& found) {
  if (found.kind == Token::LineEnd) return "the end of the line";
  if (found.kind == Token::FileEnd) return "the end of the file";
  return '"' + escapedBytes(found.shown()) + '"' + (found.tooLong() ? "..." : "");
}

std::string ordinalEdge(int index) { return "edge " + std::to_string(index + 1); }

// `part` indexes the array unchecked, so it must be 0, 1 or 2. The closing comma lets the caller
// append the rule directly.
std::string partOfEdge(int part, int edge) {
  static const char* const kParts[] = {"the first vertex", "the second vertex", "the weight"};
  return std::string(kParts[part]) + " of " + ordinalEdge(edge) + ", ";
}

std::string vertexNameRule() {
  return "a name of 1 to " + std::to_string(kLongestVertexName) + " letters, digits and _";
}

// Without names V must be at least 1, or the range would end at -1; a file with no "V E" line has
// names on before its first edge.
std::string vertexRule(int V, bool names) {
  if (names) return vertexNameRule();
  return "a whole number from 0 to " + std::to_string(V - 1) + " or " + vertexNameRule();
}

// takeVertex passes false for a signed number such as "-1", which --names would not make a name.
std::string vertexRange(int V, bool namesCouldBeRead) {
  return "a whole number from 0 to " + std::to_string(V - 1) + " (vertices are numbered from 0" +
         (namesCouldBeRead ? "; --names reads them as names)" : ")");
}

// GraphFileReader passes at most kMaxEdges, so the cast loses nothing.
std::string doesNotFit(int V, std::size_t E) {
  return "the graph of " + plural(V, "vertex", "vertices") + " and " +
         plural(static_cast<long long>(E), "edge", "edges") + " does not fit in memory";
}
