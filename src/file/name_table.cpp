// The vertices of a graph file read with names (file/name_table.h).
#include "file/name_table.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "file/vertex_names.h"

namespace {

// FNV-1a, then a finalizer that spreads every byte over the low bits, which
// pick the slot: names that differ in their last digit land far apart.
std::uint64_t hashOf(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325U;
  for (const char c : name) {
    // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
    // flip the high bits of h too.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3U;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdU;
  h ^= h >> 33;
  return h;
}

// Must be a power of two: slots are picked with size - 1 as a mask, and doubling keeps it so.
constexpr std::size_t kFirstSlots = 1024;

}  // namespace

int NameTable::intern(std::string_view name) {
  // At most 2 * 10^7 names of at most 32 bytes: every offset and number fits 32 bits.
  Key key{};
  key.bytes[0] = static_cast<unsigned char>(name.size());
  std::memcpy(key.bytes + 1, name.data(), std::min(name.size(), kHead));
  // Growing comes before the mask is taken, and leaves a free slot to end the probe below. With
  // 1024 slots, the 513th name triggers it: 2 * 513 > 1024.
  if (2 * (ends_.size() + 1) > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hashOf(name) & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.vertex == 0) {
      const std::size_t x = ends_.size();
      ends_.push_back(static_cast<std::uint32_t>(bytes_.size() + name.size()));
      // The slot is filled last, so if the append throws, undoing the push leaves the table as it
      // was.
      try {
        bytes_.append(name);
      } catch (...) {
        ends_.pop_back();
        throw;
      }
      slot = {key, static_cast<std::uint32_t>(x + 1)};
      return static_cast<int>(x);
    }
    if (std::memcmp(slot.key.bytes, key.bytes, sizeof key.bytes) == 0 &&
        (name.size() <= kHead || nameOf(slot.vertex - 1) == name)) {
      return static_cast<int>(slot.vertex - 1);
    }
  }
}

void NameTable::grow() {
  std::vector<Slot> slots(slots_.empty() ? kFirstSlots : 2 * slots_.size());
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : slots_) {
    if (slot.vertex == 0) continue;
    // A slot keeps no hash, so it is computed again from the full name. The names are distinct, so
    // the first free slot will do.
    std::size_t at = hashOf(nameOf(slot.vertex - 1)) & mask;
    while (slots[at].vertex != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
  slots_.swap(slots);
}

void NameTable::takeNumbersAsNames(std::vector<Graph<DecimalWeights>::Edge>& edges,
                                   std::size_t slots) {
  on_ = true;
  std::size_t spelt = 0;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    int& vertex = slot % 2 == 0 ? edges[slot / 2].u : edges[slot / 2].v;
    // One pass suffices only if spelt_ is in ascending slot order. Slot 5, for example, is
    // edges[2].v.
    if (spelt < spelt_.size() && spelt_[spelt].slot == slot) {
      vertex = intern(spelt_[spelt++].token.shown());
    } else {
      vertex = intern(std::to_string(vertex));
    }
  }
  spelt_ = std::vector<Spelling>();
}

std::vector<std::string> NameTable::numberInOrder(std::vector<Graph<DecimalWeights>::Edge>& edges) {
  const auto count = static_cast<int>(ends_.size());
  std::vector<int> byName(static_cast<std::size_t>(count));
  std::iota(byName.begin(), byName.end(), 0);
  // Distinct names never compare equal, so the unstable sort still gives one order.
  std::sort(byName.begin(), byName.end(), [&](int a, int b) {
    return compareNames(nameOf(static_cast<std::size_t>(a)), nameOf(static_cast<std::size_t>(b))) <
           0;
  });
  std::vector<int> vertexOf(static_cast<std::size_t>(count));
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int x = 0; x < count; ++x) {
    // The inverse of byName: c, a, b interned as 0, 1, 2 give byName {1, 2, 0} and vertexOf {2, 0,
    // 1}.
    vertexOf[byName[x]] = x;
    names.emplace_back(nameOf(static_cast<std::size_t>(byName[x])));
  }
  for (Graph<DecimalWeights>::Edge& e : edges) {
    e.u = vertexOf[e.u];
    e.v = vertexOf[e.v];
  }
  // Only now, as nameOf views bytes_, which this frees; names holds copies.
  drop();
  return names;
}

void NameTable::drop() {
  // Assigning a new object gives the memory back, where clear() would keep the capacity. on_ stays
  // as it is.
  bytes_ = std::string();
  ends_ = std::vector<std::uint32_t>();
  slots_ = std::vector<Slot>();
  spelt_ = std::vector<Spelling>();
}
