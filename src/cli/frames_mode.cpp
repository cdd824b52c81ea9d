// The frames of prim-trace-file, --frames=DIR (modes.h): a picture of every
// position of the run, step 0, every step and the finished tree, each an
// SVG file in DIR, from one layout by neato, of the run with any queue.
//
//   prim-trace-file --frames=slides g.txt   # slides/step-0000.svg ... step-0042.svg
//
// The files are named by position, zero-padded to four digits, or to as
// many as the last position needs, so that they sort in order; position p
// is what --dot=p draws, and the last one what --dot draws. A run holds at
// most as many steps and vertices as a page does (cli/limits.h): no
// slideshow is longer, and the disk the frames take grows with their
// product. Nothing is written before the file, the folder and the run are
// known good and no frame's name is taken: a frame never replaces a file.
// Each frame is written under a name of its own in DIR, then linked to its
// own name, so that no reader ever sees half of one; when a write fails,
// every frame of this run is removed again. An ending signal is held while
// a frame is written: a run stopped by one leaves whole frames alone. Past
// a file-size limit (ulimit -f) the run ends by SIGXFSZ, as every mode
// does, or with status 1 where it is ignored, and no frame is left.
// At a terminal, standard error shows how far a long run has come.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/limits.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "look/step_looks.h"
#include "run/frame_capture.h"
#include "run/queue_counts.h"
#include "run/queue_recorders.h"
#include "write/dot_writer.h"
#include "write/ending_signals.h"
#include "write/neato.h"
#include "write/svg_frame_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Progress shows once a run has taken this long, and changes at most this often.
constexpr std::chrono::milliseconds kQuietStart{500};
constexpr std::chrono::milliseconds kProgressEvery{100};

// The file of position `p` in `folder`, its number zero-padded to `digits`.
std::string frameName(const std::string& folder, int digits, std::int64_t p) {
  char name[64];
  std::snprintf(name, sizeof name, "step-%0*lld.svg", digits, static_cast<long long>(p));
  return folder + "/" + name;
}

// Writes every position of a run as a frame file, in order, and removes
// them all again if one cannot be written.
class FrameFiles : public RunObserver {
 public:
  FrameFiles(const SvgFrameWriter& frames, std::string folder, int digits, std::int64_t positions)
      : frames_(frames),
        folder_(std::move(folder)),
        digits_(digits),
        positions_(positions),
        started_(Clock::now()),
        showProgress_(isatty(2) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    mode_ = 0666 & ~mask;
  }
  FrameFiles(const FrameFiles&) = delete;
  FrameFiles& operator=(const FrameFiles&) = delete;
  ~FrameFiles() { clearProgress(); }

  void runStarted(const Standing& start) override { add(start); }
  bool stepTaken(const Standing& now, const StepChanges& /*changed*/) override { return add(now); }
  void treeGrown(const Standing& end) override { add(end); }

  // Empty while every frame is written; else why one was not.
  const std::string& failure() const { return failure_; }
  std::int64_t written() const { return static_cast<std::int64_t>(written_.size()); }

  // Removes every frame written; for a run that went wrong after all.
  void removeAll() {
    for (const std::string& path : written_) unlink(path.c_str());
    written_.clear();
  }

 private:
  bool add(const Standing& s) {
    if (!failure_.empty()) return false;
    svg_.clear();
    frames_.write(svg_, s);
    const std::string name = frameName(folder_, digits_, written());
    // An ending signal, or SIGXFSZ past a file-size limit, waits until
    // this frame is whole, or every frame is gone.
    const SignalsHeld held;
    if (std::string problem = save(name); !problem.empty()) {
      failure_ = "--frames: cannot write " + escapedBytes(name) + ": " + problem;
      removeAll();
      clearProgress();
      return false;
    }
    showProgress();
    return true;
  }

