// prim-trace-file --html as a program: one self-contained page on standard
// output, within its size, or, when neato is missing, fails, is killed,
// stops reading, hangs, writes without end, says too much or draws too
// little, one line of printable ASCII on standard error, the status of its
// kind and nothing on standard output, within a time and a memory bound.
// A fake neato stands in for the failures: a script put alone on PATH,
// some of them wrapping the real neato. Also: the time limit's values, a
// SIGCHLD inherited as ignored, and no neato left running when the program
// is stopped or killed. What the page shows is checked in a browser
// (tests/page/). Each case is a run or two of the program; the slowest
// wait for a 1-second time limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"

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
                        "--beamer[=entries]] [--neato-timeout=SECONDS] [--start S] [--names] "
                        "FILE"}),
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

TEST_P(NeatoLeftRunning, NoneOnceTheProgramHasEnded) {
  const EndCase& c = GetParam();
  if (!envSetsSignals()) GTEST_SKIP() << "this env cannot set signals' actions for the program";
  const std::string pidFile = scratchFile("", "neato-pid");
  const std::string folder =
      fakeNeatoFolder(std::string("pid-") + c.name, "echo $$ >\"$PID_FILE\"\nexec /bin/sleep 1000");
  // Their actions by default: a test run in the background inherits SIGINT ignored.
  ChildProcess program(commandWithPath(folder, {"--neato-timeout=1", "--html", kBuiltInFile},
                                       {"--default-signal=HUP,INT,TERM", "PID_FILE=" + pidFile}),
                       Input::Empty, Output::Pipe);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int neato = 0;
  while ((neato = pidIn(pidFile)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GT(neato, 0) << "the fake neato never started";
  if (c.signal != 0) program.signalChild(c.signal);
  const Finished run = program.awaitEnd();
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.out, "");
  if (c.signal != 0) {
    EXPECT_EQ(run.signal, c.signal) << run.err;
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.exitCode, 1) << run.err;
  }
  while (!isGone(neato) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(isGone(neato)) << "neato (" << neato << ") still runs";
  if (!isGone(neato)) kill(neato, SIGKILL);  // the fake's sleep, left by the fault found
}

INSTANTIATE_TEST_SUITE_P(Ends, NeatoLeftRunning,
                         testing::Values(EndCase{"TimeLimit", 0}, EndCase{"Terminated", SIGTERM},
                                         EndCase{"Interrupted", SIGINT}, EndCase{"HungUp", SIGHUP}),
                         CaseName());

// A bad file is refused for itself, before neato is looked for.
TEST(PageWithoutADrawing, ABadFileIsRefusedFirst) {
  const std::string bad = scratchFile("2 1\n0 1\n");
  const Finished run = runWithPath(fakeNeatoFolder("none-for-a-bad-file", ""), {"--html", bad});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("prim-trace-file: " + bad + ":2: expected the weight", 0), 0u) << run.err;
}

