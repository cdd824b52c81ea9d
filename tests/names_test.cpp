// The order of vertex names, in process: as people sort them, worked out by
// hand, case by case. The table of names (file/name_table.h) against
// std::unordered_map as an oracle, on random names made to share their
// starts and lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "file/name_table.h"
#include "file/vertex_names.h"

namespace {

TEST(NameOrder, AsPeopleSortThem) {
  // Each list is in order, least first.
  const std::vector<std::vector<std::string>> inOrder = {
      {"a", "B", "b", "C"},        // letters with case ignored, then upper case first
      {"A", "a", "aA", "aa"},      // the same letters: upper case first, at the first that differs
      {"v2", "v10", "v11", "w1"},  // runs of digits by their value
      {"9", "10", "100"},          // names that are numbers, by value
      {"7", "07", "007"},          // the same value: fewer leading zeros first
      {"a", "a1", "a_", "ab"},     // a prefix first; digits before '_', '_' before letters
      {"1", "_", "a"},             // digits, '_', then letters
      {"x2y", "x2z", "x10a"},      // runs compared first, then what follows
      {"a9", "A10"},               // a run's value comes before case
      {"Ab", "aB"},                // the first difference of case decides, not the last
      {"a01b001", "a001b01"},      // and so does the first difference of leading zeros
  };
  for (const std::vector<std::string>& names : inOrder) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      for (std::size_t j = 0; j < names.size(); ++j) {
        const int expected = i < j ? -1 : i > j ? 1 : 0;
        EXPECT_EQ(compareNames(names[i], names[j]), expected)
            << names[i] << " against " << names[j];
      }
    }
  }
}

TEST(NameOrder, OnlyTheSameNameIsEqual) {
  for (const char* name : {"a", "A", "v07", "_x_"}) EXPECT_EQ(compareNames(name, name), 0);
  EXPECT_NE(compareNames("a01", "a1"), 0);
  EXPECT_NE(compareNames("ab", "aB"), 0);
}

TEST(VertexName, LettersDigitsAndUnderscoreUpTo32Bytes) {
  for (const std::string& name :
       std::vector<std::string>{"a", "B", "v12", "7", "_", std::string(32, 'x')}) {
    EXPECT_TRUE(isVertexName(name)) << name;
  }
  for (const std::string& text :
       std::vector<std::string>{"", "a-b", "1.5", "\xC3\xA9", "a b", std::string(33, 'x')}) {
    EXPECT_FALSE(isVertexName(text)) << text;
  }
}

// One spelling for each vertex number: its own decimal.
TEST(VertexNumber, DigitsWithoutALeadingZero) {
  for (const std::string& number : std::vector<std::string>{"0", "7", "10", "9999999", "100"}) {
    EXPECT_TRUE(isVertexNumber(number)) << number;
  }
  for (const std::string& text : std::vector<std::string>{
           "", "07", "00", "-0", "-1", "+7", "1.0", "1e3", "O", "7a", " 7", std::string(33, '1')}) {
    EXPECT_FALSE(isVertexNumber(text)) << text;
  }
}

// Names of 1 to 32 bytes from a few letters, most of them sharing a long
// start, so that many agree in their length and first bytes and differ
// only further on.
std::string randomName(std::mt19937& rng) {
  static const std::string kStarts[] = {"", "v", "vertex_", "abcdefghijk", "abcdefghijkl"};
  const std::string& start = kStarts[rng() % std::size(kStarts)];
  const std::size_t length = 1 + rng() % (kLongestVertexName - start.size());
  std::string name = start;
  while (name.size() < start.size() + length && name.size() < kLongestVertexName) {
    name += "ab_1"[rng() % 4];
  }
  return name;
}

TEST(NameTable, NumbersNamesInOrderOfFirstAppearanceAsAMapDoes) {
  for (const unsigned seed : {1U, 2U, 3U}) {
    std::mt19937 rng(seed);
    NameTable table;
    std::unordered_map<std::string, int> oracle;
    std::vector<std::string> byId;
    for (int i = 0; i < 200'000; ++i) {
      // Now and then a name seen before, else most likely a new one.
      const std::string name =
          !byId.empty() && rng() % 3 == 0 ? byId[rng() % byId.size()] : randomName(rng);
      const auto [at, added] = oracle.try_emplace(name, static_cast<int>(byId.size()));
      if (added) byId.push_back(name);
      ASSERT_EQ(table.intern(name), at->second) << name << ", seed " << seed;
      ASSERT_EQ(table.count(), byId.size());
    }
    ASSERT_GT(byId.size(), std::size_t{50'000});  // the table grew many times
  }
}

TEST(NameTable, TellsApartNamesThatDifferOnlyInLengthOrPastTheirStart) {
  const std::vector<std::string> names = {"a",
                                          "aa",
                                          "aaaaaaaaaaa",
                                          "aaaaaaaaaaaa",
                                          "aaaaaaaaaaab",
                                          "aaaaaaaaaaba",
                                          std::string(31, 'a'),
                                          std::string(32, 'a'),
                                          std::string(31, 'a') + "b",
                                          "A",
                                          "_",
                                          "0"};
  NameTable table;
  for (std::size_t x = 0; x < names.size(); ++x) EXPECT_EQ(table.intern(names[x]), x) << names[x];
  for (std::size_t x = 0; x < names.size(); ++x) EXPECT_EQ(table.intern(names[x]), x) << names[x];
  EXPECT_EQ(table.count(), names.size());
}

TEST(NameTable, NumbersInTheOrderOfNamesAndRenumbersTheEdges) {
  std::mt19937 rng(7);
  NameTable table;
  std::vector<std::string> byId;
  std::vector<Graph<DecimalWeights>::Edge> edges;
  std::vector<std::pair<std::string, std::string>> ends;  // each edge's names as read
  for (int e = 0; e < 20'000; ++e) {
    const std::string u = randomName(rng);
    const std::string v = randomName(rng);
    edges.push_back({table.intern(u), table.intern(v), 1});
    ends.emplace_back(u, v);
  }
  const std::size_t count = table.count();
  const std::vector<std::string> names = table.numberInOrder(edges);
  ASSERT_EQ(names.size(), count);
  for (std::size_t x = 1; x < names.size(); ++x) {
    EXPECT_LT(compareNames(names[x - 1], names[x]), 0) << names[x - 1] << " before " << names[x];
  }
  for (std::size_t e = 0; e < edges.size(); ++e) {
    EXPECT_EQ(names[edges[e].u], ends[e].first);
    EXPECT_EQ(names[edges[e].v], ends[e].second);
  }
  EXPECT_EQ(table.count(), 0U);  // all it held is handed over
}

}  // namespace
