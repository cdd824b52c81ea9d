// The byte classes of a graph file's words, and of every other word the
// programs read (an option's number, a name in a trace): ASCII only, so
// that no locale changes what a digit is.
//
//   isDigit('7')   // true; isDigit('\xD9') false in every locale
//
// Cost: O(1). Tested through the reader (tests/graph_file_test.cpp) and
// the names (tests/names_test.cpp).
#pragma once

// '0' to '9'. A byte read as unsigned char or as a char: both work.
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }
