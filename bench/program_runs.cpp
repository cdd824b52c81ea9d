// Timed runs of programs as child processes (program_runs.h).
#include "program_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "scratch.h"

// The environment the programs get. POSIX has a program that uses it declare
// it; glibc's unistd.h does too, but only with _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

using Clock = std::chrono::steady_clock;

// What the runner is asked to do. Fixed arrays, so that it goes over the
// socket as it is.
struct Order {
  char program[PATH_MAX];
  char option[PATH_MAX];    // empty: none; else before the argument
  char argument[PATH_MAX];  // empty: none
  char input[PATH_MAX];
  char output[PATH_MAX];
  int times;
};

struct Answer {
  char failedCall[16] = {};  // empty: every run started and was waited for
  int error = 0;             // of failedCall
  int status = 0;            // wait status of the last run: the one that failed, if any
  ProgramRun run;
  char errorLine[240] = {};  // the start of the first line a failed run wrote on standard error
};

int channel = -1;  // the benchmark's end of the socket to the runner

bool sendAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL: a peer that is gone is an error to tell, not a SIGPIPE.
    const ssize_t n = send(fd, at, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool receiveAll(int fd, void* data, std::size_t size) {
  char* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = 0;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

long peakResidentKiB(const rusage& usage) {
#ifdef __APPLE__
  return usage.ru_maxrss / 1024;
#else
  return usage.ru_maxrss;
#endif
}

namespace {

void failedAt(Answer& answer, const char* call, int error) {
  std::snprintf(answer.failedCall, sizeof answer.failedCall, "%s", call);
  answer.error = error;
}

// How the runner starts a program: its standard streams, and the signal
// mask of the runner, not the one it has while it starts a program.
class Spawner {
 public:
  Spawner(const Order& order, int errors) {
    if ((error_ = posix_spawn_file_actions_init(&actions_)) != 0) return;
    madeActions_ = true;
    if ((error_ = posix_spawnattr_init(&attributes_)) != 0) return;
    madeAttributes_ = true;
    sigset_t mask;
    sigprocmask(SIG_BLOCK, nullptr, &mask);
    if ((error_ = posix_spawn_file_actions_addopen(&actions_, 0, order.input, O_RDONLY, 0)) != 0 ||
        (error_ = posix_spawn_file_actions_addopen(&actions_, 1, order.output,
                                                   O_WRONLY | O_CREAT | O_TRUNC, 0600)) != 0 ||
        (error_ = posix_spawn_file_actions_adddup2(&actions_, errors, 2)) != 0 ||
        (error_ = posix_spawnattr_setsigmask(&attributes_, &mask)) != 0) {
      return;
    }
    error_ = posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK);
  }
  ~Spawner() {
    if (madeAttributes_) posix_spawnattr_destroy(&attributes_);
    if (madeActions_) posix_spawn_file_actions_destroy(&actions_);
  }
  Spawner(const Spawner&) = delete;
  Spawner& operator=(const Spawner&) = delete;

  // Of making the spawner: 0, or an error number.
  int error() const { return error_; }
  // posix_spawn's: 0, or an error number.
  int spawn(pid_t& pid, char* const argv[]) const {
    return posix_spawn(&pid, argv[0], &actions_, &attributes_, argv, environ);
  }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
  bool madeActions_ = false;
  bool madeAttributes_ = false;
  int error_ = 0;
};

// In the runner. `errors`: the file that the runs' standard error goes to.
Answer carryOut(Order& order, int errors) {
  Answer answer;
  const Spawner spawner(order, errors);
  if (spawner.error() != 0) {
    failedAt(answer, "posix_spawn", spawner.error());
    return answer;
  }
  char* argv[] = {order.program, nullptr, nullptr, nullptr};
  char** next = argv + 1;
  if (order.option[0] != '\0') *next++ = order.option;
  if (order.argument[0] != '\0') *next = order.argument;
  const auto start = Clock::now();
  for (int i = 0; i < order.times; ++i) {
    // Emptied before each run, so that a failed run's message starts the file.
    if (ftruncate(errors, 0) != 0) {
      failedAt(answer, "ftruncate", errno);
      break;
    }
    pid_t pid = 0;
    {
      const EndingSignalsHeld held;
      if (const int error = spawner.spawn(pid, argv); error != 0) {
        failedAt(answer, "posix_spawn", error);
        break;
      }
      passSignalsTo(pid);
    }
    rusage usage{};
    pid_t waited = 0;
    while ((waited = wait4(pid, &answer.status, 0, &usage)) < 0 && errno == EINTR) {
    }
    stopPassingSignalsTo(pid);
    if (waited < 0) {
      failedAt(answer, "wait4", errno);
      break;
    }
    answer.run.peakKiB = std::max(answer.run.peakKiB, peakResidentKiB(usage));
    if (!WIFEXITED(answer.status) || WEXITSTATUS(answer.status) != 0) {
      const ssize_t n = pread(errors, answer.errorLine, sizeof answer.errorLine - 1, 0);
      answer.errorLine[n > 0 ? n : 0] = '\0';
      answer.errorLine[std::strcspn(answer.errorLine, "\n")] = '\0';
      break;
    }
  }
  answer.run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return answer;
}

[[noreturn]] void serve(int fd, int errors) {
  static Order order;  // 16 KiB
  while (receiveAll(fd, &order, sizeof order)) {
    const Answer answer = carryOut(order, errors);
    if (!sendAll(fd, &answer, sizeof answer)) break;
  }
  // The benchmark has ended, or cannot hear any more.
  _exit(0);
}

void closeOnExec(int fd) {
  if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) fail("fcntl", errno);
}

void copyInto(char (&to)[PATH_MAX], const std::string& from) {
  if (from.size() >= PATH_MAX) fail(from, ENAMETOOLONG);
  std::memcpy(to, from.c_str(), from.size() + 1);
}

}  // namespace

