// Running neato on a picture's DOT (write/neato.h).
#include "write/neato.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "text/plain_text.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX asks for it

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond any drawing's need, and near enough that a deadline this far
// off still fits the clock's nanoseconds.
constexpr std::chrono::seconds kLongestTimeLimit{std::chrono::hours(24 * 365 * 30)};

static_assert((kMostDrawingBytes & (kMostDrawingBytes - 1)) == 0,
              "the drawing grows by doubling, and lands on its limit");

// A file descriptor, closed by its owner.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    close();
    fd_ = std::exchange(other.fd_, -1);
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  int get() const { return fd_; }
  void close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Descriptor read, write;
};

bool openPipe(Pipe& pipe) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  pipe.read = Descriptor(ends[0]);
  pipe.write = Descriptor(ends[1]);
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The first line of neato's messages that is not blank, as much of it as
// can be shown; everything after it is let go as it comes.
class FirstLine {
 public:
  void take(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size && !done_; ++i) {
      const char c = bytes[i];
      if (c == '\n') {
        done_ = !line_.empty();  // a blank line is no message: the next may be
      } else if (cut_) {
        const void* end = std::memchr(bytes + i, '\n', size - i);
        if (end == nullptr) return;
        i = static_cast<std::size_t>(static_cast<const char*>(end) - bytes) - 1;
      } else if (line_.empty() && isBlank(c)) {
        continue;
      } else if (line_.size() < kMostMessageBytes) {
        line_ += c;  // no byte escapes to less than itself: this is enough to show
      } else if (!isBlank(c)) {
        cut_ = true;
      }
    }
  }

  // The line, escaped, at most kMostMessageBytes; "..." ends one that was cut.
  std::string text() const {
    std::string_view line = line_;
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    std::string shown = escapedBytes(line);
    if (!cut_ && shown.size() <= kMostMessageBytes) return shown;
    shown.clear();
    for (const char c : line) {
      const std::string piece = escapedBytes(std::string_view(&c, 1));
      if (shown.size() + piece.size() > kMostMessageBytes - 3) break;
      shown += piece;
    }
    return shown + "...";
  }

 private:
  std::string line_;
  bool done_ = false;
  bool cut_ = false;  // more of the line came than line_ keeps
};

// Holds SIGPIPE off while it lives: a neato that ends before reading all
// of its input must not end this process with it.
class SigpipeIgnored {
 public:
  SigpipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  SigpipeIgnored(const SigpipeIgnored&) = delete;
  SigpipeIgnored& operator=(const SigpipeIgnored&) = delete;
  ~SigpipeIgnored() { sigaction(SIGPIPE, &saved_, nullptr); }

 private:
  struct sigaction saved_ {};
};

// The requests to end this process that must not leave neato running.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// neato's process, while an ending signal's handler may kill it; 0 before
// it starts and from the moment it has ended, when its number may go to
// another process.
volatile sig_atomic_t neatoToKill = 0;
static_assert(sizeof(pid_t) <= sizeof(sig_atomic_t), "a process number fits in a sig_atomic_t");

