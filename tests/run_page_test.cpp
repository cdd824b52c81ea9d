// prim-trace-file --html as a program, with the real neato: one
// self-contained page on standard output, within its size; its title,
// heading and data as worked out by hand for the built-in run; the file's
// name escaped. The page of several graphs (tests/page_of_graphs.cpp, as
// makePage makes it): each graph's parts once, its words, the progress
// key of its own content, and the page's limits held for all its graphs. What the page shows is
// checked in a browser (tests/page/); what the program does when neato fails, hangs or draws
// something else is in tests/neato_test.cpp. Each case is a run or two of the program.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"

namespace {

const std::string kNeato = NEATO_EXE;  // empty where Graphviz is missing
const std::string kPageOfGraphs = PAGE_OF_GRAPHS_EXE;
const std::string kBuiltInFile = kExamples + "/builtin-graph.txt";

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

// The index of `heading` in the page's table of queue headings; -1: not there.
int headingIndex(const std::string& page, const std::string& heading) {
  const std::string table = "\"queueHeadings\":[";
  std::size_t at = page.find(table);
  if (at == std::string::npos) return -1;
  at += table.size();
  for (int i = 0; page[at] == '"'; ++i) {
    const std::size_t end = page.find('"', at + 1);
    if (page.substr(at + 1, end - at - 1) == heading) return i;
    at = end + 1;
    if (page[at] == ',') ++at;
  }
  return -1;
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
           {0, "Queue: 1 entry, none stale", "0,-1", "Step 0 of 41: (0, 0) is the start's entry"},
           {1, "Queue: 1 entry, none stale", "0,0", "Step 1 of 41: (0, 0) leaves the queue"},
           {12, "Queue: 5 entries, 1 stale", "8,13", "Step 12 of 41: 8's list is walked"},
           {27, "Queue: 3 entries, 2 stale", "3,4", "Step 27 of 41: (7, 3) leaves the queue"},
           {42, "The queue is empty", "-1,-1", "Finished. The queue is empty"}}) {
    const std::string line = positionLine(page, e.position);
    // A position: its changes, then its queue heading (by its index in
    // the table), its focus, ..., and last its sentence.
    const int heading = headingIndex(page, e.heading);
    ASSERT_GE(heading, 0) << e.heading;
    EXPECT_NE(line.find("]," + std::to_string(heading) + "," + e.focus + ",\""), std::string::npos)
        << e.position << ": " << line;
    EXPECT_NE(line.find(",\"" + e.saysFirst), std::string::npos) << e.position << ": " << line;
  }
  const std::string finished = positionLine(page, 42);
  EXPECT_EQ(finished.substr(finished.size() - 4), "\"]]}") << "42 is the last position";
  EXPECT_EQ(page.find("Laid out by Graphviz's neato."), page.rfind("Laid out by Graphviz's neato."))
      << "said once";
  EXPECT_NE(page.find("\"drawnBy\":\"Laid out by Graphviz's neato.\""), std::string::npos);
}

// --- A page of several graphs ------------------------------------------------

// How often `part` comes in `text`.
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The page's own data, the JSON of #page-data.
std::string pageData(const std::string& page) {
  const std::string start = "<script type=\"application/json\" id=\"page-data\">\n";
  const std::size_t from = page.find(start);
  if (from == std::string::npos) return "";
  const std::size_t to = page.find("\n</script>", from);
  return page.substr(from + start.size(), to - from - start.size());
}

// The progress key written into a page.
std::string progressKey(const std::string& page) {
  const std::string data = pageData(page);
  const std::size_t from = data.find("\"progress\":\"");
  if (from == std::string::npos) return "";
  return data.substr(from + 12, data.find('"', from + 12) - from - 12);
}

