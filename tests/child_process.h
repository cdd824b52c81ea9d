// ChildProcess: runs a program with chosen standard streams and talks to it
// through pipes or a terminal, so that tests can type at it, watch what it
// has flushed, stop and continue it, and see how it ends. POSIX calls only
// (posix_spawn, poll, posix_openpt).
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

using namespace std::chrono_literals;

enum class Input {
  Pipe,       // held open until send()/closeInput(); finish() closes it
  Empty,      // /dev/null: at its end from the start
  Closed,     // no file descriptor 0 at all
  Directory,  // opened fine, but every read fails
  Terminal,   // a pseudo-terminal in its default line mode, echo on, as a console
              // has it: send() types at it, closeInput() hangs it up
};

enum class Output {
  Pipe,    // captured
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

class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, Input input, Output output,
               Sigpipe sigpipe = Sigpipe::Default);
  ~ChildProcess();  // kills a child that is still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void send(std::string_view text);
  void closeInput();
  // Input::Terminal only: the key that ends input at the start of a line (VEOF, Ctrl-D).
  char endOfFileKey() const { return endOfFileKey_; }
  // Stops it with SIGSTOP, as Ctrl-Z would, and waits until it has stopped;
  // false if it ended instead.
  bool stop();
  // Continues it with SIGCONT, as fg does, and waits until it runs again.
  bool resume();
  // Everything read from its standard output so far.
  const std::string& output() const { return out_; }
  // Reads standard output until it holds at least `size` bytes, it ends, or
  // `timeout` passes; returns output().
  const std::string& readOutputUntil(std::size_t size, std::chrono::milliseconds timeout = 10s);
  // True when nothing more arrives on standard output within `quiet`.
  bool outputStaysQuiet(std::chrono::milliseconds quiet = 300ms);
  // The reader of the output pipe goes away.
  void closeOutput();
  // Closes its input, then awaitEnd().
  Finished finish(std::chrono::milliseconds timeout = 20s);
  // Reads both outputs to their end and reaps it, leaving its input as it is;
  // a child still running after `timeout` is killed and reported as timed out.
  Finished awaitEnd(std::chrono::milliseconds timeout = 20s);

 private:
  // Sends `signal` and waits for the state `change` (WUNTRACED, WCONTINUED);
  // false if the child ended instead.
  bool signalAndAwait(int signal, int change);

  int pid_ = -1;
  int in_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  char endOfFileKey_ = 0;
  bool reaped_ = false;  // stop() or resume() found it ended; status_ holds how
  int status_ = 0;
  std::string out_;
  std::string err_;
};

// False where the system has no /dev/full; Output::Full needs it.
bool hasDevFull();

// Runs `argv` to its end with the given streams (input, if a pipe, is written then closed).
Finished runToEnd(const std::vector<std::string>& argv, Input input, Output output = Output::Pipe,
                  std::string_view typed = {});
