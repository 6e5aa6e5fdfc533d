#pragma once

#include <algorithm>

namespace tui {

/// A screen position or a size: column x, row y.
struct TPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(TPoint p, TPoint q) { return p.x == q.x && p.y == q.y; }
  friend bool operator!=(TPoint p, TPoint q) { return !(p == q); }
  friend TPoint operator+(TPoint p, TPoint q) { return {p.x + q.x, p.y + q.y}; }
  friend TPoint operator-(TPoint p, TPoint q) { return {p.x - q.x, p.y - q.y}; }
  TPoint& operator+=(TPoint p) { x += p.x; y += p.y; return *this; }
  TPoint& operator-=(TPoint p) { x -= p.x; y -= p.y; return *this; }
};

/// A rectangle: columns a.x to b.x - 1, rows a.y to b.y - 1.
struct TRect {
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p, TPoint q) : a(p), b(q) {}

  /// Moves both corners by (dx, dy).
  TRect& Move(int dx, int dy) { a.x += dx; a.y += dy; b.x += dx; b.y += dy; return *this; }
  /// Widens by dx on the left and right and by dy on the top and bottom.
  TRect& Grow(int dx, int dy) { a.x -= dx; a.y -= dy; b.x += dx; b.y += dy; return *this; }
  /// Keeps only the part shared with r.
  TRect& Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x); a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x); b.y = std::min(b.y, r.b.y);
    return *this;
  }
  /// Grows to cover r as well.
  TRect& Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x); a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x); b.y = std::max(b.y, r.b.y);
    return *this;
  }
  bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  int width() const { return b.x - a.x; }
  int height() const { return b.y - a.y; }

  friend bool operator==(const TRect& r, const TRect& s) { return r.a == s.a && r.b == s.b; }
  friend bool operator!=(const TRect& r, const TRect& s) { return !(r == s); }
};

}  // namespace tui
