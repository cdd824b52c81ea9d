#include "graph_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;
constexpr long long kSaturated = 1'000'000'000'000'000;  // far beyond int: no overflow

// ' ', and '\t' '\n' '\v' '\f' '\r', which are 9 to 13.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string escapedBytes(std::string_view bytes) {
  std::string text;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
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

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string ordinalEdge(int index) { return "edge " + std::to_string(index + 1); }

}  // namespace

GraphFileReader::GraphFileReader(std::FILE* file, std::string_view name)
    : file_(file), name_(escapedBytes(name)), buffer_(kBufferBytes) {}

std::size_t GraphFileReader::readInto(char* at, std::size_t most) {
  if (readFailed_) return 0;
  const std::size_t n = std::fread(at, 1, most, file_);
  if (n == 0 && std::ferror(file_)) {
    readFailed_ = true;
    errno_ = errno;
  }
  return n;
}

int GraphFileReader::refill() {
  begin_ = 0;
  end_ = readInto(buffer_.data(), buffer_.size());
  if (end_ == 0) return -1;
  return static_cast<unsigned char>(buffer_[begin_++]);
}

GraphFileReader::Token GraphFileReader::next() {
  // The cursor, the line count and the token's bytes live in locals while
  // it scans: a store of a byte may alias any member, which would otherwise
  // be read again after each one.
  Token token;
  const char* p = buffer_.data() + begin_;
  const char* end = buffer_.data() + end_;
  long long line = line_;
  const auto take = [&]() -> int {
    if (p != end) return static_cast<unsigned char>(*p++);
    begin_ = end_;
    const int c = refill();
    p = buffer_.data() + begin_;
    end = buffer_.data() + end_;
    return c;
  };
  const auto done = [&] {
    begin_ = static_cast<std::size_t>(p - buffer_.data());
    line_ = line;
  };

  int c = take();
  if (c != -1) sawContent_ = true;
  for (;; c = take()) {
    if (c == '#') {
      while (c != -1 && c != '\n') c = take();
    }
    if (c == -1) {
      done();
      token.atEnd = true;
      return token;
    }
    if (c == '\n') ++line;
    if (!isSpace(c)) break;
  }
  token.line = line;
  std::size_t length = 0;
  bool negative = false;
  bool digits = false;
  bool other = false;
  long long magnitude = 0;
  for (; c != -1 && c != '#' && !isSpace(c); c = take(), ++length) {
    if (length < token.start.size()) token.start[length] = static_cast<char>(c);
    if (c >= '0' && c <= '9') {
      digits = true;
      if (magnitude < kSaturated) magnitude = magnitude * 10 + (c - '0');
    } else if (c == '-' && length == 0) {
      negative = true;
    } else {
      other = true;
    }
  }
  // The byte that ended the token is used here: a line break is counted,
  // a '#' starts a comment.
  if (c == '#') {
    while (c != -1 && c != '\n') c = take();
  }
  if (c == '\n') ++line;
  done();
  token.length = length;
  token.whole = digits && !other;
  token.value = negative ? -magnitude : magnitude;
  return token;
}

bool GraphFileReader::fail(const std::string& message) {
  error_ = name_ + ": " + message;
  return false;
}

bool GraphFileReader::failAt(const Token& found, const std::string& expected,
                             const std::string& why) {
  error_ = name_ + ":" + std::to_string(found.line) + ": expected " + expected + ", found \"" +
           escapedBytes(
               std::string_view(found.start.data(), std::min(found.length, found.start.size()))) +
           '"' + (found.length > found.start.size() ? "..." : "") + why;
  return false;
}

bool GraphFileReader::failReading() {
  return fail(std::string("cannot read the file: ") + std::strerror(errno_));
}

