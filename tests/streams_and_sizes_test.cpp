// prim-trace-file when its streams, its file or its size turn hostile: a
// graph file that is its own output, a FIFO nobody writes to, arguments
// that look like something else, a mode's refusals, a page too large to
// open (by its steps, vertices or bytes), a picture that cannot be
// written, a memory limit too low to start with, and memory that runs out
// at any allocation (both programs). Each ends within its time, with its
// status and one line, or does what was asked.
//
// Run: ctest -R StreamsAndSizes (the binary is tests/streams_and_sizes_test).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"

namespace {

using namespace std::chrono_literals;

const std::string kTie = kExamples + "/tie.txt";
const std::string kTwoVertices = "2 1\n0 1 5\n";

// A shell line, run as `sh -c line prim-trace-file graph`: "$0" is the
// program and "$1" the graph file, so that the case can redirect streams.
std::vector<std::string> shell(const std::string& line, const std::string& graph) {
  return {"/bin/sh", "-c", line, kPrimTraceFile, graph};
}

void expectRefused(const Finished& run, const std::string& part) {
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.out, "");
  expectOneLine(run.err);
  EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
}

// --- The graph file is a stream the run holds ------------------------------

struct HeldCase {
  const char* name;
  const char* line;  // the shell line; "$1" is a copy of tie.txt
  const char* said;  // in the one line on standard error
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldStreamAsGraph : public testing::TestWithParam<HeldCase> {};

// Reading what it writes would wait for ever, or grow its own input: each
// is refused before a byte is written, and the file is left as it was.
TEST_P(HeldStreamAsGraph, RefusedWithStatus2AndTheFileUntouched) {
  const std::string text = fileContent(kTie);
  const std::string graph = scratchFile(text, "held");
  const Finished run =
      ChildProcess(shell(GetParam().line, graph), Input::Empty, Output::Pipe).awaitEnd(10s);
  expectRefused(run, GetParam().said);
  EXPECT_EQ(fileContent(graph), text);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, HeldStreamAsGraph,
    testing::Values(
        HeldCase{"AppendedToItself", R"(exec "$0" "$1" >> "$1")", "is standard output"},
        HeldCase{"AppendedToItselfAsAPicture", R"(exec "$0" --dot "$1" >> "$1")",
                 "is standard output"},
        HeldCase{"DevStdoutOnAPipe", R"(exec "$0" /dev/stdout)", "is standard output"},
        HeldCase{"DevStderrOnAPipe", R"(exec "$0" /dev/stderr)", "is standard error"},
        HeldCase{"DevStdinInATrace", R"(exec "$0" /dev/stdin < "$1")", "is standard input"},
        // /dev/null is standard input too, but "empty" is what is wrong with it.
        HeldCase{"DevNullIsEmptyFirst", R"(exec "$0" /dev/null < /dev/null)", "is empty"}),
    CaseName());

// A picture reads no steps: its graph may come on standard input.
TEST(GraphOnStandardInput, APictureReadsIt) {
  for (const char* name : {"/dev/stdin", "-"}) {
    const Finished run =
        runToEnd({kPrimTraceFile, "--dot", name}, Input::Pipe, Output::Pipe, kTwoVertices);
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out.rfind("graph prim {", 0), 0u) << name;
  }
}

// --- A FIFO ----------------------------------------------------------------

std::string newFifo() {
  std::string path = scratchFile("", "fifo");
  unlink(path.c_str());
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return path;
}

// Opened at once, it waits for a writer where a signal ends the wait, and
// then reads what the writer wrote.
TEST(Fifo, ReadOnceAWriterComes) {
  const std::string fifo = newFifo();
  ChildProcess child({kPrimTraceFile, "--dot", fifo}, Input::Empty, Output::Pipe);
  EXPECT_TRUE(child.outputStaysQuiet(300ms)) << "did not wait for a writer";
  {
    const Fd writer(open(fifo.c_str(), O_WRONLY));
    ASSERT_TRUE(writer.isOpen());
    ASSERT_EQ(write(writer.get(), kTwoVertices.data(), kTwoVertices.size()),
              static_cast<ssize_t>(kTwoVertices.size()));
  }
  const Finished run = child.awaitEnd(10s);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("total weight 5"), std::string::npos) << run.out;
}

