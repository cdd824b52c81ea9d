// trace-bench: how fast the programs trace, against the cost of their output alone.
//
//   cmake --build build --target trace-bench && ./build/bench/trace-bench [REPEATS]
//   ./build/bench/trace-bench --console [--against OLD_PRIM_TRACE_FILE] [REPEATS]
//                             # table 4 alone, for the old program first
//   ./build/bench/trace-bench --against OLD_PRIM_TRACE_FILE [--against-trace OLD_PRIM_TRACE]
//                             [REPEATS]
//   ./build/bench/trace-bench --names-only [REPEATS]   # only reading names (table 2)
//
// Every time is the best of REPEATS (default 5), taken in turn with what it
// is held against, so that both see the same machine. Progress goes to
// standard error, the tables to standard output. The default run takes
// about a minute on a recent machine, and prints three tables:
//
// 1. primMST as prim-trace runs it, in a process of its own: standard input
//    at its end, a flush at every pause, standard output on /dev/null. For
//    random connected graphs of 10^3 to 10^6 adjacency entries (V = entries
//    / 10, weights 1..1000, fixed seeds): examined entries, wall time, ns per
//    examined entry, peak resident memory, and the I/O floor: the time to
//    write the very bytes of the run to /dev/null with one write() per pause,
//    the fewest that a flush before every pause allows. run/floor is the
//    headline.
// 2. Reading graph files: each graph is written in the edge-list format,
//    then read back (readGraphFile) and run, against the same run of the
//    graph built in memory as prim-trace-file builds it; reading must never
//    be what a run of prim-trace-file costs. Then the same 10^6 edges read
//    numbered and read with names ("v7" for 7), among 200,000 vertices and
//    among 2,000: named/numbered is what names cost the reader.
// 3. prim-trace-file as a program, the one this build made: a child process
//    per run, standard input at its end (/dev/null), standard output on
//    /dev/null, on graph files of 10^3 to 300,000 edges. Its whole run
//    against two floors: the bytes of that run written to /dev/null with one
//    write() per pause, and in 64 KiB writes (its buffer once input has
//    ended); and the child's peak memory. /dev/null copies nothing, so a
//    floor is what its write calls cost, and the 64 KiB one is near zero:
//    the run's own cost is formatting the text.
//
// 4. The console against its floors, on table 3's largest graph file: the
//    run while input lasts against one write(2) of each step's bytes and
//    one 1-byte read(2) per pause; the run at the end of input against cat
//    of the same bytes; --explain against the plain run; with the load
//    average before and after.
//
// 5. Drawing: neato -Tsvg on the DOT of --dot=1 and --dot, for random
//    connected graphs of 100 to 1000 vertices (5 edges a vertex): how long
//    the layout the page and every picture wait for takes. Skipped, and
//    said so, without neato on PATH.
//
// With --against, it prints one table instead: the old programs against
// this build's, taken in turn (old, new, old, new, ...) as processes, on
//   - the whole run at end of input of table 3's 300,000-edge graph file;
//   - reading and building a graph of 10^6 edges, none of them at vertex 0,
//     so that the run examines nothing: the process reads, builds and frees
//     the graph, and writes V-1 short tree lines;
//   - the 300,000-edge run while input lasts, as at a terminal: standard
//     input is a file of more bytes than the run has steps, so that no pause
//     finds its end and every step is written at its pause;
//   - with --against-trace, prim-trace on its built-in graph, </dev/null,
//     200 runs to a sample.
// and it says whether old and new wrote the same bytes in each case.
//
// The measurements of primMST itself run in child processes made by fork:
// one captures the output, one reads the peak memory of a single run, one
// times. The graph files, the captured output and the input are scratch
// files in the temporary folder, removed however the run ends (scratch.h).
#include <fcntl.h>
#include <getopt.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file/open_graph_file.h"
#include "graph.h"
#include "program_runs.h"
#include "scratch.h"
#include "write/console_trace.h"
#include "write/neato.h"

#if !defined(PRIM_TRACE_FILE_PATH) || !defined(PRIM_TRACE_PATH)
#error "bench/CMakeLists.txt names the programs that trace-bench runs"
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kUsage[] =
    "usage: trace-bench [--console | --names-only] [--against OLD_PRIM_TRACE_FILE "
    "[--against-trace OLD_PRIM_TRACE]] [REPEATS]";

struct Size {
  int entries;  // adjacency entries: twice the edges
  unsigned seed;
};

// Each vertex leaves the queue about 2.6 times (once per lowered key), so
// 400'000 adjacency entries make about 10^6 examined ones.
const Size kSizes[] = {{1'000, 1}, {10'000, 2}, {100'000, 3}, {400'000, 4}, {1'000'000, 5}};

// Graph files for prim-trace-file as a program; the last, of 300,000 edges
// and about 1.5 million steps, is the one the comparison runs too.
const Size kFileSizes[] = {{2'000, 11}, {20'000, 12}, {200'000, 13}, {600'000, 14}};
const Size& kComparedSize = kFileSizes[std::size(kFileSizes) - 1];

