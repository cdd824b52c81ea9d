// ProgramGroup: a program started without a shell in a process group of
// its own, which ends with this process however this process ends.
//
//   EndingSignals signals;                      // write/ending_signals.h
//   ProgramGroup group;
//   if (const int error = group.start(path, argv, {in, out, err}, signals); error != 0) ...
//   poll group.reports() with the program's pipes; group.takeReport() says
//   that it could not start (errno), or how it ended (waitpid's status)
//   group.stop();                               // all of the group killed, reaped
//
// The group's leader is a keeper, a fork of this process that runs no
// other program: it starts the program in its group, reports how it
// ended, then waits to be killed with the group. Helpers that the program
// starts (a script's) stay in the group, so one kill of the group ends them
// all. Both keeper and program have PR_SET_PDEATHSIG (and check, once it
// is set, that their parent has not ended before): if this process dies,
// even by SIGKILL, the keeper kills the group. The program starts with
// SIGPIPE's and SIGCHLD's default actions, every other ending signal's
// action as this process had it (ignored stays ignored), this process's
// signal mask and its streams given as 0, 1 and 2; nothing else is open.
//
// Cost: two processes. Linux only (prctl). Tested through prim-trace-file
// with fake neatos that start helpers (tests/neato_test.cpp).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "write/ending_signals.h"

class ProgramGroup {
 public:
  struct Streams {
    int in, out, err;  // the program's 0, 1 and 2
  };
  struct Report {
    enum Kind : int { NotStarted, Ended } kind;
    int value;  // NotStarted: errno; Ended: waitpid's status
  };

  ProgramGroup() = default;
  ProgramGroup(const ProgramGroup&) = delete;
  ProgramGroup& operator=(const ProgramGroup&) = delete;
  ~ProgramGroup() { stop(); }

  // 0 once the keeper runs (the program may still fail to start: a report
  // tells), or the errno of what failed.
  int start(const std::string& path, char* const argv[], Streams streams, EndingSignals& signals);
  // Readable when a report has come, or the keeper has gone without one.
  int reports() const { return reports_; }
  // The report that has come; none when the keeper has gone without one.
  std::optional<Report> takeReport();
  // The whole group killed and its keeper reaped; nothing once stopped.
  void stop();

 private:
  EndingSignals* signals_ = nullptr;  // set while the group runs
  int reports_ = -1;                  // the read end of the keeper's reports
};
