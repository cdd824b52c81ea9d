// readGraphFile: opens a graph file by its path and reads it
// (file/graph_file.h), refusing what is no graph file to read: a path that
// cannot be opened, a directory, or standard input under another name (the
// run takes its steps from standard input, so it cannot hold the graph
// too). Files are told apart by where they live, as cat tells its input
// from its output.
//
//   GraphFile graph;
//   FileFault fault;
//   if (!readGraphFile("g.txt", false, identityOf(0), graph, fault)) say(fault.message);
//
// Cost: one open and one fstat beyond the reading. Tested by the tables of
// unreadable files and bad files (tests/graph_file_test.cpp).
#pragma once

#include <optional>
#include <string>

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

// Opens the file at `path` and reads it (`names`: every vertex as a name).
// False, with `fault` set, when it cannot be opened or read, does not hold a
// graph, does not fit in memory, or is the file `standardInput`.
bool readGraphFile(const std::string& path, bool names,
                   const std::optional<FileIdentity>& standardInput, GraphFile& graph,
                   FileFault& fault);
