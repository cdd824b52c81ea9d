// Text as markup reads it: escaped for HTML (and Graphviz's HTML-like
// labels) or as a JSON string in a page's script, and numbers in as few
// digits as they need. Shared by the writers of DOT, of the page and of
// its exercise.
//
// Cost: O(length). Tested through the pictures and the page
// (tests/run_picture_test.cpp, tests/page/).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

// Items as a JSON array, each as `write` writes it.
template <typename Item, typename Write>
std::string jsonArray(const std::vector<Item>& items, Write write) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + write(items[i]);
  return out + "]";
}
// Items written as JSON already, as a JSON array.
inline std::string jsonArray(const std::vector<std::string>& items) {
  return jsonArray(items, [](const std::string& item) { return item; });
}

// Text as a JSON string. "</" is written "<\/", so that no text can end
// the script element the data sits in.
inline std::string json(std::string_view text) {
  std::string out = "\"";
  char previous = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else if (c == '/' && previous == '<') {
      out += "\\/";
    } else {
      out += c;
    }
    previous = c;
  }
  return out + "\"";
}
