// Running a program as a child with chosen streams, for the tests (child_process.h).
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX asks for it

namespace {

// The default argument is evaluated at each call, so it picks up errno as the failed call left it.
// The posix_spawn family returns its error number instead of setting errno, so those callers pass
// rc.
[[noreturn]] void fail(const std::string& what, int error = errno) {
  throw std::runtime_error(what + ": " + std::strerror(error));
}

// A test runner started with a standard stream closed would get that number
// back from pipe(), and the child would lose the stream; keep 0..2 taken.
// Writing to a child that has gone must fail with EPIPE, not end the tests.
void prepareParent() {
  // The initializer of a static runs once per process. If it throws, the next call tries again.
  static const bool done = [] {
    for (int fd = 0; fd <= 2; ++fd) {
      // open() returns the lowest free number, so going up from 0 makes it fill exactly the fd
      // just found closed. The descriptor is left open on purpose.
      if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDWR) == -1) fail("open /dev/null");
    }
    // An ignored signal stays ignored across exec, so children inherit this unless the constructor
    // resets it for Sigpipe::Default.
    signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)done;
}

// The parent's descriptors close on exec; dup2 gives the child its own copy
// without the flag.
Fd closingOnExec(int fd, const char* what) {
  Fd owned(fd);
  if (fd == -1) fail(what);
  if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) fail("fcntl");
  return owned;
}

struct Pipe {
  Fd read;
  Fd write;
};

Pipe openPipe() {
  int ends[2];
  if (pipe(ends) != 0) fail("pipe");
  Fd read(ends[0]);  // owned before anything can throw
  Fd write(ends[1]);
  return {closingOnExec(read.release(), "pipe"), closingOnExec(write.release(), "pipe")};
}

// A new pseudo-terminal: the parent keeps `master` to type at; `slave` is
// what the child reads, as its standard input, without making it its
// controlling terminal, so that no job control signal reaches it from there.
Pipe openTerminal() {
  Pipe t;
  t.write = closingOnExec(posix_openpt(O_RDWR | O_NOCTTY), "posix_openpt");
  // Both calls must succeed on the master before the other side can be opened by name.
  if (grantpt(t.write.get()) != 0 || unlockpt(t.write.get()) != 0) fail("grantpt");
  const char* name = ptsname(t.write.get());
  if (name == nullptr) fail("ptsname");
  t.read = closingOnExec(open(name, O_RDWR | O_NOCTTY), name);
  return t;
}

// An unnamed regular file: it goes when its last descriptor closes.
Fd openScratchFile() {
  std::string path = (std::filesystem::temp_directory_path() / "childXXXXXX").string();
  Fd file = closingOnExec(mkstemp(path.data()), "mkstemp");
  // Only the name goes here. The file lives on through this descriptor and the copy the child gets
  // as its standard output.
  unlink(path.c_str());
  return file;
}