bool GraphFileReader::read(const std::function<void(int V, int E)>& onCounts,
                           const std::function<void(const Edge&)>& onEdge) {
  // A byte order mark counts only at the very start; anywhere else it is not a number.
  static const char kByteOrderMark[] = "\xEF\xBB\xBF";
  while (end_ < 3) {
    const std::size_t n = readInto(buffer_.data() + end_, 3 - end_);
    if (n == 0) break;
    end_ += n;
  }
  if (end_ == 3 && std::memcmp(buffer_.data(), kByteOrderMark, 3) == 0) begin_ = 3;

  const std::string counts = "the number of vertices and the number of edges, \"V E\"";
  Token token = next();
  if (readFailed_) return failReading();
  if (token.atEnd) {
    return fail(sawContent_ ? "the file holds only comments and blank lines; expected " + counts
                            : "the file is empty; expected " + counts);
  }
  const std::string vertices =
      "the number of vertices, a whole number from 1 to " + std::to_string(kMaxVertices);
  if (!token.whole || token.value < 1 || token.value > kMaxVertices) {
    return failAt(token, vertices);
  }
  const int V = static_cast<int>(token.value);

  token = next();
  if (readFailed_) return failReading();
  if (token.atEnd)
    return fail("the file ends after the number of vertices; expected the number of edges next");
  if (!token.whole || token.value < 0 || token.value > kMaxEdges) {
    return failAt(token,
                  "the number of edges, a whole number from 0 to " + std::to_string(kMaxEdges));
  }
  const int E = static_cast<int>(token.value);
  const std::string announced = std::to_string(E) + (E == 1 ? " edge" : " edges") + " that line " +
                                std::to_string(token.line) + " announces";
  onCounts(V, E);

  const std::string vertexRange =
      "a whole number from 0 to " + std::to_string(V - 1) + " (vertices are numbered from 0)";
  const std::string weightRange = "a whole number from " +
                                  std::to_string(std::numeric_limits<int>::min()) + " to " +
                                  std::to_string(kMaxWeight);
  static const char* const kParts[] = {"first vertex", "second vertex", "weight"};
  for (int e = 0; e < E; ++e) {
    int fields[3];
    for (int f = 0; f < 3; ++f) {
      token = next();
      if (readFailed_) return failReading();
      if (token.atEnd) {
        std::string message = "the file ends after " + std::to_string(e) + " of the " + announced;
        if (f > 0) {
          message += ", in the middle of " + ordinalEdge(e) + "; expected its " + kParts[f];
        } else {
          message +=
              "; expected " + std::to_string(E - e) + (E - e == 1 ? " more edge" : " more edges");
        }
        return fail(message);
      }
      auto what = [&] { return std::string("the ") + kParts[f] + " of " + ordinalEdge(e) + ", "; };
      if (f < 2 && (!token.whole || token.value < 0 || token.value >= V)) {
        return failAt(token, what() + vertexRange);
      }
      if (f == 2 && token.whole && token.value > kMaxWeight) {
        return failAt(token, what() + weightRange,
                      ": an edge that heavy could never join the tree, since " +
                          std::to_string(Graph::kNoEdgeKey) + " is the key that means no edge yet");
      }
      if (f == 2 && (!token.whole || token.value < std::numeric_limits<int>::min())) {
        return failAt(token, what() + weightRange);
      }
      fields[f] = static_cast<int>(token.value);
    }
    onEdge(Edge{fields[0], fields[1], fields[2]});
  }

  token = next();
  if (readFailed_) return failReading();
  if (!token.atEnd) return failAt(token, "the end of the file after the " + announced);
  return true;
}

std::unique_ptr<Graph> readGraphFile(const std::string& path, std::string& error,
                                     std::vector<Edge>* edges) {
  std::error_code ignored;  // a path that cannot be looked at fails to open, with its reason
  if (std::filesystem::is_directory(path, ignored)) {
    error = escapedBytes(path) + ": is a directory; expected a graph file";
    return nullptr;
  }
  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = escapedBytes(path) + ": cannot open the file: " + std::strerror(errno);
    return nullptr;
  }
  int V = 0;
  std::vector<Edge> all;
  GraphFileReader reader(file.get(), path);
  const bool read = reader.read([&](int vertices, int /*E*/) { V = vertices; },
                                [&](const Edge& e) { all.push_back(e); });
  if (!read) {
    error = reader.error();
    return nullptr;
  }
  if (edges == nullptr) return std::make_unique<Graph>(V, std::move(all));
  *edges = std::move(all);
  return std::make_unique<Graph>(V, *edges);
}
