// page_of_graphs: the page of several graph files, as makePage makes it,
// for the tests of a page of several graphs (tests/run_page_test.cpp,
// tests/page/practice.test.mjs).
//
//   page_of_graphs [--seed=N] [--pass=N] a.txt b.txt ... > page.html
//
// Each run starts from vertex 0 and is laid out as --html lays out one;
// the status and any line on standard error are makePage's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "cli/modes.h"
#include "file/graph_file.h"
#include "file/open_graph_file.h"

int main(int argc, char** argv) {
  PageSettings settings{};
  settings.neatoTimeLimit = std::chrono::seconds(60);
  std::deque<GraphFile> files;
  std::vector<PageGraph> graphs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--seed=", 0) == 0) {
      settings.seed = std::strtoull(arg.c_str() + 7, nullptr, 10);
      continue;
    }
    if (arg.rfind("--pass=", 0) == 0) {
      settings.passPercent = std::atoi(arg.c_str() + 7);
      continue;
    }
    FileFault fault;
    if (!readGraphFile(arg, false, {}, files.emplace_back(), fault)) {
      std::fprintf(stderr, "page_of_graphs: %s\n", fault.message.c_str());
      return 2;
    }
    graphs.push_back({files.back(), arg, 0});
  }
  if (graphs.empty()) {
    std::fprintf(stderr, "usage: page_of_graphs [--seed=N] [--pass=N] FILE...\n");
    return 2;
  }
  std::string html;
  if (const int status = makePage(graphs, settings, html)) return status;
  std::cout << html;
  std::cout.flush();
  return std::cout ? 0 : 1;
}
