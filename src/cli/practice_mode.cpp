// A practice set of prim-trace-file, --practice[=K] (modes.h): K graphs
// drawn from a seed (file/practice_set.h), each read back by the graph
// file reader, so that what the page or the sheets show is what --graphs
// writes; then the page, the exam sheets or the graph files.
//
//   prim-trace-file --practice=5 --seed=7 > practice.html
//   prim-trace-file --practice=5 --seed=7 --exam=solution > solutions.tex
//   prim-trace-file --practice=5 --seed=7 --graphs=set   # set/practice-1.txt ... practice-5.txt
//
// Without --seed a seed is chosen, and said in one line on standard error,
// so that the set can be made again. --graphs never replaces a file:
// nothing is written unless every name is free, each file is made anew
// (O_EXCL), and when one cannot be written whole, every file of this run
// is removed again; ending signals and SIGXFSZ wait meanwhile.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "file/practice_set.h"
#include "write/ending_signals.h"
#include "write/output.h"

namespace {

// A seed of its own for a run not given one: the system's entropy, with
// the clock in case that is a fixed sequence, or the clock alone where the
// system has no entropy to give.
std::uint64_t chosenSeed() {
  auto seed =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= std::uint64_t{device()} << 32 | device();
  } catch (const std::exception&) {  // no entropy: the clock's nanoseconds serve
  }
  // Short enough to type back: below 10^10.
  return seed % 10'000'000'000ULL;
}

// Makes the file `path`, which must not be there, holding `text`; the
// system's reason when it cannot, and then no file.
std::string writeNewFile(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return std::strerror(errno);
  std::size_t done = 0;
  int error = 0;
  while (done < text.size() && error == 0) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      error = errno;
    }
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return "";
  unlink(path.c_str());
  return std::strerror(error);
}

// Why the files `names` cannot be made in `folder`, in one line; empty
// when they can: it is a folder, and none of them is there.
std::string refusalOfFolder(const std::string& folder, const std::vector<std::string>& names) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    return "--graphs=DIR: cannot use the folder " + quoted(folder) + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return "--graphs=DIR: " + quoted(folder) + " is no folder";
  for (const std::string& name : names) {
    std::string path = folder;
    path += '/';
    path += name;
    if (lstat(path.c_str(), &info) == 0) {
      return "--graphs=DIR: " + quoted(path) +
             " is there already, and a practice set never replaces a file; give a folder "
             "without practice-1.txt to " +
             names.back();
    }
  }
  return "";
}

// The set's texts as the files `names` in `folder`, which refusalOfFolder
// has found free: all of them, or none.
int writeGraphFiles(const std::string& folder, const std::vector<std::string>& texts,
                    const std::vector<std::string>& names) {
  const SignalsHeld held;
  std::vector<std::string> made;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string path = folder;
    path += '/';
    path += names[i];
    const std::string problem = writeNewFile(path, texts[i]);
    if (problem.empty()) {
      made.push_back(path);
      continue;
    }
    for (const std::string& file : made) unlink(file.c_str());
    const std::string message = "--graphs=DIR: cannot write " + escapedBytes(path) + ": " +
                                problem + "; no file of the set is left";
    // A name taken since it was found free is the user's, as one taken before.
    return problem == std::strerror(EEXIST) ? badInput(message) : systemFailed(message);
  }
  return 0;
}

// The graphs as a page, sheets or files.
int writeSet(const Options& options, const CheckedOptions& checked, std::uint64_t seed,
             std::vector<std::string>& texts, const std::vector<std::string>& paths) {
  if (!checked.graphsFolder.empty()) return writeGraphFiles(checked.graphsFolder, texts, paths);
  // Each graph as the reader makes it of its file.
  std::vector<GraphFile> files(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::FILE* text = fmemopen(texts[i].data(), texts[i].size(), "r");
    if (text == nullptr) {
      return systemFailed("cannot read back " + paths[i] + ": " + std::strerror(errno));
    }
    GraphFileReader reader(text, paths[i], false);
    const bool read = reader.read(files[i]);
    std::fclose(text);
    if (!read) return systemFailed("the practice graph does not read back: " + reader.error());
  }
  const StandardOutputByWrite direct;  // a failed write keeps its own reason
  if (options.mode == Mode::Exam) {
    return writeExams(files, paths, options.exam.has_value(), checked);
  }
  return writePracticePage(files, paths, checked, seed);
}

}  // namespace

int practiceSet(const Options& options, const CheckedOptions& checked) {
  std::vector<std::string> paths;
  for (int i = 1; i <= checked.practiceCount; ++i) {
    paths.push_back("practice-" + std::to_string(i) + ".txt");
  }
  if (!checked.graphsFolder.empty()) {
    if (const std::string refusal = refusalOfFolder(checked.graphsFolder, paths);
        !refusal.empty()) {
      return badInput(refusal);
    }
  }
  const std::uint64_t seed = checked.seed ? *checked.seed : chosenSeed();
  std::vector<std::string> texts = practiceGraphTexts(checked.practiceCount, seed);
  const int status = writeSet(options, checked, seed, texts, paths);
  // Said once the set is made, so that a refusal stays one line.
  if (status == 0 && !checked.seed) {
    std::fprintf(stderr, "%s: the practice set of seed %llu; --seed=%llu makes it again\n",
                 kProgram, static_cast<unsigned long long>(seed),
                 static_cast<unsigned long long>(seed));
  }
  return status;
}

int writePracticePage(const std::vector<GraphFile>& files, const std::vector<std::string>& paths,
                      const CheckedOptions& checked, std::uint64_t seed) {
  std::vector<PageGraph> graphs;
  graphs.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) graphs.push_back({files[i], paths[i], 0});
  PageSettings settings{};
  settings.neatoTimeLimit = checked.neatoTimeLimit;
  settings.engine = checked.engine;
  settings.passPercent = checked.passPercent;
  settings.seed = seed;
  std::string html;
  if (const int status = makePage(graphs, settings, html)) return status;
  return deliverPage(html, checked.scormPath, PageWords::practiceTitle(files.size(), seed),
                     checked.passPercent);
}