void startRunner() {
  const char* errorsPath = makeScratchFile("stderr");
  // O_APPEND: a run writes from the start of the file just emptied, not from
  // where the last run's message ended.
  const int errors = open(errorsPath, O_RDWR | O_APPEND);
  if (errors < 0) fail(errorsPath, errno);
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) fail("socketpair", errno);
  // The programs get none of these: dup2 makes the standard error they do get.
  closeOnExec(errors);
  closeOnExec(ends[0]);
  closeOnExec(ends[1]);
  std::fflush(nullptr);  // nothing buffered now could be written twice
  EndingSignalsHeld held;
  const pid_t pid = fork();
  if (pid < 0) fail("fork", errno);
  if (pid == 0) {
    held.letThrough();
    close(ends[0]);
    serve(ends[1], errors);
  }
  passSignalsTo(pid);
  held.letThrough();
  close(ends[1]);
  close(errors);
  channel = ends[0];
}

ProgramRun runProgram(const std::string& program, const std::string& argument,
                      const std::string& input, const std::string& output, int times) {
  return runProgramWith(program, "", argument, input, output, times);
}

ProgramRun runProgramWith(const std::string& program, const std::string& option,
                          const std::string& argument, const std::string& input,
                          const std::string& output, int times) {
  static Order order;
  copyInto(order.program, program);
  copyInto(order.option, option);
  copyInto(order.argument, argument);
  copyInto(order.input, input);
  copyInto(order.output, output);
  order.times = times;
  const char* runner = "the process that starts the programs";
  if (!sendAll(channel, &order, sizeof order)) fail(runner, errno);
  Answer answer;
  if (!receiveAll(channel, &answer, sizeof answer)) {
    if (errno == 0) fail(std::string(runner) + " has ended");
    fail(runner, errno);
  }
  std::string command = program;
  for (const std::string* word : {&option, &argument}) {
    if (!word->empty()) command += " " + *word;
  }
  if (answer.failedCall[0] != '\0') {
    fail("cannot run " + command + " (" + answer.failedCall + ")", answer.error);
  }
  if (WIFSIGNALED(answer.status)) {
    fail(command + " was ended by signal " + std::to_string(WTERMSIG(answer.status)) + " (" +
         strsignal(WTERMSIG(answer.status)) + ")");
  }
  if (WEXITSTATUS(answer.status) != 0) {
    fail(command + " exited with status " + std::to_string(WEXITSTATUS(answer.status)) +
         (answer.errorLine[0] != '\0' ? std::string(": ") + answer.errorLine : std::string()));
  }
  return answer.run;
}
