// A program in a process group that ends with this process (write/program_group.h).
#include "write/program_group.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX asks for it

namespace {

// The keeper's reports arrive on this descriptor of its own.
constexpr int kReportFd = 3;

// What the keeper and the program need, made before the fork: after it
// they only make system calls.
struct Launch {
  const char* path;
  char* const* argv;
  int fds[4];  // the program's 0, 1 and 2, then the reports' write end
  pid_t parent;
  sigset_t mask;
  bool ignored[kEndingCount];
};

void report(ProgramGroup::Report::Kind kind, int value) {
  const ProgramGroup::Report r{kind, value};
  // Smaller than PIPE_BUF: written whole or not at all.
  while (write(kReportFd, &r, sizeof r) < 0 && errno == EINTR) {
  }
}

// In the keeper: its whole group, itself included.
void killOwnGroup(int /*signal*/) { kill(0, SIGKILL); }

[[noreturn]] void failEarly() { _exit(127); }

// In the program's process, a child of the keeper: its signals as it
// should start with them, then the program itself.
[[noreturn]] void becomeProgram(const Launch& launch, pid_t keeper) {
  // Dies with the keeper; if that has already gone, so does it.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != keeper) failEarly();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kEndingCount; ++i) {
    const bool ignore = launch.ignored[i] && kEndingSignals[i] != SIGPIPE;
    action.sa_handler = ignore ? SIG_IGN : SIG_DFL;
    sigaction(kEndingSignals[i], &action, nullptr);
  }
  action.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &action, nullptr);
  sigprocmask(SIG_SETMASK, &launch.mask, nullptr);
  execve(launch.path, launch.argv, environ);
  report(ProgramGroup::Report::NotStarted, errno);
  _exit(127);
}

// The keeper: leads the group, starts the program in it, reports its end,
// then waits to be killed with it, by the parent or, when the parent
// dies, by itself.
[[noreturn]] void keep(const Launch& launch) {
  if (setpgid(0, 0) != 0) failEarly();
  struct sigaction end {};
  end.sa_handler = killOwnGroup;
  sigfillset(&end.sa_mask);
  for (const int s : kEndingSignals) sigaction(s, &end, nullptr);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGCHLD, &byDefault, nullptr);
  if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) failEarly();
  if (getppid() != launch.parent) killOwnGroup(0);  // it ended before prctl
  // The streams as the program takes them, from above 3 so that none is
  // overwritten before it is moved; then nothing else stays open.
  int moved[4];
  for (int i = 0; i < 4; ++i) {
    moved[i] = fcntl(launch.fds[i], F_DUPFD_CLOEXEC, kReportFd + 1);
    if (moved[i] < 0) failEarly();
  }
  for (int i = 0; i < 3; ++i) {
    if (dup2(moved[i], i) != i) failEarly();
  }
  if (dup3(moved[3], kReportFd, O_CLOEXEC) != kReportFd) failEarly();
  if (close_range(kReportFd + 1, ~0U, 0) != 0) {
    for (int fd = kReportFd + 1, most = static_cast<int>(sysconf(_SC_OPEN_MAX)); fd < most; ++fd) {
      close(fd);
    }
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const pid_t keeper = getpid();
  const pid_t program = fork();
  if (program == 0) becomeProgram(launch, keeper);
  if (program < 0) {
    report(ProgramGroup::Report::NotStarted, errno);
  } else {
    // The program's streams are its own: they end when it and its helpers close them.
    for (int fd = 0; fd < 3; ++fd) close(fd);
    int status = 0;
    while (waitpid(program, &status, 0) < 0) {
      if (errno != EINTR) killOwnGroup(0);
    }
    report(ProgramGroup::Report::Ended, status);
  }
  for (;;) pause();
}

}  // namespace

int ProgramGroup::start(const std::string& path, char* const argv[], Streams streams,
                        EndingSignals& signals) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return errno;
  Launch launch{path.c_str(), argv,           {streams.in, streams.out, streams.err, ends[1]},
                getpid(),     signals.mask(), {}};
  for (int i = 0; i < kEndingCount; ++i) launch.ignored[i] = signals.ignored(kEndingSignals[i]);
  const pid_t keeper = fork();
  if (keeper == 0) keep(launch);
  const int error = errno;
  close(ends[1]);
  if (keeper < 0) {
    close(ends[0]);
    return error;
  }
  // Set from both sides, so that the group exists before either goes on.
  setpgid(keeper, keeper);
  reports_ = ends[0];
  signals_ = &signals;
  signals.guard(keeper);
  return 0;
}

std::optional<ProgramGroup::Report> ProgramGroup::takeReport() {
  Report r{};
  for (;;) {
    const ssize_t n = read(reports_, &r, sizeof r);
    if (n == static_cast<ssize_t>(sizeof r)) return r;
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

void ProgramGroup::stop() {
  if (signals_ != nullptr) signals_->endGroup();
  signals_ = nullptr;
  if (reports_ >= 0) close(reports_);
  reports_ = -1;
}
