// Plain text that every layer writes alike: bytes made fit for a one-line
// message, and a count with its noun.
//
//   escapedBytes("caf\xC3\xA9\n")     // "caf\\xC3\\xA9\\x0A"
//   plural(1, "edge", "edges")        // "1 edge"
//   plural(41, "step", "steps")       // "41 steps"
//
// Cost: O(length). Tested through the reader's messages
// (tests/graph_file_test.cpp) and the words of a run (tests/words_test.cpp).
#pragma once

#include <string>
#include <string_view>

// `bytes` fit for a one-line message: printable ASCII as it is, with '"' and
// '\\' escaped, and every other byte (a line break, a NUL, any byte of
// UTF-8 beyond ASCII) as \xHH.
std::string escapedBytes(std::string_view bytes);

// n and its noun, `one` or `many` as n asks: "1 edge", "2 edges", "0 edges".
std::string plural(long long n, const char* one, const char* many);
