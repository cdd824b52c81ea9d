// The order of vertex names, in process: as people sort them, worked out by
// hand, case by case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
