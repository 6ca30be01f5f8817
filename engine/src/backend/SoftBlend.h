#pragma once
#include <SDL.h>

#include <array>

#include "engine/core/Math.h"

// Blending straight into a 32-bit ARGB picture, for the offscreen software renderer: SDL's own
// blitters take their slow generic path whenever a colour or alpha is modulated, blend fills pixel by
// pixel through divisions and allocate temporary surfaces for every stretched or rotated copy. The
// results match SDL_BLENDMODE_BLEND (straight alpha) to within rounding.
namespace engine::soft {

// `clip` bounds every call (already within the target).
struct Target {
    SDL_Surface* surface;
    SDL_Rect clip;
};

// The colour over the rectangle, truncated to whole pixels as the software renderer's fills are.
void Fill(const Target& t, float x, float y, float w, float h, SDL_Color c);
// `part` of `src` unscaled with its top-left at (x, y), colour and alpha modulated by `mod`; an opaque
// source with an opaque `mod` replaces the pixels.
void Copy(const Target& t, const SDL_Surface* src, const SDL_Rect& part, int x, int y, SDL_Color mod, bool opaque);
// `part` of `src` filtered bilinearly onto the parallelogram `p` (corners bottom-left, top-left,
// top-right, bottom-right of the picture): any scale, rotation or mirror.
void Map(const Target& t, const SDL_Surface* src, const SDL_Rect& part, const std::array<Vec2, 4>& p, SDL_Color mod);

}  // namespace engine::soft
