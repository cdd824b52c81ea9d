// Practice sets, prim-trace-file --practice: the generator in process on
// 300 seeds, each graph read back by the graph file reader and judged by a
// run of this test's own, whose queue is kept apart from the program's:
//  - every graph named A, B, ... in order, 6 to 9 vertices, simple,
//    connected, whole weights 1 to 20;
//  - its run from A takes a stale entry, takes an entry ahead of a live one
//    of the same key, and examines an entry that leaves a key outside the
//    tree as it was;
//  - no two graphs of a set alike, the sets of all seeds holding every
//    vertex count;
//  - one seed, the same texts; another, other graphs; a smaller set the
//    first graphs of a larger one.
// Through the program: --graphs writes exactly those texts, the same bytes
// twice; a seed chosen is said in one line and makes the set again;
// --graphs never replaces a file and leaves no file of a set it could not
// finish (a file-size limit, SIGXFSZ ignored or not); a table of bad
// command lines, each refused with status 2 in one line and nothing on
// standard output; --help names every option.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "child_process.h"
#include "file/graph_file.h"
#include "file/practice_set.h"
#include "programs.h"
#include "test_helpers.h"

namespace {

using Edge = Graph<>::Edge;

// A practice graph as the reader makes it of its text.
struct ReadBack {
  GraphFile file;
  std::vector<Edge> edges;  // whole weights
};

ReadBack readBack(std::string text) {
  ReadBack g;
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  EXPECT_NE(in, nullptr);
  if (in == nullptr) return g;
  GraphFileReader reader(in, "practice.txt", false);
  const bool read = reader.read(g.file);
  std::fclose(in);
  EXPECT_TRUE(read) << reader.error() << "\n" << text;
  EXPECT_EQ(g.file.places, 0) << text;
  g.edges = takeWholeEdges(g.file);
  return g;
}

// The run's cases, found by a queue of this test's own: an ordered set of
// the entries pushed, each taken entry checked to be its least.
struct Oracle : Graph<>::Visitor {
  explicit Oracle(int V) : key(static_cast<std::size_t>(V), -1), inTree(key.size(), false) {
    key[0] = 0;
    queue.insert({0, 0});
  }
  void entryTaken(const Graph<>::QueueEntry& entry, bool newToTree) {
    ASSERT_FALSE(queue.empty());
    const std::pair<int, int> least = *queue.begin();
    EXPECT_EQ(least, std::make_pair(entry.key, entry.vertex)) << "not the least entry";
    queue.erase(queue.begin());
    EXPECT_EQ(newToTree, !inTree[entry.vertex]);
    if (inTree[entry.vertex]) {
      stale = true;
      return;
    }
    inTree[entry.vertex] = true;
    // The next least, of the same key, for a vertex still waiting with that key.
    if (!queue.empty()) {
      const auto [nextKey, nextVertex] = *queue.begin();
      if (nextKey == entry.key && !inTree[nextVertex] && key[nextVertex] == nextKey) tie = true;
    }
  }
  void edgeExamined(const Graph<>::Arc& arc, bool /*vInMST*/, int /*vKey*/) {
    if (!inTree[arc.v] && key[arc.v] != -1 && arc.weight >= key[arc.v]) kept = true;
  }
  void keyLowered(int v, int newKey, int /*newParent*/) {
    EXPECT_TRUE(key[v] == -1 || newKey < key[v]);
    key[v] = newKey;
    queue.insert({newKey, v});
  }
  void treeGrown(const std::vector<int>& /*parent*/, int /*src*/, long long /*total*/) {
    grown = true;
  }

