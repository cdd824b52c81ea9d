// ChildProcess: runs a program with chosen standard streams and talks to it
// through pipes or a terminal, so that tests can type at it, count what it
// has read of that, watch what it has flushed, stop, continue or signal it,
// and see how it ends. POSIX calls only (posix_spawn, poll, posix_openpt,
// FIONREAD).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class Input {
  Pipe,       // held open until send()/closeInput(); finish() closes it
  Empty,      // /dev/null: at its end from the start
  Closed,     // no file descriptor 0 at all
  Directory,  // opened fine, but every read fails
  Terminal,   // a pseudo-terminal in its default line mode, echo on, as a console
              // has it: send() types at it, closeInput() hangs it up
};

enum class Output {
  Pipe,    // captured as it comes
  File,    // a regular file, read back when the child has ended
  Full,    // /dev/full: every write fails with ENOSPC (see hasDevFull())
  Closed,  // no file descriptor 1 at all
};

enum class Sigpipe { Default, Ignored };

struct Finished {
  std::string out;
  std::string err;
  int exitCode = -1;      // -1 unless it exited
  int signal = 0;         // the signal that ended it, or 0
  bool timedOut = false;  // killed by finish() after its deadline
};

// A file descriptor, closed by its last owner.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    reset(std::exchange(other.fd_, -1));
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }

  int get() const { return fd_; }
  bool isOpen() const { return fd_ != -1; }
  void reset(int fd = -1);
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

class ChildProcess {
 public:
  // Throws std::runtime_error, leaving nothing open, when it cannot start it.
  ChildProcess(const std::vector<std::string>& argv, Input input, Output output,
               Sigpipe sigpipe = Sigpipe::Default);
  ~ChildProcess();  // kills a child that is still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void send(std::string_view text);
  void closeInput();
  // Input::Terminal only: the key that ends input at the start of a line (VEOF, Ctrl-D).
  char endOfFileKey() const { return endOfFileKey_; }
  // Input::Pipe or Input::Terminal: the bytes sent that it has not read yet
  // (at a terminal, of the lines ended by Enter). Its own copy of the
  // child's end of the input tells, so the count holds after the child ends.
  std::size_t unreadInput() const;
  // Waits until it has read everything sent, or `timeout` passes; true if it has.
  bool awaitInputRead(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Stops it with SIGSTOP, as Ctrl-Z would, and waits until it has stopped;
  // false if it has ended instead (or had ended before).
  bool stop();
  // Continues it with SIGCONT, as fg does, and waits until it runs again.
  bool resume();
  // Sends `signal` while the child is neither reaped nor unknown.
  void signalChild(int signal) const;
  // Everything read from its standard output so far.
  const std::string& output() const { return out_; }
  // Reads standard output until it holds at least `size` bytes, it ends, or
  // `timeout` passes; returns output().
  const std::string& readOutputUntil(std::size_t size,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // True when nothing more arrives on standard output within `quiet` and it
  // has not ended; false as soon as anything arrives, or its output ends.
  bool outputStaysQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(300));
  // The reader of the output pipe goes away.
  void closeOutput();
  // Closes its input, then awaitEnd().
  Finished finish(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Reads both outputs to their end and reaps it, leaving its input as it is;
  // a child still running after `timeout` is killed and reported as timed
  // out. Once it has ended, every later call returns the same result.
  Finished awaitEnd(std::chrono::milliseconds timeout = std::chrono::seconds(20));

 private:
  // waitpid for this child, retried on EINTR; records an end. Returns what
  // waitpid returned (0: no change yet, with WNOHANG).
  int waitForChild(int& status, int options);
  // Sends `signal` and waits for the state `change` (WUNTRACED, WCONTINUED);
  // false if the child ended instead.
  bool signalAndAwait(int signal, int change);

  int pid_ = -1;                  // > 0 once started
  std::optional<int> endStatus_;  // how it ended, once reaped: never signalled again
  std::optional<Finished> finished_;
  std::optional<std::size_t> unreadAtEnd_;  // counted by awaitEnd(), before it closes the input
  Fd in_;        // where send() writes: the pipe's write end, or the terminal's master
  Fd inReader_;  // the child's end of its input, kept to count what it has not read
  Fd outPipe_;
  Fd errPipe_;
  Fd outFile_;  // Output::File
  char endOfFileKey_ = 0;
  std::string out_;
  std::string err_;
};

// False where the system has no /dev/full; Output::Full needs it.
bool hasDevFull();

// Runs `argv` to its end with the given streams (input, if a pipe, is written then closed).
Finished runToEnd(const std::vector<std::string>& argv, Input input, Output output = Output::Pipe,
                  std::string_view typed = {});