// The comparison's graph of 10^6 edges between vertices 1 to V-1.
constexpr Size kUntouchedSize = {2'000'000, 15};

// prim-trace-file's output buffer, which holds the steps once input has ended.
constexpr std::size_t kOutputBuffer = std::size_t{64} * 1024;
// prim-trace's run takes about a millisecond, mostly starting the process.
constexpr int kTraceRunsPerSample = 200;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double milliseconds(double seconds) { return seconds * 1e3; }
double mebibytes(long kibibytes) { return static_cast<double>(kibibytes) / 1024; }

// A random tree (each vertex hangs from an earlier one) keeps the graph
// connected; random edges make up the rest. mt19937 and a plain modulo give
// the same graph with every compiler and library.
std::vector<Graph<>::Edge> randomConnectedEdges(const Size& size, int& V) {
  const int edges = size.entries / 2;
  V = std::max(2, size.entries / 10);
  std::mt19937 rng(size.seed);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<Graph<>::Edge> list;
  list.reserve(static_cast<std::size_t>(edges));
  for (int v = 1; v < V; ++v) list.push_back({below(v), v, 1 + below(1000)});
  for (int e = V - 1; e < edges; ++e) list.push_back({below(V), below(V), 1 + below(1000)});
  return list;
}

// As prim-trace builds its graph: an edge at a time.
std::unique_ptr<Graph<>> graphByEdges(const Size& size) {
  int V = 0;
  const std::vector<Graph<>::Edge> edges = randomConnectedEdges(size, V);
  auto g = std::make_unique<Graph<>>(V);
  for (const Graph<>::Edge& e : edges) g->addEdge(e.u, e.v, e.w);
  return g;
}

// As prim-trace-file builds the graph it has read: from the whole list, each
// vertex's nodes side by side.
std::unique_ptr<Graph<>> graphByList(const Size& size) {
  int V = 0;
  std::vector<Graph<>::Edge> edges = randomConnectedEdges(size, V);
  return std::make_unique<Graph<>>(V, std::move(edges));
}

// The graph in the edge-list format at `path`; returns the file's size in bytes.
std::size_t writeGraphFile(const char* path, int V, const std::vector<Graph<>::Edge>& edges,
                           const char* about) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) fail(path, errno);
  std::fprintf(f, "# trace-bench: %s\n%d %zu\n", about, V, edges.size());
  for (const Graph<>::Edge& e : edges) std::fprintf(f, "%d %d %d\n", e.u, e.v, e.w);
  const long bytes = std::ftell(f);
  const bool written = std::ferror(f) == 0 && bytes >= 0;
  const int error = errno;
  if (std::fclose(f) != 0 || !written) fail("cannot write " + std::string(path), error);
  return static_cast<std::size_t>(bytes);
}

std::size_t writeGraphFile(const Size& size, const char* path) {
  int V = 0;
  const std::vector<Graph<>::Edge> edges = randomConnectedEdges(size, V);
  const std::string about =
      "random connected graph of " + std::to_string(size.entries) + " adjacency entries";
  return writeGraphFile(path, V, edges, about.c_str());
}

// The graph of `size` moved up a vertex: vertex 0 has no edge at all.
void writeUntouchedStartFile(const Size& size, const char* path) {
  int V = 0;
  std::vector<Graph<>::Edge> edges = randomConnectedEdges(size, V);
  for (Graph<>::Edge& e : edges) {
    ++e.u;
    ++e.v;
  }
  writeGraphFile(path, V + 1, edges, "vertex 0 has no edge: its run examines nothing");
}

// `bytes` bytes of 'x' at `path`: steps that a run takes from standard input.
void writeKeystrokes(const char* path, std::size_t bytes) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) fail(path, errno);
  const std::string block(std::size_t{1} << 16, 'x');
  for (std::size_t left = bytes; left > 0;) {
    const std::size_t n = std::min(left, block.size());
    if (std::fwrite(block.data(), 1, n, f) != n) break;
    left -= n;
  }
  const bool written = std::ferror(f) == 0;
  const int error = errno;
  if (std::fclose(f) != 0 || !written) fail("cannot write " + std::string(path), error);
}

std::string readFile(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) fail(path, errno);
  std::string bytes;
  char buf[1 << 16];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  const bool read = std::ferror(f) == 0;
  const int error = errno;
  std::fclose(f);
  if (!read) fail("cannot read " + std::string(path), error);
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
  if (total == std::string_view::npos) fail("the output of a run lacks its total weight line");
  pieces.push_back(out.substr(start, total - start));
  pieces.push_back(out.substr(total));
  return pieces;
}

// The same bytes in writes of `size`, the last one shorter.
std::vector<std::string_view> piecesOf(std::string_view out, std::size_t size) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < out.size(); at += size) pieces.push_back(out.substr(at, size));
  return pieces;
}

