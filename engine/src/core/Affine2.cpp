/*
 * Inverts a 2D affine transform: the linear part first, then the negated translation carried
 * through that inverse.
 */
#include "engine/core/Affine2.h"

namespace engine {

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {1, 0, 0, 1, -tx, -ty};
    const float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace engine
