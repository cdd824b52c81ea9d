// Finding a program on PATH (write/path_search.h).
#include "write/path_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

// Folders are tried from left to right, and the first match ends the search.
std::string findOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  // The bound includes the length itself so that an empty last entry still counts: with "/bin:",
  // start reaches 5 and yields one empty folder, then 6 ends the loop.
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (folder.empty()) folder = ".";  // an empty entry is the current folder
    std::string candidate = folder + "/" + std::string(name);
    struct stat status {};
    // A folder can pass X_OK too, where it means search permission, hence the file type test.
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return "";
}
