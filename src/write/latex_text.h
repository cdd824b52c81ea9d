// Text as LaTeX prints it, character for character: a run's words for the
// slides' columns and pictures, and a file's name for a slide's title.
//
//   latexText("key[1]=5 -- a_b")      // "key{[}1{]}=5 {-}{-} a\_b": no command, no ligature
//   latexBreakable(longName)          // the same, with a break allowed inside long words
//   latexFileName("a\xC3\xA9.txt", 40) // "\texttt{a\xC3\xA9.txt}": é, as itself
//
// A file's name is printed in typewriter with every character that could
// join its neighbour into a ligature (<< >> ,, !` ?` `` '' --) on its own,
// UTF-8 letters that the T1 fonts have as themselves, and every other byte
// as \xHH; a name longer than its room is cut in the middle, with "...".
//
// Cost: O(length of the text). Tested by compiling with pdflatex and
// reading the text back (tests/beamer_test.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text as LaTeX prints it: every character that LaTeX reads as a command
// escaped, every one that could join its neighbour kept apart, and the few
// others a run's words hold (∞, a no-break space).
std::string latexText(std::string_view text);

// latexText, with a line break allowed (and discouraged) after every
// kBreakEvery characters of a word, so that no word, however wide its
// letters, runs past a narrow column.
inline constexpr std::size_t kBreakEvery = 12;
std::string latexBreakable(std::string_view text);

// A file's name in typewriter, each character as itself, at most
// `mostCharacters` of them: a longer one keeps its start and its end, with
// "..." between.
std::string latexFileName(std::string_view name, std::size_t mostCharacters);