// The spawn's file actions and attributes, destroyed however the constructor ends.
struct SpawnActions {
  posix_spawn_file_actions_t actions{};
  SpawnActions() {
    if (const int rc = posix_spawn_file_actions_init(&actions); rc != 0) fail("spawn actions", rc);
  }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  // A copy would destroy the same actions twice.
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

struct SpawnAttributes {
  posix_spawnattr_t attributes{};
  SpawnAttributes() {
    if (const int rc = posix_spawnattr_init(&attributes); rc != 0) fail("spawn attributes", rc);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

// Appends what `fd` has to `to`; at its end closes it and returns false.
bool readSome(Fd& fd, std::string& to) {
  // One call does at most one read, of up to 64 KiB, so callers loop until it returns false.
  char buf[65536];
  const ssize_t n = read(fd.get(), buf, sizeof buf);
  if (n > 0) {
    to.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  // An interrupted read is not the end: true with nothing appended. Callers that need to know
  // whether data came compare the size of `to`.
  if (n < 0 && errno == EINTR) return true;
  fd.reset();
  return false;
}

// Never negative, because poll() takes a negative timeout as waiting for ever. Fractions are cut
// off: with 0.9 ms left the result is 0, which callers treat as expired.
int millisLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

void Fd::reset(int fd) {
  if (fd_ != -1) close(fd_);
  fd_ = fd;
}

// Collects file actions, which the child carries out in order at the spawn, and then starts it.
// argv must not be empty, and argv[0] is used as a path, without a search through PATH. If
// anything here throws, the destructor does not run, but no child has been started by then either.
ChildProcess::ChildProcess(const std::vector<std::string>& argv, Input input, Output output,
                           Sigpipe sigpipe) {
  prepareParent();
  SpawnActions spawn;
  posix_spawn_file_actions_t* actions = &spawn.actions;
  switch (input) {
    case Input::Pipe:
    case Input::Terminal: {
      Pipe in = input == Input::Pipe ? openPipe() : openTerminal();
      if (input == Input::Terminal) {
        termios mode{};
        if (tcgetattr(in.read.get(), &mode) != 0) fail("tcgetattr");
        // Taken from the terminal's own settings, so that the key matches what this terminal
        // treats as end of file.
        endOfFileKey_ = static_cast<char>(mode.c_cc[VEOF]);
      }
      // The action stores only the descriptor's number, so that descriptor must stay open until
      // posix_spawn. Moving it into inReader_ below keeps it open under the same number.
      posix_spawn_file_actions_adddup2(actions, in.read.get(), 0);
      in_ = std::move(in.write);
      // Kept for the parent too, so that unreadInput() can ask how much the child has left unread.
      inReader_ = std::move(in.read);
      break;
    }
    case Input::Empty:
      posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0);
      break;
    case Input::Closed:
      posix_spawn_file_actions_addclose(actions, 0);
      break;
    case Input::Directory:
      posix_spawn_file_actions_addopen(actions, 0, "/", O_RDONLY, 0);
      break;
  }
  Fd childOut;  // the child's ends, closed here once it has its own copies
  switch (output) {
    case Output::Pipe: {
      Pipe out = openPipe();
      outPipe_ = std::move(out.read);
      childOut = std::move(out.write);
      posix_spawn_file_actions_adddup2(actions, childOut.get(), 1);
      break;
    }
    case Output::File:
      // Parent and child share one open file and thus one offset, which is why awaitEnd() rewinds
      // before reading.
      outFile_ = openScratchFile();
      posix_spawn_file_actions_adddup2(actions, outFile_.get(), 1);
      break;
    case Output::Full:
      posix_spawn_file_actions_addopen(actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case Output::Closed:
      posix_spawn_file_actions_addclose(actions, 1);
      break;
  }
  // The local write end closes when the constructor returns. Otherwise the parent would hold the
  // pipe open itself and errPipe_ would never reach its end.
  Pipe err = openPipe();
  errPipe_ = std::move(err.read);
  posix_spawn_file_actions_adddup2(actions, err.write.get(), 2);

  SpawnAttributes attr;
  // Undoes, in the child only, the SIG_IGN set by prepareParent(). Otherwise the child inherits
  // SIGPIPE ignored.
  if (sigpipe == Sigpipe::Default) {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr.attributes, &defaults);
    posix_spawnattr_setflags(&attr.attributes, POSIX_SPAWN_SETSIGDEF);
  }

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], actions, &attr.attributes, args.data(), environ);
  if (rc != 0) fail("spawn " + argv[0], rc);
  pid_ = pid;
}

ChildProcess::~ChildProcess() {
  in_.reset();
  outPipe_.reset();
  errPipe_.reset();
  // Once endStatus_ is set the child has been reaped and its number may belong to another process,
  // so it must not be signalled. A child still running is killed and reaped, leaving no zombie.
  if (pid_ > 0 && !endStatus_) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) == -1 && errno == EINTR) {
    }
  }
}