// Steps of a run, from its output: each starts with "u = " on a line of its own.
std::size_t stepsIn(std::string_view out) {
  std::size_t steps = 0;
  for (std::size_t at = 0; (at = out.find("\nu = ", at)) != std::string_view::npos; ++at) ++steps;
  return steps;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

double timeWrites(int fd, const std::vector<std::string_view>& pieces) {
  const auto start = Clock::now();
  for (const std::string_view piece : pieces) {
    if (!writeAll(fd, piece)) fail("write to /dev/null", errno);
  }
  return secondsSince(start);
}

int openDevNull() {
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (fd < 0) fail("/dev/null", errno);
  return fd;
}

void flushTable() {
  if (std::fflush(stdout) != 0) fail("cannot write standard output", errno);
}

// ---- primMST in child processes of its own (tables 1 and 2) ----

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
  if (pipe(channel) != 0) fail("pipe", errno);
  flushTable();
  EndingSignalsHeld held;
  const pid_t pid = fork();
  if (pid < 0) fail("fork", errno);
  if (pid == 0) {
    held.letThrough();
    close(channel[0]);
    if (std::freopen("/dev/null", "rb", stdin) == nullptr) fail("/dev/null", errno);
    // A stream opened afresh is buffered as a new process's is. The one
    // this process had from its parent keeps the parent's mode, which at a
    // terminal is a line at a time: a step of two to four lines would then
    // go out in more than one write.
    if (std::freopen(outPath, "wb", stdout) == nullptr) fail(outPath, errno);
    Report report;
    try {
      report = body();
    } catch (const std::bad_alloc&) {
      fail("a measuring process", ENOMEM);
    } catch (const std::exception& e) {
      fail(e.what());
    }
    // Unsent, the report is missing, which the parent tells; status 1 means
    // that the child has told why it failed.
    writeAll(channel[1], std::string_view(reinterpret_cast<const char*>(&report), sizeof report));
    _exit(0);
  }
  passSignalsTo(pid);
  held.letThrough();
  close(channel[1]);
  Report report;
  const bool got = receiveAll(channel[0], &report, sizeof report);
  close(channel[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) fail("waitpid", errno);
  }
  stopPassingSignalsTo(pid);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1) leave(1);  // it has said why
  if (WIFSIGNALED(status)) {
    fail("a measuring process was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
         strsignal(WTERMSIG(status)) + ")");
  }
  if (!got) fail("a measuring process sent no report");
  return report;
}

double timeRun(const Graph<>& g) {
  const auto start = Clock::now();
  g.primMST();
  std::fflush(stdout);
  return secondsSince(start);
}

double timeRead(const char* path, std::unique_ptr<Graph<>>& g) {
  const auto start = Clock::now();
  GraphFile file;
  FileFault fault;
  if (!readGraphFile(path, false, {}, file, fault)) fail(fault.message);
  g = std::make_unique<Graph<>>(file.V, takeWholeEdges(file));
  return secondsSince(start);
}

template <typename Sizes>
void progress(const Sizes& sizes, int index, const char* unit, int count, const char* doing) {
  std::fprintf(stderr, "[%d/%zu] %7d %s: %s\n", index + 1, std::size(sizes), count, unit, doing);
}

void tracedRunTable(int repeats, const char* capturePath) {
  std::printf(
      "primMST as prim-trace runs it, standard input at its end, standard output on /dev/null; "
      "best of %d\n\n",
      repeats);
  std::printf("%9s %9s %9s %9s %9s %9s %9s %9s\n", "adjacency", "examined", "MB out", "run ms",
              "ns/entry", "floor ms", "run/floor", "peak MiB");
  for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
    const Size& size = kSizes[i];
    const auto note = [&](const char* doing) {
      progress(kSizes, i, "adjacency entries", size.entries, doing);
    };
    note("capturing the output");
    inChild(capturePath, [&] {
      timeRun(*graphByEdges(size));
      return Report{};
    });
    // This process stays small: a child's resident memory counts the pages it shares with it.
    note("measuring memory");
    const long peakKiB = inChild("/dev/null", [&] {
                           timeRun(*graphByEdges(size));
                           Report report;
                           rusage usage{};
                           getrusage(RUSAGE_SELF, &usage);
                           report.peakKiB = peakResidentKiB(usage);
                           return report;
                         }).peakKiB;
    note("timing the run and the floor");
    const Report times = inChild("/dev/null", [&] {
      const std::string out = readFile(capturePath);
      const std::vector<std::string_view> pieces = piecesFlushed(out);
      const std::unique_ptr<Graph<>> g = graphByEdges(size);
      Report best{1e30, 1e30, 0, pieces.size() - 1, out.size()};
      for (int r = 0; r < repeats; ++r) {
        best.runSeconds = std::min(best.runSeconds, timeRun(*g));
        best.floorSeconds = std::min(best.floorSeconds, timeWrites(1, pieces));
      }
      return best;
    });
    std::printf("%9d %9zu %9.1f %9.2f %9.1f %9.2f %9.2f %9.1f\n", size.entries, times.examined,
                static_cast<double>(times.bytes) / 1e6, milliseconds(times.runSeconds),
                times.runSeconds * 1e9 / static_cast<double>(times.examined),
                milliseconds(times.floorSeconds), times.runSeconds / times.floorSeconds,
                mebibytes(peakKiB));
    flushTable();
  }
}