  std::set<std::pair<int, int>> queue;  // (key, vertex), least first
  std::vector<int> key;                 // -1: not reached
  std::vector<bool> inTree;
  bool stale = false, tie = false, kept = false, grown = false;
};

bool connected(int V, const std::vector<Edge>& edges) {
  std::vector<int> root(static_cast<std::size_t>(V));
  std::iota(root.begin(), root.end(), 0);
  const auto find = [&](int x) {
    while (root[x] != x) x = root[x] = root[root[x]];
    return x;
  };
  int parts = V;
  for (const Edge& e : edges) {
    const int a = find(e.u), b = find(e.v);
    if (a != b) {
      root[a] = b;
      --parts;
    }
  }
  return parts == 1;
}

// A graph as a set of edges, each with its lower end first: alike graphs
// give the same.
std::set<std::tuple<int, int, int>> edgeSet(const std::vector<Edge>& edges) {
  std::set<std::tuple<int, int, int>> set;
  for (const Edge& e : edges) set.insert({std::min(e.u, e.v), std::max(e.u, e.v), e.w});
  return set;
}

TEST(PracticeSet, EveryGraphOf300SeedsIsAPracticeGraph) {
  std::set<int> vertexCounts;
  std::set<std::size_t> edgeCounts;
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    const std::vector<std::string> texts = practiceGraphTexts(10, seed);
    ASSERT_EQ(texts.size(), 10u);
    std::vector<std::pair<int, std::set<std::tuple<int, int, int>>>> seen;
    for (const std::string& text : texts) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + text);
      ReadBack g = readBack(text);
      const int V = g.file.V;
      ASSERT_GE(V, 6);
      ASSERT_LE(V, 9);
      vertexCounts.insert(V);
      edgeCounts.insert(g.edges.size());
      ASSERT_EQ(g.file.names.size(), static_cast<std::size_t>(V));
      for (int x = 0; x < V; ++x) EXPECT_EQ(g.file.names[x], std::string(1, char('A' + x)));
      std::set<std::pair<int, int>> pairs;
      for (const Edge& e : g.edges) {
        EXPECT_NE(e.u, e.v) << "a loop";
        EXPECT_TRUE(pairs.insert({std::min(e.u, e.v), std::max(e.u, e.v)}).second)
            << "two edges between " << e.u << " and " << e.v;
        EXPECT_GE(e.w, 1);
        EXPECT_LE(e.w, 20);
      }
      EXPECT_TRUE(connected(V, g.edges));
      const Graph<> graph(V, g.edges);
      Oracle oracle(V);
      graph.primMST(oracle, 0);
      EXPECT_TRUE(oracle.grown);
      EXPECT_TRUE(oracle.stale) << "no stale entry taken";
      EXPECT_TRUE(oracle.tie) << "no tie of live entries at the top";
      EXPECT_TRUE(oracle.kept) << "no examined entry that leaves a key as it was";
      // The generator's own view agrees with the oracle's.
      EXPECT_TRUE(practiceCases(graph).all());
      const std::pair<int, std::set<std::tuple<int, int, int>>> shape{V, edgeSet(g.edges)};
      EXPECT_EQ(std::find(seen.begin(), seen.end(), shape), seen.end())
          << "alike to an earlier one";
      seen.push_back(shape);
    }
  }
  EXPECT_EQ(vertexCounts, (std::set<int>{6, 7, 8, 9}));
  EXPECT_GE(edgeCounts.size(), 5u);
}

// The oracle itself, on a graph worked out by hand that holds all three:
//   A-B 1, A-C 5, B-C 2, B-D 2, C-D 9
// (0, A): B key 1, C key 5.  (1, B): A in the tree; C key 2 (a second entry
// for C); D key 2.  (2, C) ahead of (2, D), both live: a tie.  C's list:
// A, B in the tree; D: 9 leaves D's key 2 as it was.  (2, D).  (5, C): stale.
TEST(PracticeSet, TheOracleFindsEachCaseInARunByHand) {
  const std::vector<Edge> edges = {{0, 1, 1}, {0, 2, 5}, {1, 2, 2}, {1, 3, 2}, {2, 3, 9}};
  const Graph<> g(4, edges);
  Oracle oracle(4);
  g.primMST(oracle, 0);
  EXPECT_TRUE(oracle.stale && oracle.tie && oracle.kept);
  EXPECT_TRUE(practiceCases(g).all());
  // A-B 1, A-C 5, B-C 2, C-D 3: (0, A), (1, B): C key 2, (2, C): D key 3,
  // (3, D), then (5, C), stale, its list all in the tree: no tie, no key kept.
  const std::vector<Edge> fewer = {{0, 1, 1}, {0, 2, 5}, {1, 2, 2}, {2, 3, 3}};
  const Graph<> h(4, fewer);
  Oracle second(4);
  h.primMST(second, 0);
  EXPECT_TRUE(second.stale);
  EXPECT_FALSE(second.tie);
  EXPECT_FALSE(second.kept);
  const PracticeCases cases = practiceCases(h);
  EXPECT_TRUE(cases.staleTaken);
  EXPECT_FALSE(cases.liveTie);
  EXPECT_FALSE(cases.keyKept);
}

