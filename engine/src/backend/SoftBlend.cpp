/*
 * Draws fills, plain copies and stretched or turned pictures into 32-bit ARGB surfaces on the CPU.
 * Fill, Copy and Map cut their area to the target's clip, return early when nothing would show,
 * and then work row by row. Opacities and colour factors pass through Weight, so that a multiply
 * and a shift by 8 replace a division by 255. Over does the blending for all three, and Lerp
 * filters the texels for Map. Positions are not checked against the source surface, so `part` must
 * lie inside it.
 */
#include "SoftBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine::soft {

namespace {
inline Uint32* Row(SDL_Surface* s, int y) {
    // The pitch counts bytes and may include padding, so the step is made on a byte pointer before
    // the cast.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}
inline const Uint32* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Two channels per multiply (red and blue, then alpha and green): weights are 0..256.
inline Uint32 Lerp(Uint32 a, Uint32 b, Uint32 w) {
    // Each channel's sum is at most 255 * 256, which fits in 16 bits, so blue cannot spill into
    // red. Halfway from 0 to 255 gives 255 * 128 >> 8 = 127.
    const Uint32 rb = (((a & 0xff00ffu) * (256 - w) + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
    // Alpha and green were shifted down before the multiply, so the products already sit in their
    // final place and need only the mask.
    const Uint32 ag = (((a >> 8) & 0xff00ffu) * (256 - w) + ((b >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

// Straight-alpha source colour `s` (its own alpha ignored) at opacity `sa` (0..256) over `d`.
inline Uint32 Over(Uint32 d, Uint32 s, Uint32 sa) {
    const Uint32 drb = d & 0xff00ffu, dg = d & 0xff00u;
    // A source darker than the target makes the difference wrap below zero; the sum wraps back and
    // the mask drops what is left over. For 100 over 200 at 128 the result is 200 - 50 = 150.
    const Uint32 rb = (drb + ((((s & 0xff00ffu) - drb) * sa) >> 8)) & 0xff00ffu;
    const Uint32 g = (dg + ((((s & 0xff00u) - dg) * sa) >> 8)) & 0xff00u;
    const Uint32 da = d >> 24;
    // Opacity builds up towards 255: a clear target under a source at 128 ends at 127, and a
    // source at 256 gives 255.
    const Uint32 a = da + (((255 - da) * sa) >> 8);
    return (a << 24) | rb | g;
}

// Colour modulation, channel by channel (mod 0..256 each).
inline Uint32 Tint(Uint32 s, Uint32 mr, Uint32 mg, Uint32 mb) {
    // With a factor of 129, a channel of 200 becomes 200 * 129 >> 8 = 100; a factor of 256 leaves
    // it unchanged.
    const Uint32 r = (((s >> 16) & 255) * mr) >> 8, g = (((s >> 8) & 255) * mg) >> 8, b = ((s & 255) * mb) >> 8;
    return (s & 0xff000000u) | (r << 16) | (g << 8) | b;
}

// Adding the top bit turns 255 into 256, so full strength survives the shift by 8 exactly; 127
// stays 127 and 128 becomes 129.
inline Uint32 Weight(Uint8 v) { return v + (v >> 7); }  // 0..255 to 0..256

// Whole rows, branch-free so that they vectorise; cloned for AVX2 where the processor has it. A clear
// source pixel leaves the target as it was and a solid one replaces it, exactly as Over gives.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define VELMORA_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VELMORA_ROW_CLONES
#endif

// `ma` is the opacity of the whole copy as a weight, and its product with the pixel's own weight
// stays within 0..256: 129 and 129 give 65. The rows must not overlap, as __restrict promises the
// compiler.
VELMORA_ROW_CLONES void BlendRow(Uint32* __restrict row, const Uint32* __restrict in, int n, Uint32 ma) {
    for (int i = 0; i < n; ++i) {
        const Uint32 s = in[i];
        row[i] = Over(row[i], s, (Weight(static_cast<Uint8>(s >> 24)) * ma) >> 8);
    }
}

VELMORA_ROW_CLONES void BlendRowTinted(Uint32* __restrict row, const Uint32* __restrict in, int n, Uint32 ma, Uint32 mr,
                                       Uint32 mg, Uint32 mb) {
    for (int i = 0; i < n; ++i) {
        const Uint32 s = in[i];
        row[i] = Over(row[i], Tint(s, mr, mg, mb), (Weight(static_cast<Uint8>(s >> 24)) * ma) >> 8);
    }
}

VELMORA_ROW_CLONES void FillRow(Uint32* __restrict row, int n, Uint32 colour, Uint32 sa) {
    for (int i = 0; i < n; ++i) row[i] = Over(row[i], colour, sa);
}

// Ranges are half-open, so touching edges or a size of zero count as empty and return false.
bool Clip(const Target& t, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::max(x0, t.clip.x);
    y0 = std::max(y0, t.clip.y);
    x1 = std::min(x1, t.clip.x + t.clip.w);
    y1 = std::min(y1, t.clip.y + t.clip.h);
    return x0 < x1 && y0 < y1;
}
}  // namespace

void Fill(const Target& t, float x, float y, float w, float h, SDL_Color c) {
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = x0 + std::max(static_cast<int>(w), 1), y1 = y0 + std::max(static_cast<int>(h), 1);
    if (c.a == 0 || !Clip(t, x0, y0, x1, y1)) return;
    const Uint32 colour = 0xff000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    if (c.a == 255) {
        for (int yy = y0; yy < y1; ++yy) std::fill(Row(t.surface, yy) + x0, Row(t.surface, yy) + x1, colour);
        return;
    }
    const Uint32 sa = Weight(c.a);
    for (int yy = y0; yy < y1; ++yy) FillRow(Row(t.surface, yy) + x0, x1 - x0, colour, sa);
}

void Copy(const Target& t, const SDL_Surface* src, const SDL_Rect& part, int x, int y, SDL_Color mod, bool opaque) {
    int x0 = x, y0 = y, x1 = x + part.w, y1 = y + part.h;
    if (mod.a == 0 || !Clip(t, x0, y0, x1, y1)) return;
    // With part.x 32 and x 100 the offset is -68, so when the clip moves the first column to 105
    // it reads source column 37, as it would unclipped.
    const int ox = part.x - x, oy = part.y - y;  // source = target + offset
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    // The caller vouches for `opaque`: the pixels are copied with their alpha bytes and none is
    // tested.
    if (opaque && !tinted && mod.a == 255) {
        for (int yy = y0; yy < y1; ++yy)
            std::memcpy(Row(t.surface, yy) + x0, Row(src, yy + oy) + x0 + ox, static_cast<std::size_t>(x1 - x0) * 4);
        return;
    }
    const Uint32 ma = Weight(mod.a), mr = Weight(mod.r), mg = Weight(mod.g), mb = Weight(mod.b);
    for (int yy = y0; yy < y1; ++yy) {
        Uint32* row = Row(t.surface, yy);
        const Uint32* in = Row(src, yy + oy) + ox;
        if (tinted) BlendRowTinted(row + x0, in + x0, x1 - x0, ma, mr, mg, mb);
        else BlendRow(row + x0, in + x0, x1 - x0, ma);
    }
}

// Narrows [from, to) to the steps k where lo <= f0 + k * d < hi.
static void Narrow(std::int64_t f0, std::int64_t d, std::int64_t lo, std::int64_t hi, std::int64_t& from, std::int64_t& to) {
    // Smallest k with f0 + k * d >= v, for d > 0.
    auto firstAtLeast = [](std::int64_t f, std::int64_t step, std::int64_t v) {
        const std::int64_t need = v - f;
        // Division rounds towards zero, so only a positive need has to be pushed up. With step 3,
        // a need of 7 gives 3 and a need of -7 gives -2.
        return need <= 0 ? -((-need) / step) : (need + step - 1) / step;
    };
    if (d == 0) {
        // Without a step, all positions equal f0: the range is kept whole or emptied.
        if (f0 < lo || f0 >= hi) to = from;
        return;
    }
    if (d > 0) {
        // For f0 = -100000, d = 65536, lo = -32768 and hi = 229376 this gives from 2 and to 6,
        // four steps for a part four texels wide.
        from = std::max(from, firstAtLeast(f0, d, lo));
        to = std::min(to, firstAtLeast(f0, d, hi));
    } else {
        // f0 + k * d < hi  <=>  -f0 + k * (-d) > -hi  <=>  k >= firstAtLeast(-f0, -d, -hi + 1)
        from = std::max(from, firstAtLeast(-f0, -d, -hi + 1));
        // f0 + k * d >= lo  <=>  -f0 + k * (-d) <= -lo  <=>  k < firstAtLeast(-f0, -d, -lo + 1)
        to = std::min(to, firstAtLeast(-f0, -d, -lo + 1));
    }
    // An empty range must not run backwards, or the caller's counts would be wrong.
    if (to < from) to = from;
}

void Map(const Target& t, const SDL_Surface* src, const SDL_Rect& part, const std::array<Vec2, 4>& p, SDL_Color mod) {
    if (mod.a == 0 || part.w <= 0 || part.h <= 0) return;
    // screen = tl + u * (tr - tl) + v * (bl - tl), u and v in [0, 1) over the picture.
    const Vec2 o = p[1], eu = p[2] - p[1], ev = p[0] - p[1];
    // Twice the signed area of the triangle between the two edges, negative for a mirrored
    // picture. Near zero the picture is a line and the inverse below would divide by almost
    // nothing.
    const double det = static_cast<double>(eu.x) * ev.y - static_cast<double>(eu.y) * ev.x;
    if (std::fabs(det) < 1e-6) return;
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& v : p) {
        minX = std::min<double>(minX, v.x);
        maxX = std::max<double>(maxX, v.x);
        minY = std::min<double>(minY, v.y);
        maxY = std::max<double>(maxY, v.y);
    }
    int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
    const int left = x0;  // unclipped: rows step from here, so a clip changes no pixel's sample
    if (!Clip(t, x0, y0, x1, y1)) return;
    // Source positions in 16.16 fixed point, texel centres at half pixels as SDL's linear stretch has them.
    constexpr double kOne = 65536.0;
    const double pw = part.w, ph = part.h;
    // The inverse of the edge matrix, scaled to texels: how far the source moves for one pixel
    // across or down. A part 64 wide drawn 128 wide gives sxx = 32768, half a texel.
    const double sxx = ev.y / det * pw * kOne, sxy = -ev.x / det * pw * kOne;
    const double syx = -eu.y / det * ph * kOne, syy = eu.x / det * ph * kOne;
    const auto dx = static_cast<std::int64_t>(std::llround(sxx)), dy = static_cast<std::int64_t>(std::llround(syx));
    // Texel centres are at whole numbers here, so the picture reaches from half a texel before the
    // first to half a texel past the last.
    const std::int64_t lo = -32768, hiX = part.w * 65536LL - 32768, hiY = part.h * 65536LL - 32768;
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    const Uint32 ma = Weight(mod.a), mr = Weight(mod.r), mg = Weight(mod.g), mb = Weight(mod.b);
    const int lastX = part.w - 1, lastY = part.h - 1;
    // Mirrored pictures have a negative step and take the general path below, as turned ones do.
    if (sxy == 0 && syx == 0 && sxx > 0 && syy > 0) {
        // Upright (the zoom of a popup): columns and rows sampled once each, no test per pixel.
        const auto Column = [&](int xx) { return static_cast<std::int64_t>(std::llround((xx + 0.5 - o.x) * sxx - 0.5 * kOne)); };
        const auto Line = [&](int yy) { return static_cast<std::int64_t>(std::llround((yy + 0.5 - o.y) * syy - 0.5 * kOne)); };
        while (x0 < x1 && Column(x0) < lo) ++x0;
        while (x1 > x0 && Column(x1 - 1) >= hiX) --x1;
        while (y0 < y1 && Line(y0) < lo) ++y0;
        while (y1 > y0 && Line(y1 - 1) >= hiY) --y1;
        if (x0 >= x1 || y0 >= y1) return;
        // Kept between calls so that repeated draws reuse the memory; each thread has its own, and
        // the loop below fills all n entries.
        thread_local std::vector<int> xa, xb;
        thread_local std::vector<Uint32> wxs;
        const auto n = static_cast<std::size_t>(x1 - x0);
        xa.resize(n);
        xb.resize(n);
        wxs.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t f = Column(x0 + static_cast<int>(i));
            // The shift rounds down for negative positions too. At half a texel per pixel the
            // first column is at -16384: texel -1 with weight 192, and the clamps make both
            // neighbours texel 0, which repeats the edge.
            const int ix = static_cast<int>(f >> 16);
            xa[i] = std::clamp(ix, 0, lastX) + part.x;
            xb[i] = std::clamp(ix + 1, 0, lastX) + part.x;
            wxs[i] = static_cast<Uint32>((f >> 8) & 255);
        }
        for (int yy = y0; yy < y1; ++yy) {
            const std::int64_t f = Line(yy);
            const int iy = static_cast<int>(f >> 16);
            const Uint32 wy = static_cast<Uint32>((f >> 8) & 255);
            const Uint32* ra = Row(src, std::clamp(iy, 0, lastY) + part.y);
            const Uint32* rb = Row(src, std::clamp(iy + 1, 0, lastY) + part.y);
            Uint32* row = Row(t.surface, yy) + x0;
            for (std::size_t i = 0; i < n; ++i) {
                Uint32 c = Lerp(Lerp(ra[xa[i]], ra[xb[i]], wxs[i]), Lerp(rb[xa[i]], rb[xb[i]], wxs[i]), wy);
                const Uint32 sa = (Weight(static_cast<Uint8>(c >> 24)) * ma) >> 8;
                // A clear texel leaves the target alone, and full weight, which needs both alphas
                // at 255, stores the colour without reading the target.
                if (sa == 0) continue;
                if (tinted) c = Tint(c, mr, mg, mb);
                row[i] = sa == 256 ? 0xff000000u | c : Over(row[i], c, sa);
            }
        }
        return;
    }
    for (int yy = y0; yy < y1; ++yy) {
        Uint32* row = Row(t.surface, yy);
        const double cx = left + 0.5 - o.x, cy = yy + 0.5 - o.y;
        // Worked out afresh for each row, so the rounding of dx and dy does not add up from row to
        // row.
        const auto fx0 = static_cast<std::int64_t>(std::llround(cx * sxx + cy * sxy - 0.5 * kOne));
        const auto fy0 = static_cast<std::int64_t>(std::llround(cx * syx + cy * syy - 0.5 * kOne));
        // The run of the row inside the picture and the clip, found once rather than tested at every pixel.
        std::int64_t from = x0 - left, to = x1 - left;
        Narrow(fx0, dx, lo, hiX, from, to);
        Narrow(fy0, dy, lo, hiY, from, to);
        // Jumps straight to the first step that is drawn.
        std::int64_t fx = fx0 + from * dx, fy = fy0 + from * dy;
        for (int xx = left + static_cast<int>(from); xx < left + to; ++xx, fx += dx, fy += dy) {
            const int ix = static_cast<int>(fx >> 16), iy = static_cast<int>(fy >> 16);
            const Uint32 wx = static_cast<Uint32>((fx >> 8) & 255), wy = static_cast<Uint32>((fy >> 8) & 255);
            // Clamped to the part rather than the surface, so a neighbouring picture on the same
            // sheet does not bleed in at the edges.
            const int xa = std::clamp(ix, 0, lastX) + part.x, xb = std::clamp(ix + 1, 0, lastX) + part.x;
            const int ya = std::clamp(iy, 0, lastY) + part.y, yb = std::clamp(iy + 1, 0, lastY) + part.y;
            const Uint32* ra = Row(src, ya);
            const Uint32* rb = Row(src, yb);
            Uint32 s = Lerp(Lerp(ra[xa], ra[xb], wx), Lerp(rb[xa], rb[xb], wx), wy);
            const Uint32 sa = (Weight(static_cast<Uint8>(s >> 24)) * ma) >> 8;
            if (sa == 0) continue;
            if (tinted) s = Tint(s, mr, mg, mb);
            row[xx] = sa == 256 ? 0xff000000u | s : Over(row[xx], s, sa);
        }
    }
}

}  // namespace engine::soft
