// What prim-trace-file says of itself: the usage line, which every usage
// error ends with, and what --help prints after it.
//
//   std::printf("%s\n%s", kUsage, kHelp);
//
// Tested through the program (tests/graph_file_test.cpp).
#pragma once

extern const char kUsage[];
extern const char kHelp[];
