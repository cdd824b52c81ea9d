// What the suites ask of the programs' runs, said once.
#pragma once

#include <gtest/gtest.h>

#include <string>

// PRIM_TRACE_ASAN: built with AddressSanitizer, as the programs under test
// then are too; it reserves more address space than any ulimit -v allows.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRIM_TRACE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PRIM_TRACE_ASAN 1
#endif

// Names each case of a parameterised test by its `name` field.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Exactly one line: some text, then its line break and nothing more.
inline void expectOneLine(const std::string& text) {
  EXPECT_GE(text.size(), 2u) << "no line at all";
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "not one line:\n" << text;
}
