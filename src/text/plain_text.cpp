// Plain text that every layer writes alike (text/plain_text.h).
#include "text/plain_text.h"

std::string escapedBytes(std::string_view bytes) {
  std::string text;
  for (const char ch : bytes) {
    // Unsigned, since where char is signed the byte 0xC3 would be negative and c >> 4 would index
    // before kHex.
    const auto c = static_cast<unsigned char>(ch);
    // Escaping the backslash too keeps a literal \x0A in the input distinct from an escaped line
    // break.
    if (c == '"' || c == '\\') {
      text += '\\';
      text += ch;
    } else if (c >= 0x20 && c < 0x7f) {
      text += ch;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      text += "\\x";
      text += kHex[c >> 4];
      text += kHex[c & 0xf];
    }
  }
  return text;
}

std::string plural(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