  // Writes svg_ to a new file of its own in the folder, then gives it
  // `name`, which nothing may hold; the system's reason when it cannot.
  std::string save(const std::string& name) {
    std::string temporary = folder_ + "/.prim-trace-frame-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return std::strerror(errno);
    const auto fail = [&](int error) {
      close(fd);
      unlink(temporary.c_str());
      return std::string(std::strerror(error));
    };
    if (fchmod(fd, mode_) != 0) return fail(errno);
    for (std::size_t done = 0; done < svg_.size();) {
      const ssize_t n = ::write(fd, svg_.data() + done, svg_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
      done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) {
      const int error = errno;
      unlink(temporary.c_str());
      return std::strerror(error);
    }
    // A link never replaces a file; a folder whose system has no links
    // (FAT) takes a rename, once the name is seen to be free.
    if (link(temporary.c_str(), name.c_str()) != 0) {
      const int error = errno;
      struct stat taken {};
      const bool linkless = error == EPERM || error == ENOTSUP || error == EOPNOTSUPP ||
                            error == EMLINK || error == ENOSYS;
      if (!linkless || lstat(name.c_str(), &taken) == 0 ||
          rename(temporary.c_str(), name.c_str()) != 0) {
        const int reason = linkless && errno != ENOENT ? errno : error;
        unlink(temporary.c_str());
        return reason == EEXIST ? "a file of that name came meanwhile" : std::strerror(reason);
      }
    } else {
      unlink(temporary.c_str());
    }
    written_.push_back(name);
    return "";
  }

  void showProgress() {
    if (!showProgress_) return;
    const Clock::time_point now = Clock::now();
    if (now - started_ < kQuietStart || now - shown_ < kProgressEvery) return;
    shown_ = now;
    std::fprintf(stderr, "\r%s: frame %lld of %lld", kProgram, static_cast<long long>(written()),
                 static_cast<long long>(positions_));
    std::fflush(stderr);
    progressShown_ = true;
  }
  void clearProgress() {
    if (!progressShown_) return;
    std::fputs("\r\033[K", stderr);  // the line goes: a message, or the prompt, takes its place
    std::fflush(stderr);
    progressShown_ = false;
  }

  const SvgFrameWriter& frames_;
  const std::string folder_;
  const int digits_;                  // of every frame's number
  const std::int64_t positions_;      // the run's, all told
  mode_t mode_;                       // a new file's, as open(2) would give it
  std::string svg_;                   // the frame being written; its room is kept for the next
  std::vector<std::string> written_;  // every frame of this run, in order
  std::string failure_;
  const Clock::time_point started_;
  Clock::time_point shown_{};
  const bool showProgress_;  // standard error is a terminal
  bool progressShown_ = false;
};

}  // namespace

int writeFrames(const RunGraph& g, const GraphFile& file, const Wording& say, int src,
                const std::string& path, const std::string& folder,
                std::chrono::seconds neatoTimeLimit, Engine engine, QueueKind queue) {
  // "frames/" names its frames frames/step-0000.svg, as "frames" does.
  std::string dir = folder;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const std::string fileName = escapedBytes(path);
  const std::string limits = "a slideshow holds at most " + std::to_string(kPageSteps) +
                             " steps and " + std::to_string(kPageVertices) +
                             " vertices, as a page does; --dot=N draws any one step";
  if (file.V > kPageVertices) {
    return badInput("--frames: " + fileName + " has " + std::to_string(file.V) + " vertices; " +
                    limits);
  }
  StepCounter counter(kPageSteps);
  if (queue == QueueKind::Keys) {
    g.primMST(counter, src);
  } else {  // each list walked once: the count costs no more than the frames
    counter.steps = countQueues(g, src)[queue == QueueKind::Edges ? 1 : 2].steps;
  }
  if (counter.steps > kPageSteps) {
    return badInput("--frames: the run of " + fileName + " has more than " +
                    std::to_string(kPageSteps) + " steps; " + limits);
  }
  struct stat status {};
  if (stat(dir.c_str(), &status) != 0) {
    return badInput("--frames=DIR: expected a folder that exists, found " + quoted(dir) + ": " +
                    std::strerror(errno));
  }
  if (!S_ISDIR(status.st_mode)) {
    return badInput("--frames=DIR: expected a folder, found " + quoted(dir) + ", which is not one");
  }
  // Step 0, every step, and the finished tree.
  const std::int64_t positions = counter.steps + 2;
  const int digits = std::max<int>(4, static_cast<int>(std::to_string(positions - 1).size()));
  for (std::int64_t p = 0; p < positions; ++p) {
    const std::string name = frameName(dir, digits, p);
    struct stat taken {};
    if (lstat(name.c_str(), &taken) == 0 || errno != ENOENT) {
      return badInput("--frames: " + escapedBytes(name) +
                      " is there already, and a frame never replaces a file; give an empty "
                      "folder, or remove the frames of an earlier run");
    }
  }
  const std::string neato = findEngine(engine);
  if (neato.empty()) {
    return badInput(std::string("--frames lays the graph out with Graphviz's ") +
                    engineName(engine) +
                    ", which is not on PATH; install Graphviz (Debian package: graphviz)");
  }
  const StepLooks looks(file.V, file.edges, say, counter.steps, queue);
  FrameCapture first(0);
  if (const std::string fault = recordRun(g, queue, src, first, nullptr); !fault.empty()) {
    return recordFailed(fault);
  }
  std::ostringstream dot;
  writeDot(dot, looks, first.shown());  // with its caption: every frame's picture is --dot=N's
  const NeatoRun drawn = renderWithNeato(neato, dot.str(), {file.V, file.edges.size()}, kForFrames,
                                         neatoTimeLimit, engine);
  if (drawn.outcome == NeatoRun::Failed) return systemFailed(drawn.message);

  const SvgFrameWriter frames(looks, drawn.drawing.places);
  FrameFiles files(frames, dir, digits, positions);
  const std::string fault = recordRun(g, queue, src, files, nullptr);
  if (!files.failure().empty()) return systemFailed(files.failure());
  if (!fault.empty()) {
    files.removeAll();
    return recordFailed(fault);
  }
  return 0;
}
