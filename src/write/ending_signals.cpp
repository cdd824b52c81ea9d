// The signals that must not leave a process group running (write/ending_signals.h).
#include "write/ending_signals.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

// The keeper of the group to kill, while an ending signal's handler or
// exit() may kill it; 0 when there is none. Its number stays its own until
// it is reaped, which only the holder of this does.
volatile sig_atomic_t keeperToKill = 0;
static_assert(sizeof(pid_t) <= sizeof(sig_atomic_t), "a process number fits in a sig_atomic_t");

// Async-signal-safe calls only.
void killGroup() {
  const pid_t keeper = keeperToKill;
  if (keeper <= 0) return;
  kill(-keeper, SIGKILL);
  while (waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {
  }
  keeperToKill = 0;
}

// The group goes, then the signal ends this process as it would have
// without the handler, once the handler returns and it is no longer held.
void killGroupThenEnd(int signal) {
  killGroup();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

bool isIgnored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

EndingSignals::EndingSignals() {
  static const bool atExit = std::atexit(killGroup) == 0;
  (void)atExit;
  sigemptyset(&ending_);
  for (const int s : kEndingSignals) sigaddset(&ending_, s);
  // Held until the keeper's number is where the handler finds it.
  sigprocmask(SIG_BLOCK, &ending_, &mask_);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGCHLD, &byDefault, &savedSigchld_);
  struct sigaction handler {};
  handler.sa_handler = killGroupThenEnd;
  handler.sa_mask = ending_;  // one handler at a time
  for (int i = 0; i < kEndingCount; ++i) {
    sigaction(kEndingSignals[i], nullptr, &saved_[i]);
    if (!isIgnored(saved_[i])) sigaction(kEndingSignals[i], &handler, nullptr);
  }
}

EndingSignals::~EndingSignals() {
  endGroup();
  sigprocmask(SIG_BLOCK, &ending_, nullptr);
  for (int i = 0; i < kEndingCount; ++i) sigaction(kEndingSignals[i], &saved_[i], nullptr);
  sigaction(SIGCHLD, &savedSigchld_, nullptr);
  sigprocmask(SIG_SETMASK, &mask_, nullptr);
}

bool EndingSignals::ignored(int signal) const {
  for (int i = 0; i < kEndingCount; ++i) {
    if (kEndingSignals[i] == signal) return isIgnored(saved_[i]);
  }
  return false;
}

void EndingSignals::guard(pid_t keeper) {
  keeperToKill = keeper;
  sigprocmask(SIG_SETMASK, &mask_, nullptr);
}

void EndingSignals::endGroup() {
  sigset_t held;
  sigprocmask(SIG_BLOCK, &ending_, &held);
  killGroup();
  sigprocmask(SIG_SETMASK, &held, nullptr);
}

long EndingSignals::write(int fd, const void* bytes, std::size_t size) const {
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  sigset_t held;
  sigprocmask(SIG_BLOCK, &sigpipe, &held);
  const ssize_t written = ::write(fd, bytes, size);
  const int error = errno;
  if (written < 0 && error == EPIPE) {
    // This write's own SIGPIPE, pending while held, is taken off before it
    // could end this process.
    const timespec now{0, 0};
    sigtimedwait(&sigpipe, nullptr, &now);
  }
  sigprocmask(SIG_SETMASK, &held, nullptr);
  errno = error;
  return written;
}
