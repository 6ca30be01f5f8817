/*
 * Turns an image's settings into a single textured quad. DrawnRect and DrawnUv cut the rectangle
 * and the texture area by the same clamped fill amount, so a partly filled image is cropped, not
 * squeezed. PopulateDraw hands both to the sink and adds nothing when the rectangle is empty.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/DrawSink.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Image::DrawnRect() const {
    Rect r = rectTransform().rect();
    if (preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0 && r.width > 0 && r.height > 0) {
        const float spriteAspect = sprite->size.x / sprite->size.y;
        const float rectAspect = r.width / r.height;
        const Vec2 pivot = rectTransform().pivot;
        if (spriteAspect > rectAspect) {
            const float h = r.width / spriteAspect;
            // A 2:1 sprite in a 100x100 rectangle is drawn 50 high; a pivot y of 0.5 puts 25 of
            // the spare 50 below it.
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fillMethod == FillMethod::Horizontal) r.width *= f;
        else r.height *= f;
    }
    return r;
}

Rect Image::DrawnUv() const {
    if (type != Type::Filled) return {0, 0, 1, 1};
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) return {0, 0, f, 1};
    return {0, 1 - f, 1, f};  // the bottom part of the picture
}

void Image::PopulateDraw(DrawSink& builder) {
    const Rect r = DrawnRect();
    if (r.width <= 0 || r.height <= 0) return;
    static const std::string kNone;
    builder.AddQuad(r, DrawnUv(), sprite ? sprite->path : kNone, drawColor());
}

}  // namespace engine
