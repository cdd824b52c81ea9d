// The byte classes of a graph file's words, and of every other word the
// programs read or draw (an option's number, a name in a trace, neato's
// drawing, a name set in LaTeX): ASCII only, so that no locale changes what
// a digit or a letter is.
//
//   isDigit('7')     // true; isDigit('\xD9') false in every locale
//   isLetter('q')    // true; isLetter('_') and isLetter('\xE9') false
//
// Cost: O(1). Tested through the reader (tests/graph_file_test.cpp), the
// names (tests/names_test.cpp) and the drawing's reader
// (tests/neato_test.cpp).
#pragma once

// '0' to '9'. A byte read as unsigned char or as a char: both work.
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }

// 'a' to 'z' and 'A' to 'Z'. A byte read as unsigned char or as a char.
constexpr bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
