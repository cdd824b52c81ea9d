// The scratch files of trace-bench and the ways it ends (scratch.h).
#include "scratch.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Plain arrays and a sig_atomic_t: a signal handler may read them.
constexpr int kMaxFiles = 8;
char paths[kMaxFiles][PATH_MAX];
volatile std::sig_atomic_t fileCount = 0;
pid_t owner = 0;
// A child, and the process that passes signals to it: a process made by
// fork inherits the slots of its parent, but not its children.
struct Passing {
  volatile std::sig_atomic_t child;  // 0: a free slot
  volatile std::sig_atomic_t passer;
};
constexpr int kMaxChildren = 4;
Passing passings[kMaxChildren];

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kEndingSignals) sigaddset(&set, s);
  return set;
}

// Async-signal-safe: getpid and unlink only, as in removeFilesAndEnd.
void removeFiles() {
  if (getpid() != owner) return;
  for (int i = 0; i < fileCount; ++i) unlink(paths[i]);
  fileCount = 0;
}

extern "C" void removeFilesAndEnd(int signal) {
  removeFiles();
  const pid_t self = getpid();
  for (const Passing& p : passings) {
    if (p.child != 0 && p.passer == self) kill(static_cast<pid_t>(p.child), signal);
  }
  // SA_RESETHAND put the default action back and SA_NODEFER lets the
  // signal in at once, so the process ends as the signal meant it to,
  // and whoever waits for it sees which signal that was.
  raise(signal);
}

}  // namespace

void startScratch() {
  owner = getpid();
  for (const int s : kEndingSignals) {
    struct sigaction action {};
    if (sigaction(s, nullptr, &action) != 0) fail("sigaction", errno);
    if (action.sa_handler == SIG_IGN) continue;
    action.sa_handler = removeFilesAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    if (sigaction(s, &action, nullptr) != 0) fail("sigaction", errno);
  }
}

const char* makeScratchFile(const char* stem) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) fail("the temporary folder", error.value());
  const std::string name = (folder / ("trace-bench-" + std::string(stem) + "-XXXXXX")).string();
  if (name.size() >= PATH_MAX) fail(name, ENAMETOOLONG);
  if (fileCount == kMaxFiles) fail("more than " + std::to_string(kMaxFiles) + " scratch files");
  char* path = paths[fileCount];
  std::memcpy(path, name.c_str(), name.size() + 1);
  int fd = -1;
  int made = 0;
  {
    // With the ending signals held, no file is made that the list lacks,
    // and the handler never removes a name that mkstemp tried and found taken.
    const EndingSignalsHeld held;
    fd = mkstemp(path);
    made = errno;
    if (fd >= 0) ++fileCount;
  }
  if (fd < 0) fail(name, made);
  if (close(fd) != 0) fail(path, errno);
  return path;
}

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t ending = endingSignals();
  sigprocmask(SIG_BLOCK, &ending, &before_);
}

void EndingSignalsHeld::letThrough() {
  if (!held_) return;
  held_ = false;
  sigprocmask(SIG_SETMASK, &before_, nullptr);
}

void passSignalsTo(pid_t child) {
  const pid_t self = getpid();
  for (Passing& p : passings) {
    if (p.child == 0 || p.passer != self) {
      // The child last: until it is set, the handler skips the slot.
      p.child = 0;
      p.passer = static_cast<std::sig_atomic_t>(self);
      p.child = static_cast<std::sig_atomic_t>(child);
      return;
    }
  }
  fail("more than " + std::to_string(kMaxChildren) + " children at a time");
}

void stopPassingSignalsTo(pid_t child) {
  for (Passing& p : passings) {
    if (p.child == child && p.passer == getpid()) p.child = 0;
  }
}

void leave(int status) {
  if (getpid() != owner) _exit(status);
  removeFiles();
  std::exit(status);
}

void fail(const std::string& what, int error) {
  std::fprintf(stderr, "trace-bench: %s: %s\n", what.c_str(), std::strerror(error));
  leave(1);
}

void fail(const std::string& message) {
  std::fprintf(stderr, "trace-bench: %s\n", message.c_str());
  leave(1);
}
