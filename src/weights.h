// The weights a Graph can carry, and how each is written: whole numbers
// (prim-trace's built-in graph, and files of whole numbers), or decimals
// of up to 9 places, kept exactly as whole billionths, so that weights
// are compared and summed with no floating point at all.
//
//   Graph<WholeWeights> g(9);              // what Graph g(9) is
//   Graph<DecimalWeights> h(8, edges);     // edges' weights in billionths
//   char text[DecimalWeights::kLongestText];
//   DecimalWeights::write(text, 350'000'000, 2);   // "0.35"
//
// A Weights type says what a weight and a total are, the key that means
// "no edge yet", and how each is written with a number of decimal places.
// That key is written 1073741823 whatever the places, as the trace always
// wrote it; a decimal total can neither overflow nor lose a digit,
// whatever the number of weights.
//
// Cost: O(1) per weight added or written. Tested by a table of decimal
// forms and sums read from files (tests/graph_file_test.cpp), by the random graphs
// against Kruskal (tests/mst_oracle_test.cpp), and through the programs.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct WholeWeights {
  using Weight = int;
  using Total = std::int64_t;                       // 64 bits: V-1 keys near 2^30 overflow 32
  static constexpr Weight kNoEdgeKey = 1073741823;  // 2^30 - 1
  // Room for any weight or total written, and its sign.
  static constexpr std::size_t kLongestText = 24;

  // Writes a weight or a total in decimal at `out`; returns the end.
  // Whole weights have no places.
  static char* write(char* out, std::int64_t n, int /*places*/ = 0) {
    return std::to_chars(out, out + kLongestText, n).ptr;
  }
};

struct DecimalWeights {
  // A weight in billionths: 0.35 is 350000000. Every weight is less than
  // 1073741823 in value, so a weight, a key and the sign for none fit.
  using Weight = std::int64_t;
  static constexpr Weight kUnit = 1'000'000'000;
  static constexpr Weight kNoEdgeKey = 1073741823 * kUnit;
  static constexpr int kMostPlaces = 9;
  static constexpr std::size_t kLongestText = 48;

  // A sum of weights, kept as whole units and billionths apart: each part
  // stays far inside 64 bits for any 10^9 weights or more.
  class Total {
   public:
    Total() = default;
    Total(Weight w) { *this += w; }  // NOLINT(google-explicit-constructor): a weight is a sum
    Total& operator+=(Weight w) {
      Weight whole = w / kUnit;
      Weight part = w % kUnit;
      if (part < 0) {  // the billionths stay in 0..kUnit-1
        part += kUnit;
        --whole;
      }
      units_ += whole;
      billionths_ += part;
      if (billionths_ >= kUnit) {
        billionths_ -= kUnit;
        ++units_;
      }
      return *this;
    }
    bool operator==(const Total& o) const {
      return units_ == o.units_ && billionths_ == o.billionths_;
    }
    bool operator!=(const Total& o) const { return !(*this == o); }
    std::int64_t units() const { return units_; }            // rounded down
    std::int64_t billionths() const { return billionths_; }  // 0..kUnit-1, on top of units()

   private:
    std::int64_t units_ = 0;
    std::int64_t billionths_ = 0;
  };

  // Writes the weight with exactly `places` decimal places (its value has
  // no more), or the key for none as 1073741823; returns the end.
  static char* write(char* out, Weight w, int places) {
    if (w == kNoEdgeKey) return std::to_chars(out, out + kLongestText, 1073741823).ptr;
    return write(out, Total(w), places);
  }
  static char* write(char* out, const Total& t, int places) {
    std::int64_t units = t.units();
    std::int64_t billionths = t.billionths();
    if (units < 0 && billionths > 0) {  // -1.25 is kept as -2 and 0.75
      ++units;
      billionths = kUnit - billionths;
    }
    if (units < 0 || (units == 0 && billionths > 0 && t.units() < 0)) *out++ = '-';
    out = std::to_chars(out, out + kLongestText, units < 0 ? -units : units).ptr;
    if (places <= 0) return out;
    char digits[kMostPlaces];
    for (int i = kMostPlaces - 1; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + billionths % 10);
      billionths /= 10;
    }
    *out++ = '.';
    std::memcpy(out, digits, static_cast<std::size_t>(places));
    return out + places;
  }
};