TEST(PracticeSet, OneSeedOneSetAnotherSeedOtherGraphs) {
  for (std::uint64_t seed : {0ULL, 1ULL, 42ULL, 18446744073709551615ULL}) {
    const std::vector<std::string> set = practiceGraphTexts(10, seed);
    EXPECT_EQ(practiceGraphTexts(10, seed), set);
    // A smaller set is the larger one's first graphs.
    const std::vector<std::string> three = practiceGraphTexts(3, seed);
    EXPECT_EQ(three, std::vector<std::string>(set.begin(), set.begin() + 3));
    const std::vector<std::string> other = practiceGraphTexts(10, seed ^ 1);
    for (std::size_t i = 0; i < set.size(); ++i) {
      EXPECT_NE(edgeSet(readBack(set[i]).edges), edgeSet(readBack(other[i]).edges))
          << "seeds " << seed << " and " << (seed ^ 1) << ", graph " << i + 1;
    }
  }
  EXPECT_EQ(practiceGraphTexts(kMostPracticeGraphs, 7).size(), 50u);
}

// A folder of its own, removed with what it holds.
class Folder {
 public:
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "prim-trace-practice-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& path() const { return path_; }
  // The names of the files in it, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string content(const std::string& name) const { return fileContent(path_ + "/" + name); }

 private:
  std::string path_;
};

Finished runProgram(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  return runToEnd(argv, Input::Empty);
}