void ChildProcess::send(std::string_view text) {
  while (!text.empty()) {
    // write() may take only part of the text, so the loop drops what was taken and goes on. On a
    // full pipe it blocks until there is room.
    const ssize_t n = write(in_.get(), text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write to child");
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ChildProcess::closeInput() { in_.reset(); }

std::size_t ChildProcess::unreadInput() const {
  // After awaitEnd() the count saved there is the answer, whatever has become of the descriptors.
  if (unreadAtEnd_) return *unreadAtEnd_;
  int unread = 0;
  if (!inReader_.isOpen()) throw std::logic_error("unreadInput() needs Input::Pipe or Terminal");
  // FIONREAD counts the waiting bytes without taking them from the child.
  if (ioctl(inReader_.get(), FIONREAD, &unread) != 0) fail("ioctl FIONREAD");
  return static_cast<std::size_t>(unread);
}

bool ChildProcess::awaitInputRead(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The count is checked before the deadline, so even a zero timeout gives one look. True means
  // the child has taken the bytes, not that it has acted on them.
  while (unreadInput() > 0) {
    if (millisLeft(deadline) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void ChildProcess::signalChild(int signal) const {
  if (pid_ > 0 && !endStatus_) kill(pid_, signal);
}

// Returns the child's pid on a change of state, or 0 under WNOHANG when there is none. Each wait
// must go through here, since this is where endStatus_ is recorded.
int ChildProcess::waitForChild(int& status, int options) {
  if (pid_ <= 0 || endStatus_) throw std::logic_error("waiting for a child that is not running");
  pid_t got = -1;
  while ((got = waitpid(pid_, &status, options)) == -1) {
    if (errno == EINTR) continue;
    const int error = errno;
    if (error == ECHILD) pid_ = -1;  // gone, reaped by someone else: its number may be reused
    fail("waitpid for the child", error);
  }
  // With WUNTRACED or WCONTINUED the status may report a stop or a resume. Only an exit or a death
  // by signal counts as the end.
  if (got == pid_ && (WIFEXITED(status) || WIFSIGNALED(status))) endStatus_ = status;
  return got;
}

bool ChildProcess::stop() { return signalAndAwait(SIGSTOP, WUNTRACED); }

bool ChildProcess::resume() { return signalAndAwait(SIGCONT, WCONTINUED); }

// Blocks until the child changes state, so on true the stop or resume has taken effect. False
// means that the child ended instead, or had ended before.
bool ChildProcess::signalAndAwait(int signal, int change) {
  if (endStatus_) return false;
  signalChild(signal);
  int status = 0;
  waitForChild(status, change);
  return !endStatus_;
}

void ChildProcess::closeOutput() { outPipe_.reset(); }

const std::string& ChildProcess::readOutputUntil(std::size_t size,
                                                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // May return more than `size` bytes, since each read takes what is there, or fewer when the
  // output ends or time runs out. The text is everything read since the start, not just the new
  // part.
  while (outPipe_.isOpen() && out_.size() < size) {
    pollfd p{outPipe_.get(), POLLIN, 0};
    const int ready = poll(&p, 1, millisLeft(deadline));
    if (ready == 0) break;
    if (ready < 0 && errno != EINTR) fail("poll");
    if (ready > 0) readSome(outPipe_, out_);
  }
  return out_;
}

bool ChildProcess::outputStaysQuiet(std::chrono::milliseconds quiet) {
  const std::size_t before = out_.size();
  const auto deadline = std::chrono::steady_clock::now() + quiet;
  while (millisLeft(deadline) > 0) {
    if (!outPipe_.isOpen() || endStatus_) return false;  // ended: not waiting
    pollfd p{outPipe_.get(), POLLIN, 0};
    const int ready = poll(&p, 1, millisLeft(deadline));
    if (ready < 0 && errno != EINTR) fail("poll");
    // poll() also reports a closed pipe as ready, so both the end of output and new bytes break
    // the quiet. An interrupted read does neither, and the wait goes on.
    if (ready > 0 && (!readSome(outPipe_, out_) || out_.size() != before)) return false;
  }
  return outPipe_.isOpen() && !endStatus_ && out_.size() == before;
}

Finished ChildProcess::finish(std::chrono::milliseconds timeout) {
  // A child reading its input to the end would otherwise wait for more until the timeout.
  closeInput();
  return awaitEnd(timeout);
}

Finished ChildProcess::awaitEnd(std::chrono::milliseconds timeout) {
  // The child can be reaped only once, so later calls get the saved result.
  if (finished_) return *finished_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Finished result;
  // Both pipes are drained together. Reading one to its end first could leave the child blocked on
  // the other once that is full.
  while (outPipe_.isOpen() || errPipe_.isOpen()) {
    pollfd p[2] = {{outPipe_.get(), POLLIN, 0}, {errPipe_.get(), POLLIN, 0}};  // -1 is skipped
    const int ready = poll(p, 2, millisLeft(deadline));
    if (ready == 0) {
      result.timedOut = true;
      signalChild(SIGKILL);
      break;
    }
    if (ready < 0 && errno != EINTR) fail("poll");
    // Tests for any event, not just POLLIN: a pipe whose writers are gone may report only POLLHUP,
    // and the read is what finds the end and closes it.
    if (p[0].revents != 0) readSome(outPipe_, out_);
    if (p[1].revents != 0) readSome(errPipe_, err_);
  }
  outPipe_.reset();
  errPipe_.reset();
  int status = 0;
  // Both outputs closed; a child that closed them itself may still be running.
  while (!endStatus_ && waitForChild(status, result.timedOut ? 0 : WNOHANG) == 0) {
    // After the kill, timedOut turns the next wait into a blocking one, which reaps the child.
    // Until then the loop looks once a millisecond.
    if (millisLeft(deadline) == 0) {
      result.timedOut = true;
      signalChild(SIGKILL);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (inReader_.isOpen()) unreadAtEnd_ = unreadInput();  // a terminal hung up cannot tell
  closeInput();
  if (outFile_.isOpen()) {
    if (lseek(outFile_.get(), 0, SEEK_SET) != 0) fail("lseek");
    while (readSome(outFile_, out_)) {
    }
  }
  // Exactly one of the two applies, so the other field keeps its initial value.
  if (WIFEXITED(*endStatus_)) result.exitCode = WEXITSTATUS(*endStatus_);
  if (WIFSIGNALED(*endStatus_)) result.signal = WTERMSIG(*endStatus_);
  result.out = out_;
  result.err = err_;
  finished_ = result;
  return result;
}

bool hasDevFull() { return access("/dev/full", W_OK) == 0; }

Finished runToEnd(const std::vector<std::string>& argv, Input input, Output output,
                  std::string_view typed) {
  ChildProcess child(argv, input, output);
  // `typed` is used only with Input::Pipe, and is sent in full before any output is read.
  if (input == Input::Pipe) child.send(typed);
  return child.finish();
}
