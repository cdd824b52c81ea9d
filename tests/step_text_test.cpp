// StepText: a step's lines reach the stream whole and in order, also when
// they outgrow the buffer (no step of primMST does, but nothing may be lost).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "graph.h"

namespace {

TEST(StepText, SendsNumbersAndTextInOrderOnlyWhenAsked) {
  std::ostringstream out;
  StepText step(out);
  step << "\nkey[" << -2147483647 - 1 << "]=" << 2147483647 << ',' << 0;
  EXPECT_EQ(out.str(), "");
  step.send();
  EXPECT_EQ(out.str(), "\nkey[-2147483648]=2147483647,0");
  step.send();
  EXPECT_EQ(out.str(), "\nkey[-2147483648]=2147483647,0");
}

TEST(StepText, LongerThanItsBufferLosesNothing) {
  std::ostringstream out;
  StepText step(out);
  std::string expected;
  for (int i = 0; i < 100; ++i) {
    step << "\nu = " << i;
    expected += "\nu = " + std::to_string(i);
  }
  static const char kLong[] =
      "a piece longer than the whole buffer: ................................................"
      "....................................................................................."
      "....................................................................................."
      "................................................................................end";
  step << kLong << 7;
  expected += kLong + std::string("7");
  step.send();
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
