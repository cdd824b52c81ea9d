// ChildProcess: runs a program with chosen standard streams and talks to it
// through pipes, so that tests can type at it, watch what it has flushed, and
// see how it ends. POSIX only (posix_spawn, poll).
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
};

enum class Output {
  Pipe,    // captured
  Full,    // /dev/full: every write fails with ENOSPC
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
  int pid_ = -1;
  int in_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  std::string out_;
  std::string err_;
};

// Runs `argv` to its end with the given streams (input, if a pipe, is written then closed).
Finished runToEnd(const std::vector<std::string>& argv, Input input, Output output = Output::Pipe,
                  std::string_view typed = {});
