// Writes the bad graph files of the tests into a folder, one file each, as
// seeds for the fuzzer (with the examples beside them); a file the tests
// read with --names starts with '!', as the fuzz target reads it.
//
//   graph_file_fuzz_seeds DIR
#include <cstdio>
#include <fstream>
#include <string>

#include "bad_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: graph_file_fuzz_seeds DIR\n");
    return 2;
  }
  for (const BadFile& bad : kBadFiles) {
    const std::string path = std::string(argv[1]) + "/bad-" + bad.name;
    const bool names = !bad.args.empty() && bad.args[0] == "--names";
    const std::string content = (names ? "!" : "") + bad.content;
    std::ofstream file(path, std::ios::binary);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!file.flush()) {
      std::fprintf(stderr, "graph_file_fuzz_seeds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
