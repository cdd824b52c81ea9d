// What a vertex name may be, and the order of names (file/vertex_names.h).
#include "file/vertex_names.h"

#include <algorithm>

#include "text/ascii.h"

namespace {

bool isNameByte(int c) { return isDigit(c) || isLetter(c) || c == '_'; }
int lowerCase(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

bool isVertexName(std::string_view text) {
  return !text.empty() && text.size() <= kLongestVertexName &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return isNameByte(static_cast<unsigned char>(c)); });
}

bool isVertexNumber(std::string_view text) {
  return !text.empty() && text.size() <= kLongestVertexName &&
         std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c); }) &&
         isVertexNumberOfDigits(text);
}

int compareNames(std::string_view a, std::string_view b) {
  int caseOrder = 0;   // the first letter that differs only by case: upper case first
  int zerosOrder = 0;  // the first run of digits that differs only by its leading zeros
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const int x = static_cast<unsigned char>(a[i]);
    const int y = static_cast<unsigned char>(b[j]);
    if (isDigit(x) && isDigit(y)) {
      const std::size_t runA = i;
      const std::size_t runB = j;
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      const std::size_t startA = i;
      const std::size_t startB = j;
      while (i < a.size() && isDigit(static_cast<unsigned char>(a[i]))) ++i;
      while (j < b.size() && isDigit(static_cast<unsigned char>(b[j]))) ++j;
      // Without leading zeros, the longer run is the greater number.
      if (i - startA != j - startB) return i - startA < j - startB ? -1 : 1;
      const int digits = a.compare(startA, i - startA, b, startB, j - startB);
      if (digits != 0) return digits < 0 ? -1 : 1;
      if (zerosOrder == 0 && i - runA != j - runB) zerosOrder = i - runA < j - runB ? -1 : 1;
      continue;
    }
    if (isDigit(x) != isDigit(y)) return isDigit(x) ? -1 : 1;
    if (lowerCase(x) != lowerCase(y)) return lowerCase(x) < lowerCase(y) ? -1 : 1;
    if (caseOrder == 0 && x != y) caseOrder = x < y ? -1 : 1;  // 'B' < 'b' in ASCII
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;  // a prefix goes first
  return caseOrder != 0 ? caseOrder : zerosOrder;
}
