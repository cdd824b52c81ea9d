// Bad graph files, each the smallest that shows its fault: what
// prim-trace-file must say of it (tests/graph_file_test.cpp), and seeds for
// fuzzing the reader (tests/fuzz/).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// All N-1 bytes of a literal, NUL bytes too.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

struct BadFile {
  const char* name;
  std::string content;
  int line;  // where the fault lies; 0 for a fault of the file as a whole
  std::vector<std::string> words;
};

// Each is the smallest file that shows its fault; the words are worked out
// by hand from the format.
inline const BadFile kBadFiles[] = {
    {"Empty", "", 0, {"the file is empty", "number of vertices", "\"V E\""}},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", 0, {"the file is empty"}},
    {"OnlyComments", "# no graph here\n\n   \n# nor here", 0, {"only comments and blank lines"}},
    {"WordForTheVertexCount", "three 2\n", 1, {"number of vertices", "found \"three\""}},
    {"FractionForTheVertexCount", "2.5 1\n", 1, {"a whole number", "found \"2.5\""}},
    {"HexadecimalVertex", "2 1\n0x1 0 4\n", 2, {"first vertex of edge 1", "found \"0x1\""}},
    {"NulByte", bytes("2 1\n0 \0 4\n"), 2, {"second vertex of edge 1", "found \"\\x00\""}},
    {"BinaryJunk",
     bytes("\x7F"
           "ELF\x02\x01\x01\x00\xFF 3\n"),
     1,
     {"number of vertices", "found \"\\x7FELF\\x02\\x01\\x01\\x00\\xFF\""}},
    {"VertexCountBeyondInt", "99999999999 0\n", 1, {"from 1 to 10000000", "found \"99999999999\""}},
    {"NoVertices", "0 0\n", 1, {"number of vertices", "from 1 to 10000000", "found \"0\""}},
    {"TooManyVertices", "10000001 0\n", 1, {"from 1 to 10000000", "found \"10000001\""}},
    {"NegativeEdgeCount", "3 -1\n", 1, {"number of edges", "from 0 to 10000000", "found \"-1\""}},
    {"TooManyEdges", "3 10000001\n", 1, {"number of edges", "found \"10000001\""}},
    {"VerticesNumberedFromOne",
     "3 1\n1 3 4\n",
     2,
     {"second vertex of edge 1", "from 0 to 2", "numbered from 0", "found \"3\""}},
    {"NegativeVertex", "3 2\n0 1 4\n-1 0 4\n", 3, {"first vertex of edge 2", "found \"-1\""}},
    {"WeightTooHeavy",
     "2 1\n0 1 1073741823\n",
     2,
     {"weight of edge 1", "to 1073741822", "found \"1073741823\"", "never join the tree"}},
    {"WeightAboveInt", "2 1\n0 1 2147483648\n", 2, {"found \"2147483648\"", "never join the tree"}},
    {"WeightBelowInt",
     "2 1\n0 1 -2147483649\n",
     2,
     {"from -2147483648 to 1073741822", "found \"-2147483649\""}},
    {"EndsAfterTheVertexCount", "3\n", 0, {"ends after the number of vertices"}},
    {"FewerEdgesThanAnnounced",
     "3 3\n0 1 4\n",
     0,
     {"ends after 1 of the 3 edges that line 1 announces", "2 more edges"}},
    {"EndsInsideAnEdge",
     "3 2\n0 1 4\n1 2\n",
     0,
     {"ends after 1 of the 2 edges", "in the middle of edge 2", "its weight"}},
    {"EdgeInAComment", "2 1\n# 0 1 4\n", 0, {"ends after 0 of the 1 edge"}},
    {"TextAfterTheLastEdge",
     "2 1\n0 1 4\n0 1 5\n",
     3,
     {"end of the file after the 1 edge that line 1 announces", "found \"0\""}},
    {"LongTokenCutShort",
     "2 1\n0 1 " + std::string(100, 'a') + "\n",
     2,
     {"found \"" + std::string(24, 'a') + "\"..."}},
    {"ByteOrderMarkAfterTheStart",
     "2 1\n\xEF\xBB\xBF"
     "0 1 4\n",
     2,
     {"found \"\\xEF\\xBB\\xBF0\""}},
    // Lines are counted by their line feeds; a CR is only whitespace.
    {"LineNumberWithWindowsBreaks", "2 1\r\n\r\n0 1 x\r\n", 3, {"found \"x\""}},
    {"LineNumberAfterComments",
     "# counts\n2 1 # one edge\n\n0 1 # weight missing\n",
     0,
     {"in the middle of edge 1", "its weight"}},
};

inline void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
