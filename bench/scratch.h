// trace-bench's scratch files, and the ways it ends: however it ends, the
// files it made in the temporary folder go with it.
//
//   startScratch();                                   // first, in main
//   const char* path = makeScratchFile("capture");    // $TMPDIR/trace-bench-capture-XXXXXX
//   fail("cannot read " + name, errno);               // one line, files removed, status 1
//   leave(0);                                         // files removed, status 0
//
// After startScratch(), SIGINT, SIGTERM, SIGHUP and SIGPIPE (the reader of
// the table went away) remove the files, then end the process as they would
// have. A process made by fork shares the list of files but never removes
// them: they belong to the process that made them. There fail() and leave()
// end at once (_exit), leaving alone the stdio buffers it shares with its
// parent.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

// Takes this process as the owner of the files and catches the signals that
// end it, except those it was started with ignored (nohup): they stay so.
void startScratch();

// A new empty file named "trace-bench-STEM-XXXXXX" in the temporary folder
// (std::filesystem::temp_directory_path), removed at the end; its path,
// which lives as long as the process. At most 8 of them.
const char* makeScratchFile(const char* stem);

// Holds the ending signals while it lives, or until letThrough(): between
// making a child and passSignalsTo(child), or while the list of files grows.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld() { letThrough(); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  // Back to the signal mask from before; a child made meanwhile calls it too.
  void letThrough();
  // The signal mask from before, for a child that posix_spawn makes.
  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
  bool held_ = true;
};

// Until stopPassingSignalsTo(child), an ending signal that reaches this
// process goes to `child` as well before this process ends: a run that
// nobody waits for any more ends too. At most 4 children at a time.
void passSignalsTo(pid_t child);
void stopPassingSignalsTo(pid_t child);

// Removes the scratch files (in the owner only) and exits with `status`.
[[noreturn]] void leave(int status);

// "trace-bench: WHAT: the system's reason for `error`" on standard error,
// then leave(1).
[[noreturn]] void fail(const std::string& what, int error);

// "trace-bench: MESSAGE" on standard error, then leave(1).
[[noreturn]] void fail(const std::string& message);