void readingTable(int repeats, const char* graphPath) {
  std::printf("\nReading graph files, standard output on /dev/null; best of %d\n\n", repeats);
  std::printf(
      "read: the file into a Graph; run: primMST on the graph built in memory as the file's is;\n"
      "read+run: reading the file, then the run; each in a fresh process\n\n");
  std::printf("%9s %9s %9s %9s %9s %9s %11s\n", "adjacency", "file MB", "read ms", "MB/s", "run ms",
              "read+run", "/run");
  for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
    const Size& size = kSizes[i];
    progress(kSizes, i, "adjacency entries", size.entries,
             "writing, reading and running the graph file");
    const std::size_t fileBytes = writeGraphFile(size, graphPath);
    // A fresh process for every sample, as prim-trace-file has: a heap
    // that earlier graphs left behind would slow the next one's lists.
    Report times{1e30, 0, 0, 0, 0, 1e30, 1e30};
    for (int r = 0; r < repeats; ++r) {
      times.runSeconds = std::min(times.runSeconds, inChild("/dev/null", [&] {
                                                      Report report;
                                                      report.runSeconds =
                                                          timeRun(*graphByList(size));
                                                      return report;
                                                    }).runSeconds);
      const Report fromFile = inChild("/dev/null", [&] {
        Report report;
        std::unique_ptr<Graph<>> g;
        report.readSeconds = timeRead(graphPath, g);
        report.fileRunSeconds = report.readSeconds + timeRun(*g);
        return report;
      });
      times.readSeconds = std::min(times.readSeconds, fromFile.readSeconds);
      times.fileRunSeconds = std::min(times.fileRunSeconds, fromFile.fileRunSeconds);
    }
    const double megabytes = static_cast<double>(fileBytes) / 1e6;
    std::printf("%9d %9.1f %9.2f %9.1f %9.2f %9.2f %11.3f\n", size.entries, megabytes,
                milliseconds(times.readSeconds), megabytes / times.readSeconds,
                milliseconds(times.runSeconds), milliseconds(times.fileRunSeconds),
                times.fileRunSeconds / times.runSeconds);
    flushTable();
  }
}

// ---- reading names (table 2b) ----

// The edges of `size`, their ends taken modulo `vertices` (0: as they are),
// written numbered at `numberedPath` and named v0, v1, ... at `namedPath`, in
// the same order; returns the two files' sizes in bytes.
std::pair<std::size_t, std::size_t> writeNumberedAndNamed(const Size& size, int vertices,
                                                          const char* numberedPath,
                                                          const char* namedPath) {
  int V = 0;
  std::vector<Graph<>::Edge> edges = randomConnectedEdges(size, V);
  if (vertices > 0) {
    V = vertices;
    for (Graph<>::Edge& e : edges) {
      e.u %= V;
      e.v %= V;
    }
  }
  const std::size_t numberedBytes = writeGraphFile(numberedPath, V, edges, "numbered");
  std::FILE* f = std::fopen(namedPath, "wb");
  if (f == nullptr) fail(namedPath, errno);
  std::fprintf(f, "# trace-bench: named\n%d %zu\n", V, edges.size());
  for (const Graph<>::Edge& e : edges) std::fprintf(f, "v%d v%d %d\n", e.u, e.v, e.w);
  const long bytes = std::ftell(f);
  const bool written = std::ferror(f) == 0 && bytes >= 0;
  const int error = errno;
  if (std::fclose(f) != 0 || !written) fail("cannot write " + std::string(namedPath), error);
  return {numberedBytes, static_cast<std::size_t>(bytes)};
}

// Seconds to read the graph file at `path` (readGraphFile alone).
double timeReadOnly(const char* path) {
  const auto start = Clock::now();
  GraphFile file;
  FileFault fault;
  if (!readGraphFile(path, false, {}, file, fault)) fail(fault.message);
  return secondsSince(start);
}

