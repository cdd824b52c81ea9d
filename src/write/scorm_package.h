// writeScormPackage: a page as a SCORM 1.2 package, the one zip file that
// a course's learning platform (Moodle, Blackboard, Canvas) imports as an
// activity that reports a score. The zip holds, in this order:
//   imsmanifest.xml  schemaversion 1.2; one organization of one item,
//                    whose adlcp:masteryscore is the pass percentage; one
//                    resource, adlcp:scormtype="sco", launched at index.html
//   index.html       the page, byte for byte
// The page finds the platform's API itself (src/page/scorm.js).
//
//   const std::string page = pageHtml(...);
//   const std::string fault = writeScormPackage("prim.zip", "triangle.txt", page, 80);
//   if (!fault.empty()) return systemFailed(fault);   // "cannot write the package ...: reason"
//
// The same arguments give the same bytes: every entry has the same time
// (2000-01-01 00:00 on the zip's clock, which has no time zone), the same
// attributes and its place. The zip is written whole to a temporary file
// beside ZIP and renamed to ZIP at the end, replacing a file there; when
// anything fails, neither the temporary nor ZIP is left (a file that was at
// ZIP stays as it was), and the caller is given the reason in one line.
//
// Cost: O(size of the page), deflated once. Tested by reading the zip back
// with libzip, and through a failing write (tests/scorm_package_test.cpp);
// the page inside a real SCORM runtime in tests/page/scorm.test.mjs.
#pragma once

#include <string>
#include <string_view>

// Writes the package of `pageHtml` to zipPath. `title` (any bytes, such
// as the graph file's name) names the activity, escaped for XML, with
// bytes that are not UTF-8 replaced; passPercent, 0 to 100, is the mastery
// score. "" when it is written; else why the system failed the write, in
// one line that names the package.
std::string writeScormPackage(const std::string& zipPath, const std::string& title,
                              const std::string& pageHtml, int passPercent);
