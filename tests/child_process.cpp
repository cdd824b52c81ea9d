#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX asks for it

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// A test runner started with a standard stream closed would get that number
// back from pipe(), and the child would lose the stream; keep 0..2 taken.
// Writing to a child that has gone must fail with EPIPE, not end the tests.
void prepareParent() {
  static const bool done = [] {
    for (int fd = 0; fd <= 2; ++fd) {
      if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDWR) == -1) fail("open /dev/null");
    }
    signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)done;
}

// The parent's descriptors close on exec; dup2 gives the child its own copy
// without the flag.
void closeOnExec(int fd) {
  if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) fail("fcntl");
}

void openPipe(int (&ends)[2]) {
  if (pipe(ends) != 0) fail("pipe");
  for (int fd : ends) closeOnExec(fd);
}

// A new pseudo-terminal: the parent keeps `master` to type at; `slave` is
// what the child reads, as its standard input, without making it its
// controlling terminal, so that no job control signal reaches it from there.
void openTerminal(int& master, int& slave) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master == -1 || grantpt(master) != 0 || unlockpt(master) != 0) fail("posix_openpt");
  const char* name = ptsname(master);
  if (name == nullptr) fail("ptsname");
  slave = open(name, O_RDWR | O_NOCTTY);
  if (slave == -1) fail(std::string("open ") + name);
  closeOnExec(master);
  closeOnExec(slave);
}

void closeFd(int& fd) {
  if (fd != -1) close(fd);
  fd = -1;
}

// Appends what `fd` has to `to`; false at its end (and closes it).
bool readSome(int& fd, std::string& to) {
  char buf[65536];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) {
    to.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && errno == EINTR) return true;
  closeFd(fd);
  return false;
}

int millisLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, Input input, Output output,
                           Sigpipe sigpipe) {
  prepareParent();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int inPipe[2] = {-1, -1};
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  switch (input) {
    case Input::Pipe:
      openPipe(inPipe);
      posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
      break;
    case Input::Terminal: {
      openTerminal(inPipe[1], inPipe[0]);
      termios mode{};
      if (tcgetattr(inPipe[0], &mode) != 0) fail("tcgetattr");
      endOfFileKey_ = static_cast<char>(mode.c_cc[VEOF]);
      posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
      break;
    }
    case Input::Empty:
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
      break;
    case Input::Closed:
      posix_spawn_file_actions_addclose(&actions, 0);
      break;
    case Input::Directory:
      posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY, 0);
      break;
  }
  switch (output) {
    case Output::Pipe:
      openPipe(outPipe);
      posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
      break;
    case Output::Full:
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case Output::Closed:
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
  }
  openPipe(errPipe);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (sigpipe == Sigpipe::Default) {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  }

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  for (int fd : {inPipe[0], outPipe[1], errPipe[1]}) {
    if (fd != -1) close(fd);
  }
  in_ = inPipe[1];
  out_fd_ = outPipe[0];
  err_fd_ = errPipe[0];
  if (rc != 0) {
    errno = rc;
    closeFd(in_);
    closeFd(out_fd_);
    closeFd(err_fd_);
    fail("spawn " + argv[0]);
  }
  pid_ = pid;
}

ChildProcess::~ChildProcess() {
  closeFd(in_);
  closeFd(out_fd_);
  closeFd(err_fd_);
  if (pid_ != -1 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ChildProcess::send(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(in_, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write to child");
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ChildProcess::closeInput() { closeFd(in_); }

bool ChildProcess::stop() { return signalAndAwait(SIGSTOP, WUNTRACED); }

bool ChildProcess::resume() { return signalAndAwait(SIGCONT, WCONTINUED); }

bool ChildProcess::signalAndAwait(int signal, int change) {
  if (reaped_) return false;
  kill(pid_, signal);
  while (waitpid(pid_, &status_, change) == -1) {
    if (errno != EINTR) fail("waitpid");
  }
  reaped_ = WIFEXITED(status_) || WIFSIGNALED(status_);
  return !reaped_;
}

void ChildProcess::closeOutput() { closeFd(out_fd_); }

const std::string& ChildProcess::readOutputUntil(std::size_t size,
                                                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (out_fd_ != -1 && out_.size() < size) {
    pollfd p{out_fd_, POLLIN, 0};
    const int ready = poll(&p, 1, millisLeft(deadline));
    if (ready == 0) break;
    if (ready < 0 && errno != EINTR) fail("poll");
    if (ready > 0) readSome(out_fd_, out_);
  }
  return out_;
}

bool ChildProcess::outputStaysQuiet(std::chrono::milliseconds quiet) {
  const std::size_t before = out_.size();
  const auto deadline = std::chrono::steady_clock::now() + quiet;
  while (out_fd_ != -1 && millisLeft(deadline) > 0) {
    pollfd p{out_fd_, POLLIN, 0};
    if (poll(&p, 1, millisLeft(deadline)) > 0) {
      if (!readSome(out_fd_, out_)) return false;  // it ended: not waiting
      if (out_.size() != before) return false;
    }
  }
  return out_.size() == before;
}

Finished ChildProcess::finish(std::chrono::milliseconds timeout) {
  closeInput();
  return awaitEnd(timeout);
}

Finished ChildProcess::awaitEnd(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Finished result;
  while (out_fd_ != -1 || err_fd_ != -1) {
    pollfd p[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};  // fd -1 is skipped
    const int ready = poll(p, 2, millisLeft(deadline));
    if (ready == 0) {
      result.timedOut = true;
      if (!reaped_) kill(pid_, SIGKILL);
      break;
    }
    if (ready < 0 && errno != EINTR) fail("poll");
    if (p[0].revents != 0) readSome(out_fd_, out_);
    if (p[1].revents != 0) readSome(err_fd_, err_);
  }
  closeFd(out_fd_);
  closeFd(err_fd_);
  int status = status_;
  if (reaped_) {
    // stop() or resume() has seen it end already.
  } else if (result.timedOut) {
    waitpid(pid_, &status, 0);
  } else {
    // Both outputs closed; a child that closed them itself may still be running.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (millisLeft(deadline) == 0) {
        result.timedOut = true;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(1ms);
    }
  }
  pid_ = -1;
  closeInput();
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = out_;
  result.err = err_;
  return result;
}

bool hasDevFull() { return access("/dev/full", W_OK) == 0; }

Finished runToEnd(const std::vector<std::string>& argv, Input input, Output output,
                  std::string_view typed) {
  ChildProcess child(argv, input, output);
  if (input == Input::Pipe) child.send(typed);
  return child.finish();
}
