// The test helper itself, where a fault of its own would hurt more than a
// failed test: a child once reaped is never signalled or waited for again,
// a failed start leaves no descriptor open, and a failed wait is an error.
#include "child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "programs.h"

namespace {

TEST(ChildProcess, OnceEndedItIsNeitherSignalledNorWaitedForAgain) {
  ChildProcess child({kPrimTrace}, Input::Empty, Output::Pipe);
  const Finished first = child.awaitEnd();
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_FALSE(child.stop()) << "stopped a child that had ended";
  EXPECT_FALSE(child.resume());
  EXPECT_FALSE(child.outputStaysQuiet()) << "an ended child is not waiting";
  const Finished again = child.finish();
  EXPECT_EQ(again.exitCode, first.exitCode);
  EXPECT_EQ(again.out, first.out);
  EXPECT_FALSE(again.timedOut);
}

TEST(ChildProcess, StopFindsAChildThatEndedMeanwhile) {
  ChildProcess child({kPrimTrace}, Input::Empty, Output::Pipe);
  child.readOutputUntil(std::string::npos);  // to its end: the child is gone or going
  while (child.stop()) ASSERT_TRUE(child.resume());
  EXPECT_FALSE(child.stop());
  EXPECT_EQ(child.awaitEnd().exitCode, 0);
}

std::size_t openDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/dev/fd")) ++n;
  return n;
}

// The limit under which exactly `available` more descriptors can be opened.
rlim_t limitLeaving(int available) {
  for (int fd = 0;; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && available-- == 0) return static_cast<rlim_t>(fd);
  }
}

// A start may fail at any of its descriptors; none of those it had opened
// may stay open, and the next child starts as usual.
TEST(ChildProcess, AStartThatFailsLeavesNothingOpen) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  const std::size_t before = openDescriptors();
  int failures = 0;
  bool started = false;
  for (int available = 0; available <= 10 && !started; ++available) {
    rlimit low = saved;
    low.rlim_cur = limitLeaving(available);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    try {
      ChildProcess child({kPrimTrace}, Input::Pipe, Output::Pipe);
      started = true;
      EXPECT_EQ(child.finish().exitCode, 0);
    } catch (const std::runtime_error&) {
      ++failures;
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(openDescriptors(), before) << "with " << available << " descriptors to spare";
  }
  EXPECT_GE(failures, 6) << "a start needs six descriptors: three pipes";
  EXPECT_TRUE(started);
}

TEST(ChildProcess, AWaitThatFailsIsAnError) {
  // With SIGCHLD ignored the system reaps children itself, and waitpid fails.
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &saved), 0);
  {
    ChildProcess child({kPrimTrace}, Input::Empty, Output::Pipe);
    EXPECT_THROW(child.awaitEnd(), std::runtime_error);
  }
  ASSERT_EQ(sigaction(SIGCHLD, &saved, nullptr), 0);
}

}  // namespace
