// The vertices of a graph file read with names (file/name_table.h).
#include "file/name_table.h"

#include <algorithm>
#include <numeric>

#include "file/vertex_names.h"

int NameTable::intern(std::string_view name) {
  const auto [at, added] = idOf_.try_emplace(std::string(name), static_cast<int>(byId_.size()));
  if (added) byId_.emplace_back(name);
  return at->second;
}

void NameTable::takeNumbersAsNames(std::vector<Graph<DecimalWeights>::Edge>& edges,
                                   std::size_t slots) {
  on_ = true;
  std::size_t spelt = 0;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    int& vertex = slot % 2 == 0 ? edges[slot / 2].u : edges[slot / 2].v;
    if (spelt < spelt_.size() && spelt_[spelt].slot == slot) {
      vertex = intern(spelt_[spelt++].token.shown());
    } else {
      vertex = intern(std::to_string(vertex));
    }
  }
  spelt_ = std::vector<Spelling>();
}

std::vector<std::string> NameTable::numberInOrder(std::vector<Graph<DecimalWeights>::Edge>& edges) {
  const auto count = static_cast<int>(byId_.size());
  std::vector<int> byName(static_cast<std::size_t>(count));
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](int a, int b) { return compareNames(byId_[a], byId_[b]) < 0; });
  std::vector<int> vertexOf(static_cast<std::size_t>(count));
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int x = 0; x < count; ++x) {
    vertexOf[byName[x]] = x;
    names.push_back(std::move(byId_[byName[x]]));
  }
  for (Graph<DecimalWeights>::Edge& e : edges) {
    e.u = vertexOf[e.u];
    e.v = vertexOf[e.v];
  }
  drop();
  return names;
}

void NameTable::drop() {
  idOf_ = {};
  byId_ = std::vector<std::string>();
  spelt_ = std::vector<Spelling>();
}
