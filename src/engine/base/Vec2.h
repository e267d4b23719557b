/*
 * Defines a plain pair of floats with the arithmetic for points and directions in a plane. The
 * operators return new values, and the compound ones are built on them, so each formula stands in
 * one place.
 */
#pragma once

#include "engine/base/Scalar.h"

namespace tolvane::engine {

/// A vector shorter than this has no direction.
inline constexpr float kShortestVector = 1e-5f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    // Needs no root, so comparing it with a squared limit is the cheap way to test a distance.
    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    // A vector that is too short gives zero instead of a division by nearly nothing, so the result
    // isn't always of length 1.
    Vec2 Normalized() const { return Length() < kShortestVector ? Vec2{} : *this / Length(); }

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    // Compares exactly, without tolerance.
    constexpr bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator*(float factor, Vec2 v) {
    return v * factor;
}

/// Axis by axis.
constexpr Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Positive when the two point less than a quarter turn apart, zero at a right angle, negative
// beyond.
constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

}  // namespace tolvane::engine