TEST(Fifo, WithNoWriterEndsOnSigterm) {
  ChildProcess child({kPrimTraceFile, newFifo()}, Input::Empty, Output::Pipe);
  EXPECT_TRUE(child.outputStaysQuiet(300ms));
  child.signalChild(SIGTERM);
  const Finished run = child.awaitEnd(5s);
  EXPECT_FALSE(run.timedOut) << "hung in open";
  EXPECT_EQ(run.signal, SIGTERM);
}

// --- Arguments that look like something else -------------------------------

struct ArgumentsCase {
  const char* name;
  std::vector<std::string> argv;
  const char* said;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class MisreadArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(MisreadArguments, OneLineThatSaysWhatWasMeant) {
  expectRefused(runToEnd(GetParam().argv, Input::Empty), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, MisreadArguments,
    testing::Values(ArgumentsCase{"DotThenANumber",
                                  {kPrimTraceFile, "--dot", "3", kTie},
                                  R"(--dot=N takes its step after "=", as in --dot=3)"},
                    // In the file 07 would be a name, so it is not vertex 7 here either.
                    ArgumentsCase{"StartWithALeadingZero",
                                  {kPrimTraceFile, "--start", "03", kTie},
                                  "without leading zeros"},
                    ArgumentsCase{"StartOnePastTheLast",
                                  {kPrimTraceFile, "--start", "4", kTie},
                                  "a whole number from 0 to 3, found \"4\""},
                    ArgumentsCase{"StartAnUnknownName",
                                  {kPrimTraceFile, "--start", "zz",
                                   scratchFile("3 2\nb a 1\nc b 2\n", "abc")},
                                  "a name from a to c, found \"zz\""}),
    CaseName());

// Options after the file count, whether getopt permutes or not.
TEST(OptionsAfterTheFile, CountUnderPosixlyCorrect) {
  const Finished run =
      runToEnd(shell(R"(POSIXLY_CORRECT=1 exec "$0" "$1" --dot)", kTie), Input::Empty);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("graph prim {", 0), 0u);
}

// The line about unreached vertices names the start as the file does.
TEST(UnreachedVertices, TheStartByItsName) {
  const Finished run = runToEnd(
      {kPrimTraceFile, "--start", "b", scratchFile("4 2\na b 1\nc d 2\n", "pieces")}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "prim-trace-file: vertex b does not reach 2 of the 4 vertices (parent -1)\n");
}

// --- neato found on PATH ---------------------------------------------------

// A folder called neato before the real one is no program: it is passed over.
TEST(NeatoOnPath, AFolderOfThatNameIsPassedOver) {
  const std::string neato = NEATO_EXE;
  if (neato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  const std::string decoy = scratchFile("", "decoy");
  unlink(decoy.c_str());
  ASSERT_EQ(mkdir(decoy.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((decoy + "/neato").c_str(), 0700), 0);
  const Finished run =
      runToEnd({"/usr/bin/env", "PATH=" + decoy + ":" + neato.substr(0, neato.rfind('/')),
                kPrimTraceFile, "--html", kTie},
               Input::Empty);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("<svg"), std::string::npos);
  rmdir((decoy + "/neato").c_str());
  rmdir(decoy.c_str());
}

// neato's ends of its pipes block, as a program expects of its streams;
// the fake checks them, then becomes the real neato.
TEST(NeatoOnPath, StartedWithStreamsThatBlock) {
  if (std::string(NEATO_EXE).empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  const std::string folder = scratchFile("", "blocking");
  unlink(folder.c_str());
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(symlink(BLOCKING_NEATO_EXE, (folder + "/neato").c_str()), 0);
  const Finished run =
      runToEnd({"/usr/bin/env", "PATH=" + folder, kPrimTraceFile, "--html", kTie}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("<svg"), std::string::npos);
  unlink((folder + "/neato").c_str());
  rmdir(folder.c_str());
}

// --- A page too large to open ---------------------------------------------

// Refused before any drawing: no neato is asked, so none need be there.
TEST(PageTooLarge, RefusedBeforeDrawingWithTheSizeAndTheLimit) {
  // Two vertices and 150 parallel edges of falling weights: each edge
  // lowers the key and pushes an entry, and each stale entry walks all 150
  // again: 1 + 150 walks of 150 steps, far past 20000.
  std::string parallel = "2 150\n";
  for (int w = 150; w >= 1; --w) parallel += "0 1 " + std::to_string(w) + "\n";
  const struct {
    std::string text, said;
  } cases[] = {
      {"5001 0\n", "has 5001 vertices; a page holds at most 20000 steps and 5000 vertices"},
      {parallel, "has more than 20000 steps; a page holds at most 20000 steps and 5000 vertices"},
  };
  for (const auto& c : cases) {
    const Finished run = runToEnd({"/usr/bin/env", "PATH=/nonexistent", kPrimTraceFile, "--html",
                                   scratchFile(c.text, "large")},
                                  Input::Empty);
    expectRefused(run, c.said);
    EXPECT_NE(run.err.find("--dot=N draws any one step"), std::string::npos);
  }
}

// A folder holding a neato that leaves a mark when it is started, and fails.
struct MarkingNeato {
  MarkingNeato() {
    unlink(folder.c_str());
    EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string script = "#!/bin/sh\n: > '" + mark + "'\nexit 1\n";
    const int fd = open((folder + "/neato").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0700);
    EXPECT_EQ(write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(fd);
  }
  ~MarkingNeato() {
    unlink((folder + "/neato").c_str());
    unlink(mark.c_str());
    rmdir(folder.c_str());
  }
  bool started() const { return access(mark.c_str(), F_OK) == 0; }
  const std::string folder = scratchFile("", "marking-neato");
  const std::string mark = folder + ".started";
};

// Past 64 MiB a page is refused by its size, before neato starts: whether
// its bytes are the run's data or the drawing's, whatever the data's shape.
TEST(PageTooLarge, ByItsBytesRefusedBeforeNeatoStarts) {
  // 300,000 edges between two vertices that the start, alone, never
  // reaches: one step, but a drawing of 300,000 edges, each a group of a
  // title, a line, a label's box and its text, hundreds of bytes at least.
  std::string unreached = "3 300000\n";
  for (int e = 0; e < 300000; ++e) unreached += "1 2 " + std::to_string(e % 9 + 1) + "\n";
  const MarkingNeato neato;
  const Finished run = runToEnd({"/usr/bin/env", "PATH=" + neato.folder, kPrimTraceFile, "--html",
                                 scratchFile(unreached, "too-many-bytes")},
                                Input::Empty);
  expectRefused(run, " MiB, more than the 64 MiB a browser opens at once; --dot=N draws");
  const std::size_t size = run.err.find("would take up to ");
  ASSERT_NE(size, std::string::npos) << run.err;
  EXPECT_GT(std::stod(run.err.substr(size + 17)), 64.0) << run.err;
  EXPECT_FALSE(neato.started()) << run.err;
}

// A star of 3333 leaves, each reached by a parallel pair (weight 2, then
// 1): 19,998 steps, within the page's 20,000, and a queue thousands of
// entries long at every one of them, thousands of them tied. Its data
// grows with the steps, not with the queue, so it is not refused for its
// bytes: it goes on to look for the layout engine (sfdp, past 300 vertices).
TEST(PageTooLarge, ALongQueueAtEveryStepIsNoReasonToRefuse) {
  std::string star = "3334 6666\n";
  for (int v = 1; v <= 3333; ++v) {
    star += "0 " + std::to_string(v) + " 2\n0 " + std::to_string(v) + " 1\n";
  }
  const MarkingNeato neato;
  const Finished run = runToEnd({"/usr/bin/env", "PATH=" + neato.folder, kPrimTraceFile, "--html",
                                 scratchFile(star, "long-queue")},
                                Input::Empty);
  expectRefused(run, "--html draws with Graphviz's sfdp, which is not on PATH");
  EXPECT_EQ(run.err.find("MiB"), std::string::npos) << run.err;
}

// --- Each mode's refusal names the option given ------------------------------

struct OptionNamed {
  const char* name;
  std::vector<std::string> args;  // before the graph file
  std::string graph;
  const char* start;  // how the one line starts, after "prim-trace-file: "
};

void PrintTo(const OptionNamed& c, std::ostream* os) { *os << c.name; }

class RefusalOfAMode : public testing::TestWithParam<OptionNamed> {};

TEST_P(RefusalOfAMode, NamesTheOptionAsGiven) {
  std::vector<std::string> argv = {"/usr/bin/env", "PATH=/nonexistent", kPrimTraceFile};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  argv.push_back(GetParam().graph);
  const Finished run = runToEnd(argv, Input::Empty);
  expectRefused(run, "");
  EXPECT_EQ(run.err.rfind(std::string("prim-trace-file: ") + GetParam().start, 0), 0u) << run.err;
}

// 61 vertices: one more than a slide draws.
std::string wideGraph() {
  std::string text = "61 60\n";
  for (int v = 1; v <= 60; ++v) text += "0 " + std::to_string(v) + " 1\n";
  return scratchFile(text, "wide");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RefusalOfAMode,
    testing::Values(
        OptionNamed{"SlidesEveryStepTooWide", {"--beamer"}, wideGraph(), "--beamer: "},
        OptionNamed{
            "SlidesEveryEntryTooWide", {"--beamer=entries"}, wideGraph(), "--beamer=entries: "},
        OptionNamed{
            "SlidesEveryEntryByItsPrefix", {"--beam=entries"}, wideGraph(), "--beamer=entries: "},
        OptionNamed{"SlidesEveryEntryWithoutNeato",
                    {"--beamer=entries"},
                    kTie,
                    "--beamer=entries lays the graph out"},
        OptionNamed{"SlidesWithExplain",
                    {"--explain", "--beamer=entries"},
                    kTie,
                    "--explain says the steps of the trace in words, and --beamer=entries writes"},
        OptionNamed{"PageWithoutNeato", {"--html"}, kTie, "--html draws with"},
        OptionNamed{"PageTooWide", {"--html"}, scratchFile("5001 0\n", "wide-page"), "--html: "},
        OptionNamed{"PictureWithExplain",
                    {"--explain", "--dot=3"},
                    kTie,
                    "--explain says the steps of the trace in words, and --dot=3 writes"}),
    CaseName());

// --- A picture that cannot be written --------------------------------------

// Far more than one buffer of DOT: the write that fails is in mid-picture,
// and its reason is its own.
std::string largePicturesGraph() {
  std::vector<WeightedEdge> path;
  for (int v = 1; v < 3000; ++v) path.push_back({v - 1, v, v % 7 + 1});
  return scratchFile(graphFileText(3000, path), "path");
}

TEST(PictureUnwritable, TheWritesOwnReason) {
  const std::string graph = largePicturesGraph();
  if (hasDevFull()) {
    const Finished full = runToEnd({kPrimTraceFile, "--dot", graph}, Input::Empty, Output::Full);
    EXPECT_EQ(full.exitCode, 1);
    expectOneLine(full.err);
    EXPECT_NE(full.err.find("cannot write standard output: No space left on device"),
              std::string::npos)
        << full.err;
  }
  for (const char* frame : {"--dot", "--dot=5"}) {
    ChildProcess child({kPrimTraceFile, frame, graph}, Input::Empty, Output::Pipe,
                       Sigpipe::Ignored);
    child.readOutputUntil(100);
    child.closeOutput();
    const Finished run = child.awaitEnd(10s);
    EXPECT_EQ(run.exitCode, 1) << frame;
    expectOneLine(run.err);
    EXPECT_NE(run.err.find("cannot write standard output: Broken pipe"), std::string::npos)
        << run.err;
  }
}

// --- Memory too short to start with ----------------------------------------

// Under every limit from far too low to enough, each program ends with
// status 0, or 1 and one line of its own; never by abort. Below the
// runtime's own needs the dynamic loader refuses, with its own message.
// Somewhere between, each has started and then run out: status 1 is seen.
TEST(MemoryLimit, NeverAnAbort) {
#ifdef PRIM_TRACE_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#endif
  for (const std::string& program : {kPrimTrace, kPrimTraceFile}) {
    const Finished whole =
        runToEnd(program == kPrimTraceFile ? std::vector<std::string>{program, kTie}
                                           : std::vector<std::string>{program},
                 Input::Empty);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    bool ranOut = false;
    for (int kib = 4000; kib <= 16000; kib += 40) {
      const Finished run = runToEnd(shell("ulimit -v " + std::to_string(kib) + R"( && exec "$1" )" +
                                              (program == kPrimTraceFile ? kTie : std::string()),
                                          program),
                                    Input::Empty);
      ASSERT_FALSE(run.timedOut);
      ASSERT_EQ(run.signal, 0) << program << " under ulimit -v " << kib << ": " << run.err;
      // The loader refuses to map a library, or, a few KiB higher, to set up
      // the first thread or to relocate (its bare "out of memory"); where
      // that band falls moves with the program's size and its libraries
      // (libzip brings libcrypto: about 12000 KiB).
      if (run.exitCode == 127 &&
          (run.err.find("error while loading shared libraries") != std::string::npos ||
           run.err.find("cannot allocate TLS data structures") != std::string::npos ||
           run.err == "out of memory\n")) {
        continue;
      }
      // Status 0 only for the whole run, and status 1 only with the line that says why.
      if (run.exitCode == 0) {
        EXPECT_EQ(run.out, whole.out) << program << " under ulimit -v " << kib;
        EXPECT_EQ(run.err, whole.err) << program << " under ulimit -v " << kib;
        continue;
      }
      ASSERT_EQ(run.exitCode, 1) << kib << ": " << run.err;
      expectOneLine(run.err);
      EXPECT_NE(run.err.find("ran out of memory"), std::string::npos) << run.err;
      EXPECT_EQ(whole.out.compare(0, run.out.size(), run.out), 0) << "not the output's beginning";
      ranOut = true;
    }
    EXPECT_TRUE(ranOut) << program << ": no limit from 4000 to 16000 KiB left it short";
  }
}

// A star from vertex 0: its walk pushes one entry per edge, so the queue
// grows by doubling, and under a tight memory limit the push that finds no
// room is that of step 2^k + 1. Every step before it was shown, and stays
// shown: the output is the full trace up to that step's first line.
TEST(MemoryLimit, RunningOutMidRunKeepsTheStepsGathered) {
#ifdef PRIM_TRACE_ASAN
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#endif
  constexpr int kLeaves = 1 << 18;
  std::string text = std::to_string(kLeaves + 1) + " " + std::to_string(kLeaves) + "\n";
  for (int v = 1; v <= kLeaves; ++v) text += "0 " + std::to_string(v) + " 1\n";
  const std::string star = scratchFile(text, "star");
  const Finished whole = runToEnd({kPrimTraceFile, star}, Input::Empty);
  ASSERT_EQ(whole.exitCode, 0);
  const auto stepsIn = [](const std::string& out) {
    std::size_t steps = 0;
    for (std::size_t at = out.find("\nu = "); at != std::string::npos;
         at = out.find("\nu = ", at + 1)) {
      ++steps;
    }
    return steps;
  };
  bool ranOutMidRun = false;
  for (int kib = 20000; kib <= 60000 && !ranOutMidRun; kib += 500) {
    const Finished run = runToEnd(
        shell("ulimit -v " + std::to_string(kib) + R"( && exec "$0" "$1")", star), Input::Empty);
    if (run.exitCode != 1 || run.out.empty()) continue;
    ranOutMidRun = true;
    EXPECT_NE(run.err.find("ran out of memory"), std::string::npos) << run.err;
    EXPECT_EQ(whole.out.compare(0, run.out.size(), run.out), 0) << "not the trace's beginning";
    const std::size_t steps = stepsIn(run.out);
    EXPECT_EQ((steps - 1) & (steps - 2), 0u)
        << steps << " steps shown under ulimit -v " << kib << ", not 2^k + 1: some were lost";
  }
  if (!ranOutMidRun) GTEST_SKIP() << "no limit from 20000 to 60000 KiB ran out mid-run here";
}

// Memory runs out at each allocation in turn, made to fail for good by a
// preloaded operator new (tests/failing_new.cpp), from the first one in
// main to past the last: each run ends with status 1, one line that says
// so, and what it had written so far of its output; once nothing fails,
// with status 0 and all of it. No ulimit reaches all of these: the room
// kept for running out covers a small run's needs.
std::string words(const std::vector<std::string>& command) {
  std::string line;
  for (const std::string& word : command) line += (line.empty() ? "" : " ") + word;
  return line;
}

TEST(MemoryRunsOut, AtEachAllocationStatus1AndOneLine) {
#ifdef PRIM_TRACE_ASAN
  GTEST_SKIP() << "AddressSanitizer has an operator new of its own";
#endif
  const std::vector<std::vector<std::string>> commands = {
      {kPrimTrace},
      {kPrimTraceFile, kTie},
      {kPrimTraceFile, "--explain", kTie},
      {kPrimTraceFile, "--dot=3", kTie},
      {kPrimTraceFile, "--dot=graph", kTie},
      {kPrimTraceFile, "--start", "d", kExamples + "/builtin-graph-letters.txt"},
  };
  for (const std::vector<std::string>& command : commands) {
    const std::string program = command[0].substr(command[0].rfind('/') + 1);
    const Finished whole = runToEnd(command, Input::Empty);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    bool completed = false;
    long failures = 0;
    for (long n = 0; n < 100000 && !completed; ++n) {
      std::vector<std::string> argv = {"/usr/bin/env",
                                       "PRIM_TRACE_NEW_SUCCEEDS=" + std::to_string(n),
                                       std::string("LD_PRELOAD=") + FAILING_NEW_LIB};
      argv.insert(argv.end(), command.begin(), command.end());
      const Finished run = runToEnd(argv, Input::Empty);
      const std::string where = words(command) + " with " + std::to_string(n) + " allocations";
      ASSERT_FALSE(run.timedOut) << where;
      ASSERT_EQ(run.signal, 0) << where << ": " << run.err;
      if (run.exitCode == 0) {
        completed = true;
        EXPECT_EQ(run.err, whole.err) << where;
        EXPECT_EQ(run.out, whole.out) << where;
        break;
      }
      ++failures;
      ASSERT_EQ(run.exitCode, 1) << where << ": " << run.err;
      expectOneLine(run.err);
      const bool ranOut =
          run.err == program + ": the run ran out of memory: Cannot allocate memory\n";
      const bool doesNotFit = run.err.rfind(program + ": ", 0) == 0 &&
                              run.err.find(" does not fit in memory") != std::string::npos;
      EXPECT_TRUE(ranOut || doesNotFit) << where << ": " << run.err;
      EXPECT_EQ(whole.out.compare(0, run.out.size(), run.out), 0)
          << where << ": not the output's beginning";
    }
    EXPECT_TRUE(completed) << words(command);
    EXPECT_GT(failures, 0) << words(command) << ": nothing was allocated in main";
  }
}

}  // namespace
