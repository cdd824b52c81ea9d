// libFuzzer target for the reader of neato's drawing: no input may crash
// it, hang it, leak or trip a sanitizer, and
//  - whatever it refuses gets one line, of printable ASCII;
//  - whatever it reads places every vertex and edge asked for, keeps tags
//    of svg, g, title, ellipse, polygon, polyline, path and text alone, and
//    reads again as itself.
// The first byte of an input asks for its vertices (0..7) and edges (0..31),
// so that small drawings can be read whole.
//
//   build-fuzz/tests/fuzz/drawing_fuzz -max_total_time=60 CORPUS   (seed it with neato's SVGs)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "write/drawing.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

bool isKeptTag(std::string_view tag) {
  if (tag.rfind("<!--", 0) == 0) return true;
  const std::size_t from = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
  std::size_t end = from;
  while (end < tag.size() && tag[end] != ' ' && tag[end] != '\n' && tag[end] != '\t' &&
         tag[end] != '\r' && tag[end] != '>' && tag[end] != '/') {
    ++end;
  }
  const std::string_view name = tag.substr(from, end - from);
  for (const char* kept : {"svg", "g", "title", "ellipse", "polygon", "polyline", "path", "text"}) {
    if (name == kept) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const DrawingContents contents{data[0] & 7, static_cast<std::size_t>(data[0] >> 3)};
  const std::string_view svg(reinterpret_cast<const char*>(data) + 1, size - 1);
  const DrawingRead read = readDrawing(svg, contents);
  require(read.outcome != DrawingRead::OutOfTime);
  if (read.outcome == DrawingRead::Refused) {
    require(!read.problem.empty());
    for (const char c : read.problem) require(c >= 0x20 && c < 0x7f);
    return 0;
  }
  const Drawing& drawing = read.drawing;
  require(drawing.places.vertices.size() == static_cast<std::size_t>(contents.vertices));
  require(drawing.places.edges.size() == contents.edges);
  for (const DrawingPlaces::Vertex& v : drawing.places.vertices) require(!v.radii.empty());
  for (const DrawingPlaces::Edge& e : drawing.places.edges) require(e.path.size() >= 4);
  for (std::size_t at = drawing.svg.find('<'); at != std::string::npos;
       at = drawing.svg.find('<', at + 1)) {
    const std::size_t end = drawing.svg.find('>', at);
    require(end != std::string::npos);
    require(isKeptTag(std::string_view(drawing.svg).substr(at, end + 1 - at)));
  }
  const DrawingRead again = readDrawing(drawing.svg, contents);
  require(again.outcome == DrawingRead::Read && again.drawing.svg == drawing.svg);
  return 0;
}
