/*
 * Small float value types for 2D drawing: vectors, colours, rectangles and affine maps. Compound
 * operators are written through the plain ones, so the two forms cannot drift apart. Points go
 * through Affine2::Apply, directions and sizes through ApplyVector, which leaves out the
 * translation. Equality is exact, field by field, without a tolerance.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor must be nonzero for a finite result; Viewport::WorldToScreen tests it first.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Explicit, so that a Vec2 does not silently become a Vec3 with z 0.
  constexpr explicit Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  // Component-wise product, as scales combine.
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }

  // t is not clamped: 1.5 goes past b by half the distance.
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// A clip range or any four floats: (x, y) centre, (z, w) size.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr bool operator==(const Vec4&) const = default;
};

// Floats in 0..1; white and opaque unless told otherwise.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // Channel by channel, without clamping; opaque white is neutral and changes nothing in a tint
  // chain.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
  }
};

// Axis-aligned rectangle by its corners.
struct Rect {
  float xMin = 0.0f;
  float yMin = 0.0f;
  float xMax = 0.0f;
  float yMax = 0.0f;

  constexpr float Width() const { return xMax - xMin; }
  constexpr float Height() const { return yMax - yMin; }
  // Zero width or height counts as empty, and so do reversed corners.
  constexpr bool Empty() const { return xMax <= xMin || yMax <= yMin; }
  // All four edges count as inside, so a point on an edge shared by two rectangles is in both.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
  }
  // Larger minimum, smaller maximum. Without overlap the maximum is pulled back to the minimum: x
  // 0..2 against 5..8 gives 5..2, then 5..5, which is Empty() and not reversed.
  constexpr Rect Intersect(const Rect& o) const {
    Rect r{xMin > o.xMin ? xMin : o.xMin, yMin > o.yMin ? yMin : o.yMin,
           xMax < o.xMax ? xMax : o.xMax, yMax < o.yMax ? yMax : o.yMax};
    if (r.xMax < r.xMin) r.xMax = r.xMin;
    if (r.yMax < r.yMin) r.yMax = r.yMin;
    return r;
  }
  constexpr bool operator==(const Rect&) const = default;

  // A negative size would give reversed corners, so the clip code in InputSystem passes absolute
  // sizes.
  static constexpr Rect FromCenter(Vec2 c, Vec2 size) {
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, c.x + size.x * 0.5f, c.y + size.y * 0.5f};
  }
};

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). z travels
// beside it, added along the tree, for ordering only.
struct Affine2 {
  // The defaults are the identity; (a, b) is where the x axis goes and (c, d) where the y axis
  // goes.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies only the linear part (for directions and sizes).
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this * o: applies o first, then this.
  constexpr Affine2 operator*(const Affine2& o) const {
    // The translation of o runs through this map before this one's own is added, so a parent's
    // matrix stands on the left: parent * local.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const;

  // Translate * rotate(z degrees) * scale.
  static Affine2 FromTRS(Vec2 t, float rotationDegrees, Vec2 s);
};

inline constexpr float kPi = 3.14159265358979323846f;

}  // namespace platform
