// Text as markup reads it: escaped for HTML (and Graphviz's HTML-like
// labels), and numbers in as few digits as they need. Shared by the
// writers of DOT and of the page.
//
// Cost: O(length). Tested through the pictures and the page
// (tests/run_picture_test.cpp, tests/page/).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// & < > " escaped.
inline std::string htmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

// A width or such, in as few digits as it needs ("1.5", "3").
inline std::string shortDecimal(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}
