// Opening a graph file by its path (file/open_graph_file.h).
#include "file/open_graph_file.h"

#include <sys/stat.h>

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

}  // namespace

std::optional<FileIdentity> identityOf(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return std::nullopt;
  return identityIn(status);
}

bool readGraphFile(const std::string& path, bool names,
                   const std::optional<FileIdentity>& standardInput, GraphFile& graph,
                   FileFault& fault) {
  const std::string shown = escapedBytes(path);
  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    const int error = errno;
    fault = {FileFault::Refused, shown + ": cannot open the file: " + std::strerror(error)};
    return false;
  }
  struct stat status {};
  if (fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
    fault = {FileFault::Refused, shown + ": is a directory; expected a graph file"};
    return false;
  }
  if (standardInput && identityIn(status) == *standardInput) {
    fault = {FileFault::Refused,
             shown +
                 ": is standard input, which the run takes its steps from; give the graph as "
                 "a file of its own"};
    return false;
  }
  GraphFileReader reader(file.get(), path, names);
  if (!reader.read(graph)) {
    fault = {reader.tooLarge() ? FileFault::TooLarge : FileFault::Refused, reader.error()};
    return false;
  }
  return true;
}
