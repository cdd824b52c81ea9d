// frames-bench: a slideshow of a whole run, --frames against the recipe it
// replaces, as a ratio in one run.
//
//   cmake --build build --target frames-bench && ./build/bench/frames-bench [--all] [REPEATS]
//
// The graph: 200 vertices and 600 edges, a random tree and random edges
// beside it, weights 1 to 30, a fixed seed. The two ways to a frame of
// every position (step 0, every step, the finished tree), each an SVG file
// in a folder of its own in the temporary folder, emptied after each run:
//  - prim-trace-file --frames=DIR g.txt: one layout by neato, then every
//    frame drawn by the program; the best of REPEATS (default 3);
//  - the recipe: prim-trace-file --dot=N g.txt | neato -Tsvg -o step-N.svg
//    for every N (--dot for the finished tree), the two programs on a pipe
//    as a shell runs them. Every frame's layout takes neato about as long,
//    so unless --all is given, 40 frames spread evenly over the run are
//    timed and the recipe's time is their mean times the frames.
// It prints a table to standard output, with the load average beside it:
// the frames, each way's seconds and the ratio, whose goal is 0.1 or less.
// Then a second: the page's layout (the DOT of --dot=0) by neato against
// sfdp, on random graphs of 100 to 1000 vertices and E = 3V, the best of
// REPEATS each: where the program's switch to sfdp, past 300 vertices,
// comes from. Progress goes to standard error.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "write/neato.h"

#if !defined(PRIM_TRACE_FILE_PATH)
#error "bench/CMakeLists.txt names the program that frames-bench runs"
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kVertices = 200;
constexpr int kEdges = 600;
constexpr unsigned kSeed = 200;
constexpr int kSampledFrames = 40;
const std::string kProgram = PRIM_TRACE_FILE_PATH;

std::string folder;  // the scratch folder, removed at the end
std::string graph;   // the graph file in it

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "frames-bench: %s\n", message.c_str());
  std::exit(1);
}

// Every file in `dir`, removed.
void empty(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  std::vector<std::string> names;
  // cppcheck-suppress readdirCalled ; one thread, and readdir_r is deprecated
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(dir + '/' += name);
  }
  closedir(d);
  for (const std::string& name : names) unlink(name.c_str());
}

void removeScratch() {
  if (folder.empty()) return;
  empty(folder + "/frames");
  rmdir((folder + "/frames").c_str());
  empty(folder);
  rmdir(folder.c_str());
}

// Starts argv with standard input from `in` and standard output to `out`
// (-1: as this process has them); standard error to /dev/null.
pid_t start(const std::vector<std::string>& argv, int in, int out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) fail("cannot start " + argv[0] + ": " + std::strerror(error));
  return pid;
}

void await(pid_t pid, const std::string& what) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) fail("cannot wait for " + what + ": " + std::strerror(errno));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(what + " failed");
}

double secondsSince(Clock::time_point begun) {
  return std::chrono::duration<double>(Clock::now() - begun).count();
}

// --frames, once, into an empty folder.
double framesRun(const std::string& dir) {
  empty(dir);
  const Clock::time_point begun = Clock::now();
  await(start({kProgram, "--frames=" + dir, graph}, -1, -1), "prim-trace-file --frames");
  return secondsSince(begun);
}

// One frame as the recipe makes it: the picture's DOT piped into neato.
double recipeFrame(const std::string& neato, const std::string& dir, int n, bool finished) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) fail(std::string("cannot make a pipe: ") + std::strerror(errno));
  char name[64];
  std::snprintf(name, sizeof name, "/step-%04d.svg", n);
  const Clock::time_point begun = Clock::now();
  const pid_t picture =
      start({kProgram, finished ? "--dot" : "--dot=" + std::to_string(n), graph}, -1, ends[1]);
  close(ends[1]);
  const pid_t drawer = start({neato, "-Tsvg", "-o", dir + name}, ends[0], -1);
  close(ends[0]);
  await(picture, "prim-trace-file --dot=N");
  await(drawer, "neato");
  return secondsSince(begun);
}

// A random connected graph of V vertices and E edges as a graph file's
// text: a random tree, then random edges; mt19937 and a plain modulo give
// the same graph everywhere.
std::string graphText(int V, int E, unsigned seed) {
  std::mt19937 rng(seed);
  const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string text = std::to_string(V) + " " + std::to_string(E) + "\n";
  for (int e = 0; e < E; ++e) {
    const int v = e + 1 < V ? e + 1 : below(V);
    const int u = e + 1 < V ? below(v) : below(V);
    text +=
        std::to_string(u) + " " + std::to_string(v) + " " + std::to_string(1 + below(30)) + "\n";
  }
  return text;
}

void writeFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr || std::fputs(text.c_str(), file) < 0 || std::fclose(file) != 0) {
    fail("cannot write " + path);
  }
}

// The engine on `dot` from a file, its drawing to /dev/null: seconds.
double layoutTime(const std::string& program, const std::string& flag, const std::string& dot) {
  const int in = open(dot.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in < 0 || out < 0) fail("cannot open " + dot);
  const Clock::time_point begun = Clock::now();
  std::vector<std::string> argv = {program};
  if (!flag.empty()) argv.push_back(flag);
  argv.emplace_back("-Tsvg");
  await(start(argv, in, out), program);
  const double seconds = secondsSince(begun);
  close(in);
  close(out);
  return seconds;
}

