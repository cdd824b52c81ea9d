// TokenReader: the words and line ends of a graph file, read as a stream
// through a buffer of 64 KiB, each byte looked at once.
//
//   TokenReader tokens(file);
//   for (Token t = tokens.next(); t.kind != Token::FileEnd; t = tokens.next()) ...
//
// A '#' starts a comment that runs to the end of its line; a line ends at
// LF, CR LF or a lone CR; spaces, tabs, vertical tabs and form feeds part
// words; a UTF-8 byte order mark at the very start is skipped. No word may
// be longer than 32 bytes, so an endless one (/dev/zero) is cut off at its
// 33rd byte: its length then says it is too long.
//
// Cost: O(size of the file) time, O(1) space beyond the buffer. Tested
// through the reader's table of bad files (tests/graph_file_test.cpp) and
// by fuzzing (tests/fuzz/graph_file_fuzz.cpp).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

#include "file/vertex_names.h"

struct Token {
  static constexpr std::size_t kLongest = kLongestVertexName;  // and more than any number

  enum Kind { Word, LineEnd, FileEnd } kind = FileEnd;
  long long line = 0;
  char text[kLongest] = {};  // its first bytes
  std::size_t length = 0;    // of the whole word, up to kLongest + 1: longer than any
  bool digitsOnly = false;   // a run of digits
  bool whole = false;        // an optional '-', then digits, within kLongest bytes
  long long value = 0;       // when whole; saturates far beyond int

  std::string_view shown() const { return {text, length < kLongest ? length : kLongest}; }
  bool tooLong() const { return length > kLongest; }
};

class TokenReader {
 public:
  // Reads `file` from where it stands; the caller opens and closes it.
  explicit TokenReader(std::FILE* file);

  // Skips a byte order mark, if the file starts with one; call it before
  // the first token.
  void skipByteOrderMark();
  Token next();
  // The next word, or the end of the file: line ends skipped.
  Token nextWord() {
    Token token = next();
    while (token.kind == Token::LineEnd) token = next();
    return token;
  }

  // A read failed; errno then was readError().
  bool readFailed() const { return readFailed_; }
  int readError() const { return errno_; }
  // Any byte other than a byte order mark was read.
  bool sawContent() const { return sawContent_; }
  std::FILE* file() const { return file_; }

 private:
  // Reads up to `most` bytes to `at`; 0 at the end, or after a read error
  // (then readFailed_, and at every later call).
  std::size_t readInto(char* at, std::size_t most);
  // Fills the buffer from its start; false at the end or on a read error.
  bool refill();

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // buffer_[begin_, end_): read, not yet used
  std::size_t end_ = 0;
  bool readFailed_ = false;  // errno_ holds why
  int errno_ = 0;
  bool sawContent_ = false;   // any byte other than a byte order mark
  bool afterCR_ = false;      // the last byte was a CR: a LF now ends no new line
  bool bytesOnLine_ = false;  // the line of the next byte holds a byte already
  long long line_ = 1;        // of the next byte
};