// Async-signal-safe calls only: neato is killed and reaped, then the
// signal ends this process as it would have without the handler, once the
// handler returns and the signal is no longer held.
void killNeatoThenEnd(int signal) {
  const pid_t pid = neatoToKill;
  if (pid > 0) {
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

// The signal actions that neato's run needs, from the start of the run to
// its end, when everything is put back as it was.
class NeatoSignals {
 public:
  NeatoSignals() {
    sigemptyset(&ending_);
    for (const int s : kEndingSignals) sigaddset(&ending_, s);
    // Held until neato's number is where the handler finds it.
    sigprocmask(SIG_BLOCK, &ending_, &mask_);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGCHLD, &byDefault, &savedSigchld_);
    struct sigaction handler {};
    handler.sa_handler = killNeatoThenEnd;
    handler.sa_mask = ending_;  // one handler at a time
    for (int i = 0; i < kEndingCount; ++i) {
      sigaction(kEndingSignals[i], nullptr, &saved_[i]);
      // An ignored one stays ignored (nohup): it ends nothing.
      const bool ignored =
          (saved_[i].sa_flags & SA_SIGINFO) == 0 && saved_[i].sa_handler == SIG_IGN;
      if (!ignored) sigaction(kEndingSignals[i], &handler, nullptr);
    }
  }
  NeatoSignals(const NeatoSignals&) = delete;
  NeatoSignals& operator=(const NeatoSignals&) = delete;
  ~NeatoSignals() {
    sigprocmask(SIG_BLOCK, &ending_, nullptr);
    neatoToKill = 0;
    for (int i = 0; i < kEndingCount; ++i) sigaction(kEndingSignals[i], &saved_[i], nullptr);
    sigaction(SIGCHLD, &savedSigchld_, nullptr);
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }

  // The signal mask as it was before the run: neato's own.
  const sigset_t& mask() const { return mask_; }
  void started(pid_t pid) {
    neatoToKill = pid;
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }
  void ended() { neatoToKill = 0; }

 private:
  sigset_t ending_{};
  sigset_t mask_{};
  struct sigaction savedSigchld_ {};
  struct sigaction saved_[kEndingCount] {};
};

class SpawnActions {
 public:
  SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  bool give(int fd, int as) {
    return ok_ && posix_spawn_file_actions_adddup2(&actions_, fd, as) == 0;
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

class SpawnAttributes {
 public:
  SpawnAttributes() { ok_ = posix_spawnattr_init(&attributes_) == 0; }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() {
    if (ok_) posix_spawnattr_destroy(&attributes_);
  }
  // The child gets SIGPIPE's and SIGCHLD's default actions, even where this
  // process ignores them, and `mask` as its signal mask.
  bool defaultSignals(const sigset_t& mask) {
    sigset_t signals;
    return ok_ && sigemptyset(&signals) == 0 && sigaddset(&signals, SIGPIPE) == 0 &&
           sigaddset(&signals, SIGCHLD) == 0 &&
           posix_spawnattr_setsigdefault(&attributes_, &signals) == 0 &&
           posix_spawnattr_setsigmask(&attributes_, &mask) == 0 &&
           posix_spawnattr_setflags(&attributes_, static_cast<short>(POSIX_SPAWN_SETSIGDEF |
                                                                     POSIX_SPAWN_SETSIGMASK)) == 0;
  }
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
  bool ok_ = false;
};

// What is left of the time to `deadline`, in whole milliseconds rounded
// up, as poll takes it: 0 once it has passed.
int millisUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// neato's process once started: killed and reaped however the run ends.
class Neato {
 public:
  Neato(pid_t pid, NeatoSignals& signals) : pid_(pid), signals_(signals) { signals.started(pid); }
  Neato(const Neato&) = delete;
  Neato& operator=(const Neato&) = delete;
  ~Neato() { stop(); }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    reap(status);
  }

  // Waits until it has ended, without reaping it, or `deadline` passes: 0,
  // ETIMEDOUT or waitid's errno.
  int awaitEnd(Clock::time_point deadline) const {
    // Its pipes have closed: it is most likely ending, or has ended.
    for (int pause = 1;; pause = std::min(2 * pause, 50)) {
      siginfo_t info{};
      if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (info.si_pid == pid_) return 0;
      const int left = millisUntil(deadline);
      if (left == 0) return ETIMEDOUT;
      poll(nullptr, 0, std::min(pause, left));
    }
  }

  // Waits for its end, then reaps it; false, with errno, where it cannot.
  bool reap(int& status) {
    siginfo_t info{};
    // Ended but not reaped, its number is still its own: the handler may
    // kill it until now, and never after.
    while (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    signals_.ended();
    const pid_t pid = std::exchange(pid_, -1);
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return false;
    }
    return true;
  }

 private:
  pid_t pid_;
  NeatoSignals& signals_;
};

// The first executable file called `name` in a folder of PATH, as a shell
// would find it; empty when there is none.
std::string findOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (folder.empty()) folder = ".";  // an empty entry is the current folder
    std::string candidate = folder + "/" + std::string(name);
    struct stat status {};
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return "";
}

NeatoRun failed(const std::string& message) {
  NeatoRun run;
  run.message = message;
  return run;
}

std::string cannotStart(const std::string& neato, int error) {
  std::string message = "cannot start " + escapedBytes(neato) + ": ";
  if (error == ENOEXEC) {
    return message + "it is not a program this system can start (" + std::strerror(error) +
           "); a script needs a first line such as #!/bin/sh";
  }
  return message + std::strerror(error);
}

std::string tookTooLong(std::chrono::seconds timeLimit) {
  const auto seconds = timeLimit.count();
  return "neato took longer than the time limit of " + std::to_string(seconds) +
         (seconds == 1 ? " second" : " seconds") +
         " to draw the page, and was stopped (--neato-timeout=SECONDS sets the limit; --dot needs "
         "no drawing)";
}

// A whole number of at most 18 digits; none for anything else.
std::optional<std::size_t> wholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::size_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

// "3 of the 9 vertices (vertex 4 first)", of the ones not `seen`; empty
// when none is missing. Numbers are shown from `firstNumber`.
std::string missing(const std::vector<bool>& seen, const char* one, const char* many,
                    std::size_t firstNumber) {
  const std::size_t lacking = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), false));
  if (lacking == 0) return "";
  const std::size_t first =
      static_cast<std::size_t>(std::find(seen.begin(), seen.end(), false) - seen.begin());
  return std::to_string(lacking) + " of the " + std::to_string(seen.size()) + " " +
         (seen.size() == 1 ? one : many) + " (" + one + " " + std::to_string(first + firstNumber) +
         (lacking > 1 ? " first)" : ")");
}

