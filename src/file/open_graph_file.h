// readGraphFile: opens a graph file by its path and reads it
// (file/graph_file.h), refusing what is no graph file to read: a path that
// cannot be opened, a directory, or a stream that the run holds for
// something else under another name (standard input, which a trace takes
// its steps from; standard output and error, which it writes to). Files are
// told apart by where they live, as cat tells its input from its output. A
// file that reads as empty is called empty first, whatever else it is.
//
// The open never blocks: a FIFO is opened at once and then read once a
// writer has come, so that a FIFO nobody writes to waits where a signal can
// end the wait, after every check has been made.
//
//   GraphFile graph;
//   FileFault fault;
//   const std::vector<HeldStream> held = {{*identityOf(1), "is standard output, ..."}};
//   if (!readGraphFile("g.txt", false, held, graph, fault)) say(fault.message);
//
// Cost: one open and one fstat beyond the reading. Tested by the tables of
// unreadable files and bad files (tests/graph_file_test.cpp) and through
// the program on its own streams (tests/trace_test.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "file/graph_file.h"

// Why a graph file gave no graph.
struct FileFault {
  enum Kind {
    Refused,   // not a graph file, or not one that can be read
    TooLarge,  // a graph, but it does not fit in memory
  } kind;
  std::string message;  // one line, without a line break
};

// Where a file lives: two paths to one file, or a path and a file
// descriptor open on it, have the same.
struct FileIdentity {
  unsigned long long device = 0, inode = 0;
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// The file open on file descriptor `fd`, if any.
std::optional<FileIdentity> identityOf(int fd);

// A stream the run holds, which cannot be its graph file too.
struct HeldStream {
  FileIdentity identity;
  std::string refusal;  // what the file is, after its name: "is standard output, ..."
};

// Opens the file at `path` and reads it (`names`: every vertex as a name).
// False, with `fault` set, when it cannot be opened or read, does not hold a
// graph, does not fit in memory, or is one of the `held` streams.
bool readGraphFile(const std::string& path, bool names, const std::vector<HeldStream>& held,
                   GraphFile& graph, FileFault& fault);
