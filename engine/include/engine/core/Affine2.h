/*
 * Maps points and offsets through composable 2D transforms, identity by default.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // `o` applies first: a move by 10 times a scale by 2 takes x = 3 to 16, not 26.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const;
    // Compares floats exactly, so rounding alone makes maps unequal.
    bool operator==(const Affine2&) const = default;
};

}  // namespace engine
