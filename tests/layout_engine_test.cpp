// Which engine lays a graph out for --html, --beamer and --frames: neato up
// to 300 vertices, sfdp past them, either by --layout=neato|sfdp.
//  - On both sides of the size, and by hand, with fake engines alone on
//    PATH that say who they are, how they were started and which layout
//    line the DOT they read holds, then fail: the message names the engine
//    that ran, sfdp gets -Ksfdp and a DOT of layout=sfdp and no
//    layout=neato (which would outrank -K), neato the DOT as it was;
//  - an engine missing from PATH is named in the refusal; sfdp's time
//    limit is --neato-timeout's;
//  - with the real sfdp: a page past 300 vertices, slides and frames by
//    --layout=sfdp, each drawn whole;
//  - a --layout that names no engine, or given to a mode that lays out
//    nothing, is refused in one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"

namespace {

const std::string kNeato = NEATO_EXE;  // empty where Graphviz is missing
const std::string kSfdp = SFDP_EXE;

// A folder of fake engines, put alone on PATH; removed at the end.
class FakeEngines {
 public:
  explicit FakeEngines(const std::vector<std::string>& engines, const std::string& body = "") {
    char name[] = "/tmp/layout-test-XXXXXX";
    folder = mkdtemp(name);
    for (const std::string& engine : engines) {
      const std::string path = folder + "/" + engine;
      FILE* file = std::fopen(path.c_str(), "w");
      std::fputs(
          ("#!/bin/sh\n" + (body.empty() ? "n=$(/bin/grep -c '^  layout=neato$')\n"
                                           "echo \"this is " +
                                               engine + " $*, layout=neato $n\" >&2\nexit 3\n"
                                         : body))
              .c_str(),
          file);
      std::fclose(file);
      chmod(path.c_str(), 0755);
      paths.push_back(path);
    }
  }
  ~FakeEngines() {
    for (const std::string& path : paths) unlink(path.c_str());
    rmdir(folder.c_str());
  }
  FakeEngines(const FakeEngines&) = delete;
  FakeEngines& operator=(const FakeEngines&) = delete;
  std::string folder;
  std::vector<std::string> paths;
};

const std::string& graphOf(int V) {
  static std::map<int, std::string> made;
  auto [at, added] = made.try_emplace(V);
  if (added) at->second = scratchFile(graphFileText(V, randomConnectedEdges(V, V, V)), "graph");
  return at->second;
}

struct Choice {
  std::string name;
  std::vector<std::string> args;  // before the graph; DIR: a new empty folder
  int V;
  std::string says;  // the one line, after "prim-trace-file: "
};

std::vector<Choice> choices() {
  const std::string neato = "neato failed with status 3: this is neato -Tsvg, layout=neato 1\n";
  const std::string sfdp = "sfdp failed with status 3: this is sfdp -Ksfdp -Tsvg, layout=neato 0\n";
  return {
      {"page_at_300_neato", {"--html"}, 300, neato},
      {"page_past_300_sfdp", {"--html"}, 301, sfdp},
      {"frames_past_300_sfdp", {"--frames=DIR"}, 301, sfdp},
      {"page_small_by_hand_sfdp", {"--layout=sfdp", "--html"}, 20, sfdp},
      {"slides_by_hand_sfdp", {"--beamer", "--layout=sfdp"}, 20, sfdp},
      {"entries_by_hand_neato", {"--layout=neato", "--beamer=entries"}, 20, neato},
      {"page_large_by_hand_neato", {"--layout=neato", "--html"}, 301, neato},
      {"frames_at_300_neato", {"--frames=DIR"}, 300, neato},
  };
}

class EngineChosen : public testing::TestWithParam<Choice> {};

TEST_P(EngineChosen, TheEngineThatRunsIsTheOneItsSizeOrLayoutNames) {
  const Choice& c = GetParam();
  const FakeEngines engines({"neato", "sfdp"});
  char name[] = "/tmp/layout-frames-XXXXXX";
  const std::string dir = mkdtemp(name);
  std::vector<std::string> argv = {"/usr/bin/env", "PATH=" + engines.folder, kPrimTraceFile};
  for (std::string arg : c.args) {
    if (const std::size_t at = arg.find("DIR"); at != std::string::npos) arg.replace(at, 3, dir);
    argv.push_back(arg);
  }
  argv.push_back(graphOf(c.V));
  const Finished run = runToEnd(argv, Input::Empty);
  rmdir(dir.c_str());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, std::string("prim-trace-file: ") + c.says);
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Choices, EngineChosen, testing::ValuesIn(choices()), CaseName());

TEST(EngineChosen, TheDotSfdpReadsNamesSfdp) {
  // The fake sfdp fails with what it read's layout line as its message.
  const FakeEngines engines({"sfdp"},
                            "line=$(/bin/grep '^  layout=')\necho \"read$line\" >&2\nexit 3\n");
  const Finished run =
      runToEnd({"/usr/bin/env", "PATH=" + engines.folder, kPrimTraceFile, "--html", graphOf(301)},
               Input::Empty);
  EXPECT_EQ(run.err, "prim-trace-file: sfdp failed with status 3: read  layout=sfdp\n");
}

