// Any position of a run as SVG, from one layout (write/svg_frame_writer.h).
#include "write/svg_frame_writer.h"

#include <algorithm>
#include <cstdio>

#include "write/markup.h"

namespace {

// As Graphviz draws: pad=0.3 (in points), style=dashed's dashes, its fonts.
constexpr double kPadPoints = 21.6;
// The leading space lets this and kFont follow straight after a closed attribute.
constexpr char kDashes[] = " stroke-dasharray=\"5,2\"";
constexpr char kFont[] = " font-family=\"Helvetica,sans-Serif\"";
// The caption's room, a line's font and its cell's padding a line, and
// where its lines are set in it, as neato sets them: 3 points apart.
constexpr double kCaptionLinePoints = StepLooks::kCaptionPoints + 6;
// Baselines step by 3 points more than the font size, while the room reserved per line is 6 more,
// so n lines leave 3n + 3 points below the last baseline.
constexpr double kCaptionLineSpacing = StepLooks::kCaptionPoints + 3;
constexpr double kCaptionFirstBaseline = StepLooks::kCaptionPoints;
// Where neato puts a vertex's two lines, below its centre, in points.
constexpr double kNameDrop = -1.3;
constexpr double kNoteDrop = 8.7;

// Two decimals for every coordinate, so 21.6 becomes "21.60".
std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

// A point as SVG has it: y downwards.
std::string xy(const DrawingPlaces::Point& p) { return number(p.x) + "," + number(-p.y); }

std::string fontSize(int points) { return " font-size=\"" + std::to_string(points) + ".00\""; }

// The look of a stroke: colour, width and dashes, as attributes.
void appendStroke(std::string& svg, std::string_view colour, double penwidth, bool dashed) {
  // Starts with a space and leaves the tag open: the caller has just closed an attribute, and adds
  // the rest of the element after it.
  svg += " stroke=\"";
  svg += colour;
  svg += "\" stroke-width=\"";
  svg += shortDecimal(penwidth);
  svg += '"';
  if (dashed) svg += kDashes;
}

}  // namespace

// Cuts the picture into strings at the points where a look goes in, so the order of pieces here
// must match the order in which write() joins them.
SvgFrameWriter::SvgFrameWriter(const StepLooks& looks, const DrawingPlaces& places)
    : looks_(looks) {
  // The graph's bounds, as the slides find them, then the caption's room below.
  const DrawingPlaces::Box box = places.box();
  // y still grows upwards here, so the caption's room is subtracted from low; the sign turns only
  // when a coordinate is printed.
  double left = box.left, right = box.right, low = box.low, high = box.high;
  const double captionWidth = looks.captionPoints();
  const double captionLeft = (left + right - captionWidth) / 2;
  const double bottom = low - StepLooks::kCaptionLines * kCaptionLinePoints;
  // The caption is centred under the graph and may be wider than it. With a graph from 0 to 100
  // and a caption of 140, captionLeft is -20 and the bounds become -20 to 120.
  left = std::min(left, captionLeft);
  right = std::max(right, captionLeft + captionWidth);
  const double width = right - left + 2 * kPadPoints;
  const double height = high - bottom + 2 * kPadPoints;

  // The translation puts the graph's top left corner (left, high) at (kPadPoints, kPadPoints), so
  // the background polygon, one pad further out, starts at 0,0 and fills the viewBox. The group
  // stays open for write() to close.
  top_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"" +
         number(width) + "pt\" height=\"" + number(height) + "pt\" viewBox=\"0.00 0.00 " +
         number(width) + " " + number(height) +
         "\" xmlns=\"http://www.w3.org/2000/svg\">\n"
         "<g id=\"graph0\" class=\"graph\" transform=\"translate(" +
         number(kPadPoints - left) + " " + number(kPadPoints + high) +
         ")\">\n<title>prim</title>\n<polygon fill=\"" + StepLooks::kBackground +
         "\" stroke=\"transparent\" points=\"" + xy({left - kPadPoints, bottom - kPadPoints}) +
         " " + xy({left - kPadPoints, high + kPadPoints}) + " " +
         xy({right + kPadPoints, high + kPadPoints}) + " " +
         xy({right + kPadPoints, bottom - kPadPoints}) + "\"/>\n";
  for (int line = 0; line < StepLooks::kCaptionLines; ++line) {
    const double baseline = low - kCaptionFirstBaseline - line * kCaptionLineSpacing;
    caption_.push_back("<text text-anchor=\"start\" x=\"" + number(captionLeft + 2) + "\" y=\"" +
                       number(-baseline) + "\"" + kFont + fontSize(StepLooks::kCaptionPoints) +
                       ">");
  }

  const Wording& say = looks.say();
  // Places and looks are matched by index alone, so both must list the edges in the same order.
  for (std::size_t e = 0; e < places.edges.size(); ++e) {
    const DrawingPlaces::Edge& place = places.edges[e];
    const RunGraph::Edge& edge = looks.edges()[e];
    EdgePieces pieces;
    pieces.head = "<g id=\"edge" + std::to_string(e + 1) + "\" class=\"edge\">\n<title>" +
                  std::to_string(edge.u) + "&#45;&#45;" + std::to_string(edge.v) +
                  "</title>\n<path fill=\"none\"";
    // The path is a start point, then three points for each cubic curve, and must not be empty.
    // Seven points give M p0 C p1 p2 p3 p4 p5 p6: SVG repeats the C by itself, so it is written
    // once.
    pieces.line = " d=\"M" + xy(place.path[0]);
    for (std::size_t i = 1; i + 2 < place.path.size(); i += 3) {
      pieces.line += (i == 1 ? "C" : " ") + xy(place.path[i]) + " " + xy(place.path[i + 1]) + " " +
                     xy(place.path[i + 2]);
    }
    const double x0 = place.label.x - place.labelWidth / 2;
    const double x1 = place.label.x + place.labelWidth / 2;
    const double y0 = place.label.y - place.labelHeight / 2;
    const double y1 = place.label.y + place.labelHeight / 2;
    // The box comes after the path because SVG paints in document order: it hides the line behind
    // the weight. The text tag is left open for the weight's boldness and colour.
    pieces.line += "\"/>\n<polygon fill=\"" + std::string(StepLooks::kBackground) +
                   "\" stroke=\"transparent\" points=\"" + xy({x0, y0}) + " " + xy({x0, y1}) + " " +
                   xy({x1, y1}) + " " + xy({x1, y0}) + "\"/>\n<text text-anchor=\"middle\" x=\"" +
                   number(place.label.x) + "\" y=\"" +
                   number(-place.label.y + 0.35 * StepLooks::kWeightPoints) + "\"" + kFont +
                   fontSize(StepLooks::kWeightPoints);
    pieces.weight = htmlText(say.weight(edge.w)) + "</text>\n</g>\n";
    edges_.push_back(std::move(pieces));
  }
  for (std::size_t x = 0; x < places.vertices.size(); ++x) {
    const DrawingPlaces::Vertex& place = places.vertices[x];
    const std::string centre =
        " cx=\"" + number(place.centre.x) + "\" cy=\"" + number(-place.centre.y) + "\"";
    // Begins at cx, after the stroke's attributes, and closes the ellipse; radii[0] is the filled
    // circle, any further radius a ring.
    const auto radius = [&](double r) {
      return centre + " rx=\"" + number(r) + "\" ry=\"" + number(r) + "\"/>\n";
    };
    VertexPieces pieces;
    pieces.head = "<g id=\"node" + std::to_string(x + 1) + "\" class=\"node\">\n<title>" +
                  std::to_string(x) + "</title>\n<ellipse fill=\"";
    pieces.shape = radius(place.radii[0]);
    for (std::size_t ring = 1; ring < place.radii.size(); ++ring) {
      pieces.rings.push_back(radius(place.radii[ring]));
    }
    // The drop is added after y is turned, so a positive one moves text down and kNameDrop, being
    // negative, lifts the name's baseline just above the centre.
    const auto text = [&](double drop, int points) {
      return "<text text-anchor=\"middle\" x=\"" + number(place.centre.x) + "\" y=\"" +
             number(-place.centre.y + drop) + "\"" + kFont + fontSize(points) + ">";
    };
    pieces.name = text(kNameDrop, StepLooks::kVertexPoints) +
                  htmlText(say.vertex(static_cast<int>(x))) + "</text>\n" +
                  text(kNoteDrop, StepLooks::kNotePoints);
    vertices_.push_back(std::move(pieces));
  }
}

