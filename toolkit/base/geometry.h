// Points, sizes and rectangles in whole pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace orvo {

enum class Axis : uint8_t { kX, kY };

enum class Alignment : uint8_t { kStart, kCenter, kEnd, kNone };

struct Point {
  int x = 0;
  int y = 0;

  constexpr int along(Axis axis) const { return axis == Axis::kX ? x : y; }

  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr bool operator==(Point, Point) = default;
};

// Whether the points are at most `distance` apart on each axis.
constexpr bool IsNear(Point a, Point b, int distance) {
  return std::max(a.x - b.x, b.x - a.x) <= distance && std::max(a.y - b.y, b.y - a.y) <= distance;
}

// `from` at 0 and `to` at 1, truncated.
constexpr int Interpolate(int from, int to, double t) {
  return static_cast<int>(from + (to - from) * t);
}
constexpr Point Interpolate(Point from, Point to, double t) {
  return {Interpolate(from.x, to.x, t), Interpolate(from.y, to.y, t)};
}

struct Size {
  int width = 0;
  int height = 0;

  constexpr int along(Axis axis) const { return axis == Axis::kX ? width : height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }

  friend constexpr bool operator==(Size, Size) = default;
};

// The right and bottom edges lie outside it.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect Of(Point origin, Size size) {
    return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
  }

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr Point origin() const { return {left, top}; }
  constexpr Size size() const { return {width(), height()}; }
  constexpr bool empty() const { return left >= right || top >= bottom; }
  constexpr int near_edge(Axis axis) const { return axis == Axis::kX ? left : top; }
  constexpr int far_edge(Axis axis) const { return axis == Axis::kX ? right : bottom; }

  constexpr bool Contains(Point p) const {
    return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
  }
  constexpr bool Contains(const Rect& r) const {
    return left <= r.left && top <= r.top && r.right <= right && r.bottom <= bottom;
  }
  constexpr bool Intersects(const Rect& r) const { return !Intersection(r).empty(); }
  constexpr Rect Intersection(const Rect& r) const {
    return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
            std::min(bottom, r.bottom)};
  }
  constexpr Rect Union(const Rect& r) const {
    if (empty()) return r;
    if (r.empty()) return *this;
    return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
            std::max(bottom, r.bottom)};
  }
  constexpr Rect Moved(Point by) const { return Of(origin() + by, size()); }
  constexpr Rect Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The range that a coordinate or a length is kept in. The maximum wins when the two cross.
struct AxisLimits {
  std::optional<int> minimum;
  std::optional<int> maximum;

  constexpr int Clamp(int value) const {
    value = std::max(value, minimum.value_or(value));
    return std::min(value, maximum.value_or(value));
  }
};

}  // namespace orvo
