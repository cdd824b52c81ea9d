// findOnPath: where a program is, found on PATH as a shell finds it.
//
//   const std::string neato = findOnPath("neato");   // empty: not on PATH
//
// Each folder of PATH in order (an empty entry is the current folder; no
// PATH at all is /usr/local/bin:/usr/bin:/bin); the first regular file of
// that name that this process may execute.
//
// Cost: a stat and an access per folder. Tested through prim-trace-file
// with PATH set to a folder of fake neatos (tests/neato_test.cpp).
#pragma once

#include <string>
#include <string_view>

// The path of the first executable file called `name` in a folder of
// PATH; empty when there is none.
std::string findOnPath(std::string_view name);