// Only appends: a caller that reuses one string for several frames must clear it in between. The
// looks are asked again on each call.
void SvgFrameWriter::write(std::string& svg, const Standing& s) const {
  svg += top_;
  const std::vector<std::string> caption = looks_.caption(s);
  // Stops at the shorter list, so a caption with fewer lines leaves its remaining room blank and
  // the picture's size unchanged.
  for (std::size_t line = 0; line < caption_.size() && line < caption.size(); ++line) {
    svg += caption_[line];
    svg += htmlText(caption[line]);
    svg += "</text>\n";
  }
  // The edges first, so that every vertex lies over the ends of its lines.
  for (std::size_t e = 0; e < edges_.size(); ++e) {
    const EdgePieces& pieces = edges_[e];
    const EdgeLook look = looks_.edgeLook(static_cast<int>(e), s);
    svg += pieces.head;
    appendStroke(svg, look.colour, look.penwidth, look.style == "dashed");
    svg += pieces.line;
    // These attributes land in the text tag that pieces.line left open; the "> after the colour
    // closes it.
    if (look.boldWeight) svg += " font-weight=\"bold\"";
    svg += " fill=\"";
    svg += look.weightColour;
    svg += "\">";
    svg += pieces.weight;
  }
  for (std::size_t x = 0; x < vertices_.size(); ++x) {
    const VertexPieces& pieces = vertices_[x];
    const VertexLook look = looks_.vertexLook(static_cast<int>(x), s);
    svg += pieces.head;
    // pieces.head ends inside fill=", so the colour comes bare and the quote after it.
    svg += look.fill;
    svg += '"';
    appendStroke(svg, look.outline, look.penwidth, look.dashed);
    svg += pieces.shape;
    for (const std::string& ring : pieces.rings) {
      // No fill, since a ring is painted after the circle and would otherwise cover it.
      svg += "<ellipse fill=\"none\"";
      appendStroke(svg, look.outline, look.penwidth, look.dashed);
      svg += ring;
    }
    svg += pieces.name;
    // The note changes with the position, so unlike the name it is escaped for each frame; an
    // empty one still gives a text element.
    svg += htmlText(look.note);
    svg += "</text>\n</g>\n";
  }
  svg += "</g>\n</svg>\n";
}
