// Path points from their attributes or their embedded data. Embedded points
// are x-y pairs of the PointType's element (0 ubyte, 1 sbyte, 2 uint16,
// 3 sint16) in the binding's byte order. Relative Bézier points come in
// groups of three, each group relative to the point where it starts.
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "path_points.h"

namespace xldump {
namespace {

// Turns the operands of line and Bézier operators into absolute points by keeping a cursor from
// call to call. Follow first handles operators that set, restore or lose the cursor. For a path
// operator GivenPoints collects the points, Resolve adds the cursor to relative ones, and the last
// point becomes the new cursor. Since cursor_ and subpath_start_ carry over, Follow must see the
// operators in stream order.
struct Element {
  size_t size;
  bool is_signed;
};

std::optional<Element> ElementOf(int64_t point_type) {
  switch (point_type) {
    case 0: return Element{1, false};
    case 1: return Element{1, true};
    case 2: return Element{2, false};
    case 3: return Element{2, true};
    default: return std::nullopt;
  }
}

int64_t ReadElement(std::string_view data, size_t at, const Element& e, bool big_endian) {
  uint32_t raw = 0;
  // Each byte is shifted to its place: 0x12 0x34 reads as 0x1234 in big-endian order and as 0x3412
  // in little-endian order.
  for (size_t i = 0; i < e.size; ++i)
    raw |= uint32_t(uint8_t(data[at + i])) << (8 * (big_endian ? e.size - 1 - i : i));
  if (!e.is_signed) return raw;
  // Narrowing to the element's own width brings the sign back: a raw 0xFFFE becomes -2 as a
  // sint16.
  return e.size == 1 ? int64_t(int8_t(raw)) : int64_t(int16_t(raw));
}

// The operator's points as given, from its data or its attributes.
bool GivenPoints(uint8_t op, const PathOperands& in, bool big_endian, std::vector<XY>* out, std::string* problem) {
  if (!in.number_of_points) {
    const bool bezier = op == xlop::BezierPath || op == xlop::BezierRelPath;
    if (bezier && in.control_point1 && in.control_point2) {
      out->push_back(*in.control_point1);
      out->push_back(*in.control_point2);
    }
    if (in.end_point) out->push_back(*in.end_point);
    return true;
  }
  const std::optional<Element> e = ElementOf(in.point_type.value_or(-1));
  if (!e) {
    *problem = "PointType " + std::to_string(in.point_type.value_or(-1)) + " is not a point type";
    return false;
  }
  const std::string_view data = in.data.value_or(std::string_view());
  const int64_t count = *in.number_of_points;
  // The sign is tested first because the cast would turn a negative count into a huge one. The
  // exact match keeps the reads below inside the data: 3 uint16 points need 3 * 2 * 2 = 12 bytes.
  if (count < 0 || uint64_t(count) * 2 * e->size != data.size()) {
    *problem = std::to_string(count) + " points of " + std::to_string(2 * e->size) + " bytes but " +
               std::to_string(data.size()) + " bytes of data";
    return false;
  }
  for (int64_t i = 0; i < count; ++i) {
    const size_t at = size_t(i) * 2 * e->size;
    out->push_back({ReadElement(data, at, *e, big_endian), ReadElement(data, at + e->size, *e, big_endian)});
  }
  return true;
}

// Relative points made absolute from `start`.
void Resolve(uint8_t op, XY start, std::vector<XY>* points) {
  XY anchor = start;
  for (size_t i = 0; i < points->size(); ++i) {
    XY& p = (*points)[i];
    p = {anchor.first + p.first, anchor.second + p.second};
    // From (10,10), Bézier offsets (1,0), (2,0), (3,0) give (11,10), (12,10), (13,10), and the
    // next group starts from (13,10). For LineRelPath the anchor moves at every point.
    const bool group_ends = op == xlop::LineRelPath || i % 3 == 2 || i + 1 == points->size();
    if (group_ends) anchor = p;
  }
}

bool MovesCursorUnfollowed(uint8_t op) {
  switch (op) {
    case xlop::NewPath: case xlop::ArcPath: case xlop::ChordPath: case xlop::Chord: case xlop::EllipsePath:
    case xlop::Ellipse: case xlop::PiePath: case xlop::Pie: case xlop::RectanglePath: case xlop::Rectangle:
    case xlop::RoundRectanglePath: case xlop::RoundRectangle: case xlop::Text: case xlop::TextPath:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PathPoints::Follow(uint8_t op, const PathOperands& in, bool big_endian, std::string* points,
                        std::string* problem) {
  if (op == xlop::SetCursor || op == xlop::SetCursorRel) {
    if (!in.point) return;
    if (op == xlop::SetCursor)
      cursor_ = *in.point;
    else if (cursor_)
      cursor_ = XY{cursor_->first + in.point->first, cursor_->second + in.point->second};
    // A SetCursorRel from an unknown cursor leaves both values unknown.
    subpath_start_ = cursor_;
    return;
  }
  if (op == xlop::CloseSubPath) {
    cursor_ = subpath_start_;
    return;
  }
  if (MovesCursorUnfollowed(op)) {
    cursor_.reset();
    subpath_start_.reset();
    return;
  }
  const bool relative = op == xlop::LineRelPath || op == xlop::BezierRelPath;
  if (!relative && op != xlop::LinePath && op != xlop::BezierPath) return;
  std::vector<XY> given;
  if (!GivenPoints(op, in, big_endian, &given, problem)) {
    // With the end point unreadable, later relative points have no base until the cursor is known
    // again.
    cursor_.reset();
    return;
  }
  if (relative && !cursor_) {
    if (points != nullptr) *points = " points=?";
    return;
  }
  if (relative) Resolve(op, *cursor_, &given);
  // This comes before the null test on points, so the cursor advances even when the caller wants
  // no text.
  if (!given.empty()) cursor_ = given.back();
  if (points == nullptr) return;
  *points = " points=";
  for (size_t i = 0; i < given.size(); ++i)
    *points += (i ? ",(" : "(") + std::to_string(given[i].first) + "," + std::to_string(given[i].second) + ")";
}

}  // namespace xldump
