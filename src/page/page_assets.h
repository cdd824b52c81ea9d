// The page's own files (src/page/), built into prim-trace-file by
// cmake/embed.cmake.
#pragma once

#include <string_view>

extern const std::string_view kPageHtml;    // page.html: the markup, with markers to fill in
extern const std::string_view kPageStyle;   // page.css
extern const std::string_view kPageScript;  // page.js
extern const std::string_view kPagePrint;   // print.js: the printed sets