std::vector<std::string> setNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("practice-" + std::to_string(i) + ".txt");
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PracticeGraphs, WritesTheSetsTextsTheSameBytesEachTime) {
  Folder first, second;
  for (const Folder* folder : {&first, &second}) {
    const Finished run = runProgram({"--practice=12", "--seed=2027", "--graphs=" + folder->path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");  // the seed was given: nothing to say
  }
  ASSERT_EQ(first.files(), setNames(12));
  ASSERT_EQ(second.files(), setNames(12));
  const std::vector<std::string> texts = practiceGraphTexts(12, 2027);
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "practice-" + std::to_string(i) + ".txt";
    EXPECT_EQ(first.content(name), texts[i - 1]) << name;
    EXPECT_EQ(second.content(name), first.content(name)) << name;
  }
  // Ten by default, and each file a graph file the program runs.
  Folder ten;
  ASSERT_EQ(runProgram({"--practice", "--seed=5", "--graphs=" + ten.path()}).exitCode, 0);
  ASSERT_EQ(ten.files(), setNames(10));
  const Finished trace = runProgram({ten.path() + "/practice-10.txt"});
  EXPECT_EQ(trace.exitCode, 0) << trace.err;
  EXPECT_NE(trace.out.find("The total weight of the spanning tree is "), std::string::npos)
      << trace.out;
}

TEST(PracticeGraphs, ASeedChosenIsSaidInOneLineAndMakesTheSetAgain) {
  Folder chosen;
  const Finished run = runProgram({"--practice=4", "--graphs=" + chosen.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  expectOneLine(run.err);
  std::smatch seed;
  ASSERT_TRUE(std::regex_search(run.err, seed, std::regex("--seed=([0-9]+)"))) << run.err;
  Folder again;
  ASSERT_EQ(
      runProgram({"--practice=4", "--seed=" + seed[1].str(), "--graphs=" + again.path()}).exitCode,
      0);
  for (const std::string& name : setNames(4)) {
    EXPECT_EQ(again.content(name), chosen.content(name)) << name;
  }
  // Each graph file says the seed that draws it again.
  EXPECT_NE(chosen.content("practice-1.txt").find("--seed=" + seed[1].str()), std::string::npos);
}

TEST(PracticeGraphs, NeverReplacesAFileAndWritesNothingThen) {
  Folder folder;
  {
    std::ofstream mine(folder.path() + "/practice-3.txt");
    mine << "mine\n";
  }
  const Finished run = runProgram({"--practice=5", "--seed=1", "--graphs=" + folder.path()});
  EXPECT_EQ(run.exitCode, 2);
  expectOneLine(run.err);
  EXPECT_NE(run.err.find("practice-3.txt\" is there already"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(folder.files(), std::vector<std::string>{"practice-3.txt"});
  EXPECT_EQ(folder.content("practice-3.txt"), "mine\n");
  // A name beyond the set is no obstacle.
  const Finished fewer = runProgram({"--practice=2", "--seed=1", "--graphs=" + folder.path()});
  EXPECT_EQ(fewer.exitCode, 0) << fewer.err;
  EXPECT_EQ(folder.files(),
            (std::vector<std::string>{"practice-1.txt", "practice-2.txt", "practice-3.txt"}));
}

TEST(PracticeGraphs, AFolderThatIsNoneIsRefusedInOneLine) {
  Folder folder;
  const std::string file = scratchFile("not a folder\n", "notafolder");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {folder.path() + "/missing", "No such file or directory"},
      {file, "is no folder"},
  };
  for (const auto& [dir, words] : cases) {
    const Finished run = runProgram({"--practice=2", "--seed=1", "--graphs=" + dir});
    EXPECT_EQ(run.exitCode, 2) << dir;
    expectOneLine(run.err);
    EXPECT_NE(run.err.find(words), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(folder.files(), std::vector<std::string>{});
}

// A file-size limit that the first graph's file keeps within and a later
// one does not: the set is not finished, and none of it is left.
struct SizeLimit {
  const char* name;
  bool ignoreSigxfsz;
};

void PrintTo(const SizeLimit& limit, std::ostream* out) { *out << limit.name; }

class PracticeGraphsFailed : public testing::TestWithParam<SizeLimit> {};

TEST_P(PracticeGraphsFailed, LeaveNoFileOfTheSet) {
  const std::vector<std::string> texts = practiceGraphTexts(10, 3);
  ASSERT_TRUE(std::any_of(texts.begin() + 1, texts.end(), [&](const std::string& t) {
    return t.size() > texts[0].size();
  })) << "seed 3 no longer has a file larger than its first";
  Folder out;
  // The child takes the limit and SIGXFSZ's action from this process as it starts.
  rlimit saved{}, savedCore{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &savedCore), 0);
  rlimit low = saved, noCore = savedCore;
  low.rlim_cur = static_cast<rlim_t>(texts[0].size());
  noCore.rlim_cur = 0;  // SIGXFSZ dumps core by default: none here
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
  if (GetParam().ignoreSigxfsz) sigaction(SIGXFSZ, &ignore, &before);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  std::optional<ChildProcess> child;
  child.emplace(
      std::vector<std::string>{kPrimTraceFile, "--practice", "--seed=3", "--graphs=" + out.path()},
      Input::Empty, Output::Pipe);
  setrlimit(RLIMIT_FSIZE, &saved);
  setrlimit(RLIMIT_CORE, &savedCore);
  if (GetParam().ignoreSigxfsz) sigaction(SIGXFSZ, &before, nullptr);
  const Finished failed = child->awaitEnd(std::chrono::seconds(60));
  if (GetParam().ignoreSigxfsz) {
    EXPECT_EQ(failed.exitCode, 1);
    expectOneLine(failed.err);
    EXPECT_NE(failed.err.find("cannot write"), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("File too large"), std::string::npos) << failed.err;
  } else {
    EXPECT_EQ(failed.signal, SIGXFSZ) << failed.err;
  }
  EXPECT_EQ(out.files(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sigxfsz, PracticeGraphsFailed,
                         testing::Values(SizeLimit{"ignored", true}, SizeLimit{"default", false}),
                         CaseName());

struct BadLine {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> words;  // the one line holds each
};

void PrintTo(const BadLine& line, std::ostream* out) { *out << line.name; }

const std::string kGraph = kExamples + "/builtin-graph.txt";

const BadLine kBadLines[] = {
    {"NoGraphs", {"--practice=0"}, {"--practice=K", "from 1 to 50", "found \"0\""}},
    {"TooManyGraphs", {"--practice=51"}, {"from 1 to 50", "found \"51\""}},
    {"GraphsNotANumber", {"--practice=ten"}, {"found \"ten\""}},
    {"GraphsEmpty", {"--practice="}, {"found \"\""}},
    {"SeedNotANumber", {"--practice", "--seed=x"}, {"--seed=N", "whole number", "found \"x\""}},
    {"SeedNegative", {"--practice", "--seed=-1"}, {"found \"-1\""}},
    {"SeedBeyond64Bits",
     {"--practice", "--seed=18446744073709551616"},
     {"to 18446744073709551615", "found \"18446744073709551616\""}},
    {"SeedEmpty", {"--practice", "--seed="}, {"found \"\""}},
    {"AFileWithPractice", {"--practice", kGraph}, {"no graph file", "builtin-graph.txt"}},
    {"SeedWithoutPractice", {"--seed=3", kGraph}, {"--seed=N", "with --practice"}},
    {"GraphsWithoutPractice", {"--graphs=.", kGraph}, {"--graphs=DIR", "with --practice"}},
    {"GraphsEmptyFolder", {"--practice", "--graphs="}, {"--graphs=DIR", "a folder"}},
    {"GraphsAndSheets", {"--practice", "--graphs=.", "--exam"}, {"--graphs", "--exam"}},
    {"GraphsAndPage", {"--practice", "--graphs=.", "--html"}, {"--graphs", "--html"}},
    {"GraphsAndPackage", {"--practice", "--graphs=.", "--scorm=p.zip"}, {"--scorm", "--graphs"}},
    {"PracticeAndSlides", {"--practice", "--beamer"}, {"--practice", "--beamer"}},
    {"PracticeAndPicture", {"--practice", "--dot"}, {"--practice", "--dot"}},
    {"PracticeAndFrames", {"--practice", "--frames=."}, {"--practice", "--frames"}},
    {"PracticeAndExplain", {"--practice", "--explain"}, {"--practice", "--explain"}},
    {"PracticeAndCompare", {"--practice", "--compare"}, {"--practice", "--compare"}},
    {"PracticeAndQueue", {"--practice", "--queue=edges"}, {"--practice", "--queue"}},
    {"PracticeAndStart", {"--practice", "--start", "B"}, {"--start"}},
    {"PracticeAndNames", {"--practice", "--names"}, {"--names"}},
    {"PracticeBadLayout", {"--practice", "--layout=dot"}, {"--layout", "found \"dot\""}},
    {"GraphsLayNothingOut",
     {"--practice", "--graphs=.", "--layout=sfdp"},
     {"--layout", "--graphs lays out nothing"}},
    {"PackageOfTheTrace", {"--scorm=p.zip", kGraph}, {"--scorm=ZIP", "--html or of --practice"}},
    {"PackageOfSlides", {"--beamer", "--scorm=p.zip", kGraph}, {"--scorm=ZIP", "--beamer"}},
    {"PackageOfSheets", {"--practice", "--exam", "--scorm=p.zip"}, {"--scorm=ZIP", "--exam"}},
    {"PackageEmpty", {"--html", "--scorm=", kGraph}, {"--scorm=ZIP", "found \"\""}},
    {"PassWithoutPackage", {"--html", "--pass=50", kGraph}, {"--pass=PERCENT", "--scorm=ZIP"}},
    {"PassWithoutPackageOfPractice", {"--practice", "--pass=50"}, {"--pass", "--scorm"}},
    {"PassAbove100",
     {"--practice", "--scorm=p.zip", "--pass=101"},
     {"from 0 to 100", "found \"101\""}},
    {"PassNotANumber", {"--html", "--scorm=p.zip", "--pass=80%", kGraph}, {"found \"80%\""}},
    {"PracticeTakesNoSpaceValue", {"--practice", "5"}, {"no graph file", "found \"5\""}},
    {"SeedNeedsAValue", {"--practice", "--seed"}, {"\"--seed\" needs a value"}},
};

class PracticeRefused : public testing::TestWithParam<BadLine> {};

TEST_P(PracticeRefused, InOneLineWithStatus2AndNothingWritten) {
  Folder cwd;  // a relative --graphs=. or --scorm=p.zip lands here, if anywhere
  std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", cwd.path(),
                                   kPrimTraceFile};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const Finished run = runToEnd(argv, Input::Empty);
  EXPECT_EQ(run.exitCode, 2) << run.err;
  expectOneLine(run.err);
  EXPECT_EQ(run.err.rfind("prim-trace-file: ", 0), 0u) << run.err;
  for (const std::string& w : GetParam().words) {
    EXPECT_NE(run.err.find(w), std::string::npos) << "no " << w << " in " << run.err;
  }
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(cwd.files(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Table, PracticeRefused, testing::ValuesIn(kBadLines), CaseName());

// Values at their bounds are taken.
TEST(PracticeOptions, TakeTheirBounds) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--practice=1", "--seed=0"},
        std::vector<std::string>{"--practice=50", "--seed=18446744073709551615"}}) {
    Folder folder;
    std::vector<std::string> all = args;
    all.push_back("--graphs=" + folder.path());
    const Finished run = runProgram(all);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(folder.files().size(), args[0] == "--practice=1" ? 1u : 50u);
  }
}

TEST(PracticeOptions, HelpNamesEachOfThem) {
  const Finished help = runProgram({"--help"});
  ASSERT_EQ(help.exitCode, 0);
  for (const char* option :
       {"--practice[=K]", "--seed=N", "--graphs=DIR", "--scorm=ZIP", "--pass=PERCENT"}) {
    EXPECT_NE(help.out.find(std::string("\n  ") + option), std::string::npos) << option;
    EXPECT_NE(help.out.substr(0, help.out.find('\n')).find(option), std::string::npos)
        << option << " is not in the usage line";
  }
}

}  // namespace