// The page's layout, the DOT of step 0, by neato and by sfdp (as the
// program runs it: layout=sfdp in the DOT, -Ksfdp), the best of `repeats`
// taken in turn, on graphs of E = 3V.
void layoutTable(const std::string& neato, int repeats) {
  const std::string sfdp = findEngine(Engine::Sfdp);
  if (sfdp.empty()) {
    std::printf("\nsfdp is not on PATH: no layout table\n");
    return;
  }
  std::printf(
      "\nThe layout of a page, neato against sfdp, E = 3V, best of %d; "
      "past %d vertices the program takes sfdp\n\n",
      repeats, kMostNeatoVertices);
  std::printf("| vertices | neato s | sfdp s | neato/sfdp |\n|---:|---:|---:|---:|\n");
  for (const int V : {100, 200, 300, 400, 600, 1000}) {
    std::fprintf(stderr, "frames-bench: layouts of %d vertices\n", V);
    const std::string file = folder + "/layout.txt";
    writeFile(file, graphText(V, 3 * V, static_cast<unsigned>(V)));
    const std::string dot = folder + "/layout.dot";
    const int out = open(dot.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) fail("cannot write " + dot);
    await(start({kProgram, "--dot=0", file}, -1, out), "prim-trace-file --dot=0");
    close(out);
    std::string text;
    {
      FILE* in = std::fopen(dot.c_str(), "r");
      char chunk[1 << 16];
      for (std::size_t n; in != nullptr && (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
        text.append(chunk, n);
      }
      if (in != nullptr) std::fclose(in);
    }
    const std::size_t at = text.find("\n  layout=neato\n");
    if (at == std::string::npos) fail("--dot=0 says no layout=neato");
    const std::string sfdpDot = folder + "/layout-sfdp.dot";
    writeFile(sfdpDot, text.replace(at, 16, "\n  layout=sfdp\n"));
    double bestNeato = 1e300, bestSfdp = 1e300;
    for (int r = 0; r < repeats; ++r) {
      bestNeato = std::min(bestNeato, layoutTime(neato, "", dot));
      bestSfdp = std::min(bestSfdp, layoutTime(sfdp, "-Ksfdp", sfdpDot));
    }
    std::printf("| %d | %.2f | %.2f | %.1f |\n", V, bestNeato, bestSfdp, bestNeato / bestSfdp);
    unlink(file.c_str());
    unlink(dot.c_str());
    unlink(sfdpDot.c_str());
  }
}

int countFiles(const std::string& dir) {
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    // cppcheck-suppress readdirCalled ; one thread, and readdir_r is deprecated
    while (const dirent* entry = readdir(d)) n += entry->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  bool all = false;
  int repeats = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--all") {
      all = true;
    } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos &&
               std::atoi(argv[i]) > 0) {
      repeats = std::atoi(argv[i]);
    } else {
      std::fprintf(stderr, "usage: frames-bench [--all] [REPEATS]\n");
      return 2;
    }
  }
  const std::string neato = findNeato();
  if (neato.empty()) {
    std::printf("neato is not on PATH: no frames table\n");
    return 0;
  }
  char scratch[] = "/tmp/frames-bench-XXXXXX";
  if (mkdtemp(scratch) == nullptr)
    fail(std::string("cannot make a folder: ") + std::strerror(errno));
  folder = scratch;
  std::atexit(removeScratch);
  const std::string frames = folder + "/frames";
  if (mkdir(frames.c_str(), 0700) != 0) fail("cannot make " + frames);

  graph = folder + "/g.txt";
  writeFile(graph, graphText(kVertices, kEdges, kSeed));

  double best = 1e300;
  for (int r = 0; r < repeats; ++r) {
    std::fprintf(stderr, "frames-bench: --frames, run %d of %d\n", r + 1, repeats);
    best = std::min(best, framesRun(frames));
  }
  const int positions = countFiles(frames);
  if (positions < 2) fail("--frames wrote no frames");
  empty(frames);

  // The recipe: every frame, or an even sample of them.
  std::vector<int> sample;
  const int timed = all ? positions : std::min(positions, kSampledFrames);
  sample.reserve(static_cast<std::size_t>(timed));
  for (int i = 0; i < timed; ++i) {
    sample.push_back(
        static_cast<int>(static_cast<long long>(i) * (positions - 1) / std::max(1, timed - 1)));
  }
  double recipe = 0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    if (i % 10 == 0) {
      std::fprintf(stderr, "frames-bench: the recipe, frame %zu of %zu\n", i + 1, sample.size());
    }
    recipe += recipeFrame(neato, frames, sample[i], sample[i] == positions - 1);
  }
  empty(frames);
  const double recipeAll = recipe / static_cast<double>(sample.size()) * positions;

  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::printf(
      "A slideshow of every position: %d vertices, %d edges, %d frames; "
      "load average %.2f %.2f %.2f\n\n",
      kVertices, kEdges, positions, load[0], load[1], load[2]);
  std::printf("| way | seconds | against the recipe |\n|---|---:|---:|\n");
  std::printf("| --frames=DIR, one layout (best of %d) | %.2f | %.4f |\n", repeats, best,
              best / recipeAll);
  std::printf("| the recipe, neato per frame (%s) | %.1f | 1 |\n",
              all ? "every frame" : (std::to_string(sample.size()) + " frames timed").c_str(),
              recipeAll);
  std::printf("\ngoal: --frames within a tenth of the recipe's time: %s (%.0fx faster)\n",
              best <= recipeAll / 10 ? "met" : "NOT met", recipeAll / best);
  std::fflush(stdout);
  layoutTable(neato, repeats);
  return 0;
}