TEST_F(Page, OfThreeGraphsHoldsEachGraphsPartsOnceWithItsPlaceTheSeedAndThePass) {
  const Finished run = runToEnd({kPageOfGraphs, "--seed=42", "--pass=70",
                                 kExamples + "/triangle.txt", kExamples + "/tie.txt", kBuiltInFile},
                                Input::Empty);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string& page = run.out;
  expectSelfContained(page);
  EXPECT_NE(page.find("<html lang=\"en\" data-pass=\"70\">"), std::string::npos);
  // Graph 1 in the page's own places, as a page of one graph; 2 and 3 after.
  EXPECT_NE(page.find("<p class=\"file\">triangle.txt</p>"), std::string::npos);
  EXPECT_EQ(countOf(page, "<svg"), 3u);
  EXPECT_EQ(countOf(page, "id=\"run-data"), 3u);
  EXPECT_EQ(countOf(page, "id=\"exercise-data"), 3u);
  for (const char* part : {"id=\"run-data\"", "id=\"exercise-data\"", "<template id=\"picture-2\">",
                           "<template id=\"picture-3\">", "id=\"run-data-2\"", "id=\"run-data-3\"",
                           "id=\"exercise-data-2\"", "id=\"exercise-data-3\""}) {
    EXPECT_EQ(countOf(page, part), 1u) << part;
  }
  EXPECT_EQ(page.find("picture-4"), std::string::npos);
  // The steps of each run: the triangle's 8, the tie's 10 and the built-in 41.
  for (const char* steps : {"step 0 of 8 ", "step 0 of 10 ", "step 0 of 41 "})
    EXPECT_EQ(countOf(page, steps), 1u) << steps;
  const std::string data = pageData(page);
  const std::string tie =
      "\"title\":\"Prim's algorithm, step by step: tie.txt\",\"heading\":\"tie.txt\",\"shown\":"
      "\"Graph 2 of 3\"";
  const std::vector<std::string> said = {tie, "\"shown\":\"Graph 1 of 3\"",
                                         "\"shown\":\"Graph 3 of 3\"", "\"seed\":\"Seed 42\"",
                                         "\"newGraph\":\"New graph\""};
  for (const std::string& words : said) {
    EXPECT_NE(data.find(words), std::string::npos) << words << " in " << data;
  }
}

TEST_F(Page, OfOneGraphSaysNoPlaceAndNoSeedAndPassesAt80) {
  const Finished run = runToEnd({kPrimTraceFile, "--html", kBuiltInFile}, Input::Empty);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("<html lang=\"en\" data-pass=\"80\">"), std::string::npos);
  EXPECT_EQ(run.out.find("<template"), std::string::npos);
  const std::string data = pageData(run.out);
  EXPECT_NE(data.find("\"shown\":\"\"}],\"seed\":\"\","), std::string::npos) << data;
}

// The progress of a page is kept under a key made from its graphs: the
// same page made again shares it, any other page has its own.
TEST_F(Page, ProgressIsKeptUnderAKeyOfThePagesOwnContent) {
  const std::string triangle = kExamples + "/triangle.txt";
  const std::string tie = kExamples + "/tie.txt";
  const std::vector<std::vector<std::string>> pages = {
      {kPageOfGraphs, triangle, tie},      {kPageOfGraphs, tie, triangle},
      {kPageOfGraphs, triangle},           {kPrimTraceFile, "--html", tie},
      {kPageOfGraphs, triangle, triangle},
  };
  std::vector<std::string> keys;
  for (const std::vector<std::string>& argv : pages) {
    const Finished run = runToEnd(argv, Input::Empty);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    keys.push_back(progressKey(run.out));
    ASSERT_EQ(keys.back().size(), std::string("prim-trace-file:").size() + 16) << keys.back();
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    for (std::size_t j = i + 1; j < keys.size(); ++j)
      EXPECT_NE(keys[i], keys[j]) << joined(pages[i]) << " and " << joined(pages[j]);
  }
  const Finished again = runToEnd(pages[0], Input::Empty);
  EXPECT_EQ(progressKey(again.out), keys[0]);
  // A one-graph page of the tie, by makePage or by --html, is the same page.
  const Finished made = runToEnd({kPageOfGraphs, tie}, Input::Empty);
  EXPECT_EQ(progressKey(made.out), keys[3]);
}

// Each graph may be within the page's limits and all of them together not:
// 2600 vertices each, 5200 in all, or a run of 10100 steps each (101
// vertices, every edge of weight 1: each list walked once, 101 times 100
// entries, no key lowered twice), 20200 in all; refused before neato starts.
TEST_F(Page, OfSeveralGraphsHoldsThePagesLimitsForAllOfThemTogether) {
  std::vector<WeightedEdge> path;
  for (int x = 1; x < 2600; ++x) path.push_back({x - 1, x, 1});
  const std::string pathFile = scratchFile(graphFileText(2600, path), "path");
  std::vector<WeightedEdge> complete;
  for (int u = 0; u < 101; ++u) {
    for (int v = u + 1; v < 101; ++v) complete.push_back({u, v, 1});
  }
  const std::string completeFile = scratchFile(graphFileText(101, complete), "complete");
  const Finished one = runToEnd({kPrimTraceFile, "--html", completeFile}, Input::Empty);
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_NE(one.out.find("step 0 of 10100 "), std::string::npos);
  const struct {
    std::string file, says;
  } cases[] = {
      {pathFile,
       "--html: the 2 graphs have 5200 vertices in all; a page holds at most 20000 steps "
       "and 5000 vertices;"},
      {completeFile,
       "--html: the runs of the 2 graphs have more than 20000 steps in all; a page holds at most "
       "20000 steps and 5000 vertices;"},
  };
  for (const auto& c : cases) {
    const Finished run = runToEnd({kPageOfGraphs, c.file, c.file}, Input::Empty);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("prim-trace-file: " + c.says, 0), 0u) << run.err;
    EXPECT_EQ(countOf(run.err, "\n"), 1u) << run.err;
  }
}

