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
  std::vector<std::string> args = {};  // before the file
};

// Each is the smallest file that shows its fault; the words are worked out
// by hand from the format.
inline const BadFile kBadFiles[] = {
    {"Empty", "", 0, {"the file is empty", "number of vertices", "\"V E\""}},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", 0, {"the file is empty"}},
    {"OnlyComments",
     "# no graph here\n\n   \n# nor here",
     4,
     {"only comments and blank lines", "found the end of the file"}},
    {"WordForTheVertexCount", "three 2\n", 1, {"number of vertices", "found \"three\""}},
    {"FractionForTheVertexCount", "2.5 1\n", 1, {"a whole number", "found \"2.5\""}},
    {"HexadecimalWeight", "2 1\n0 1 0x4\n", 2, {"weight of edge 1", "found \"0x4\""}},
    {"NulByte", bytes("2 1\n0 \0 4\n"), 2, {"second vertex of edge 1", "found \"\\x00\""}},
    {"BinaryJunk",
     bytes("\x7F"
           "ELF\x02\x01\x01\x00\xFF 3\n"),
     1,
     {"number of vertices", "found \"\\x7FELF\\x02\\x01\\x01\\x00\\xFF\""}},
    {"VertexCountBeyondInt", "99999999999 0\n", 1, {"from 1 to 10000000", "found \"99999999999\""}},
    {"NoVertices", "0 0\n", 1, {"number of vertices", "from 1 to 10000000", "found \"0\""}},
    {"TooManyVertices", "10000001 0\n", 1, {"from 1 to 10000000", "found \"10000001\""}},
    // The largest counts are taken: the fault is after them.
    {"MostVerticesThenText", "10000000 0\nx\n", 2, {"end of the file after the 0 edges"}},
    {"MostEdgesThenTheEnd", "1 10000000\n", 1, {"ends after 0 of the 10000000 edges"}},
    {"NegativeEdgeCount", "3 -1\n", 1, {"number of edges", "from 0 to 10000000", "found \"-1\""}},
    {"TooManyEdges", "3 10000001\n", 1, {"number of edges", "found \"10000001\""}},
    {"VerticesNumberedFromOne",
     "3 1\n1 3 4\n",
     2,
     {"second vertex of edge 1", "from 0 to 2", "numbered from 0", "--names", "found \"3\""}},
    {"NegativeVertex", "3 2\n0 1 4\n-1 0 4\n", 3, {"first vertex of edge 2", "found \"-1\""}},
    // 2^64 + 5: wrapped, it would be vertex 5.
    {"VertexFarBeyondInt",
     "6 1\n18446744073709551621 1 4\n",
     2,
     {"first vertex of edge 1", "from 0 to 5", "found \"18446744073709551621\""}},
    {"WeightTooHeavy",
     "2 1\n0 1 1073741823\n",
     2,
     {"weight of edge 1", "less than 1073741823", "found \"1073741823\"", "never join the tree"}},
    {"WeightAboveInt", "2 1\n0 1 2147483648\n", 2, {"found \"2147483648\"", "never join the tree"}},
    {"WeightBelowInt",
     "2 1\n0 1 -2147483649\n",
     2,
     {"at least -2147483648 and less than 1073741823", "found \"-2147483649\""}},
    // Decimals.
    {"DecimalWeightTooHeavy",
     "2 1\n0 1 1073741823.0\n",
     2,
     {"weight of edge 1", "found \"1073741823.0\"", "never join the tree"}},
    {"DecimalWeightBelowTheLightest",
     "2 1\n0 1 -2147483648.000000001\n",
     2,
     {"at least -2147483648", "found \"-2147483648.000000001\""}},
    {"TenDecimalPlaces",
     "2 1\n0 1 0.1234567890\n",
     2,
     {"up to 9 decimal places", "found \"0.1234567890\": 10 decimal places, where 9 are the most"}},
    {"WeightWithAnExponent",
     "2 1\n0 1 1e-3\n",
     2,
     {"weight of edge 1", "found \"1e-3\": a weight is written without an exponent"}},
    {"DecimalWithAnExponent", "2 1\n0 1 2.5E+2\n", 2, {"found \"2.5E+2\": a weight is written"}},
    {"PointAlone", "2 1\n0 1 .\n", 2, {"weight of edge 1", "found \".\""}},
    {"MinusAndPointAlone", "2 1\n0 1 -.\n", 2, {"weight of edge 1", "found \"-.\""}},
    {"TwoPoints", "2 1\n0 1 1.2.3\n", 2, {"weight of edge 1", "found \"1.2.3\""}},
    {"CommaForAPoint", "2 1\n0 1 0,35\n", 2, {"weight of edge 1", "found \"0,35\""}},
    {"DecimalVertex", "3 1\n0 1.0 4\n", 2, {"second vertex of edge 1", "found \"1.0\""}},
    {"EndsAfterTheVertexCount",
     "3\n",
     1,
     {"the number of edges", "after the number of vertices", "found the end of the file"}},
    {"CountsAndAnEdgeOnOneLine",
     "2 1 0 1 4\n",
     1,
     {"the end of the line after the number of edges", "a line of its own", "found \"0\""}},
    {"FewerEdgesThanAnnounced",
     "3 3\n0 1 4\n",
     2,
     {"ends after 1 of the 3 edges that line 1 announces", "2 more edges"}},
    // A typo's line is named, not the next line's.
    {"WeightMissing",
     "3 3\n0 1 1\n1 2\n0 2 4\n",
     3,
     {"weight of edge 2", "on a line of its own", "found the end of the line"}},
    {"EndsInsideAnEdge", "3 2\n0 1 4\n1 2", 3, {"weight of edge 2", "found the end of the file"}},
    {"TwoEdgesOnOneLine",
     "3 2\n0 1 4 1 2 5\n",
     2,
     {"the end of the line after edge 1", "found \"1\""}},
    {"EdgeInAComment", "2 1\n# 0 1 4\n", 2, {"ends after 0 of the 1 edge that line 1 announces"}},
    {"TextAfterTheLastEdge",
     "2 1\n0 1 4\n0 1 5\n",
     3,
     {"end of the file after the 1 edge that line 1 announces", "found \"0\""}},
    // A word longer than 32 bytes is no number, however it begins: not 3 and 30.
    {"LongNumberForTheVertexCount",
     std::string(31, '0') + "30 0\n",
     1,
     {"number of vertices", "found \"" + std::string(31, '0') + "3\"..."}},
    {"LongNumberForTheEdgeCount",
     "3 " + std::string(33, '0') + "\n",
     1,
     {"number of edges", "found \"" + std::string(32, '0') + "\"..."}},
    // A vertex beyond V-1 is reported, not the later text it comes before.
    {"VertexBeyondTheLastBeforeTextAfterTheLastEdge",
     "3 3\n1 2 1\n2 3 2\n1 3 4\n0 1 x\n",
     3,
     {"second vertex of edge 2", "found \"3\""}},
    {"LongTokenCutShort",
     "2 1\n0 1 " + std::string(100, '1') + "\n",
     2,
     {"found \"" + std::string(32, '1') + "\"..."}},
    // As long as a token may be: shown whole, the message going on after it.
    {"LongestTokenShownWhole",
     "2 1\n0 1 " + std::string(32, '1') + "\n",
     2,
     {"found \"" + std::string(32, '1') + "\": an edge that heavy"}},
    {"QuoteInAToken", "2 1\n0 1 \"4\"\n", 2, {"found \"\\\"4\\\"\""}},
    {"ByteOrderMarkAfterTheStart",
     "2 1\n\xEF\xBB\xBF"
     "0 1 4\n",
     2,
     {"found \"\\xEF\\xBB\\xBF0\""}},
    {"LineNumberWithWindowsBreaks", "2 1\r\n\r\n0 1 x\r\n", 3, {"found \"x\""}},
    {"LineNumberWithOldMacBreaks", "2 1\r\r0 1 x\r", 3, {"found \"x\""}},
    {"LineNumberAfterComments",
     "# counts\n2 1 # one edge\n\n0 1 # weight missing\n",
     4,
     {"weight of edge 1", "found the end of the line"}},
    {"FaultAfterBlankLinesAndComments", "2 1\n\n# a\n\n0 1 x\n", 5, {"found \"x\""}},
    // Names.
    {"NameTooLong",
     "2 1\na " + std::string(33, 'b') + " 4\n",
     2,
     {"second vertex of edge 1", "a name of 1 to 32 letters",
      "found \"" + std::string(32, 'b') + "\"..."}},
    {"NameWithOtherBytes", "2 1\na b-c 4\n", 2, {"second vertex of edge 1", "found \"b-c\""}},
    {"WeightThatIsAName", "2 1\na b c\n", 2, {"weight of edge 1", "found \"c\""}},
    // V against the names: the names are listed, so that a typo shows.
    {"NamesAndVertexCountDisagree",
     "3 3\na b 1\nb c 2\nc d 3\n",
     1,
     {"V is 3, but the edges name 4 vertices: a, b, c, d"}},
    {"TypoMakesOneNameTooMany",
     "7 8\na b 1\nb c 1\nc d 1\nd dd 1\ne f 1\nf g 1\ng a 1\ne d 1\n",
     1,
     {"V is 7, but the edges name 8 vertices: a, b, c, d, dd, e, f, g"}},
    {"FewerNamesThanV",
     "4 3\na b 1\nb c 1\nc a 1\n",
     1,
     {"V is 4, but the edges name 3 vertices: a, b, c"}},
    // 17 vertices in a ring, v17 typed v71 once: of 18 names, two have one edge.
    {"ManyNamesListThoseOfOneEdge",
     "17 17\nv1 v2 1\nv2 v3 1\nv3 v4 1\nv4 v5 1\nv5 v6 1\nv6 v7 1\nv7 v8 1\nv8 v9 1\nv9 v10 1\n"
     "v10 v11 1\nv11 v12 1\nv12 v13 1\nv13 v14 1\nv14 v15 1\nv15 v16 1\nv16 v17 1\nv71 v1 1\n",
     1,
     {"V is 17, but the edges name 18 vertices; named by only one edge: v17, v71"}},
    {"ManyNamesEachOfTwoEdges",
     "16 17\nv1 v2 1\nv2 v3 1\nv3 v4 1\nv4 v5 1\nv5 v6 1\nv6 v7 1\nv7 v8 1\nv8 v9 1\nv9 v10 1\n"
     "v10 v11 1\nv11 v12 1\nv12 v13 1\nv13 v14 1\nv14 v15 1\nv15 v16 1\nv16 v17 1\nv17 v1 1\n",
     1,
     {"V is 16, but the edges name 17 vertices, each named by more than one edge"}},
    // 18 names of one edge each: 16 of them are listed.
    {"ManyNamesOfOneEdgeListedUpTo16",
     "2 9\na1 b1 1\na2 b2 1\na3 b3 1\na4 b4 1\na5 b5 1\na6 b6 1\na7 b7 1\na8 b8 1\na9 b9 1\n",
     1,
     {"V is 2, but the edges name 18 vertices; named by only one edge: a1, a2, a3, a4, a5, a6, "
      "a7, a8, a9, b1, b2, b3, b4, b5, b6, b7, and 2 more"}},
    // A numbered file with the letter O for a zero: that word is named with its line.
    {"LetterOForAZero",
     "4 4\n0 1 1\n1 2 1\n2 3 1\n3 O 1\n",
     1,
     {"V is 4, but the edges name 5 vertices: 0, 1, 2, 3, O; \"O\" on line 5 made the file read "
      "with names"}},
    // The same word twice is still the one word; the first is named.
    {"SameTypoTwice",
     "4 5\n0 1 1\n1 2 1\n2 3 1\n3 O 1\nO 2 1\n",
     1,
     {"5 vertices: 0, 1, 2, 3, O; \"O\" on line 5 made the file read with names"}},
    {"PastedAdjacencyMatrix",
     "3\n0 4 0\n4 0 5\n0 5 0\n",
     2,
     {"expected the number of edges alone on its line, found a row of 3 numbers",
      "adjacency matrix", "the format is an edge list, \"V E\", then one \"u v w\" per line"}},
    // No "V E" line: the first line holds an edge.
    {"NoHeaderWeightOnTheFirstLine",
     "3 3 x\n",
     1,
     {"weight of edge 1", "found \"x\"", "the first line holds three words", "no \"V E\" line"}},
    {"NoHeaderVertexThatIsNoName",
     "1 2 3\n-1 2 3\n",
     2,
     {"first vertex of edge 2", "a name of 1 to 32",
      "a file with no \"V E\" line names its "
      "vertices",
      "found \"-1\""}},
    {"NoHeaderEdgeWithoutItsWeight",
     "1 2 3\n2 3\n",
     2,
     {"weight of edge 2", "found the end of the line"}},
    {"NoHeaderLineWithFourWords",
     "a b 1\nb c 2 3\n",
     2,
     {"end of the line after edge 2", "found \"3\""}},
    {"NoHeaderDecimalWithAnExponent",
     "a b 1\nb c 2e1\n",
     2,
     {"weight of edge 2", "without an exponent"}},
    // Once a name shows that the file has names, a vertex read before it must be one.
    {"NumberThatCannotBeAName",
     "2 2\n-0 1 1\na b 2\n",
     2,
     {"first vertex of edge 1", "the file has names", "found \"-0\""}},
    {"NamesAskedForAndNotGiven",
     "2 1\n1 2.5 4\n",
     2,
     {"second vertex of edge 1", "a name of 1 to 32", "found \"2.5\""},
     {"--names"}},
};

inline void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