TEST(EngineChosen, AMissingEngineIsNamed) {
  const FakeEngines onlyNeato({"neato"});
  const Finished page =
      runToEnd({"/usr/bin/env", "PATH=" + onlyNeato.folder, kPrimTraceFile, "--html", graphOf(301)},
               Input::Empty);
  EXPECT_EQ(page.exitCode, 2);
  EXPECT_EQ(page.err,
            "prim-trace-file: --html draws with Graphviz's sfdp, which is not on PATH; install "
            "Graphviz (Debian package: graphviz)\n");
  const FakeEngines onlySfdp({"sfdp"});
  const Finished slides = runToEnd({"/usr/bin/env", "PATH=" + onlySfdp.folder, kPrimTraceFile,
                                    "--beamer", kExamples + "/triangle.txt"},
                                   Input::Empty);
  EXPECT_EQ(slides.exitCode, 2);
  EXPECT_EQ(slides.err,
            "prim-trace-file: --beamer lays the graph out with Graphviz's neato, which is not on "
            "PATH; install Graphviz (Debian package: graphviz)\n");
}

TEST(EngineChosen, SfdpHasTheTimeLimitOfNeato) {
  const FakeEngines slow({"sfdp"}, "exec /bin/sleep 30\n");
  const Finished run = runToEnd({"/usr/bin/env", "PATH=" + slow.folder, kPrimTraceFile,
                                 "--neato-timeout=1", "--html", graphOf(301)},
                                Input::Empty);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "prim-trace-file: sfdp took longer than the time limit of 1 second to draw the page, "
            "and was stopped (--neato-timeout=SECONDS sets the limit; --dot needs no drawing)\n");
}

// --- The real sfdp ------------------------------------------------------------------

TEST(RealSfdp, DrawsAPagePast300VerticesAndSlidesAndFramesByHand) {
  if (kSfdp.empty() || kNeato.empty()) GTEST_SKIP() << "Graphviz is not installed";
  const Finished page = runToEnd({kPrimTraceFile, "--html", graphOf(301)}, Input::Empty);
  ASSERT_EQ(page.exitCode, 0) << page.err;
  EXPECT_EQ(page.err, "");
  EXPECT_NE(page.out.find("<title>300</title>"), std::string::npos);
  EXPECT_NE(page.out.find("id=\"edge301\""), std::string::npos);

  const Finished slides =
      runToEnd({kPrimTraceFile, "--layout=sfdp", "--beamer", kExamples + "/builtin-graph.txt"},
               Input::Empty);
  ASSERT_EQ(slides.exitCode, 0) << slides.err;
  EXPECT_NE(slides.out.find("\\vertexAt{8}"), std::string::npos);

  char name[] = "/tmp/layout-frames-XXXXXX";
  const std::string dir = mkdtemp(name);
  const Finished frames =
      runToEnd({kPrimTraceFile, "--layout=sfdp", "--frames=" + dir, kExamples + "/triangle.txt"},
               Input::Empty);
  EXPECT_EQ(frames.exitCode, 0) << frames.err;
  int written = 0;
  for (int p = 0;; ++p) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "/step-%04d.svg", p);
    if (unlink((dir + frame).c_str()) != 0) break;
    ++written;
  }
  rmdir(dir.c_str());
  EXPECT_EQ(written, 10);  // the triangle's 8 steps, step 0 and the finished tree
}

// --- Refusals -----------------------------------------------------------------------

TEST(LayoutRefused, ANameThatIsNoEngineOrAModeThatLaysOutNothing) {
  const std::string graph = kExamples + "/triangle.txt";
  const Finished dot = runToEnd({kPrimTraceFile, "--layout=dot", "--html", graph}, Input::Empty);
  EXPECT_EQ(dot.exitCode, 2);
  EXPECT_EQ(dot.err, "prim-trace-file: --layout=: expected neato or sfdp, found \"dot\"\n");
  const Finished picture =
      runToEnd({kPrimTraceFile, "--layout=sfdp", "--dot=3", graph}, Input::Empty);
  EXPECT_EQ(picture.exitCode, 2);
  EXPECT_EQ(
      picture.err,
      "prim-trace-file: --layout chooses how --html, --beamer, --exam and --frames lay the graph "
      "out, and --dot=3 lays out nothing: give one or the other\n");
  const Finished compare =
      runToEnd({kPrimTraceFile, "--layout=sfdp", "--compare", graph}, Input::Empty);
  EXPECT_EQ(compare.exitCode, 2);
  EXPECT_EQ(
      compare.err,
      "prim-trace-file: --layout chooses how --html, --beamer, --exam and --frames lay the graph "
      "out, and --compare lays out nothing: give one or the other\n");
  const Finished trace = runToEnd({kPrimTraceFile, "--layout=neato", graph}, Input::Empty);
  EXPECT_EQ(trace.exitCode, 2);
  expectOneLine(trace.err);
  EXPECT_EQ(trace.out, "");
}

}  // namespace
