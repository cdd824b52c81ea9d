// prim-trace-file and neato: whatever neato does, the program ends with a
// drawing that holds everything and nothing more, or one line of
// printable ASCII on standard error, the status of its kind and nothing on
// standard output, within a time and a memory bound, and neato's whole
// process group gone. A fake neato stands in: a script put alone on PATH,
// many of them wrapping the real neato (NEATO in their environment):
//  - one that is missing, fails, is killed, stops reading, hangs, closes
//    its outputs and stays, writes without end, says too much, draws too
//    little, cuts the drawing short or nests it without end;
//  - one that starts a helper and ignores every signal but SIGKILL: the
//    time limit, each signal that ends the program and SIGKILL leave
//    neither running; one whose helper keeps the pipe open holds nothing;
//  - one that adds a script, an image, a foreignObject, an event
//    attribute, links and comments that end early in HTML to the real
//    drawing: the page is byte for byte the one the real neato gives;
//  - drawings exactly at the size bound and one byte past it;
//  - SIGHUP and SIGCHLD inherited as ignored; the time limit's values.
// The slides (--beamer) take the same drawing: their messages say so.
// Each case is a run or two of the program; the slowest wait for a
// 1-second time limit or write 256 MiB through a pipe.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"
#include "write/drawing.h"

namespace {

const std::string kNeato = NEATO_EXE;  // empty where Graphviz is missing
const std::string kBuiltInFile = kExamples + "/builtin-graph.txt";

// A folder holding only a `neato` that runs `script` (after `firstLine`,
// its interpreter); empty for none at all.
std::string fakeNeatoFolder(const std::string& name, const std::string& script,
                            const std::string& firstLine = "#!/bin/sh\n") {
  const std::filesystem::path folder =
      std::filesystem::path(scratchFile("", name)).replace_extension(".folder");
  std::filesystem::create_directories(folder);
  if (!script.empty()) {
    const std::string neato = (folder / "neato").string();
    std::ofstream(neato) << firstLine << script << "\n";
    chmod(neato.c_str(), 0755);
  }
  return folder.string();
}

// prim-trace-file with PATH set to `path` alone, through env with
// `envWords` (its options and variables, NEATO the real neato's path).
std::vector<std::string> commandWithPath(const std::string& path,
                                         const std::vector<std::string>& args,
                                         const std::vector<std::string>& envWords = {}) {
  std::vector<std::string> argv = {"/usr/bin/env"};
  argv.insert(argv.end(), envWords.begin(), envWords.end());
  argv.insert(argv.end(), {"PATH=" + path, "NEATO=" + kNeato, kPrimTraceFile});
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

Finished runWithPath(const std::string& path, const std::vector<std::string>& args,
                     const std::vector<std::string>& envWords = {}) {
  return runToEnd(commandWithPath(path, args, envWords), Input::Empty);
}

// GNU env sets signals' actions for the program it starts: a test of the
// program's signals must not depend on those the test itself inherited.
bool envSetsSignals() {
  static const bool sets = runToEnd({"/usr/bin/env", "--ignore-signal=CHLD",
                                     "--default-signal=HUP,INT,TERM", "/bin/true"},
                                    Input::Empty)
                               .exitCode == 0;
  return sets;
}

class PageDrawn : public testing::Test {
 protected:
  void SetUp() override {
    if (kNeato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  }
};

// A page was written, and nothing else said.
void expectAPage(const Finished& run) {
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(run.out.find("</svg>"), std::string::npos);
}

struct NeatoCase {
  const char* name;
  std::string script;  // what the fake neato does; empty: there is none
  int status;
  std::vector<std::string> words;
  std::vector<std::string> options = {};  // the program's, before --html
  std::string firstLine = "#!/bin/sh\n";
  std::string folder = {};  // what the fake's folder is named after, if not the case
};

void PrintTo(const NeatoCase& c, std::ostream* os) { *os << c.name; }

class PageWithoutADrawing : public testing::TestWithParam<NeatoCase> {};

// A graph whose drawing is more than a pipe holds, so that the page is
// still writing it when a neato that has stopped reading ends.
std::string largeGraphFile() {
  static const std::string path =
      scratchFile(graphFileText(300, randomConnectedEdges(300, 900, 3)));
  return path;
}

// The largest resident size of any child this test program has reaped,
// and of theirs, in KiB.
long childrensPeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

TEST_P(PageWithoutADrawing, OneLineTheStatusAndNothingOnStandardOutput) {
  const NeatoCase& c = GetParam();
  if (c.script.find("$NEATO") != std::string::npos && kNeato.empty()) {
    GTEST_SKIP() << "Graphviz (neato) is not installed";
  }
  const std::string folder =
      fakeNeatoFolder(c.folder.empty() ? c.name : c.folder, c.script, c.firstLine);
  std::vector<std::string> args = c.options;
  args.insert(args.end(), {"--html", largeGraphFile()});
  const Finished run = runWithPath(folder, args);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, c.status) << "ended by signal " << run.signal << "\n" << run.err;
  EXPECT_EQ(run.out, "");
  expectOneLine(run.err);
  EXPECT_EQ(run.err.rfind("prim-trace-file: ", 0), 0u) << run.err;
  for (const std::string& word : c.words) {
    EXPECT_NE(run.err.find(word), std::string::npos) << "lacks " << word << ":\n" << run.err;
  }
  // Whatever neato sends, the line is one a terminal shows as it is.
  for (std::size_t i = 0; i + 1 < run.err.size(); ++i) {
    const auto byte = static_cast<unsigned char>(run.err[i]);
    EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "byte " << int{byte} << " at " << i;
  }
  // Whatever neato writes, the program holds at most 256 MiB of it: far
  // below this bound, which only a drawing grown without end would pass.
  EXPECT_LT(childrensPeakKiB(), 1024L * 1024) << "KiB";
}

INSTANTIATE_TEST_SUITE_P(
    Neato, PageWithoutADrawing,
    testing::Values(
        NeatoCase{"Missing", "", 2, {"neato", "not on PATH", "Graphviz", "graphviz"}},
        NeatoCase{"Fails",
                  "/bin/cat >/dev/null\necho 'Error: <stdin>: syntax error in line 3' >&2\nexit 1",
                  1,
                  {"neato failed with status 1: Error: <stdin>: syntax error in line 3"}},
        NeatoCase{"Killed", "/bin/cat >/dev/null\nkill -9 $$", 1, {"neato was killed by signal 9"}},
        // Its input closes before the drawing is written to it: no SIGPIPE
        // may end the program.
        NeatoCase{
            "StopsReading", "exec 0<&-\n/bin/sleep 0.2\nexit 3", 1, {"neato failed with status 3"}},
        // It is started with SIGPIPE as a program should be, whatever the page's own is.
        NeatoCase{"GetsDefaultSigpipe",
                  "/bin/cat >/dev/null\n"
                  "/bin/grep -q '^SigIgn:.*[13579bdf]...$' /proc/$$/status && exit 5\n"
                  "exit 4",
                  1,
                  {"neato failed with status 4"}},
        NeatoCase{"WritesNoDrawing", "/bin/cat >/dev/null", 1, {"neato wrote no drawing"}},
        NeatoCase{"NeverAnswers",
                  "exec /bin/sleep 1000",
                  1,
                  {"time limit of 1 second", "--neato-timeout=SECONDS", "--dot needs no drawing"},
                  {"--neato-timeout=1"}},
        // Its outputs closed, it still runs: the limit bounds the wait for its end too.
        NeatoCase{"ClosesItsOutputsAndStays",
                  "/bin/cat >/dev/null\nexec >&- 2>&-\nexec /bin/sleep 1000",
                  1,
                  {"time limit of 1 second"},
                  {"--neato-timeout=1"}},
        NeatoCase{"WritesForEver",
                  "exec /usr/bin/yes '<svg>'",
                  1,
                  {"drawing grew past 256 MiB", "--dot needs no drawing"}},
        // One line of 50 MB: 197 bytes of it, and the mark of a line cut, make 200.
        NeatoCase{"WritesAHugeMessage",
                  "/bin/cat >/dev/null\n"
                  "/usr/bin/head -c 50000000 /dev/zero | /usr/bin/tr '\\0' x >&2\n"
                  "exit 1",
                  1,
                  {"neato failed with status 1: " + std::string(197, 'x') + "...\n"}},
        NeatoCase{"SaysABlankLineFirst",
                  "/bin/cat >/dev/null\n"
                  "printf '\\n \\t\\r\\n\\nError: syntax error in line 3\\nWarning: more\\n' >&2\n"
                  "exit 1",
                  1,
                  {"neato failed with status 1: Error: syntax error in line 3\n"}},
        NeatoCase{"SaysControlBytes",
                  "/bin/cat >/dev/null\n"
                  "printf 'Error: \\001bell\\007 \\033[31mred \\303\\251 \"q\" \\\\ end\\n' >&2\n"
                  "exit 1",
                  1,
                  {"neato failed with status 1: Error: \\x01bell\\x07 \\x1B[31mred \\xC3\\xA9 "
                   "\\\"q\\\" \\\\ end\n"}},
        NeatoCase{"DrawsNothing",
                  "/bin/cat >/dev/null\necho '<svg></svg>'",
                  1,
                  {"neato's drawing lacks 300 of the 300 vertices (vertex 0 first) and 900 of the "
                   "900 edges (edge 1 first)\n"}},
        NeatoCase{"DrawsHalf",
                  "svg=$(\"$NEATO\" -Tsvg) || exit 9\n"
                  "printf '%s' \"$svg\" | /usr/bin/head -c $((${#svg} / 2))",
                  1,
                  {"neato's drawing is cut short: it does not end with </svg>\n"}},
        NeatoCase{"DrawsAllButTheEnd",
                  "\"$NEATO\" -Tsvg | /bin/sed '/<\\/svg>/d'",
                  1,
                  {"neato's drawing is cut short"}},
        NeatoCase{"DrawsAllButTheFirstAndLastVertices",
                  "\"$NEATO\" -Tsvg | /bin/sed 's/<title>\\(0\\|299\\)</<title>x</'",
                  1,
                  {"neato's drawing lacks 2 of the 300 vertices (vertex 0 first)\n"}},
        NeatoCase{"DrawsAllButTheFirstAndLastEdges",
                  "\"$NEATO\" -Tsvg | /bin/sed 's/id=\"edge\\(1\\|900\\)\"/id=\"e\\1\"/'",
                  1,
                  {"neato's drawing lacks 2 of the 900 edges (edge 1 first)\n"}},
        // Each group opened inside the one before and never closed: refused
        // at once, however many follow (once, each was read to its end).
        NeatoCase{"NestsGroupsWithoutEnd",
                  "/bin/cat >/dev/null\nprintf '<svg>\\n'\n"
                  "/usr/bin/yes '<g id=\"node1\" class=\"node\"><title>0</title>' | "
                  "/usr/bin/head -n 200000\nprintf '</svg>\\n'",
                  1,
                  {"neato's drawing nests its elements more than 64 deep\n"}},
        NeatoCase{"ClosesWhatIsNotOpen",
                  "\"$NEATO\" -Tsvg | /bin/sed 's#</title>#</text>#'",
                  1,
                  {"neato's drawing is not well-formed SVG: </text> where <title> is open at "
                   "byte "}},
        NeatoCase{"DrawsAVertexTwice",
                  "\"$NEATO\" -Tsvg | /bin/sed 's#<title>1</title>#<title>0</title>#'",
                  1,
                  {"neato's drawing places vertex 0 twice\n"}},
        NeatoCase{"GoesOnAfterTheEnd",
                  "\"$NEATO\" -Tsvg\necho '<svg></svg>'",
                  1,
                  {"neato's drawing goes on after its </svg>\n"}},
        NeatoCase{"PlacesAVertexFarAway",
                  "\"$NEATO\" -Tsvg | /bin/sed 's#cx=\"[^\"]*\"#cx=\"1e300\"#'",
                  1,
                  {"neato's drawing lacks 300 of the 300 vertices (vertex 0 first)\n"}},
        NeatoCase{"IsAScriptWithoutAnInterpreter",
                  "exit 0",
                  1,
                  {"cannot start ", "/neato: it is not a program this system can start",
                   "a script needs a first line such as #!/bin/sh"},
                  {},
                  ""},
        // Named as found, its folder's name escaped as a file's name is.
        NeatoCase{
            "IsInAFolderWithAnOddName",
            "exit 0",
            1,
            {"cannot start ", "/odd\\x01\\xC3\\xA9\\\"-", "/neato: No such file or directory\n"},
            {},
            "#!/no/such/interpreter\n",
            "odd\x01\xC3\xA9\""}),
    CaseName());

struct TimeLimitCase {
  const char* name;
  std::vector<std::string> options;
  std::string line;  // on standard error
};

void PrintTo(const TimeLimitCase& c, std::ostream* os) { *os << c.name; }

class NeatoTimeLimit : public testing::TestWithParam<TimeLimitCase> {};

// Refused like any other option's value: before the file is read, which
// would fail for a file that is not there.
TEST_P(NeatoTimeLimit, ABadOneIsRefusedBeforeTheFileIsRead) {
  const TimeLimitCase& c = GetParam();
  // The options last: a missing value is missing at the end.
  std::vector<std::string> argv = {kPrimTraceFile, "--html",
                                   scratchFile("", "gone") + ".not-there"};
  argv.insert(argv.end(), c.options.begin(), c.options.end());
  const Finished run = runToEnd(argv, Input::Empty);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "prim-trace-file: " + c.line + "\n");
}

std::string refusedSeconds(const std::string& found) {
  return "--neato-timeout=SECONDS: expected a whole number of seconds from 1, found \"" + found +
         "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Values, NeatoTimeLimit,
    testing::Values(TimeLimitCase{"Zero", {"--neato-timeout=0"}, refusedSeconds("0")},
                    TimeLimitCase{"Negative", {"--neato-timeout=-1"}, refusedSeconds("-1")},
                    TimeLimitCase{"Word", {"--neato-timeout=abc"}, refusedSeconds("abc")},
                    TimeLimitCase{"Empty", {"--neato-timeout="}, refusedSeconds("")},
                    TimeLimitCase{"Fraction", {"--neato-timeout=1.5"}, refusedSeconds("1.5")},
                    TimeLimitCase{"Spaced", {"--neato-timeout", " 1"}, refusedSeconds(" 1")},
                    TimeLimitCase{
                        "Missing",
                        {"--neato-timeout"},
                        "option \"--neato-timeout\" needs a value; usage: prim-trace-file "
                        "[--explain | --dot | --dot=N | --dot=graph | --html | "
                        "--beamer[=entries] | --exam[=solution] | --frames=DIR | --compare] "
                        "[--queue=KIND] [--layout=ENGINE] [--neato-timeout=SECONDS] "
                        "[--start S] [--names] [--scorm=ZIP [--pass=PERCENT]] FILE, or "
                        "prim-trace-file --practice[=K] [--seed=N] [--graphs=DIR | "
                        "--exam[=solution] | --scorm=ZIP [--pass=PERCENT]]"}),
    CaseName());

// neato's end is reaped, whatever action SIGCHLD had when the program started.
TEST(PageWithoutADrawing, NeatoStartsWithSigchldsDefault) {
  if (!envSetsSignals()) GTEST_SKIP() << "this env cannot ignore a signal for the program";
  if (access("/usr/bin/perl", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/perl";
  // Not a shell: dash sets SIGCHLD's action itself. Status 4 where it is
  // not ignored (bit 17 - 1 of SigIgn), 5 where it is.
  const std::string folder =
      fakeNeatoFolder("sigchld-perl",
                      "open(my $status, '<', '/proc/self/status') or exit 6;\n"
                      "while (<$status>) { exit 5 if /^SigIgn:.*[13579bdf]....$/ }\n"
                      "exit 4;",
                      "#!/usr/bin/perl\n");
  const Finished run = runWithPath(folder, {"--html", kBuiltInFile}, {"--ignore-signal=CHLD"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "prim-trace-file: neato failed with status 4\n");
}

struct EndCase {
  const char* name;
  int signal;  // sent to the program once neato runs; 0: its time limit ends it
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class NeatoLeftRunning : public testing::TestWithParam<EndCase> {};

// The whole number in `path` once a whole line is there; 0 until then.
int pidIn(const std::string& path) {
  const std::string text = fileContent(path);
  return !text.empty() && text.back() == '\n' ? std::stoi(text) : 0;
}

// True once `pid` is no process, or one that has ended and waits to be
// reaped by another than the program (ps: Z).
bool isGone(int pid) {
  if (kill(pid, 0) != 0) return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t state = line.rfind(") ");
  return state != std::string::npos && line.compare(state + 2, 1, "Z") == 0;
}

// The processes written to `files`, once each is there; none past `deadline`.
std::vector<int> awaitPids(const std::vector<std::string>& files,
                           std::chrono::steady_clock::time_point deadline) {
  std::vector<int> pids;
  for (const std::string& file : files) {
    int pid = 0;
    while ((pid = pidIn(file)) == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (pid == 0) return {};
    pids.push_back(pid);
  }
  return pids;
}

// Each of `pids` gone before `deadline` (a hang guard); any left is killed.
void expectGone(const std::vector<int>& pids, std::chrono::steady_clock::time_point deadline) {
  for (const int pid : pids) {
    while (!isGone(pid) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(isGone(pid)) << "process " << pid << " still runs";
    if (!isGone(pid)) kill(pid, SIGKILL);  // left by the fault found
  }
}

// A neato that ends only by SIGKILL, and starts a helper that does the same.
const char* const kStubbornNeatoWithAHelper =
    "trap '' HUP INT QUIT PIPE ALRM TERM USR1 USR2\n"
    "/bin/sleep 1000 &\n"
    "echo $! >\"$HELPER_FILE\"\n"
    "echo $$ >\"$PID_FILE\"\n"
    "exec /bin/sleep 1000";

TEST_P(NeatoLeftRunning, NorItsHelpersOnceTheProgramHasEnded) {
  const EndCase& c = GetParam();
  if (!envSetsSignals()) GTEST_SKIP() << "this env cannot set signals' actions for the program";
  // SIGQUIT's end writes no core.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  const std::string pidFile = scratchFile("", "neato-pid");
  const std::string helperFile = scratchFile("", "helper-pid");
  const std::string folder =
      fakeNeatoFolder(std::string("pid-") + c.name, kStubbornNeatoWithAHelper);
  for (const char* mode : {"--html", "--beamer"}) {
    // Every action by default: a test run in the background inherits SIGINT ignored.
    ChildProcess program(
        // The time limit ends the run only where it is the case: a signal
        // must come first however loaded the machine.
        commandWithPath(
            folder,
            {c.signal == 0 ? "--neato-timeout=1" : "--neato-timeout=60", mode, kBuiltInFile},
            {"--default-signal", "PID_FILE=" + pidFile, "HELPER_FILE=" + helperFile}),
        Input::Empty, Output::Pipe);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const std::vector<int> pids = awaitPids({pidFile, helperFile}, deadline);
    ASSERT_EQ(pids.size(), 2u) << "the fake neato never started";
    if (c.signal != 0) program.signalChild(c.signal);
    const Finished run = program.awaitEnd();
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, "");
    if (c.signal != 0) {
      EXPECT_EQ(run.signal, c.signal) << mode << ": " << run.err;
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.exitCode, 1) << run.err;
    }
    expectGone(pids, deadline);
    std::ofstream(pidFile, std::ios::trunc).flush();
    std::ofstream(helperFile, std::ios::trunc).flush();
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, NeatoLeftRunning,
                         testing::Values(EndCase{"TimeLimit", 0}, EndCase{"Terminated", SIGTERM},
                                         EndCase{"Interrupted", SIGINT}, EndCase{"HungUp", SIGHUP},
                                         EndCase{"Quit", SIGQUIT}, EndCase{"User1", SIGUSR1},
                                         EndCase{"User2", SIGUSR2}, EndCase{"Alarm", SIGALRM},
                                         EndCase{"BrokenPipe", SIGPIPE},
                                         EndCase{"Killed", SIGKILL}),
                         CaseName());

// neato has ended, and its helper keeps its output open: the page is
// written at once, not when the time limit has passed, and the helper goes.
TEST_F(PageDrawn, IsWrittenWhenAHelperKeepsNeatosOutputOpen) {
  const std::string helperFile = scratchFile("", "open-helper-pid");
  const std::string folder =
      fakeNeatoFolder("helper-keeps-the-pipe",
                      "\"$NEATO\" -Tsvg || exit 9\n/bin/sleep 1000 &\necho $! >\"$HELPER_FILE\"");
  // Past 20 s the run's hang guard ends it: a wait for the limit fails.
  const Finished run = runWithPath(folder, {"--neato-timeout=100", "--html", kBuiltInFile},
                                   {"HELPER_FILE=" + helperFile});
  EXPECT_FALSE(run.timedOut);
  expectAPage(run);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  expectGone(awaitPids({helperFile}, deadline), deadline);
}

// An ignored SIGHUP (nohup) ends nothing while neato runs, and neato
// starts with it ignored too.
TEST_F(PageDrawn, IsWrittenWhenSighupIsIgnoredAndComes) {
  if (!envSetsSignals()) GTEST_SKIP() << "this env cannot ignore a signal for the program";
  const std::string pidFile = scratchFile("", "hup-neato-pid");
  const std::string goFile = scratchFile("", "hup-go") + ".go";
  // SIGHUP is signal 1: bit 0 of SigIgn.
  const std::string folder =
      fakeNeatoFolder("hup-ignored",
                      "/bin/grep -q '^SigIgn:.*[13579bdf]$' /proc/$$/status || exit 7\n"
                      "echo $$ >\"$PID_FILE\"\n"
                      "while [ ! -e \"$GO_FILE\" ]; do /bin/sleep 0.01; done\n"
                      "exec \"$NEATO\" -Tsvg");
  ChildProcess program(
      commandWithPath(folder, {"--html", kBuiltInFile},
                      {"--ignore-signal=HUP", "PID_FILE=" + pidFile, "GO_FILE=" + goFile}),
      Input::Empty, Output::Pipe);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  ASSERT_EQ(awaitPids({pidFile}, deadline).size(), 1u) << "the fake neato never started";
  program.signalChild(SIGHUP);
  std::ofstream(goFile).flush();
  const Finished run = program.awaitEnd();
  EXPECT_EQ(run.signal, 0);
  expectAPage(run);
}

// A bad file is refused for itself, before neato is looked for.
TEST(PageWithoutADrawing, ABadFileIsRefusedFirst) {
  const std::string bad = scratchFile("2 1\n0 1\n");
  const Finished run = runWithPath(fakeNeatoFolder("none-for-a-bad-file", ""), {"--html", bad});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("prim-trace-file: " + bad + ":2: expected the weight", 0), 0u) << run.err;
}

// A SIGCHLD ignored would reap neato behind the program's back: the page is written all the same.
TEST_F(PageDrawn, IsWrittenWhereSigchldIsInheritedIgnored) {
  if (!envSetsSignals()) GTEST_SKIP() << "this env cannot ignore a signal for the program";
  const Finished run = runToEnd(
      {"/usr/bin/env", "--ignore-signal=CHLD", kPrimTraceFile, "--html", kExamples + "/tie.txt"},
      Input::Empty);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  expectAPage(run);
}

// Any whole number from 1 will do, however large, in either form of a long option.
TEST_F(PageDrawn, IsWrittenWithinAnyTimeLimitThatSuffices) {
  for (const std::vector<std::string>& limit : {std::vector<std::string>{"--neato-timeout=30"},
                                                {"--neato-timeout", "1000"},
                                                {"--neato-timeout=99999999999999999999999"}}) {
    std::vector<std::string> argv = {kPrimTraceFile};
    argv.insert(argv.end(), limit.begin(), limit.end());
    argv.insert(argv.end(), {"--html", kBuiltInFile});
    const Finished run = runToEnd(argv, Input::Empty);
    ASSERT_EQ(run.exitCode, 0) << limit.back() << ": " << run.err;
    EXPECT_EQ(run.err, "");
    expectAPage(run);
  }
}

struct HostileCase {
  const char* name;
  std::string after;  // where in the real drawing it goes
  std::string piece;  // no '|', '&' or '\': sed's replacement takes it as it is
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileDrawing : public testing::TestWithParam<HostileCase> {};

const std::string kInVertexZero = "<g id=\"node1\" class=\"node\">";
const std::string kInEdgeOnesTag = "<g id=\"edge1\" class=\"edge\"";

// What a neato adds to its drawing never reaches the page: it is the page
// the real neato gives, byte for byte, and holds no trace of it.
TEST_P(HostileDrawing, LeavesThePageAsTheRealNeatosIs) {
  const HostileCase& c = GetParam();
  if (kNeato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  static const Finished real = runToEnd({kPrimTraceFile, "--html", kBuiltInFile}, Input::Empty);
  ASSERT_EQ(real.exitCode, 0) << real.err;
  const std::string folder = fakeNeatoFolder(std::string("hostile-") + c.name,
                                             "\"$NEATO\" -Tsvg | /bin/sed \"s|$AFTER|&$PIECE|\"");
  const Finished run =
      runWithPath(folder, {"--html", kBuiltInFile}, {"AFTER=" + c.after, "PIECE=" + c.piece});
  expectAPage(run);
  EXPECT_EQ(run.out.find("pwned"), std::string::npos);
  EXPECT_TRUE(run.out == real.out) << "the page differs from the real neato's";
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, HostileDrawing,
    testing::Values(
        HostileCase{"Script", kInVertexZero, "<script>pwned()</script>"},
        HostileCase{"Image", kInVertexZero,
                    "<image href=\"http://example.org/pwned.png\" width=\"9\" height=\"9\"/>"},
        HostileCase{"ForeignObject", kInVertexZero,
                    "<foreignObject width=\"9\" height=\"9\"><div>pwned</div></foreignObject>"},
        HostileCase{"Link", kInVertexZero,
                    "<a href=\"http://example.org/pwned\"><text x=\"1\" y=\"1\">pwned</text></a>"},
        HostileCase{"Use", kInVertexZero, "<use href=\"http://example.org/pwned.svg\"/>"},
        HostileCase{"StyleSheet", kInVertexZero,
                    "<style>@import url(http://example.org/pwned.css);</style>"},
        HostileCase{"Animation", kInVertexZero,
                    "<animate attributeName=\"href\" values=\"javascript:pwned()\"/>"},
        HostileCase{"NestedSvg", kInVertexZero, "<svg><script>pwned()</script></svg>"},
        HostileCase{"CommentThatEndsEarlyInHtml", kInVertexZero,
                    "<!-- --!><script>pwned()</script> -->"},
        HostileCase{"Cdata", kInVertexZero, "<![CDATA[<script>pwned()</script>]]>"},
        HostileCase{"ProcessingInstruction", kInVertexZero,
                    "<?xml-stylesheet href=\"http://example.org/pwned.css\"?>"},
        HostileCase{"WordsBetweenShapes", kInVertexZero, "pwned"},
        HostileCase{"Onload", kInEdgeOnesTag, " onload=\"pwned()\""},
        HostileCase{"OnloadInCapitals", kInEdgeOnesTag, " ONLOAD=\"pwned()\""},
        HostileCase{"StyleAttribute", kInEdgeOnesTag,
                    " style=\"fill:url(http://example.org/pwned)\""},
        HostileCase{"Href", kInEdgeOnesTag, " href=\"http://example.org/pwned\""},
        HostileCase{"XlinkHref", kInEdgeOnesTag, " xlink:href=\"http://example.org/pwned\""},
        HostileCase{"FillFromAUrl", kInEdgeOnesTag, " fill='url(http://example.org/pwned)'"},
        HostileCase{"TransformThatIsNone", kInEdgeOnesTag, " transform=\"url(pwned)\""},
        HostileCase{"ClassTwice", kInEdgeOnesTag, " class=\"pwned\""}),
    CaseName());

// A drawing of 256 MiB, the most a page takes, is read; one byte more is
// refused as it comes. The bytes are a comment before the drawing, which
// the page leaves out.
TEST_F(PageDrawn, ItsDrawingMayTakeTheSizeBoundAndNoMore) {
  const std::string folder =
      fakeNeatoFolder("padded-drawing",
                      "svg=$(\"$NEATO\" -Tsvg) || exit 9\n"
                      "printf '<!--'\n"
                      "/usr/bin/head -c $((SIZE - ${#svg} - 7)) /dev/zero | /usr/bin/tr '\\0' x\n"
                      "printf -- '-->%s' \"$svg\"");
  const std::size_t bound = std::size_t{256} << 20;
  const Finished at =
      runWithPath(folder, {"--html", kBuiltInFile}, {"SIZE=" + std::to_string(bound)});
  expectAPage(at);
  EXPECT_LT(at.out.size(), 1u << 20) << "bytes";
  const Finished past =
      runWithPath(folder, {"--html", kBuiltInFile}, {"SIZE=" + std::to_string(bound + 1)});
  EXPECT_EQ(past.exitCode, 1);
  EXPECT_EQ(past.out, "");
  EXPECT_EQ(past.err,
            "prim-trace-file: neato's drawing grew past 256 MiB, the most a page takes, and neato "
            "was stopped (--dot needs no drawing)\n");
}

struct SlidesCase {
  const char* name;
  std::string script;
  std::string line;  // on standard error, after "prim-trace-file: "
  // The time limit: a second where it is the fault, ample where it must
  // not be reached however loaded the machine.
  const char* seconds = "60";
};

void PrintTo(const SlidesCase& c, std::ostream* os) { *os << c.name; }

class SlidesWithoutALayout : public testing::TestWithParam<SlidesCase> {};

// The slides take the same drawing as the page: the same checks, and
// messages that speak of slides.
TEST_P(SlidesWithoutALayout, OneLineThatSpeaksOfSlides) {
  const SlidesCase& c = GetParam();
  if (c.script.find("$NEATO") != std::string::npos && kNeato.empty()) {
    GTEST_SKIP() << "Graphviz (neato) is not installed";
  }
  const std::string folder = fakeNeatoFolder(std::string("slides-") + c.name, c.script);
  for (const char* mode : {"--beamer", "--beamer=entries"}) {
    const Finished run =
        runWithPath(folder, {std::string("--neato-timeout=") + c.seconds, mode, kBuiltInFile});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1) << mode;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "prim-trace-file: " + c.line + "\n") << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slides, SlidesWithoutALayout,
    testing::Values(
        SlidesCase{"WritesForEver", "exec /usr/bin/yes '<svg>'",
                   "neato's drawing grew past 256 MiB, the most a layout for slides takes, and "
                   "neato was stopped (--dot needs no drawing)"},
        SlidesCase{"NeverAnswers", "exec /bin/sleep 1000",
                   "neato took longer than the time limit of 1 second to draw the slides' layout, "
                   "and was stopped (--neato-timeout=SECONDS sets the limit; --dot needs no "
                   "drawing)",
                   "1"},
        // The real drawing, with 200,000 groups begun in the graph's and
        // never ended: once, each was read to the next </g>, for minutes.
        SlidesCase{"NestsGroupsWithoutEnd",
                   "\"$NEATO\" -Tsvg | /usr/bin/awk '{ print } /<g id=\"graph0\"/ "
                   "{ for (i = 0; i < 200000; i++) print \"<g id=\\\"x\\\">\" }'",
                   "neato's drawing nests its elements more than 64 deep"},
        SlidesCase{"LeavesAVertexOut", "/bin/cat >/dev/null\necho '<svg></svg>'",
                   "neato's drawing lacks 9 of the 9 vertices (vertex 0 first) and 14 of the 14 "
                   "edges (edge 1 first)"}),
    CaseName());

// The reader in process, on a drawing small enough to work out by hand:
// vertex 0 a double circle, vertex 1 a circle, the edge between them one
// Bézier segment with its weight's box. y grows upwards in the places.
const std::string kSmallDrawing =
    "<?xml version=\"1.0\"?>\n<!-- Title: prim -->\n"
    "<svg width=\"62pt\" height=\"62pt\" viewBox=\"0.00 0.00 62.00 62.00\" "
    "xmlns=\"http://www.w3.org/2000/svg\">\n"
    "<g id=\"graph0\" class=\"graph\" transform=\"scale(1 1) rotate(0) translate(4 58)\">\n"
    "<title>prim</title>\n<!-- 0 -->\n"
    "<g id=\"node1\" class=\"node\">\n<title>0</title>\n"
    "<ellipse fill=\"#cfe3f3\" stroke=\"#33508a\" cx=\"10\" cy=\"-20\" rx=\"5\" ry=\"5\"/>\n"
    "<ellipse fill=\"none\" stroke=\"#33508a\" cx=\"10\" cy=\"-20\" rx=\"7\" ry=\"7\"/>\n"
    "<text text-anchor=\"start\" x=\"8\" y=\"-18\" font-size=\"14.00\">a&amp;b</text>\n</g>\n"
    "<g id=\"node2\" class=\"node\">\n<title>1</title>\n"
    "<ellipse cx=\"30.5\" cy=\"-40\" rx=\"5\" ry=\"5\"/>\n</g>\n"
    "<g id=\"edge1\" class=\"edge\">\n<title>0&#45;&#45;1</title>\n"
    "<path fill=\"none\" stroke=\"#000000\" d=\"M10,-20C15,-25 25,-35 30.5,-40\"/>\n"
    "<polygon fill=\"#ffffff\" points=\"18,-28 18,-34 24,-34 24,-28 18,-28\"/>\n"
    "<text x=\"20\" y=\"-30\">4</text>\n</g>\n</g>\n</svg>\n";

TEST(DrawingRead, KeepsAGraphvizDrawingFromItsSvgOnAndReadsItsPlaces) {
  const DrawingRead read = readDrawing(kSmallDrawing, {2, 1});
  ASSERT_EQ(read.outcome, DrawingRead::Read) << read.problem;
  EXPECT_EQ(read.drawing.svg, kSmallDrawing.substr(kSmallDrawing.find("<svg")));
  const DrawingPlaces& places = read.drawing.places;
  ASSERT_EQ(places.vertices.size(), 2u);
  EXPECT_EQ(places.vertices[0].centre.x, 10);
  EXPECT_EQ(places.vertices[0].centre.y, 20);
  EXPECT_EQ(places.vertices[0].radii, (std::vector<double>{5, 7}));
  EXPECT_EQ(places.vertices[1].centre.x, 30.5);
  EXPECT_EQ(places.vertices[1].centre.y, 40);
  EXPECT_EQ(places.vertices[1].radii, (std::vector<double>{5}));
  ASSERT_EQ(places.edges.size(), 1u);
  const DrawingPlaces::Edge& edge = places.edges[0];
  ASSERT_EQ(edge.path.size(), 4u);
  const double path[4][2] = {{10, 20}, {15, 25}, {25, 35}, {30.5, 40}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(edge.path[i].x, path[i][0]) << i;
    EXPECT_EQ(edge.path[i].y, path[i][1]) << i;
  }
  EXPECT_EQ(edge.label.x, 21);
  EXPECT_EQ(edge.label.y, 31);
  EXPECT_EQ(edge.labelWidth, 6);
  EXPECT_EQ(edge.labelHeight, 6);
}

// Cut anywhere before its end, a drawing is refused in one line, never read.
TEST(DrawingRead, RefusesEveryDrawingCutShort) {
  const std::size_t end = kSmallDrawing.rfind("</svg>") + 6;
  for (std::size_t size = 0; size < end; ++size) {
    const DrawingRead read = readDrawing(kSmallDrawing.substr(0, size), {2, 1});
    ASSERT_EQ(read.outcome, DrawingRead::Refused) << size;
    EXPECT_EQ(read.problem.rfind("neato", 0), 0u) << size << ": " << read.problem;
    EXPECT_EQ(read.problem.find('\n'), std::string::npos) << size;
  }
}

// The reader keeps its own bound, whoever calls it: a drawing of
// kMostDrawingBytes (256 MiB) is read, one byte more is refused whole. The
// bytes are a comment before the drawing.
TEST(DrawingRead, TakesTheSizeBoundAndNoMore) {
  const std::string opening = "<!--";
  const std::string closing = "-->";
  std::string svg = opening;
  svg.append(kMostDrawingBytes + 1 - opening.size() - closing.size() - kSmallDrawing.size(), 'x');
  svg += closing + kSmallDrawing;
  ASSERT_EQ(svg.size(), kMostDrawingBytes + 1);
  const DrawingRead past = readDrawing(svg, {2, 1});
  EXPECT_EQ(past.outcome, DrawingRead::Refused);
  EXPECT_EQ(past.problem, "neato's drawing is larger than 256 MiB");
  svg.erase(opening.size(), 1);
  const DrawingRead at = readDrawing(svg, {2, 1});
  ASSERT_EQ(at.outcome, DrawingRead::Read) << at.problem;
  EXPECT_EQ(at.drawing.svg, kSmallDrawing.substr(kSmallDrawing.find("<svg")));
}

// The time limit covers the reading: a deadline passed stops it.
TEST(DrawingRead, StopsOnceTheDeadlineHasPassed) {
  const DrawingRead read = readDrawing(kSmallDrawing, {2, 1},
                                       std::chrono::steady_clock::now() - std::chrono::seconds(1));
  EXPECT_EQ(read.outcome, DrawingRead::OutOfTime);
}

// Random hostile pieces anywhere in the drawing: whatever is read holds
// in its tags none of what a drawing must not, and reads again as itself.
// The oracle is a plain search of the tags kept, knowing nothing of the
// reader.
TEST(DrawingRead, KeepsNothingHostileWhereverItGoes) {
  const std::vector<std::string> pieces = {"<script>x()</script>",
                                           "<image href=\"http://h/i.png\"/>",
                                           "<foreignObject><div>x</div></foreignObject>",
                                           "<a href=\"http://h\">",
                                           "</a>",
                                           " onload=\"x()\"",
                                           " style=\"fill:url(http://h)\"",
                                           " xlink:href=\"http://h\"",
                                           "<!-- --!><script>x()</script> -->",
                                           "<![CDATA[<script>x()</script>]]>",
                                           "<?pi x?>",
                                           "<g>",
                                           "</g>",
                                           "<title>",
                                           "</title>",
                                           "<text>",
                                           "</text>",
                                           "\"",
                                           "'",
                                           "<",
                                           ">",
                                           "&",
                                           " fill='url(#x)'",
                                           "<use href=\"#x\"/>",
                                           "<svg>",
                                           "</svg>",
                                           "<style>",
                                           "</style>"};
  const std::regex forbidden(
      "<(script|image|foreignObject|a|use|style|svg:)|href|url\\(|\\son[a-zA-Z]+=|<!\\[CDATA|"
      "<\\?|--!>|style=");
  std::mt19937 random(2027);
  int read = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    std::string svg = kSmallDrawing;
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) {
      const std::size_t at = random() % (svg.size() + 1);
      svg.insert(at, pieces[random() % pieces.size()]);
    }
    const DrawingRead first = readDrawing(svg, {2, 1});
    if (first.outcome != DrawingRead::Read) {
      EXPECT_EQ(first.problem.find('\n'), std::string::npos) << svg;
      continue;
    }
    ++read;
    // Words are words: only the tags (from each '<' to its '>') can do anything.
    std::string tags;
    for (std::size_t at = first.drawing.svg.find('<'); at != std::string::npos;
         at = first.drawing.svg.find('<', at + 1)) {
      const std::string tag =
          first.drawing.svg.substr(at, first.drawing.svg.find('>', at) + 1 - at);
      if (tag.rfind("<!--", 0) != 0) {
        tags += tag;
      } else {  // a comment, which HTML must end where XML does
        ASSERT_GE(tag.size(), 7u) << tag;
        EXPECT_EQ(tag.substr(tag.size() - 3), "-->");
        EXPECT_EQ(tag.substr(4, tag.size() - 7).find_first_of("-<>!"), std::string::npos) << tag;
      }
    }
    EXPECT_FALSE(std::regex_search(tags, forbidden)) << svg << "\nkept:\n" << first.drawing.svg;
    const DrawingRead again = readDrawing(first.drawing.svg, {2, 1});
    ASSERT_EQ(again.outcome, DrawingRead::Read) << first.drawing.svg;
    EXPECT_EQ(again.drawing.svg, first.drawing.svg);
  }
  EXPECT_GT(read, 300) << "too few of the drawings were read to tell anything";
}

}  // namespace
