// trace-bench: how fast primMST traces, against the cost of its I/O alone.
//
//   cmake --build build --target trace-bench && ./build/bench/trace-bench [repeats]
//
// For random connected graphs of 10^3 to 10^6 adjacency entries (V = entries
// / 10, weights 1..1000, fixed seeds) it runs primMST with standard input at
// its end and standard output on /dev/null, and prints a table: examined
// entries, wall time, ns per examined entry, peak resident memory, and the
// I/O floor: the time to write the very bytes of the run to /dev/null with
// one write() per pause, the fewest that a flush before every pause allows.
// run/floor is the headline. Times are the best of `repeats` (default 5),
// the run and the floor taken in turn in one process so that both see the
// same machine. Progress goes to standard error, the table to standard output.
//
// Each size is measured in child processes of its own: one captures the
// output, one reads the peak memory of a single run, one times.
//
// A second table times the reading of graph files: each graph is written
// in the edge-list format, then read back (readGraphFile) and run, against
// the same run of the graph built in memory; reading must never be what a
// run of prim-trace-file costs.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "graph.h"
#include "graph_file.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
  int entries;  // adjacency entries: twice the edges
  unsigned seed;
};

// Each vertex leaves the queue about 2.6 times (once per lowered key), so
// 400'000 adjacency entries make about 10^6 examined ones.
const Size kSizes[] = {{1'000, 1}, {10'000, 2}, {100'000, 3}, {400'000, 4}, {1'000'000, 5}};

[[noreturn]] void die(const char* what) {
  std::fprintf(stderr, "trace-bench: %s: %s\n", what, std::strerror(errno));
  std::exit(1);
}

// A random tree (each vertex hangs from an earlier one) keeps the graph
// connected; random edges make up the rest. mt19937 and a plain modulo give
// the same graph with every compiler and library.
std::vector<Edge> randomConnectedEdges(const Size& size, int& V) {
  const int edges = size.entries / 2;
  V = std::max(2, size.entries / 10);
  std::mt19937 rng(size.seed);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<Edge> list;
  list.reserve(static_cast<std::size_t>(edges));
  for (int v = 1; v < V; ++v) list.push_back({below(v), v, 1 + below(1000)});
  for (int e = V - 1; e < edges; ++e) list.push_back({below(V), below(V), 1 + below(1000)});
  return list;
}

std::unique_ptr<Graph> randomConnectedGraph(const Size& size) {
  int V = 0;
  const std::vector<Edge> edges = randomConnectedEdges(size, V);
  auto g = std::make_unique<Graph>(V);
  for (const Edge& e : edges) g->addEdge(e.u, e.v, e.w);
  return g;
}

// The graph of `size` as a file; returns its size in bytes.
std::size_t writeGraphFile(const Size& size, const char* path) {
  int V = 0;
  const std::vector<Edge> edges = randomConnectedEdges(size, V);
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) die(path);
  std::fprintf(f, "# trace-bench graph of %d adjacency entries\n%d %zu\n", size.entries, V,
               edges.size());
  for (const Edge& e : edges) std::fprintf(f, "%d %d %d\n", e.u, e.v, e.w);
  const long bytes = std::ftell(f);
  if (std::fclose(f) != 0 || bytes < 0) die(path);
  return static_cast<std::size_t>(bytes);
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string readFile(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) die(path);
  std::string bytes;
  char buf[1 << 16];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

// The pieces that the run flushed: one per pause, each starting with a step's
// "\nu = ", then what came after the last pause. Where the tree lines begin
// cannot be told from the text (they continue the last trace line), so they
// go with the last step: the same bytes in the same number of writes.
std::vector<std::string_view> piecesFlushed(std::string_view out) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t next; (next = out.find("\nu = ", start + 1)) != std::string_view::npos;) {
    pieces.push_back(out.substr(start, next - start));
    start = next;
  }
  const std::size_t total = out.rfind("\nThe total weight");
  pieces.push_back(out.substr(start, total - start));
  pieces.push_back(out.substr(total));
  return pieces;
}

struct Report {
  double runSeconds = 0;
  double floorSeconds = 0;
  long peakKiB = 0;
  std::size_t examined = 0;   // steps: one per pause
  std::size_t bytes = 0;      // written by one run
  double readSeconds = 0;     // the graph file into a Graph
  double fileRunSeconds = 0;  // reading the file, then the run
};

