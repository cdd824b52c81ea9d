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
//   return writeScormPackage("prim.zip", "triangle.txt", page, 80);   // 0, or 1 and one line
//
// The same arguments give the same bytes: every entry has the same time
// (2000-01-01 00:00 on the zip's clock, which has no time zone), the same
// attributes and its place. The zip is written whole to a temporary file
// beside ZIP and renamed to ZIP at the end, replacing a file there; when
// anything fails, neither the temporary nor ZIP is left (a file that was at
// ZIP stays as it was), and one line on standard error gives the reason.
//
// Cost: O(size of the page), deflated once. Tested by reading the zip back
// with libzip, and through a failing write (tests/scorm_package_test.cpp);
// the page inside a real SCORM runtime in tests/page/scorm.test.mjs.
#pragma once

#include <string>
#include <string_view>

// The name of the page in the package, the resource's href.
inline constexpr char kScormPageName[] = "index.html";

// The manifest of a package whose page is kScormPageName: `title` (any
// bytes; escaped for XML, bytes that are not UTF-8 replaced) names the
// organization and its item; passPercent, 0 to 100, is the mastery score.
// `identifier` names the manifest, unique to its page.
std::string scormManifest(std::string_view identifier, std::string_view title, int passPercent);

// Writes the package of `pageHtml` to zipPath. 0 when it is written; else
// 1 (the system failed the write) after one line on standard error.
int writeScormPackage(const std::string& zipPath, const std::string& title,
                      const std::string& pageHtml, int passPercent);
