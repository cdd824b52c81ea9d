// prim-trace-file --frames=DIR, as a slideshow's maker meets it:
//  - a frame is --dot=N's picture: at a few positions of each graph
//    (step 0, the first steps, one midway, the last step and the finished
//    tree), the frame against neato -n2's drawing of --dot=N (--dot for
//    the last) at the places neato gives the picture of step 0: each
//    vertex's fill, outline, width, dashes, circles, name and note, and
//    where it sits against vertex 0; each edge's ends, colour, width,
//    dashes, weight, weight's colour and boldness; the caption's lines;
//  - a file a position, step-0000.svg on, and nothing else in DIR;
//  - refusals, each one line, status 2, and nothing written: a DIR that
//    is missing or no folder, a frame's name already taken (the file kept
//    as it was), a run or graph past a page's limits, --frames with
//    --explain or with an empty value;
//  - a write that fails past a file-size limit: status 1 and one line with
//    SIGXFSZ ignored, the signal otherwise, and no frame left behind,
//    whole or half.
// Skipped where Graphviz is not installed.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"

namespace {

const std::string kNeato = NEATO_EXE;  // empty where Graphviz is missing

#define SKIP_WITHOUT_NEATO() \
  if (kNeato.empty()) GTEST_SKIP() << "Graphviz's neato is not installed"

// --- A picture, as SVG --------------------------------------------------------

struct Vertex {
  double x = 0, y = 0;
  std::string name, note, fill, outline;
  double width = 1;
  bool dashed = false;
  int circles = 0;
};

struct Edge {
  std::string ends;  // "a--b", by vertex numbers
  std::string weight, colour, weightColour;
  double width = 1;
  bool dashed = false;
  bool boldWeight = false;
};

struct Picture {
  std::map<int, Vertex> vertices;  // by number
  std::map<int, Edge> edges;       // by the N of its group's id, edgeN
  std::vector<std::string> caption;
};

std::string attribute(const std::string& tag, const std::string& name) {
  const std::regex pattern(" " + name + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(tag, m, pattern) ? m[1].str() : "";
}

std::string unescaped(std::string text) {
  for (const auto& [entity, bytes] :
       std::vector<std::pair<std::string, std::string>>{{"&#45;", "-"},
                                                        {"&#39;", "'"},
                                                        {"&lt;", "<"},
                                                        {"&gt;", ">"},
                                                        {"&quot;", "\""},
                                                        {"&#160;", "\xC2\xA0"},
                                                        {"&#8734;", "\xE2\x88\x9E"},
                                                        {"&amp;", "&"}}) {
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at) {
      text.replace(at, entity.size(), bytes);
    }
  }
  return text;
}

std::vector<std::pair<std::string, std::string>> texts(const std::string& svg) {
  std::vector<std::pair<std::string, std::string>> found;
  static const std::regex kText(R"((<text[^>]*>)([^<]*)</text>)");
  for (std::sregex_iterator it(svg.begin(), svg.end(), kText), end; it != end; ++it) {
    found.emplace_back((*it)[1].str(), unescaped((*it)[2].str()));
  }
  return found;
}

std::vector<std::string> tags(const std::string& svg, const std::string& name) {
  std::vector<std::string> found;
  const std::regex pattern("<" + name + "[^>]*>");
  for (std::sregex_iterator it(svg.begin(), svg.end(), pattern), end; it != end; ++it) {
    found.push_back(it->str());
  }
  return found;
}

double strokeWidth(const std::string& tag) {
  const std::string w = attribute(tag, "stroke-width");
  return w.empty() ? 1 : std::stod(w);
}

Picture readSvg(const std::string& svg) {
  Picture d;
  static const std::regex kGroup(
      R"re(<g id="(node|edge)([0-9]+)" class="(?:node|edge)">([\s\S]*?)</g>)re");
  for (const auto& [tag, text] : texts(svg.substr(0, svg.find("<g id=\"", 1)))) {
    d.caption.push_back(text);
  }
  for (std::sregex_iterator it(svg.begin(), svg.end(), kGroup), end; it != end; ++it) {
    const std::string body = (*it)[3].str();
    std::smatch title;
    std::regex_search(body, title, std::regex("<title>([^<]*)</title>"));
    const std::vector<std::pair<std::string, std::string>> words = texts(body);
    if ((*it)[1] == "node") {
      const std::vector<std::string> shapes = tags(body, "ellipse");
      Vertex v;
      if (!shapes.empty()) {
        v.x = std::stod(attribute(shapes[0], "cx"));
        v.y = std::stod(attribute(shapes[0], "cy"));
        v.fill = attribute(shapes[0], "fill");
        v.outline = attribute(shapes[0], "stroke");
        v.width = strokeWidth(shapes[0]);
        v.dashed = !attribute(shapes[0], "stroke-dasharray").empty();
      }
      v.circles = static_cast<int>(shapes.size());
      if (words.size() == 2) {
        v.name = words[0].second;
        v.note = words[1].second;
      }
      d.vertices[std::stoi(title[1])] = v;
    } else {
      const std::vector<std::string> path = tags(body, "path");
      Edge e;
      e.ends = unescaped(title[1]);
      if (!path.empty()) {
        e.colour = attribute(path[0], "stroke");
        e.width = strokeWidth(path[0]);
        e.dashed = !attribute(path[0], "stroke-dasharray").empty();
      }
      if (words.size() == 1) {
        e.weight = words[0].second;
        e.weightColour = attribute(words[0].first, "fill");
        e.boldWeight = attribute(words[0].first, "font-weight") == "bold";
      }
      d.edges[std::stoi((*it)[2])] = e;
    }
  }
  return d;
}

// --- neato's own drawing of --dot=N at the places of step 0 ---------------------

struct Places {
  std::map<std::string, std::string> vertices;  // number: pos
  // "a -- b": the pos and lp of each such edge, in the order neato wrote them
  std::map<std::string, std::vector<std::string>> edges;
};

Finished run(const std::vector<std::string>& argv, std::string_view input = {}) {
  ChildProcess child(argv, Input::Pipe, Output::Pipe);
  child.send(input);
  return child.finish(std::chrono::seconds(60));
}

// Where neato puts every vertex and edge of `dot`, step 0's picture, as it lays it out.
Places placesOf(const std::string& dot) {
  const Finished laid = run({kNeato, "-Tdot"}, dot);
  EXPECT_EQ(laid.exitCode, 0) << laid.err;
  std::string text = laid.out;
  for (std::size_t at = 0; (at = text.find("\\\n", at)) != std::string::npos;) text.erase(at, 2);
  Places places;
  static const std::regex kStatement(R"re(\n\s*(\d+)(?: -- (\d+))?\s*\[([^\]]*)\];)re");
  for (std::sregex_iterator it(text.begin(), text.end(), kStatement), end; it != end; ++it) {
    std::string attributes = " " + (*it)[3].str();
    std::replace_if(attributes.begin(), attributes.end(), isspace, ' ');
    const std::string pos = attribute(attributes, "pos");
    if ((*it)[2].matched) {
      places.edges[(*it)[1].str() + " -- " + (*it)[2].str()].push_back(
          "pos=\"" + pos + "\", lp=\"" + attribute(attributes, "lp") + "\", ");
    } else {
      places.vertices[(*it)[1].str()] = "pos=\"" + pos + "\", ";
    }
  }
  return places;
}

// neato -n2's drawing of `dot` (the program's --dot=N), each statement at its place.
Picture drawnAt(const std::string& dot, const Places& places) {
  std::string placed;
  std::map<std::string, std::size_t> seen;
  static const std::regex kStatement(R"(^  (\d+)( -- (\d+))? \[)");
  std::size_t start = 0;
  while (start < dot.size()) {
    const std::size_t end = dot.find('\n', start);
    std::string line = dot.substr(start, end - start + 1);
    start = end + 1;
    std::smatch m;
    if (std::regex_search(line, m, kStatement)) {
      const std::size_t open = static_cast<std::size_t>(m.length(0));
      if (m[2].matched) {
        const std::string ends = m[1].str() + " -- " + m[3].str();
        const std::vector<std::string>& each = places.edges.at(ends);
        line.insert(open, each.at(seen[ends]++));
      } else {
        line.insert(open, places.vertices.at(m[1].str()));
      }
    }
    placed += line;
  }
  const Finished drawn = run({kNeato, "-n2", "-Tsvg"}, placed);
  EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_EQ(drawn.err, "");
  return readSvg(drawn.out);
}

// --- Folders ----------------------------------------------------------------------

// A new empty folder, removed with whatever it holds when the test ends.
class Folder {
 public:
  Folder() {
    char name[] = "/tmp/frames-test-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~Folder() {
    for (const std::string& file : files()) unlink((path_ + "/" + file).c_str());
    rmdir(path_.c_str());
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& path() const { return path_; }
  // Every name in it, sorted.
  std::vector<std::string> files() const {
    std::set<std::string> names;
    if (DIR* dir = opendir(path_.c_str())) {
      // cppcheck-suppress readdirCalled ; one thread, and readdir_r is deprecated
      while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.insert(name);
      }
      closedir(dir);
    }
    return {names.begin(), names.end()};
  }

