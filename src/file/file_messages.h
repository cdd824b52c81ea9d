// The words of the messages about a graph file: how a found word, a part
// of an edge and each rule are written, so that every refusal names them
// alike. A message is one line: "FILE:LINE: expected ..., found ...", or
// "FILE: ..." for a fault of the file as a whole.
//
// Cost: O(length). Tested through the reader's table of bad files
// (tests/graph_file_test.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "file/tokens.h"
#include "text/plain_text.h"  // IWYU pragma: export

// What a message says was found: "the end of the line", "the end of the
// file", or the word, quoted and escaped ("..." after one too long).
std::string foundText(const Token& found);

// "edge 3" for the edge at `index` from 0.
std::string ordinalEdge(int index);

// What a message calls word 0, 1 or 2 of an edge: "the weight of edge 3, ".
std::string partOfEdge(int part, int edge);

// The rule of a name: "a name of 1 to 32 letters, digits and _".
std::string vertexNameRule();

// The rule of a vertex: a number in 0..V-1, and, unless the file reads
// with names already, a name.
std::string vertexRule(int V, bool names);

// The rule of a vertex that is a number: from 0 to V-1; and, where the
// file could be read with names instead, how.
std::string vertexRange(int V, bool namesCouldBeRead);

// "the graph of V vertices and E edges does not fit in memory"
std::string doesNotFit(int V, std::size_t E);
