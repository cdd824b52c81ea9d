// How prim-trace-file ends (exit_status.h).
#include "cli/exit_status.h"

#include <cstdio>

#include "cli/help.h"
#include "file/file_messages.h"

// Prints a failure as one line on standard error and returns the status, leaving the exit to the
// caller; usageError and recordFailed add their wording and pass through badInput and
// systemFailed.
int badInput(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return kBadInput;
}

int usageError(const std::string& problem) { return badInput(problem + "; " + kUsage); }

int systemFailed(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return kSystemFailed;
}

int recordFailed(const std::string& fault) {
  return systemFailed("the record of the run disagrees with the run: " + fault);
}

std::string quoted(std::string_view text) { return '"' + escapedBytes(text) + '"'; }
