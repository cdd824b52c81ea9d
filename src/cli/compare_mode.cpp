// The table of prim-trace-file --compare (modes.h): the three queues run
// from one start on the file's graph, a row each, so that what sets them
// apart shows at once. On the built-in graph from 0:
//
//   queue    pushed  taken  stale  decreased  largest  steps  total
//   keys         13     13      4          0        6     41     37
//   edges        14     14      6          0        8     34     37
//   indexed       9      9      0          4        4     28     37
//
// stale counts the keys queue's stale entries and the edges queue's
// dropped edges; a step is what one byte of input releases in the trace.
// The cells are compareTable's (look/words.h), which the page shows too;
// lining them up is this file's.
// Cost: the three runs, O(steps + E log E). Tested through the program
// (tests/queues_test.cpp).
#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/modes.h"
#include "file/file_messages.h"
#include "look/words.h"
#include "run/queue_counts.h"
#include "run/standing.h"
#include "write/output.h"

namespace {

// The names to the left, the figures to the right, two spaces between columns.
std::string aligned(const std::vector<CompareRow>& table) {
  std::array<std::size_t, kCompareColumns.size()> width{};
  for (const auto& row : table) {
    for (std::size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  }
  std::string text;
  for (const auto& row : table) {
    text += row[0] + std::string(width[0] - row[0].size(), ' ');
    for (std::size_t i = 1; i < row.size(); ++i) {
      text += std::string(2 + width[i] - row[i].size(), ' ') + row[i];
    }
    text += '\n';
  }
  return text;
}

}  // namespace

int compareQueues(const GraphFile& file, const std::string& path, int src) {
  std::optional<RunGraph> g;
  try {
    g.emplace(file.V, file.edges);
  } catch (const std::bad_alloc&) {
    return systemFailed(escapedBytes(path) + ": " + doesNotFit(file.V, file.edges.size()));
  }
  const std::array<QueueCounts<DecimalWeights>, 3> all = countQueues(*g, src);
  // Each queue grows a minimum spanning tree of src's piece: one weight for all.
  if (all[1].total != all[0].total || all[2].total != all[0].total) {
    return systemFailed("the three queues grew trees of different weights, which cannot be");
  }
  std::fputs(aligned(compareTable(all, Wording(nullptr, file.places))).c_str(), stdout);
  return finishOutput(kProgram);
}
