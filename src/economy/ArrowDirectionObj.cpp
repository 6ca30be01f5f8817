/*
 * Shows one of a tile's arrows by direction code; showing one does not hide the others, so
 * HideAllArrow comes first when an arrow is reused.
 */
#include "economy/ArrowDirectionObj.h"

#include <cmath>

#include "engine/scene/GameObject.h"

void ArrowDirectionObj::HideAllArrow() {
    for (auto& a : arrows)
        if (a) a->gameObject().SetActive(false);
}

void ArrowDirectionObj::ShowArrow(int position) {
    if (position < 0 || position >= static_cast<int>(arrows.size()) || !arrows[position]) return;
    arrows[position]->gameObject().SetActive(true);
}

int ArrowDirectionObj::DirectionCode(engine::Vec3 direction) {
    // Hundredths as an integer keep the floor exact: -0.01 gives -1, 0.09 gives 0.
    const double hundredths = std::round(static_cast<double>(direction.x) * 100.0);
    // For example x = 0.5 gives 50, then 5, so the step leans right; with y = -0.87 the code is 2.
    const int c = static_cast<int>(std::floor(hundredths / 10.0));
    const bool up = direction.y > 0;
    if (c == 0) return up ? 1 : 0;
    if (c >= 1) return up ? 5 : 2;
    return up ? 4 : 3;
}
