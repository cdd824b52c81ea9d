// EndingSignals: while it lives, a signal that would end this process
// first ends the process group it guards (ProgramGroup's, write/program_group.h).
//
//   EndingSignals signals;        // the ending signals held until guard()
//   ... fork the group's keeper ...
//   signals.guard(keeper);        // from now on a signal kills the group, then ends us
//   signals.write(fd, bytes, n);  // a write to a pipe nobody reads fails with EPIPE, ending
//   nothing signals.endGroup();           // kills the group and reaps its keeper
//
// The ending signals are SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1,
// SIGUSR2, SIGALRM and SIGPIPE; one that this process ignores stays
// ignored (nohup) and ends nothing. The handler kills the whole group
// with SIGKILL, reaps its keeper, then lets the signal end this process as
// it would have without it. SIGCHLD has its default action meanwhile
// (inherited as ignored, it would reap the keeper behind waitpid's back);
// exit() ends the group too. Every action and the signal mask are as they
// were once it is gone.
//
// SignalsHeld holds the ending signals and SIGXFSZ while it lives, so that
// a file being written (a frame, a practice graph) is never left half
// written, nor a set of them half removed:
//
//   { const SignalsHeld held; write each file, or remove them all }
//
// Cost: a few system calls. Not for a program with threads: it changes
// signal actions and the mask. Tested through prim-trace-file with fake
// neatos, by every ending signal and SIGKILL (tests/neato_test.cpp).
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstddef>

inline constexpr int kEndingSignals[] = {SIGTERM, SIGINT,  SIGHUP,  SIGQUIT,
                                         SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};
inline constexpr int kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

class EndingSignals {
 public:
  EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;
  ~EndingSignals();

  // The signal mask as it was: the group's programs start with it.
  const sigset_t& mask() const { return mask_; }
  // True when this process ignored `signal` (one of kEndingSignals) before.
  bool ignored(int signal) const;
  // The group whose leader, its keeper, is `keeper` is killed by an ending
  // signal from now on; the signals held since construction are let in.
  void guard(pid_t keeper);
  // Kills the group guarded and reaps its keeper, if there is one.
  void endGroup();
  // write(2) with SIGPIPE held: a pipe that nobody reads fails with EPIPE,
  // and the SIGPIPE that raises is let go.
  long write(int fd, const void* bytes, std::size_t size) const;

 private:
  sigset_t ending_{};
  sigset_t mask_{};
  struct sigaction savedSigchld_ {};
  struct sigaction saved_[kEndingCount] {};
};

class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    sigaddset(&ending, SIGXFSZ);
    sigprocmask(SIG_BLOCK, &ending, &before_);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_{};  // the mask as it was, put back at the end
};