// What of `contents` the drawing lacks, in words; empty when it holds it
// all. Linear in the drawing's size: the searches only move forward, and
// each byte is looked at a few times at most.
std::string lackedBy(std::string_view svg, const DrawingContents& contents) {
  std::vector<bool> vertices(static_cast<std::size_t>(std::max(contents.vertices, 0)));
  std::vector<bool> edges(contents.edges);
  constexpr std::string_view kTitle = "<title>";
  constexpr std::string_view kEdgeId = " id=\"edge";
  std::size_t at = 0;
  while ((at = svg.find("<g ", at)) != std::string_view::npos) {
    const std::size_t end = svg.find('>', at);
    if (end == std::string_view::npos) break;
    const std::string_view tag = svg.substr(at, end - at);
    at = end + 1;
    if (tag.find(" class=\"node\"") != std::string_view::npos) {
      // The page takes a vertex's number from the title inside its group,
      // before any group within it.
      const std::size_t open = svg.substr(0, svg.find("<g ", at)).find(kTitle, at);
      const std::size_t close =
          open == std::string_view::npos ? open : svg.find("</title>", open + kTitle.size());
      if (close == std::string_view::npos) continue;
      const std::optional<std::size_t> x =
          wholeNumber(svg.substr(open + kTitle.size(), close - open - kTitle.size()));
      if (x && *x < vertices.size()) vertices[*x] = true;
      at = close;
    } else if (tag.find(" class=\"edge\"") != std::string_view::npos) {
      const std::size_t id = tag.find(kEdgeId);
      if (id == std::string_view::npos) continue;
      const std::string_view rest = tag.substr(id + kEdgeId.size());
      const std::optional<std::size_t> n = wholeNumber(rest.substr(0, rest.find('"')));
      if (n && *n >= 1 && *n <= edges.size()) edges[*n - 1] = true;
    }
  }
  const std::string lackedVertices = missing(vertices, "vertex", "vertices", 0);
  const std::string lackedEdges = missing(edges, "edge", "edges", 1);
  if (lackedVertices.empty() || lackedEdges.empty()) return lackedVertices + lackedEdges;
  return lackedVertices + " and " + lackedEdges;
}

// True when `svg` ends with its closing tag, give or take white space.
bool endsClosed(std::string_view svg) {
  constexpr std::string_view kClose = "</svg>";
  while (!svg.empty() && (isBlank(svg.back()) || svg.back() == '\n')) svg.remove_suffix(1);
  return svg.size() >= kClose.size() && svg.substr(svg.size() - kClose.size()) == kClose;
}

}  // namespace

std::string findNeato() { return findOnPath("neato"); }

