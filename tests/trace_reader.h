// The text of a run read back into its steps, its tree and its total, the
// one way every suite reads it. The first tree line continues the last
// trace line, so the trace's own numbers are matched as the trace so far
// predicts them (a state line's key is the last key set for that vertex, a
// parent line names the step's u); a mismatch is reported, not guessed at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TraceStep {
  int u, v, w;
  bool vInMST;
  std::int64_t vKey;  // as shown; readTrace checks it is the key last set for v
  bool lowered;
  bool operator==(const TraceStep& o) const {
    return u == o.u && v == o.v && w == o.w && vInMST == o.vInMST && vKey == o.vKey &&
           lowered == o.lowered;
  }
};

struct Trace {
  std::vector<TraceStep> steps;
  std::vector<int> parent;  // parent[x] from the tree lines; parent[src] is -1
  std::int64_t total = 0;
};

// Reads the output of a run on a graph of V vertices from `src`. `names`:
// what each vertex is called in the text, or empty for numbers. Null, with
// `problem` set, when the text is not such a run.
std::optional<Trace> readTrace(const std::string& out, int V, int src,
                               const std::vector<std::string>& names, std::string& problem);

inline std::optional<Trace> readTrace(const std::string& out, int V, std::string& problem) {
  return readTrace(out, V, 0, {}, problem);
}
