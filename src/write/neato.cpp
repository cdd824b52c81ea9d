// Running neato on a picture's DOT (write/neato.h).
#include "write/neato.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "text/plain_text.h"
#include "write/ending_signals.h"
#include "write/path_search.h"
#include "write/program_group.h"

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

// What is left of the time to `deadline`, in whole milliseconds rounded
// up, as poll takes it: 0 once it has passed.
int millisUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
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

std::string tookTooLong(const char* name, std::chrono::seconds timeLimit,
                        const NeatoPurpose& purpose) {
  const auto seconds = timeLimit.count();
  return std::string(name) + " took longer than the time limit of " + std::to_string(seconds) +
         (seconds == 1 ? " second" : " seconds") + " to draw " + purpose.drawn +
         ", and was stopped (--neato-timeout=SECONDS sets the limit; --dot needs no drawing)";
}

}  // namespace

std::string findNeato() { return findOnPath("neato"); }

std::string findEngine(Engine engine) { return findOnPath(engineName(engine)); }

// The DOT with its layout line naming `engine`: writeDot's says neato.
std::string forEngine(const std::string& dot, Engine engine) {
  constexpr std::string_view kNeatoLine = "\n  layout=neato\n";
  if (engine == Engine::Neato) return dot;
  const std::size_t at = dot.find(kNeatoLine);
  if (at == std::string::npos) return dot;
  return dot.substr(0, at) + "\n  layout=" + engineName(engine) + "\n" +
         dot.substr(at + kNeatoLine.size());
}

NeatoRun renderWithNeato(const std::string& neato, const std::string& dot,
                         const DrawingContents& contents, const NeatoPurpose& purpose,
                         std::chrono::seconds timeLimit, Engine engine) {
  const char* const name = engineName(engine);
  const std::string laidOut = forEngine(dot, engine);
  const Clock::time_point deadline =
      Clock::now() + std::clamp(timeLimit, std::chrono::seconds(0), kLongestTimeLimit);
  Pipe in;
  Pipe out;
  Pipe err;
  if (!openPipe(in) || !openPipe(out) || !openPipe(err)) {
    return failed("cannot start " + std::string(name) + ": " + std::strerror(errno));
  }
  EndingSignals signals;
  // neato as it always ran; another engine is named by -K as well.
  std::string program = name;
  std::string layout = std::string("-K") + name;
  char format[] = "-Tsvg";
  char* withLayout[] = {program.data(), layout.data(), format, nullptr};
  char* plain[] = {program.data(), format, nullptr};
  char** argv = engine == Engine::Neato ? plain : withLayout;
  ProgramGroup group;
  if (const int error =
          group.start(neato, argv, {in.read.get(), out.write.get(), err.write.get()}, signals);
      error != 0) {
    return failed("cannot start " + std::string(name) + ": " + std::strerror(error));
  }
  in.read.close();
  out.write.close();
  err.write.close();
  fcntl(in.write.get(), F_SETFL, O_NONBLOCK);

  // Feeds the DOT and takes the SVG and the messages as they come, so that
  // neither side waits on a full pipe, until neato has ended and so have
  // its outputs, or the grace after its end has passed.
  std::string svg;
  FirstLine said;
  std::size_t fed = 0;
  std::optional<int> status;  // waitpid's, once neato has ended
  Clock::time_point graceEnds = deadline;
  if (laidOut.empty()) in.write.close();
  while (!status || out.read.get() >= 0 || err.read.get() >= 0) {
    const int left = millisUntil(std::min(deadline, graceEnds));
    if (left == 0) {
      if (status) break;  // a helper holds its outputs open: what came is all
      group.stop();
      return failed(tookTooLong(name, timeLimit, purpose));
    }
    pollfd watched[4] = {{in.write.get(), POLLOUT, 0},
                         {out.read.get(), POLLIN, 0},
                         {err.read.get(), POLLIN, 0},
                         {status ? -1 : group.reports(), POLLIN, 0}};
    const int ready = poll(watched, 4, left);
    if (ready == 0) continue;  // the deadline or the grace: the next turn tells
    if (ready < 0) {
      if (errno == EINTR) continue;
      // Nothing more can be read: neato must not wait on a full pipe for ever.
      const int error = errno;
      group.stop();
      return failed("cannot read what " + std::string(name) + " writes: " + std::strerror(error));
    }
    if (watched[0].revents != 0) {
      const long n = signals.write(in.write.get(), laidOut.data() + fed, laidOut.size() - fed);
      if (n > 0) fed += static_cast<std::size_t>(n);
      // All of it written, or neato has stopped reading: its status will tell.
      if (fed == laidOut.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) in.write.close();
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
        group.stop();
        return failed(std::string(name) + "'s drawing grew past " +
                      std::to_string(kMostDrawingBytes >> 20) + " MiB, the most " + purpose.holder +
                      " takes, and " + name + " was stopped (--dot needs no drawing)");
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
    if (watched[3].revents != 0) {
      const std::optional<ProgramGroup::Report> report = group.takeReport();
      if (!report) {
        group.stop();
        return failed("cannot wait for " + std::string(name) +
                      ": its process group ended before it did");
      }
      if (report->kind == ProgramGroup::Report::NotStarted) {
        group.stop();
        return failed(cannotStart(neato, report->value));
      }
      status = report->value;
      graceEnds = std::min(deadline, Clock::now() + kNeatoGrace);
      in.write.close();
    }
  }
  group.stop();  // its helpers, if any, go with it
  const std::string message = said.text();
  const std::string withMessage = message.empty() ? "" : ": " + message;
  if (WIFSIGNALED(*status)) {
    return failed(std::string(name) + " was killed by signal " + std::to_string(WTERMSIG(*status)) +
                  " (" + strsignal(WTERMSIG(*status)) + ")" + withMessage);
  }
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
    return failed(std::string(name) + " failed with status " +
                  std::to_string(WEXITSTATUS(*status)) + withMessage);
  }
  DrawingRead read = readDrawing(svg, contents, deadline);
  if (read.outcome == DrawingRead::OutOfTime) return failed(tookTooLong(name, timeLimit, purpose));
  if (read.outcome == DrawingRead::Refused) return failed(read.problem + withMessage);
  NeatoRun run;
  run.outcome = NeatoRun::Drawn;
  run.drawing = std::move(read.drawing);
  return run;
}