// The same 10^6 edges read numbered and read with names, in turn, each in a
// fresh process: what names cost the reader. With 200,000 vertices, as the
// other tables have, the table of names outgrows the core's own cache; with
// 2,000 it stays there.
void namedReadingTable(int repeats, const char* graphPath, const char* namedPath) {
  const Size& size = kUntouchedSize;
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::printf(
      "\nReading %d edges numbered (\"7\") and named (\"v7\"), readGraphFile alone, each in a "
      "fresh process, taken in turn; best of %d; load average %.2f %.2f %.2f\n\n",
      size.entries / 2, repeats, load[0], load[1], load[2]);
  std::printf("%9s %9s %11s %9s %11s %11s\n", "vertices", "file MB", "numbered ms", "file MB",
              "named ms", "named/numb");
  for (const int vertices : {0, 2'000}) {
    std::fprintf(stderr, "reading names: writing the graph files\n");
    const auto [numberedBytes, namedBytes] =
        writeNumberedAndNamed(size, vertices, graphPath, namedPath);
    double numbered = 1e30;
    double named = 1e30;
    for (int r = 0; r < repeats; ++r) {
      std::fprintf(stderr, "reading names: sample %d of %d\n", r + 1, repeats);
      const auto read = [](const char* path) {
        return inChild("/dev/null",
                       [&] {
                         Report report;
                         report.readSeconds = timeReadOnly(path);
                         return report;
                       })
            .readSeconds;
      };
      numbered = std::min(numbered, read(graphPath));
      named = std::min(named, read(namedPath));
    }
    std::printf("%9d %9.1f %11.2f %9.1f %11.2f %11.2f\n",
                vertices > 0 ? vertices : size.entries / 10,
                static_cast<double>(numberedBytes) / 1e6, milliseconds(numbered),
                static_cast<double>(namedBytes) / 1e6, milliseconds(named), named / numbered);
    flushTable();
  }
}

// ---- prim-trace-file as a program (table 3) ----

void programTable(int repeats, const char* graphPath, const char* capturePath) {
  std::printf(
      "\nprim-trace-file FILE </dev/null >/dev/null, a process per run; best of %d\n\n"
      "run: the whole process; floors: the bytes of the run written to /dev/null,\n"
      "one write per pause (as if every step were flushed) or in 64 KiB writes;\n"
      "/dev/null copies nothing, so a floor is the cost of its write calls\n\n",
      repeats);
  std::printf("%49s %9s %9s %9s\n", "floor ms", "floor ms", "run/", "run/");
  std::printf("%9s %9s %9s %9s %9s %9s %9s %9s %9s\n", "edges", "examined", "MB out", "run ms",
              "per step", "64 KiB", "per step", "64 KiB", "peak MiB");
  const int devNull = openDevNull();
  for (int i = 0; i < static_cast<int>(std::size(kFileSizes)); ++i) {
    const Size& size = kFileSizes[i];
    const int edges = size.entries / 2;
    const auto note = [&](const char* doing) { progress(kFileSizes, i, "edges", edges, doing); };
    note("writing the graph file and capturing the run's output");
    writeGraphFile(size, graphPath);
    runProgram(PRIM_TRACE_FILE_PATH, graphPath, "/dev/null", capturePath);
    const std::string out = readFile(capturePath);
    const std::vector<std::string_view> steps = piecesFlushed(out);
    const std::vector<std::string_view> blocks = piecesOf(out, kOutputBuffer);
    note("timing the run and both floors");
    ProgramRun best{1e30, 0};
    double stepFloor = 1e30;
    double blockFloor = 1e30;
    for (int r = 0; r < repeats; ++r) {
      const ProgramRun run = runProgram(PRIM_TRACE_FILE_PATH, graphPath, "/dev/null", "/dev/null");
      best.seconds = std::min(best.seconds, run.seconds);
      best.peakKiB = std::max(best.peakKiB, run.peakKiB);
      stepFloor = std::min(stepFloor, timeWrites(devNull, steps));
      blockFloor = std::min(blockFloor, timeWrites(devNull, blocks));
    }
    std::printf("%9d %9zu %9.1f %9.2f %9.3f %9.3f %9.2f %9.1f %9.1f\n", edges, steps.size() - 1,
                static_cast<double>(out.size()) / 1e6, milliseconds(best.seconds),
                milliseconds(stepFloor), milliseconds(blockFloor), best.seconds / stepFloor,
                best.seconds / blockFloor, mebibytes(best.peakKiB));
    flushTable();
  }
  close(devNull);
}

// ---- the console against its floors (table 4) ----

// The load average over the last minute, as the table notes it.
double loadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// Each step's bytes written to /dev/null, each followed by a 1-byte read
// from `keystrokes`: the fewest system calls a pause can make.
double timeStepsAndReads(int devNull, const char* keystrokes,
                         const std::vector<std::string_view>& steps) {
  const int in = open(keystrokes, O_RDONLY | O_CLOEXEC);
  if (in < 0) fail(keystrokes, errno);
  const auto start = Clock::now();
  char byte = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!writeAll(devNull, steps[i])) fail("write to /dev/null", errno);
    // No pause follows the tree's lines, the last piece.
    if (i + 1 < steps.size() && read(in, &byte, 1) != 1) fail(keystrokes, errno);
  }
  const double seconds = secondsSince(start);
  close(in);
  return seconds;
}

const char* catProgram() {
  for (const char* path : {"/usr/bin/cat", "/bin/cat"}) {
    if (access(path, X_OK) == 0) return path;
  }
  fail("cannot find cat in /usr/bin or /bin");
}