// Runs `body` in a child process with standard input at its end and standard
// output on `outPath`, and returns the Report it makes.
template <typename Body>
Report inChild(const char* outPath, Body body) {
  int channel[2];
  if (pipe(channel) != 0) die("pipe");
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) die("fork");
  if (pid == 0) {
    close(channel[0]);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) die(outPath);
    const Report report = body();
    const bool sent =
        write(channel[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  Report report;
  const bool got = read(channel[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "trace-bench: a measuring process failed\n");
    std::exit(1);
  }
  return report;
}

// ru_maxrss counts KiB on Linux and the BSDs, bytes on macOS.
long peakResidentKiB(const rusage& usage) {
#ifdef __APPLE__
  return usage.ru_maxrss / 1024;
#else
  return usage.ru_maxrss;
#endif
}

double timeRun(const Graph& g) {
  const auto start = Clock::now();
  g.primMST();
  std::fflush(stdout);
  return secondsSince(start);
}

double timeFloor(const std::vector<std::string_view>& pieces) {
  const auto start = Clock::now();
  for (std::string_view piece : pieces) {
    if (write(1, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) die("write");
  }
  return secondsSince(start);
}

double timeRead(const char* path, std::unique_ptr<Graph>& g) {
  const auto start = Clock::now();
  GraphFile file;
  FileFault fault;
  if (!readGraphFile(path, false, std::nullopt, file, fault)) {
    std::fprintf(stderr, "trace-bench: %s\n", fault.message.c_str());
    std::exit(1);
  }
  g = std::make_unique<Graph>(file.V, std::move(file.edges));
  return secondsSince(start);
}

void progress(int index, const Size& size, const char* doing) {
  std::fprintf(stderr, "[%d/%zu] %7d adjacency entries: %s\n", index + 1, std::size(kSizes),
               size.entries, doing);
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  char capturePath[] = "/tmp/trace-bench-XXXXXX";
  const int captureFd = mkstemp(capturePath);
  if (captureFd < 0) die("mkstemp");
  close(captureFd);

  std::printf("primMST, standard input at its end, standard output on /dev/null; best of %d\n\n",
              repeats);
  std::printf("%9s %9s %9s %9s %9s %9s %9s %9s\n", "adjacency", "examined", "MB out", "run ms",
              "ns/entry", "floor ms", "run/floor", "peak MiB");
  for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
    const Size& size = kSizes[i];
    progress(i, size, "capturing the output");
    inChild(capturePath, [&] {
      timeRun(*randomConnectedGraph(size));
      return Report{};
    });
    // This process stays small: a child's resident memory counts the pages it shares with it.
    progress(i, size, "measuring memory");
    const long peakKiB = inChild("/dev/null", [&] {
                           timeRun(*randomConnectedGraph(size));
                           Report report;
                           rusage usage{};
                           getrusage(RUSAGE_SELF, &usage);
                           report.peakKiB = peakResidentKiB(usage);
                           return report;
                         }).peakKiB;
    progress(i, size, "timing the run and the floor");
    const Report times = inChild("/dev/null", [&] {
      const std::string out = readFile(capturePath);
      const std::vector<std::string_view> pieces = piecesFlushed(out);
      const std::unique_ptr<Graph> g = randomConnectedGraph(size);
      Report best{1e30, 1e30, 0, pieces.size() - 1, out.size()};
      for (int r = 0; r < repeats; ++r) {
        best.runSeconds = std::min(best.runSeconds, timeRun(*g));
        best.floorSeconds = std::min(best.floorSeconds, timeFloor(pieces));
      }
      return best;
    });
    std::printf("%9d %9zu %9.1f %9.2f %9.1f %9.2f %9.2f %9.1f\n", size.entries, times.examined,
                static_cast<double>(times.bytes) / 1e6, times.runSeconds * 1e3,
                times.runSeconds * 1e9 / static_cast<double>(times.examined),
                times.floorSeconds * 1e3, times.runSeconds / times.floorSeconds,
                static_cast<double>(peakKiB) / 1024);
    std::fflush(stdout);
  }

  std::printf("\nReading graph files, standard output on /dev/null; best of %d\n\n", repeats);
  std::printf(
      "read: the file into a Graph; run: primMST on the graph built in memory;\n"
      "read+run: the whole run of a graph file, each in a fresh process\n\n");
  std::printf("%9s %9s %9s %9s %9s %9s %11s\n", "adjacency", "file MB", "read ms", "MB/s", "run ms",
              "read+run", "/run");
  for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
    const Size& size = kSizes[i];
    progress(i, size, "writing, reading and running the graph file");
    const std::size_t fileBytes = writeGraphFile(size, capturePath);
    // A fresh process for every sample, as prim-trace-file has: a heap
    // that earlier graphs left behind would slow the next one's lists.
    Report times{1e30, 0, 0, 0, 0, 1e30, 1e30};
    for (int r = 0; r < repeats; ++r) {
      times.runSeconds = std::min(times.runSeconds, inChild("/dev/null", [&] {
                                                      Report report;
                                                      report.runSeconds =
                                                          timeRun(*randomConnectedGraph(size));
                                                      return report;
                                                    }).runSeconds);
      const Report fromFile = inChild("/dev/null", [&] {
        Report report;
        std::unique_ptr<Graph> g;
        report.readSeconds = timeRead(capturePath, g);
        report.fileRunSeconds = report.readSeconds + timeRun(*g);
        return report;
      });
      times.readSeconds = std::min(times.readSeconds, fromFile.readSeconds);
      times.fileRunSeconds = std::min(times.fileRunSeconds, fromFile.fileRunSeconds);
    }
    const double megabytes = static_cast<double>(fileBytes) / 1e6;
    std::printf("%9d %9.1f %9.2f %9.1f %9.2f %9.2f %11.3f\n", size.entries, megabytes,
                times.readSeconds * 1e3, megabytes / times.readSeconds, times.runSeconds * 1e3,
                times.fileRunSeconds * 1e3, times.fileRunSeconds / times.runSeconds);
    std::fflush(stdout);
  }
  unlink(capturePath);
  return 0;
}