// --- The page of a practice set, and the package -------------------------------

// The page inside the package at `zipPath`, read back by libzip; "" where there is none.
std::string pageInPackage(const std::string& zipPath) {
  int error = 0;
  zip_t* zip = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
  if (zip == nullptr) return "";
  std::string page;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(zip, "index.html", 0, &stat) == 0) {
    if (zip_file_t* file = zip_fopen(zip, "index.html", 0)) {
      page.resize(static_cast<std::size_t>(stat.size));
      if (zip_fread(file, page.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        page.clear();
      zip_fclose(file);
    }
  }
  zip_close(zip);
  return page;
}

// A new empty folder, for a package to land in.
std::string newFolder() {
  char folder[] = "/tmp/prim-trace-page-XXXXXX";
  return mkdtemp(folder) != nullptr ? folder : "";
}

TEST_F(Page, OfAPracticeSetHoldsEveryGraphOfIt) {
  const Finished run = runToEnd({kPrimTraceFile, "--practice=3", "--seed=42"}, Input::Empty);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  expectSelfContained(run.out);
  EXPECT_EQ(countOf(run.out, "<svg"), 3u);
  EXPECT_NE(run.out.find("<html lang=\"en\" data-pass=\"80\">"), std::string::npos);
  EXPECT_NE(run.out.find("<p class=\"file\">practice-1.txt</p>"), std::string::npos);
  const std::string data = pageData(run.out);
  for (const char* words :
       {"\"heading\":\"practice-2.txt\",\"shown\":\"Graph 2 of 3\"",
        "\"heading\":\"practice-3.txt\",\"shown\":\"Graph 3 of 3\"", "\"seed\":\"Seed 42\""}) {
    EXPECT_NE(data.find(words), std::string::npos) << words << " in " << data;
  }
}

// Without --seed, the seed chosen is the one the page shows and standard error says.
TEST_F(Page, OfAPracticeSetShowsTheSeedChosen) {
  const Finished run = runToEnd({kPrimTraceFile, "--practice=2"}, Input::Empty);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string said = "the practice set of seed ";
  const std::size_t at = run.err.find(said);
  ASSERT_NE(at, std::string::npos) << run.err;
  const std::string seed =
      run.err.substr(at + said.size(), run.err.find(';', at) - at - said.size());
  ASSERT_FALSE(seed.empty());
  EXPECT_NE(pageData(run.out).find("\"seed\":\"Seed " + seed + "\""), std::string::npos) << seed;
}

// --scorm=ZIP packs the very page that standard output would get, with its pass mark.
TEST_F(Page, ThePackageHoldsThePageWithItsPassMark) {
  const std::string folder = newFolder();
  ASSERT_NE(folder, "");
  const std::vector<std::vector<std::string>> commands = {
      {"--practice=2", "--seed=42"},
      {"--html", kExamples + "/tie.txt"},
  };
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> plain = {kPrimTraceFile};
    plain.insert(plain.end(), command.begin(), command.end());
    const Finished page = runToEnd(plain, Input::Empty);
    ASSERT_EQ(page.exitCode, 0) << page.err;
    const std::string zipPath = folder + "/package.zip";
    std::vector<std::string> packed = plain;
    packed.insert(packed.begin() + 1, {"--scorm=" + zipPath, "--pass=60"});
    const Finished run = runToEnd(packed, Input::Empty);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "") << "the page goes into the package";
    std::string expected = page.out;
    const std::string mark = "data-pass=\"80\"";
    ASSERT_NE(expected.find(mark), std::string::npos);
    expected.replace(expected.find(mark), mark.size(), "data-pass=\"60\"");
    EXPECT_EQ(pageInPackage(zipPath), expected) << joined(packed);
    unlink(zipPath.c_str());
  }
  rmdir(folder.c_str());
}

}  // namespace