class Page : public testing::Test {
 protected:
  void SetUp() override {
    if (kNeato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  }
};

// Everything the page needs is in it: no address of any other file.
void expectSelfContained(const std::string& page) {
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<svg"), std::string::npos);
  for (const char* reference : {" src=", " href=", "@import", "url("}) {
    EXPECT_EQ(page.find(reference), std::string::npos) << "the page refers to " << reference;
  }
}

TEST_F(Page, TheBuiltInRunsPageIsSelfContainedAndSmall) {
  const Finished run = runToEnd({kPrimTraceFile, "--html", kBuiltInFile}, Input::Empty);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  expectSelfContained(run.out);
  EXPECT_LE(run.out.size(), 150u * 1024) << "bytes";
}

// A SIGCHLD ignored would reap neato behind the program's back: the page is written all the same.
TEST_F(Page, IsWrittenWhereSigchldIsInheritedIgnored) {
  if (!envSetsSignals()) GTEST_SKIP() << "this env cannot ignore a signal for the program";
  const Finished run = runToEnd(
      {"/usr/bin/env", "--ignore-signal=CHLD", kPrimTraceFile, "--html", kExamples + "/tie.txt"},
      Input::Empty);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  expectSelfContained(run.out);
}

// Any whole number from 1 will do, however large, in either form of a long option.
TEST_F(Page, IsWrittenWithinAnyTimeLimitThatSuffices) {
  for (const std::vector<std::string>& limit : {std::vector<std::string>{"--neato-timeout=30"},
                                                {"--neato-timeout", "1000"},
                                                {"--neato-timeout=99999999999999999999999"}}) {
    std::vector<std::string> argv = {kPrimTraceFile};
    argv.insert(argv.end(), limit.begin(), limit.end());
    argv.insert(argv.end(), {"--html", kBuiltInFile});
    const Finished run = runToEnd(argv, Input::Empty);
    ASSERT_EQ(run.exitCode, 0) << limit.back() << ": " << run.err;
    EXPECT_EQ(run.err, "");
    expectSelfContained(run.out);
  }
}

// Laid out once, the page grows with the steps, not with steps times the graph.
TEST_F(Page, AFortyVertexRunsPageIsUnderAMebibyte) {
  std::vector<std::string> argv = traceFileCommand(40, randomConnectedEdges(40, 119, 40));
  argv.insert(argv.begin() + 1, "--html");
  const Finished page = runToEnd(argv, Input::Empty);
  ASSERT_EQ(page.exitCode, 0) << page.err;
  expectSelfContained(page.out);
  EXPECT_LE(page.out.size(), 1024u * 1024) << "bytes";
}

// The exercise's questions refer to the page's queue instead of copying
// it: a star of 300 leaves, whose queue holds up to 300 entries while its
// 1202 questions are asked, takes a few hundred bytes a question, as a
// star of 30 does.
TEST_F(Page, TheExercisesDataGrowsWithTheQuestionsNotWithTheQueue) {
  for (const int leaves : {30, 300}) {
    std::vector<WeightedEdge> star;
    for (int leaf = 1; leaf <= leaves; ++leaf) star.push_back({0, leaf, leaf});
    std::vector<std::string> argv = traceFileCommand(leaves + 1, star);
    argv.insert(argv.begin() + 1, "--html");
    const Finished page = runToEnd(argv, Input::Empty);
    ASSERT_EQ(page.exitCode, 0) << page.err;
    const std::size_t from = page.out.find("id=\"exercise-data\">");
    const std::size_t to = page.out.find("</script>", from);
    ASSERT_NE(to, std::string::npos);
    const std::string data = page.out.substr(from, to - from);
    std::size_t questions = 0;
    for (std::size_t at = data.find("{\"kind\":"); at != std::string::npos;
         at = data.find("{\"kind\":", at + 1))
      ++questions;
    EXPECT_EQ(questions, 4u * leaves + 2) << leaves << " leaves";
    EXPECT_LE(data.size(), 400 * questions) << leaves << " leaves";
  }
}

// The page's data, one position a line after "positions":[; its n-th, from 0.
std::string positionLine(const std::string& page, std::size_t n) {
  std::size_t at = page.find("\"positions\":[\n");
  if (at == std::string::npos) return "";
  at = page.find('\n', at) + 1;
  for (std::size_t i = 0; i < n && at != 0; ++i) at = page.find('\n', at) + 1;
  return at == 0 ? "" : page.substr(at, page.find('\n', at) - at);
}

// What the built-in run's page says, worked out by hand from the README's
// walk through the run: 41 steps; at step 12, the third of 8's list (2, 6,
// 7), the edge 7 8 7 (the file's 14th) is examined and the queue holds (4, 5),
// (6, 6), (7, 3), (7, 7) and the stale (8, 7); at step 27, 3's list is
// walked and the entry to 2 (the file's fifth edge, 2 3 7) examined.
// The file's name in the title and the heading is HTML text; bytes that
// are no UTF-8 are written as the messages write them, and UTF-8 as it is.
TEST_F(Page, TheFileNameEscaped) {
  const std::string graph = fileContent(kExamples + "/tie.txt");
  const struct {
    std::string name, shown;
  } cases[] = {
      {"a<b>&c", "a&lt;b&gt;&amp;c"},
      {"caf\xE9", "caf\\xE9"},         // Latin-1
      {"caf\xC3\xA9", "caf\xC3\xA9"},  // UTF-8
      {"tab\tbed", "tab\\x09bed"},
  };
  for (const auto& c : cases) {
    const std::string path = scratchFile(graph, c.name);
    const Finished run = runToEnd({kPrimTraceFile, "--html", path}, Input::Empty);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string base = path.substr(path.rfind('/') + 1);
    const std::string shown = c.shown + base.substr(c.name.size());
    EXPECT_NE(run.out.find("<p class=\"file\">" + shown + "</p>"), std::string::npos) << shown;
    EXPECT_NE(run.out.find("step by step: " + shown + "</title>"), std::string::npos) << shown;
  }
}

TEST_F(Page, TheBuiltInRunsWordsHeadingTitlesAndFocus) {
  const Finished run = runToEnd({kPrimTraceFile, "--html", kBuiltInFile}, Input::Empty);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string& page = run.out;
  // The file's base name, not the folders it was reached through.
  EXPECT_NE(page.find("<p class=\"file\">builtin-graph.txt</p>"), std::string::npos);
  EXPECT_NE(page.find("<title>Prim's algorithm, step by step: builtin-graph.txt</title>"),
            std::string::npos);
  // The drawing carries no caption: the panel says it.
  const std::string svg = page.substr(page.find("<svg"), page.find("</svg>") - page.find("<svg"));
  for (const char* captionWords : {"queue:", "step 0 of", "orange: this entry"}) {
    EXPECT_EQ(svg.find(captionWords), std::string::npos) << captionWords;
  }
  EXPECT_NE(
      page.find("\"edgeTitles\":[\"0 \xE2\x80\x93 1, weight 4\",\"0 \xE2\x80\x93 7, weight 8\","),
      std::string::npos);
  for (const char* meaning : {"dashed circle: not reached yet, key \xE2\x88\x9E",
                              "double circle: the start", "struck through: a stale entry"}) {
    EXPECT_NE(page.find(meaning), std::string::npos) << meaning;
  }
  struct Expected {
    std::size_t position;
    std::string heading, focus, saysFirst;
  };
  for (const Expected& e : std::vector<Expected>{
           {0, "Queue: 1 entry, none stale", "[0,-1]", "Step 0 of 41: (0, 0) is the start's entry"},
           {1, "Queue: 1 entry, none stale", "[0,0]", "Step 1 of 41: (0, 0) leaves the queue"},
           {12, "Queue: 5 entries, 1 stale", "[8,13]", "Step 12 of 41: 8's list is walked"},
           {27, "Queue: 3 entries, 2 stale", "[3,4]", "Step 27 of 41: (7, 3) leaves the queue"},
           {42, "The queue is empty", "[-1,-1]", "Finished. The queue is empty"}}) {
    const std::string line = positionLine(page, e.position);
    EXPECT_NE(line.find("\"queueHeading\":\"" + e.heading + "\""), std::string::npos)
        << e.position << ": " << line;
    EXPECT_NE(line.find("\"focus\":" + e.focus), std::string::npos) << e.position << ": " << line;
    EXPECT_NE(line.find("\"sentence\":\"" + e.saysFirst), std::string::npos)
        << e.position << ": " << line;
  }
  const std::string finished = positionLine(page, 42);
  EXPECT_EQ(finished.substr(finished.size() - 3), "}]}") << "42 is the last position";
}

}  // namespace