// prim-trace-file on table 3's largest graph file, every time the best of
// `repeats`, the runs and their floors taken in turn:
//   input lasts: <a file of one byte more than the steps, against one
//     write(2) of each step's bytes and one 1-byte read(2) per pause;
//   end of input: </dev/null, against cat of the very bytes it writes;
//   --explain: at the end of input, against the plain run.
void consoleTable(int repeats, const std::string& program, const char* graphPath,
                  const char* capturePath, const char* keysPath) {
  const int edges = kComparedSize.entries / 2;
  std::fprintf(stderr, "console: writing the graph file of %d edges, capturing its run\n", edges);
  writeGraphFile(kComparedSize, graphPath);
  runProgram(program, graphPath, "/dev/null", capturePath);
  const std::string out = readFile(capturePath);
  const std::vector<std::string_view> steps = piecesFlushed(out);
  writeKeystrokes(keysPath, steps.size());  // one byte more than the pauses
  const char* cat = catProgram();
  const double loadBefore = loadAverage();
  const int devNull = openDevNull();
  double lasting = 1e30, lastingFloor = 1e30, plain = 1e30, catted = 1e30, explained = 1e30;
  for (int r = 0; r < repeats; ++r) {
    std::fprintf(stderr, "console: round %d of %d\n", r + 1, repeats);
    lasting = std::min(lasting, runProgram(program, graphPath, keysPath, "/dev/null").seconds);
    lastingFloor = std::min(lastingFloor, timeStepsAndReads(devNull, keysPath, steps));
    plain = std::min(plain, runProgram(program, graphPath, "/dev/null", "/dev/null").seconds);
    catted = std::min(catted, runProgram(cat, capturePath, "/dev/null", "/dev/null").seconds);
    explained =
        std::min(explained,
                 runProgramWith(program, "--explain", graphPath, "/dev/null", "/dev/null").seconds);
  }
  close(devNull);
  std::printf(
      "\nThe console: prim-trace-file FILE >/dev/null, %d edges, %zu steps, %.1f MB; a process "
      "per run, best of %d, in turn; load average %.2f before, %.2f after\n%s\n\n",
      edges, steps.size() - 1, static_cast<double>(out.size()) / 1e6, repeats, loadBefore,
      loadAverage(), program.c_str());
  std::printf("%-44s %9s %9s %9s %9s\n", "", "run ms", "floor ms", "run/floor", "goal");
  std::printf("%-44s %9.2f %9.2f %9.3f %9s\n", "input lasts / a write and a read per pause",
              milliseconds(lasting), milliseconds(lastingFloor), lasting / lastingFloor, "1.05");
  // The run's own work, reading and formatting, is what the end of input's run costs.
  std::printf("%-44s %9.2f %9.2f %9.3f %9s\n", "input lasts / that floor + the end of input",
              milliseconds(lasting), milliseconds(lastingFloor + plain),
              lasting / (lastingFloor + plain), "");
  std::printf("%-44s %9.2f %9.2f %9.3f %9s\n", "end of input / cat of the same bytes",
              milliseconds(plain), milliseconds(catted), plain / catted, "8");
  std::printf("%-44s %9.2f %9.2f %9.3f %9s\n", "--explain / the plain run", milliseconds(explained),
              milliseconds(plain), explained / plain, "2");
  flushTable();
}

// ---- drawing ----

// Runs prim-trace-file with `option` on `graphPath`, its output into `outPath`.
void writePicture(const char* option, const char* graphPath, const char* outPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string program = PRIM_TRACE_FILE_PATH;
  std::string opt = option;
  std::string graph = graphPath;
  char* argv[] = {program.data(), opt.data(), graph.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) fail("cannot start " + program, error);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) fail("cannot wait for " + program, errno);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(program + " " + opt + " failed");
}

