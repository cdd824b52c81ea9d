// The words and line ends of a graph file (file/tokens.h).
#include "file/tokens.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/ascii.h"

namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;
constexpr long long kSaturated = 1'000'000'000'000'000;  // far beyond int: no overflow

// Space within a line: ' ', '\t', '\v', '\f'. A CR or LF ends the line.
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

}  // namespace

TokenReader::TokenReader(std::FILE* file) : file_(file), buffer_(kBufferBytes) {}

std::size_t TokenReader::readInto(char* at, std::size_t most) {
  if (readFailed_) return 0;
  const std::size_t n = std::fread(at, 1, most, file_);
  if (n == 0 && std::ferror(file_)) {
    readFailed_ = true;
    errno_ = errno;
  }
  return n;
}

bool TokenReader::refill() {
  begin_ = 0;
  end_ = readInto(buffer_.data(), buffer_.size());
  return end_ != 0;
}

void TokenReader::skipByteOrderMark() {
  // A byte order mark counts only at the very start; anywhere else it is not a number.
  static const char kByteOrderMark[] = "\xEF\xBB\xBF";
  while (end_ < 3) {
    const std::size_t n = readInto(buffer_.data() + end_, 3 - end_);
    if (n == 0) break;
    end_ += n;
  }
  if (end_ == 3 && std::memcmp(buffer_.data(), kByteOrderMark, 3) == 0) begin_ = 3;
}

Token TokenReader::next() {
  // The cursor and the line count live in locals while it scans: a store
  // of a byte may alias any member, which would otherwise be read again
  // after each one.
  Token token;
  const char* p = buffer_.data() + begin_;
  const char* end = buffer_.data() + end_;
  long long line = line_;
  const auto take = [&]() -> int {
    if (p == end) {
      const bool more = refill();
      p = buffer_.data();
      end = p + end_;
      if (!more) return -1;
    }
    return static_cast<unsigned char>(*p++);
  };
  const auto done = [&] {
    begin_ = static_cast<std::size_t>(p - buffer_.data());
    line_ = line;
  };

  int c = take();
  for (;; c = take()) {
    if (c == -1) {
      done();
      token.kind = Token::FileEnd;
      token.line = sawContent_ && !bytesOnLine_ ? line - 1 : line;
      return token;
    }
    sawContent_ = true;
    if (c == '\n' && afterCR_) {  // the LF of a CR LF: that line has ended already
      afterCR_ = false;
      continue;
    }
    afterCR_ = c == '\r';
    if (c == '\n' || c == '\r') {
      token.kind = Token::LineEnd;
      token.line = line++;
      bytesOnLine_ = false;
      done();
      return token;
    }
    bytesOnLine_ = true;
    if (c == '#') {
      // The comment runs to the line end, which stays for the next token.
      while ((c = take()) != -1 && c != '\n' && c != '\r') {
      }
      if (c != -1) --p;
      c = '#';
      continue;
    }
    if (!isBlank(c)) break;
  }

  token.kind = Token::Word;
  token.line = line;
  std::size_t length = 0;
  bool digits = false;
  bool other = false;
  bool negative = false;
  long long magnitude = 0;
  for (; c != -1 && c != '#' && c != '\n' && c != '\r' && !isBlank(c); c = take()) {
    if (length == Token::kLongest) {  // longer than any number or name: no need to see its end
      ++length;
      break;
    }
    token.text[length++] = static_cast<char>(c);
    if (isDigit(c)) {
      digits = true;
      if (magnitude < kSaturated) magnitude = magnitude * 10 + (c - '0');
    } else if (c == '-' && length == 1) {
      negative = true;
    } else {
      other = true;
    }
  }
  if (c != -1 && length <= Token::kLongest) --p;  // the byte after the word is the next one's
  done();
  token.length = length;
  // A word longer than any number is none, whatever its first bytes are.
  token.whole = digits && !other && length <= Token::kLongest;
  token.digitsOnly = token.whole && !negative;
  token.value = negative ? -magnitude : magnitude;
  return token;
}