NeatoRun renderWithNeato(const std::string& neato, const std::string& dot,
                         const DrawingContents& contents, std::chrono::seconds timeLimit) {
  const Clock::time_point deadline =
      Clock::now() + std::clamp(timeLimit, std::chrono::seconds(0), kLongestTimeLimit);
  Pipe in;
  Pipe out;
  Pipe err;
  if (!openPipe(in) || !openPipe(out) || !openPipe(err)) {
    return failed(std::string("cannot start neato: ") + std::strerror(errno));
  }
  SpawnActions actions;
  if (!actions.give(in.read.get(), 0) || !actions.give(out.write.get(), 1) ||
      !actions.give(err.write.get(), 2)) {
    return failed("cannot start neato: the system refused its streams");
  }
  const SigpipeIgnored sigpipe;
  NeatoSignals signals;
  // neato starts with its signals as a program should, whatever this process does with them.
  SpawnAttributes attributes;
  if (!attributes.defaultSignals(signals.mask())) {
    return failed("cannot start neato: the system refused its signals");
  }
  char program[] = "neato";
  char format[] = "-Tsvg";
  char* argv[] = {program, format, nullptr};
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, neato.c_str(), actions.get(), attributes.get(), argv, environ);
  if (spawned != 0) return failed(cannotStart(neato, spawned));
  Neato running(pid, signals);
  in.read.close();
  out.write.close();
  err.write.close();
  fcntl(in.write.get(), F_SETFL, O_NONBLOCK);

  // Feeds the DOT and takes the SVG and the messages as they come, so that
  // neither side waits on a full pipe.
  std::string svg;
  FirstLine said;
  std::size_t fed = 0;
  if (dot.empty()) in.write.close();
  while (out.read.get() >= 0 || err.read.get() >= 0) {
    const int left = millisUntil(deadline);
    if (left == 0) {
      running.stop();
      return failed(tookTooLong(timeLimit));
    }
    pollfd watched[3] = {
        {in.write.get(), POLLOUT, 0}, {out.read.get(), POLLIN, 0}, {err.read.get(), POLLIN, 0}};
    const int ready = poll(watched, 3, left);
    if (ready == 0) continue;  // the deadline: the next turn tells
    if (ready < 0) {
      if (errno == EINTR) continue;
      // Nothing more can be read: neato must not wait on a full pipe for ever.
      const int error = errno;
      running.stop();
      return failed(std::string("cannot read what neato writes: ") + std::strerror(error));
    }
    if (watched[0].revents != 0) {
      const ssize_t n = ::write(in.write.get(), dot.data() + fed, dot.size() - fed);
      if (n > 0) fed += static_cast<std::size_t>(n);
      // All of it written, or neato has stopped reading: its status will tell.
      if (fed == dot.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) in.write.close();
    }
    for (const int i : {1, 2}) {
      if (watched[i].revents == 0) continue;
      Descriptor& reader = i == 1 ? out.read : err.read;
      char chunk[1 << 16];
      const ssize_t n = ::read(reader.get(), chunk, sizeof chunk);
      if (n <= 0) {
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) reader.close();
        continue;
      }
      const auto size = static_cast<std::size_t>(n);
      if (i == 2) {
        said.take(chunk, size);
      } else if (svg.size() + size > kMostDrawingBytes) {
        running.stop();
        return failed("neato's drawing grew past " + std::to_string(kMostDrawingBytes >> 20) +
                      " MiB, the most a page takes, and neato was stopped (--dot needs no "
                      "drawing)");
      } else {
        if (svg.size() + size > svg.capacity()) {
          // Doubling from a chunk's size lands on the limit, a power of
          // two: growth copies at most half of it, and the peak stays near it.
          std::size_t capacity = std::max(svg.capacity(), sizeof chunk);
          while (capacity < svg.size() + size) capacity *= 2;
          svg.reserve(std::min(capacity, kMostDrawingBytes));
        }
        svg.append(chunk, size);
      }
    }
  }
  in.write.close();
  // Both of its outputs closed, neato may still run: only the deadline bounds the wait.
  const int ended = running.awaitEnd(deadline);
  if (ended == ETIMEDOUT) {
    running.stop();
    return failed(tookTooLong(timeLimit));
  }
  int status = 0;
  if (ended != 0 || !running.reap(status)) {
    return failed(std::string("cannot wait for neato: ") +
                  std::strerror(ended != 0 ? ended : errno));
  }
  const std::string message = said.text();
  const std::string withMessage = message.empty() ? "" : ": " + message;
  if (WIFSIGNALED(status)) {
    return failed("neato was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                  strsignal(WTERMSIG(status)) + ")" + withMessage);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return failed("neato failed with status " + std::to_string(WEXITSTATUS(status)) + withMessage);
  }
  if (svg.find("<svg") == std::string::npos) return failed("neato wrote no drawing" + withMessage);
  if (!endsClosed(svg)) {
    return failed("neato's drawing is cut short: it does not end with </svg>" + withMessage);
  }
  const std::string lacked = lackedBy(svg, contents);
  if (!lacked.empty()) return failed("neato's drawing lacks " + lacked + withMessage);
  NeatoRun run;
  run.outcome = NeatoRun::Drawn;
  run.svg = std::move(svg);
  return run;
}
