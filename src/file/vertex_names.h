// Vertex names: what a name may be, what a vertex number is, and the order
// people sort names in, which numbers the vertices of a file that has names.
//
//   isVertexName("v12")            // true: 1 to 32 ASCII letters, digits and '_'
//   isVertexNumber("07")           // false: a number is written without leading zeros
//   compareNames("v2", "v10") < 0  // a run of digits by its value
//
// Cost: O(length). Tested case by case (tests/names_test.cpp) and through
// the reader (tests/graph_file_test.cpp, tests/fuzz/).
#pragma once

#include <cstddef>
#include <string_view>

// The longest name, and so the longest word a graph file may hold.
constexpr std::size_t kLongestVertexName = 32;

// A vertex name: 1 to 32 ASCII letters, digits and '_'.
bool isVertexName(std::string_view text);

// A vertex number as a numbered file writes one: a run of digits that is
// its value's own decimal ("0", "7", "12"), so that each vertex has one
// spelling. "07" is a name, and so makes the file read with names; "-0"
// and "+7" are neither.
bool isVertexNumber(std::string_view text);

// The half of that rule that a run of 1 to 32 digits is held to: no
// leading zero. For the reader, whose words know already whether they are
// digits alone.
constexpr bool isVertexNumberOfDigits(std::string_view digits) {
  return digits.size() == 1 || digits[0] != '0';
}

// The order of names: letters alphabetically with case ignored, a run of
// digits by its value and before any other byte, '_' before letters; then,
// among names equal so far, the upper case letter first ("a" < "B" < "b"),
// then the run with fewer leading zeros. A strict total order: < 0, 0 or > 0.
int compareNames(std::string_view a, std::string_view b);
