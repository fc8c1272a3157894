// The points of the line and Bézier path operators as absolute device
// points. The relative forms are resolved from the cursor: SetCursor places
// it, SetCursorRel moves it, each path operator leaves it at its last point
// and CloseSubPath takes it back to where the subpath began. Operators that
// leave the cursor somewhere this reading does not follow (shapes, text,
// NewPath) make it unknown until the next SetCursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace xldump {

using XY = std::pair<int64_t, int64_t>;

// What a path operator was given: its point attributes and embedded data.
struct PathOperands {
  std::optional<XY> point, end_point, control_point1, control_point2;
  std::optional<int64_t> number_of_points, point_type;
  std::optional<std::string_view> data;
};

class PathPoints {
 public:
  // Follows operator `op`. For the four path operators `points`, when given,
  // becomes " points=(x,y),..." ("?" for relative points from an unknown
  // cursor).
  // Embedded points whose data does not match NumberOfPoints and PointType
  // give a problem text instead of points.
  void Follow(uint8_t op, const PathOperands& in, bool big_endian, std::string* points, std::string* problem);

 private:
  std::optional<XY> cursor_;
  std::optional<XY> subpath_start_;
};

}  // namespace xldump
