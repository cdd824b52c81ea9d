// Text as LaTeX prints it (write/latex_text.h).
#include "write/latex_text.h"

#include <cstdio>
#include <vector>

#include "text/ascii.h"

namespace {

// One character of a file's name as the title prints it, and how many
// characters wide it prints.
struct Printed {
  std::string latex;
  std::size_t width;
};

// The length of the UTF-8 sequence that starts `text`, and its code point;
// 0 where it is not one.
std::size_t utf8At(std::string_view text, char32_t& point) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 && lead < 0xF5   ? 4
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                                                           : 0;
  if (length == 0 || text.size() < length) return 0;
  point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    point = (point << 6) | (next & 0x3F);
  }
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

// The letters of Latin-1 and Latin Extended-A that LaTeX's T1 fonts set up
// for UTF-8 input; any other character stops pdflatex or prints nothing.
bool inT1Fonts(char32_t c) {
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;  // × and ÷ are not letters
  if (c >= 0x100 && c <= 0x17E) {
    return c != 0x126 && c != 0x127 && c != 0x138 && c != 0x13F && c != 0x140 && c != 0x149 &&
           c != 0x166 && c != 0x167;
  }
  return false;
}

std::vector<Printed> printedName(std::string_view name) {
  std::vector<Printed> out;
  for (std::size_t i = 0; i < name.size();) {
    const char c = name[i];
    const auto byte = static_cast<unsigned char>(c);
    char32_t point = 0;
    if (isLetter(c) || isDigit(c)) {
      out.push_back({std::string(1, c), 1});
    } else if (c == ' ') {
      out.push_back({"\\ ", 1});  // spaces kept, each
    } else if (c == '\'') {
      out.push_back({"{\\textquotesingle}", 1});  // not a closing quote
    } else if (c == '`') {
      out.push_back({"{\\textasciigrave}", 1});  // not an opening quote
    } else if (byte > 0x20 && byte < 0x7F) {
      // The typewriter font has the rest of printable ASCII at its own code;
      // each in a group of its own, so that no two join ("<<", "--", "!`").
      out.push_back({"{\\char" + std::to_string(byte) + "}", 1});
    } else if (const std::size_t length = utf8At(name.substr(i), point);
               length != 0 && inT1Fonts(point)) {
      out.push_back({"{" + std::string(name.substr(i, length)) + "}", 1});
      i += length;
      continue;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "x%02X", byte);
      out.push_back({std::string("{\\char92}") + escaped, 4});
    }
    ++i;
  }
  return out;
}

std::string escaped(std::string_view text, std::size_t breakEvery) {
  std::string out;
  std::size_t inWord = 0;  // characters since the last space or break
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::string_view rest = text.substr(i);
    if (c == ' ') {
      inWord = 0;
    } else if (breakEvery != 0 && inWord == breakEvery) {
      out += "\\penalty5000{}";  // taken only where the word cannot fit otherwise
      inWord = 0;
    }
    if (c != ' ') ++inWord;
    switch (c) {
      case '\\':
        out += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '#':
      case '%':
      case '&':
      case '_':
      case '$':
        out += '\\';
        out += c;
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      case '|':
        out += "\\textbar{}";
        break;
      case '"':
        out += "\\textquotedbl{}";
        break;
      // Each on its own, so that no two make a ligature ("--", "``") or an
      // optional argument ("\\[").
      case '[':
      case ']':
      case '-':
      case '`':
      case '\'':
      case '!':
      case '?':
        out += '{';
        out += c;
        out += '}';
        break;
      default:
        if (rest.rfind("\xE2\x88\x9E", 0) == 0) {  // infinity
          out += "$\\infty$";
          i += 2;
        } else if (rest.rfind("\xC2\xA0", 0) == 0) {  // a no-break space
          out += '~';
          i += 1;
        } else if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
          out += '?';  // no word of a run holds another; the font may not either
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace

std::string latexText(std::string_view text) { return escaped(text, 0); }

std::string latexBreakable(std::string_view text) { return escaped(text, kBreakEvery); }

std::string latexFileName(std::string_view name, std::size_t mostCharacters) {
  const std::vector<Printed> all = printedName(name);
  std::size_t width = 0;
  for (const Printed& p : all) width += p.width;
  std::string out = "\\texttt{";
  if (width <= mostCharacters) {
    for (const Printed& p : all) out += p.latex;
    return out + "}";
  }
  // The start and the end, each about half of the room beside "...".
  const std::size_t room = mostCharacters > 5 ? mostCharacters - 3 : 2;
  std::size_t head = 0, headWidth = 0;
  while (head < all.size() && headWidth + all[head].width <= (room + 1) / 2) {
    headWidth += all[head++].width;
  }
  std::size_t tail = all.size(), tailWidth = 0;
  while (tail > head && tailWidth + all[tail - 1].width <= room - headWidth) {
    tailWidth += all[--tail].width;
  }
  for (std::size_t i = 0; i < head; ++i) out += all[i].latex;
  out += "{.}{.}{.}";
  for (std::size_t i = tail; i < all.size(); ++i) out += all[i].latex;
  return out + "}";
}
