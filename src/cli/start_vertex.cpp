// The vertex that --start names (start_vertex.h).
#include "cli/start_vertex.h"

#include <algorithm>
#include <cstdint>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "file/file_messages.h"
#include "file/vertex_names.h"

// A file with names is searched by name only, so a number is not tried as an index there; the
// index returned is the name's position in the list.
std::optional<int> startVertex(const std::string& start, const GraphFile& graph,
                               const std::string& path, std::string& problem) {
  if (!graph.names.empty()) {
    // The binary search needs the names already sorted by compareNames; in another order it could
    // miss a name that is present.
    const auto at = std::lower_bound(
        graph.names.begin(), graph.names.end(), start,
        [](const std::string& a, const std::string& b) { return compareNames(a, b) < 0; });
    if (at != graph.names.end() && *at == start) return static_cast<int>(at - graph.names.begin());
    problem = "--start: expected a vertex of " + escapedBytes(path) + ", a name from " +
              graph.names.front() + " to " + graph.names.back() + ", found " + quoted(start);
    return std::nullopt;
  }
  // As in the file, a number is written without leading zeros: 07 is a name.
  const std::optional<std::int64_t> n = digitsValue(start);
  // The bound is tested before the cast, so the value fits an int. With V = 5, "4" gives 4, while
  // "5" fails the bound and "04" the spelling.
  if (n && *n < graph.V && std::to_string(*n) == start) return static_cast<int>(*n);
  problem = "--start: expected a vertex of " + escapedBytes(path) + ", a whole number from 0 to " +
            std::to_string(graph.V - 1) +
            (n && std::to_string(*n) != start ? " without leading zeros (as in the file, " +
                                                    escapedBytes(start) + " would be a name)"
                                              : "") +
            ", found " + quoted(start);
  return std::nullopt;
}
