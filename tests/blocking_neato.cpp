// A neato for the tests that first checks how it was started: its standard
// input and output must block, as any program expects of them, whatever
// the program that started it does with its own ends of the pipes. Then it
// becomes the real neato (NEATO_EXE), with the same arguments.
//
// Exits 3, with one line, when a stream does not block.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

int main(int /*argc*/, char** argv) {
  for (const int fd : {0, 1, 2}) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_NONBLOCK) != 0) {
      std::fprintf(stderr, "stream %d does not block\n", fd);
      return 3;
    }
  }
  execv(NEATO_EXE, argv);
  std::perror("cannot become " NEATO_EXE);
  return 4;
}