void drawingTable(int repeats, const char* graphPath, const char* dotPath) {
  const std::string neato = findNeato();  // as --html finds it
  if (neato.empty()) {
    std::printf("\nneato is not on PATH: no drawing table\n");
    return;
  }
  std::printf("\nneato -Tsvg <picture >/dev/null, a process per layout; best of %d\n\n", repeats);
  std::printf("%9s %9s %9s %9s %9s\n", "vertices", "edges", "picture", "KB in", "ms");
  const Size sizes[] = {{1'000, 21}, {2'500, 22}, {10'000, 23}};  // 100, 250 and 1000 vertices
  for (int i = 0; i < static_cast<int>(std::size(sizes)); ++i) {
    int V = 0;
    const std::vector<Graph<>::Edge> edges = randomConnectedEdges(sizes[i], V);
    writeGraphFile(graphPath, V, edges, "a graph to draw");
    for (const char* option : {"--dot=1", "--dot"}) {
      progress(sizes, i, "vertices", V, option);
      writePicture(option, graphPath, dotPath);
      const ProgramRun run = runProgram(neato, "-Tsvg", dotPath, "/dev/null", 1);
      double best = run.seconds;
      for (int r = 1; r < repeats; ++r) {
        best = std::min(best, runProgram(neato, "-Tsvg", dotPath, "/dev/null", 1).seconds);
      }
      std::printf("%9d %9zu %9s %9.1f %9.1f\n", V, edges.size(), option,
                  static_cast<double>(readFile(dotPath).size()) / 1e3, milliseconds(best));
      flushTable();
    }
  }
}

// ---- old programs against new (--against) ----

// What a run wrote: enough to tell two outputs apart.
struct Output {
  std::size_t bytes = 0;
  std::uint64_t hash = 0;  // FNV-1a
  bool operator==(const Output& other) const { return bytes == other.bytes && hash == other.hash; }
};

Output outputOf(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return {bytes.size(), hash};
}

struct Case {
  std::string label;
  std::string oldProgram, newProgram;
  std::string argument;  // empty: none
  std::string input;     // standard input
  int runsPerSample = 1;
};

struct Compared {
  ProgramRun oldRun{1e30, 0}, newRun{1e30, 0};
  bool sameOutput = false;
};

// Runs each program once with its output captured, then both in turn.
Compared compare(const Case& c, int repeats, const char* capturePath, int index, int cases,
                 std::string* newOutput = nullptr) {
  std::fprintf(stderr, "[%d/%d] %s: capturing both outputs\n", index + 1, cases, c.label.c_str());
  runProgram(c.oldProgram, c.argument, c.input, capturePath);
  const Output oldOutput = outputOf(readFile(capturePath));
  runProgram(c.newProgram, c.argument, c.input, capturePath);
  std::string out = readFile(capturePath);
  Compared result;
  result.sameOutput = outputOf(out) == oldOutput;
  if (newOutput != nullptr) *newOutput = std::move(out);
  std::fprintf(stderr, "[%d/%d] %s: old and new in turn, best of %d\n", index + 1, cases,
               c.label.c_str(), repeats);
  const auto keepBest = [](ProgramRun& best, const ProgramRun& run) {
    best.seconds = std::min(best.seconds, run.seconds);
    best.peakKiB = std::max(best.peakKiB, run.peakKiB);
  };
  for (int r = 0; r < repeats; ++r) {
    keepBest(result.oldRun,
             runProgram(c.oldProgram, c.argument, c.input, "/dev/null", c.runsPerSample));
    keepBest(result.newRun,
             runProgram(c.newProgram, c.argument, c.input, "/dev/null", c.runsPerSample));
  }
  return result;
}

void comparisonTable(int repeats, const std::string& oldFile, const std::string& oldTrace) {
  const char* graphPath = makeScratchFile("graph");
  const char* untouchedPath = makeScratchFile("untouched");
  const char* inputPath = makeScratchFile("input");
  const char* capturePath = makeScratchFile("capture");
  const int cases = oldTrace.empty() ? 3 : 4;
  const int edges = kComparedSize.entries / 2;
  std::fprintf(stderr, "writing the graph files: %d edges, and %d with none at vertex 0\n", edges,
               kUntouchedSize.entries / 2);
  writeGraphFile(kComparedSize, graphPath);
  writeUntouchedStartFile(kUntouchedSize, untouchedPath);

  struct Row {
    std::string label;
    Compared compared;
  };
  std::vector<Row> rows;
  std::string out;
  Case whole{"end of input, " + std::to_string(edges) + " edges", oldFile, PRIM_TRACE_FILE_PATH,
             graphPath, "/dev/null"};
  rows.push_back({whole.label, compare(whole, repeats, capturePath, 0, cases, &out)});
  const std::size_t steps = stepsIn(out);
  out = std::string();
  // One byte per pause, and one more: no pause ever finds the end.
  writeKeystrokes(inputPath, steps + 1);

  Case reading{"reading " + std::to_string(kUntouchedSize.entries / 2) + " edges, 0 steps", oldFile,
               PRIM_TRACE_FILE_PATH, untouchedPath, "/dev/null"};
  rows.push_back({reading.label, compare(reading, repeats, capturePath, 1, cases)});
  Case lasting{"input lasts, " + std::to_string(steps) + " steps", oldFile, PRIM_TRACE_FILE_PATH,
               graphPath, inputPath};
  rows.push_back({lasting.label, compare(lasting, repeats, capturePath, 2, cases)});
  if (!oldTrace.empty()) {
    Case trace{"prim-trace, " + std::to_string(kTraceRunsPerSample) + " runs",
               oldTrace,
               PRIM_TRACE_PATH,
               "",
               "/dev/null",
               kTraceRunsPerSample};
    rows.push_back({trace.label, compare(trace, repeats, capturePath, 3, cases)});
  }

  std::printf(
      "Old programs against new, in turn (old, new, old, ...), a process per run; best of %d\n\n",
      repeats);
  std::printf(
      "end of input: prim-trace-file FILE </dev/null >/dev/null\n"
      "reading: the same on a file whose vertex 0 has no edge: read, build, free, V-1 tree lines\n"
      "input lasts: standard input a file of one byte more than the steps, a write per step\n"
      "prim-trace: prim-trace </dev/null >/dev/null, the time of the whole sample\n\n");
  std::printf("%-36s %9s %9s %9s %9s %9s\n", "", "old ms", "new ms", "new/old", "old MiB",
              "new MiB");
  std::string differing;
  for (const Row& row : rows) {
    const Compared& c = row.compared;
    std::printf("%-36s %9.2f %9.2f %9.3f %9.1f %9.1f\n", row.label.c_str(),
                milliseconds(c.oldRun.seconds), milliseconds(c.newRun.seconds),
                c.newRun.seconds / c.oldRun.seconds, mebibytes(c.oldRun.peakKiB),
                mebibytes(c.newRun.peakKiB));
    if (!c.sameOutput) differing += (differing.empty() ? "" : "; ") + row.label;
  }
  std::printf("\nold: %s%s%s\nnew: %s%s%s\n", oldFile.c_str(), oldTrace.empty() ? "" : ", ",
              oldTrace.c_str(), PRIM_TRACE_FILE_PATH, oldTrace.empty() ? "" : ", ",
              oldTrace.empty() ? "" : PRIM_TRACE_PATH);
  if (differing.empty()) {
    std::printf("Old and new wrote the same bytes on standard output in every case.\n");
  } else {
    std::printf("Old and new wrote different output in: %s\n", differing.c_str());
  }
  flushTable();
}

struct Options {
  int repeats = 5;
  std::string against;       // old prim-trace-file; empty: the default tables
  std::string againstTrace;  // old prim-trace; empty: none
  bool namesOnly = false;    // only the table of reading names
  bool consoleOnly = false;  // --console: table 4 alone
};

[[noreturn]] void usageError(const std::string& problem) {
  std::fprintf(stderr, "trace-bench: %s; %s\n", problem.c_str(), kUsage);
  leave(2);
}

Options parse(int argc, char** argv) {
  constexpr int kAgainst = 1;
  constexpr int kAgainstTrace = 2;
  constexpr int kHelp = 3;
  constexpr int kNamesOnly = 4;
  constexpr int kConsole = 5;
  const option longOptions[] = {{"against", required_argument, nullptr, kAgainst},
                                {"console", no_argument, nullptr, kConsole},
                                {"against-trace", required_argument, nullptr, kAgainstTrace},
                                {"help", no_argument, nullptr, kHelp},
                                {"names-only", no_argument, nullptr, kNamesOnly},
                                {nullptr, 0, nullptr, 0}};
  Options options;
  opterr = 0;  // every message is ours, and one line
  for (int code; (code = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
    switch (code) {
      case kAgainst:
        options.against = optarg;
        break;
      case kAgainstTrace:
        options.againstTrace = optarg;
        break;
      case kNamesOnly:
        options.namesOnly = true;
        break;
      case kConsole:
        options.consoleOnly = true;
        break;
      case kHelp:
        std::printf("%s\n", kUsage);
        flushTable();
        leave(0);
      case ':':
        usageError(std::string("option \"") + argv[optind - 1] + "\" needs a value");
      default:
        usageError(std::string("unknown option \"") + argv[optind - 1] + "\"");
    }
  }
  if (argc - optind > 1) usageError("one number of repeats at most");
  if (optind < argc) {
    const std::string_view text = argv[optind];
    const bool digits = !text.empty() && text.size() <= 4 &&
                        text.find_first_not_of("0123456789") == std::string_view::npos;
    options.repeats = digits ? std::atoi(argv[optind]) : 0;
    if (options.repeats < 1 || options.repeats > 1000) {
      usageError("REPEATS: expected a whole number from 1 to 1000, found \"" + std::string(text) +
                 "\"");
    }
  }
  if (options.consoleOnly && !options.againstTrace.empty()) {
    usageError("--console takes --against alone");
  }
  if (options.against.empty() && !options.againstTrace.empty()) {
    usageError("--against-trace needs --against");
  }
  // Told now, not after the graph files are written.
  for (const std::string* program : {&options.against, &options.againstTrace}) {
    if (!program->empty() && access(program->c_str(), X_OK) != 0) {
      fail("cannot run " + *program, errno);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  startScratch();
  try {
    const Options options = parse(argc, argv);
    // Before anything else is held: the programs' memory is measured from there.
    startRunner();
    if (!options.against.empty() && !options.consoleOnly) {
      comparisonTable(options.repeats, options.against, options.againstTrace);
      leave(0);
    }
    const char* capturePath = makeScratchFile("capture");
    const char* graphPath = makeScratchFile("graph");
    const char* keysPath = makeScratchFile("keystrokes");
    if (options.namesOnly) {
      namedReadingTable(options.repeats, graphPath, makeScratchFile("named"));
      leave(0);
    }
    if (options.consoleOnly) {  // with --against, the old program's table first
      if (!options.against.empty()) {
        consoleTable(options.repeats, options.against, graphPath, capturePath, keysPath);
      }
      consoleTable(options.repeats, PRIM_TRACE_FILE_PATH, graphPath, capturePath, keysPath);
      leave(0);
    }
    tracedRunTable(options.repeats, capturePath);
    readingTable(options.repeats, graphPath);
    namedReadingTable(options.repeats, graphPath, makeScratchFile("named"));
    programTable(options.repeats, graphPath, capturePath);
    consoleTable(options.repeats, PRIM_TRACE_FILE_PATH, graphPath, capturePath, keysPath);
    drawingTable(options.repeats, graphPath, capturePath);
  } catch (const std::bad_alloc&) {
    fail("the benchmark", ENOMEM);
  } catch (const std::exception& e) {
    fail(e.what());
  }
  leave(0);
}
