// Opening a graph file by its path (file/open_graph_file.h).
#include "file/open_graph_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "file/file_messages.h"

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

FileIdentity identityIn(const struct stat& status) {
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
}

// A file that reads as nothing at all (an empty file, /dev/null) is empty
// before it is anything else: "empty" is the truth about /dev/null given
// for standard input too.
bool readsAsEmpty(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return status.st_size == 0;
  struct stat null {};
  return S_ISCHR(status.st_mode) && stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         status.st_rdev == null.st_rdev;
}

// Waits until the FIFO open on `fd` has something to read, or its writer
// has come and gone. False, with errno set, if the wait fails.
bool awaitWriter(int fd) {
  pollfd watch{fd, POLLIN, 0};
  int ready = 0;
  while ((ready = poll(&watch, 1, -1)) < 0 && errno == EINTR) {
  }
  return ready > 0;
}

}  // namespace

std::optional<FileIdentity> identityOf(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return std::nullopt;
  return identityIn(status);
}

bool readGraphFile(const std::string& path, bool names, const std::vector<HeldStream>& held,
                   GraphFile& graph, FileFault& fault) {
  const std::string shown = escapedBytes(path);
  const auto refuse = [&](const std::string& why, int error = 0) {
    fault = {FileFault::Refused, shown + ": " + why + (error != 0 ? std::strerror(error) : "")};
    return false;
  };
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before any
  // check; O_NOCTTY keeps a terminal named as the file from becoming ours.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse("cannot open the file: ", errno);
  std::unique_ptr<std::FILE, CloseFile> file(fdopen(fd, "rb"));
  if (!file) {
    const int error = errno;
    close(fd);
    return refuse("cannot open the file: ", error);
  }
  struct stat status {};
  if (fstat(fd, &status) != 0) return refuse("cannot open the file: ", errno);
  if (S_ISDIR(status.st_mode)) return refuse("is a directory; expected a graph file");
  if (!readsAsEmpty(status)) {
    for (const HeldStream& stream : held) {
      if (identityIn(status) == stream.identity) return refuse(stream.refusal);
    }
  }
  if (S_ISFIFO(status.st_mode) && !awaitWriter(fd)) return refuse("cannot read the file: ", errno);
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return refuse("cannot read the file: ", errno);
  }
  GraphFileReader reader(file.get(), path, names);
  if (!reader.read(graph)) {
    fault = {reader.tooLarge() ? FileFault::TooLarge : FileFault::Refused, reader.error()};
    return false;
  }
  return true;
}
