// The page's own files (src/page/), built into prim-trace-file by
// cmake/embed.cmake.
#pragma once

#include <string_view>

// page.html: the markup, with markers to fill in, and scorm.js (the score
// reported to a SCORM 1.2 platform) put in at build time in place of its own
extern const std::string_view kPageHtml;
extern const std::string_view kPageStyle;   // page.css
extern const std::string_view kPageScript;  // page.js
// exercise.css and exercise.js: "Your turn", beside the viewer
extern const std::string_view kExerciseStyle;
extern const std::string_view kExerciseScript;
extern const std::string_view kPagePrint;  // print.js: the printed sets