 private:
  std::string path_;
};

std::string frameName(int p) {
  char name[32];
  std::snprintf(name, sizeof name, "step-%04d.svg", p);
  return name;
}

// The steps of the run `argv` traces: its "u = " lines.
int stepsOf(const std::vector<std::string>& argv) {
  const Finished trace = runToEnd(argv, Input::Empty);
  int steps = 0;
  for (std::size_t at = 0; (at = trace.out.find("u = ", at)) != std::string::npos; ++at) {
    if (at == 0 || trace.out[at - 1] == '\n') ++steps;
  }
  return steps;
}

// --- Frames against neato -----------------------------------------------------

struct FramedGraph {
  std::string name;
  std::string path;
  std::vector<std::string> args = {};
};

std::vector<FramedGraph> framedGraphs() {
  return {
      {"builtin", kExamples + "/builtin-graph.txt"},
      {"letters_from_c", kExamples + "/builtin-graph-letters.txt", {"--start", "c"}},
      {"loops_and_parallel", kExamples + "/loops-and-parallel.txt"},
      {"two_pieces", kExamples + "/two-pieces.txt"},
      {"decimals", kExamples + "/decimal-weights.txt"},
      {"random40", scratchFile(graphFileText(40, randomConnectedEdges(40, 90, 7)), "random40")},
  };
}

class FramesAgainstNeato : public testing::TestWithParam<FramedGraph> {};

TEST_P(FramesAgainstNeato, EachFrameIsTheDotPictureOfItsPosition) {
  SKIP_WITHOUT_NEATO();
  const FramedGraph& graph = GetParam();
  // --start goes to every run; the places come from step 0 of the same run.
  const std::vector<std::string>& before = graph.args;
  const auto with = [&](std::vector<std::string> argv) {
    argv.insert(argv.begin() + 1, before.begin(), before.end());
    argv.push_back(graph.path);
    return argv;
  };
  Folder out;
  const Finished made = runToEnd(with({kPrimTraceFile, "--frames=" + out.path()}), Input::Empty);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(made.out, "");

  const int steps = stepsOf(with({kPrimTraceFile}));
  std::vector<std::string> expected;
  for (int p = 0; p <= steps + 1; ++p) expected.push_back(frameName(p));
  ASSERT_EQ(out.files(), expected);

  // Step 0's places, from the same start.
  const Finished dot0 = runToEnd(with({kPrimTraceFile, "--dot=0"}), Input::Empty);
  ASSERT_EQ(dot0.exitCode, 0) << dot0.err;
  const Places places = placesOf(dot0.out);

  std::set<int> positions = {0, 1, 2, steps / 2, steps, steps + 1};
  for (const int p : positions) {
    if (p > steps + 1) continue;
    SCOPED_TRACE("position " + std::to_string(p));
    const bool finished = p == steps + 1;
    const Finished dot = runToEnd(
        with({kPrimTraceFile, finished ? "--dot" : "--dot=" + std::to_string(p)}), Input::Empty);
    ASSERT_EQ(dot.exitCode, 0) << dot.err;
    const Picture want = drawnAt(dot.out, places);
    const Picture got = readSvg(fileContent(out.path() + "/" + frameName(p)));

    EXPECT_EQ(got.caption, want.caption);
    ASSERT_EQ(got.vertices.size(), want.vertices.size());
    ASSERT_FALSE(want.vertices.empty());
    const Vertex& origin = want.vertices.at(0);
    const Vertex& gotOrigin = got.vertices.at(0);
    for (const auto& [x, w] : want.vertices) {
      SCOPED_TRACE("vertex " + std::to_string(x));
      ASSERT_EQ(got.vertices.count(x), 1u);
      const Vertex& g = got.vertices.at(x);
      EXPECT_EQ(g.fill, w.fill);
      EXPECT_EQ(g.outline, w.outline);
      EXPECT_DOUBLE_EQ(g.width, w.width);
      EXPECT_EQ(g.dashed, w.dashed);
      EXPECT_EQ(g.circles, w.circles);
      EXPECT_EQ(g.name, w.name);
      EXPECT_EQ(g.note, w.note);
      // Placed alike: the same offsets from vertex 0, to neato's rounding.
      EXPECT_NEAR(g.x - gotOrigin.x, w.x - origin.x, 0.1);
      EXPECT_NEAR(g.y - gotOrigin.y, w.y - origin.y, 0.1);
    }
    ASSERT_EQ(got.edges.size(), want.edges.size());
    for (const auto& [n, w] : want.edges) {
      SCOPED_TRACE("edge " + std::to_string(n));
      ASSERT_EQ(got.edges.count(n), 1u);
      const Edge& g = got.edges.at(n);
      EXPECT_EQ(g.ends, w.ends);
      EXPECT_EQ(g.weight, w.weight);
      EXPECT_EQ(g.colour, w.colour);
      EXPECT_DOUBLE_EQ(g.width, w.width);
      EXPECT_EQ(g.dashed, w.dashed);
      EXPECT_EQ(g.weightColour, w.weightColour);
      EXPECT_EQ(g.boldWeight, w.boldWeight);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Graphs, FramesAgainstNeato, testing::ValuesIn(framedGraphs()), CaseName());

// --- Refusals ---------------------------------------------------------------------

std::string completeGraph(int V) {
  std::vector<WeightedEdge> edges;
  for (int u = 0; u < V; ++u) {
    for (int v = u + 1; v < V; ++v) edges.push_back({u, v, 1 + (u * 7 + v) % 30});
  }
  return graphFileText(V, edges);
}

struct Refusal {
  std::string name;
  // The arguments before the graph, `DIR` standing for a new empty folder.
  std::vector<std::string> args;
  std::string graph;  // a path; empty: the built-in graph's file
  std::string says;   // a piece of the one line
};

std::vector<Refusal> refusals() {
  const std::string long5000 = scratchFile(graphFileText(5001, {{0, 1, 1}}), "wide");
  // 150 vertices, all joined: 22,350 adjacency entries, past a page's 20,000 steps.
  const std::string longRun = scratchFile(completeGraph(150), "long");
  return {
      {"missing_folder", {"--frames=DIR/none"}, "", "expected a folder that exists"},
      {"a_file_as_folder", {"--frames=FILE"}, "", "expected a folder"},
      {"too_many_vertices", {"--frames=DIR"}, long5000, "has 5001 vertices"},
      {"too_many_steps", {"--frames=DIR"}, longRun, "more than 20000 steps"},
      {"with_explain", {"--explain", "--frames=DIR"}, "", "--explain"},
      {"empty_value", {"--frames="}, "", "expected a folder that exists"},
  };
}

class FramesRefused : public testing::TestWithParam<Refusal> {};

TEST_P(FramesRefused, OneLineStatusTwoAndNothingWritten) {
  const Refusal& refusal = GetParam();
  Folder out;
  const std::string aFile = scratchFile("not a folder\n", "plain");
  std::vector<std::string> argv = {kPrimTraceFile};
  for (std::string arg : refusal.args) {
    if (const std::size_t at = arg.find("DIR"); at != std::string::npos) {
      arg.replace(at, 3, out.path());
    }
    if (const std::size_t at = arg.find("FILE"); at != std::string::npos) {
      arg.replace(at, 4, aFile);
    }
    argv.push_back(arg);
  }
  argv.push_back(refusal.graph.empty() ? kExamples + "/builtin-graph.txt" : refusal.graph);
  const Finished refused = runToEnd(argv, Input::Empty);
  EXPECT_EQ(refused.exitCode, 2);
  expectOneLine(refused.err);
  EXPECT_NE(refused.err.find(refusal.says), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(out.files(), std::vector<std::string>{});
  EXPECT_EQ(fileContent(aFile), "not a folder\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, FramesRefused, testing::ValuesIn(refusals()), CaseName());

// A frame's name taken, first or last: the file stays as it was, and no
// frame is written beside it.
TEST(FramesRefused, NeverReplaceAFile) {
  const std::string graph = kExamples + "/triangle.txt";
  const int last = stepsOf({kPrimTraceFile, graph}) + 1;
  for (const int taken : {0, last}) {
    SCOPED_TRACE("taken: " + frameName(taken));
    Folder out;
    const std::string path = out.path() + "/" + frameName(taken);
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("mine\n", file);
    std::fclose(file);
    const Finished refused =
        runToEnd({kPrimTraceFile, "--frames=" + out.path(), graph}, Input::Empty);
    EXPECT_EQ(refused.exitCode, 2);
    expectOneLine(refused.err);
    EXPECT_NE(refused.err.find(frameName(taken)), std::string::npos) << refused.err;
    EXPECT_EQ(out.files(), std::vector<std::string>{frameName(taken)});
    EXPECT_EQ(fileContent(path), "mine\n");
  }
}

// A folder given with a '/' at its end: the names have one '/' before the frame.
TEST(FramesRefused, AFolderEndingInASlashNamesItsFramesWithOne) {
  Folder out;
  const std::string graph = kExamples + "/triangle.txt";
  const std::string first = out.path() + "/" + frameName(0);
  FILE* file = std::fopen(first.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  const Finished refused =
      runToEnd({kPrimTraceFile, "--frames=" + out.path() + "//", graph}, Input::Empty);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "prim-trace-file: --frames: " + first +
                             " is there already, and a frame never replaces a file; give an "
                             "empty folder, or remove the frames of an earlier run\n");
}

// --- A failed write -------------------------------------------------------------

// Past a file-size limit that the first frames fit in: SIGXFSZ ignored
// (each write then fails with EFBIG) or as it comes.
struct SizeLimit {
  std::string name;
  bool ignoreSigxfsz;
};

class FramesFailed : public testing::TestWithParam<SizeLimit> {};

TEST_P(FramesFailed, PastAFileSizeLimitNoFrameIsLeft) {
  SKIP_WITHOUT_NEATO();
  const std::string graph = kExamples + "/builtin-graph.txt";
  // The frames' sizes, written without a limit.
  Folder whole;
  ASSERT_EQ(runToEnd({kPrimTraceFile, "--frames=" + whole.path(), graph}, Input::Empty).exitCode,
            0);
  std::vector<off_t> sizes;
  for (const std::string& name : whole.files()) {
    struct stat s {};
    ASSERT_EQ(stat((whole.path() + "/" + name).c_str(), &s), 0);
    sizes.push_back(s.st_size);
  }
  ASSERT_GT(sizes.size(), 3u);
  // Room for the first frames, not for the largest.
  const off_t largest = *std::max_element(sizes.begin(), sizes.end());
  ASSERT_LT(sizes[0], largest);
  ASSERT_LT(sizes[1], largest);
  const off_t limit = std::max(sizes[0], sizes[1]);

  Folder out;
  // The child takes the limit and SIGXFSZ's action from this process as it starts.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = static_cast<rlim_t>(limit);
  rlimit savedCore{};
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &savedCore), 0);
  rlimit noCore = savedCore;
  noCore.rlim_cur = 0;  // SIGXFSZ dumps core by default: none here
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  if (GetParam().ignoreSigxfsz) sigaction(SIGXFSZ, &ignore, &before);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  std::optional<ChildProcess> child;
  child.emplace(std::vector<std::string>{kPrimTraceFile, "--frames=" + out.path(), graph},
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

INSTANTIATE_TEST_SUITE_P(Sigxfsz, FramesFailed,
                         testing::Values(SizeLimit{"ignored", true}, SizeLimit{"default", false}),
                         CaseName());

}  // namespace
