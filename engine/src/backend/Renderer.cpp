/*
 * Turns a scene into a list of draw commands and paints it, through SDL or, while Own() holds, by
 * blending straight into the target surface. RenderScene paints the whole list;
 * RenderSceneIfChanged first compares it with the last one and may repaint only the cells whose
 * hashes differ. HashCells computes those hashes and the bounds of the draws, DrawDamage turns
 * differences into rectangles, and RenderCommands replays what reaches them. Draw must set the
 * scale, target and clip before any command runs, and Present comes last, because it shows what
 * Draw left in damage_.
 */
#include "engine/backend/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SoftBlend.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/backend/FontCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
SDL_Color ToSdl(Color c) {
    // Clamped before the cast, since a value outside 0 to 255 would not fit a Uint8. 0.5 becomes
    // 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void Geometry(SDL_Renderer* r, SDL_Texture* t, const std::array<Vec2, 4>& p, const Rect& uv, SDL_Color color) {
    // Corners bl, tl, tr, br; v runs down the picture.
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const SDL_Vertex v[4] = {
        {{p[0].x, p[0].y}, color, {u0, v1}},
        {{p[1].x, p[1].y}, color, {u0, v0}},
        {{p[2].x, p[2].y}, color, {u1, v0}},
        {{p[3].x, p[3].y}, color, {u1, v1}},
    };
    // Two triangles, bl-tl-tr and bl-tr-br, sharing the diagonal from bl to tr.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

// Textured quads that are rectangles (any rotation, scale or mirror) go through RenderCopyEx: the
// software renderer's triangle path crashes on large textures stretched over large areas, and copies
// are its fast, filtered path anyway. Skewed quads fall back to geometry.
void Textured(SDL_Renderer* r, SDL_Texture* t, const std::array<Vec2, 4>& p, const Rect& uv, SDL_Color color);

// Hashing of draws for damage: equal draws, equal hashes; what a draw's pixels depend on goes in.
struct DrawHash {
    std::uint64_t h = 0x51ED270B27A1F00Dull;
    // The result depends on the order of the words. The shift brings high bits back down, because
    // a multiplication only carries changes upwards.
    void Mix(std::uint64_t w) {
        h ^= w;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    // Takes whole words of 8 bytes, then the 0 to 7 left over, with their number put in the top
    // byte. So "abc" and "abc" followed by a zero byte differ, by 3 against 4 there. An empty
    // input still mixes once, so an empty string leaves its mark between two neighbouring fields.
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, b + i, 8);
            Mix(w);
        }
        std::uint64_t w = n;
        std::memcpy(&w, b + i, n - i);
        Mix(w ^ (static_cast<std::uint64_t>(n - i) << 56));
    }
    template <class T>
    DrawHash& operator<<(const T& v) {
        // Hashes the raw bytes, so T has to be a plain value without padding or pointers, like the
        // numbers and flags HashOf passes. 0.0 and -0.0 hash differently though they compare
        // equal, which costs a needless redraw and nothing worse.
        Bytes(&v, sizeof v);
        return *this;
    }
    DrawHash& operator<<(const std::string& s) {
        Bytes(s.data(), s.size());
        return *this;
    }
};

// A new DrawCommand field that affects pixels has to be added here, or a change to it alone leaves
// old pixels standing in damage drawing. The clip goes in because the same draw through another
// clip covers other pixels.
std::uint64_t HashOf(const DrawCommand& c, const Renderer::Box& clip) {
    DrawHash h;
    h << static_cast<int>(c.kind) << clip.x << clip.y << clip.w << clip.h;
    for (const Vec2& p : c.corners) h << p.x << p.y;
    h << c.color.r << c.color.g << c.color.b << c.color.a;
    if (c.kind == DrawCommand::Kind::Quad) {
        h << c.uv.x << c.uv.y << c.uv.width << c.uv.height << c.texture;
    } else if (c.kind == DrawCommand::Kind::Text) {
        h << c.local.a << c.local.b << c.local.c << c.local.d << c.local.tx << c.local.ty << c.origin.x << c.origin.y
          << c.width << c.lineHeight << c.fontSize << c.pixelSize << c.bold << c.text << c.font;
    }
    return h.h;
}

// A line made at `pixelSize` is copied pixel for pixel when that is within 3 % or half a pixel of its
// drawn size (small text is rounded to whole pixels by more than 3 %).
bool CopiedOneToOne(const Affine2& m, float k, int pixelSize) {
    if (!(std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0)) return false;
    // The error is measured as a share and in pixels. A line made at 12 and drawn 4 % larger is
    // off by 0.48 pixels and is still copied; made at 40 it is off by 1.6 and gets resampled.
    const float sx = std::fabs(m.a * k - 1), sy = std::fabs(-m.d * k - 1);
    const float px = static_cast<float>(pixelSize);
    return (sx < 0.03f || sx * px <= 0.501f) && (sy < 0.03f || sy * px <= 0.501f);
}

Renderer::Box Intersect(const Renderer::Box& a, const Renderer::Box& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes that only touch share no pixel: {0, 0, 10, 10} and {8, 8, 10, 10} meet in {8, 8, 2,
    // 2}, but with {10, 0, 5, 5} the first has nothing in common.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const Renderer::Box& b) { return b.w <= 0 || b.h <= 0; }

// Whole pixels around points, one more each side for filtering and rounding.
Renderer::Box AroundPoints(const Vec2* p, int n) {
    // Needs at least one point, as p[0] is read unconditionally.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    constexpr float kLimit = 1 << 20;  // far outside any target, and within int
    // From 10.2 to 19.5 gives 9 to 21: floor and ceiling, then one more pixel each way. The clamp
    // comes before the cast because converting a float beyond int's range is undefined.
    auto whole = [&](float v, bool up) {
        const float r = up ? std::ceil(v) + 1 : std::floor(v) - 1;
        return static_cast<int>(std::clamp(r, -kLimit, kLimit));
    };
    const int ix0 = whole(x0, false), iy0 = whole(y0, false), ix1 = whole(x1, true), iy1 = whole(y1, true);
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

void Textured(SDL_Renderer* r, SDL_Texture* t, const std::array<Vec2, 4>& p, const Rect& uv, SDL_Color color) {
    const Vec2 e1 = p[2] - p[1];  // along the top edge
    const Vec2 e2 = p[0] - p[1];  // down the left edge
    const float w = e1.Length(), h = e2.Length();
    // A quad without area draws nothing, and the division below needs both lengths above zero.
    if (w < 1e-3f || h < 1e-3f) return;
    // The cosine of the angle between the two edges, which is 0 for a rectangle however it is
    // turned.
    const float dot = (e1.x * e2.x + e1.y * e2.y) / (w * h);
    if (std::fabs(dot) > 1e-3f) {
        Geometry(r, t, p, uv, color);
        return;
    }
    // With y running down, an unmirrored quad has a positive cross product. One mirrored left to
    // right has e1 = (-w, 0), e2 = (0, h) and gives -w * h; its axis is negated back to (w, 0), so
    // the angle is 0 and the flip alone mirrors it. One mirrored top to bottom comes out as the
    // same flip plus a turn of 180 degrees.
    const bool mirrored = e1.x * e2.y - e1.y * e2.x < 0;
    const Vec2 axis = mirrored ? Vec2{-e1.x, -e1.y} : e1;
    const double angle = std::atan2(axis.y, axis.x) * 180.0 / 3.14159265358979323846;
    // SDL turns a copy about the middle of dst when no centre is given, so the unrotated rectangle
    // is laid around the quad's own middle.
    const Vec2 c = (p[1] + p[3]) * 0.5f;
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // At least one texel each way, so a very thin uv part does not round to an empty source.
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                       std::max(1, static_cast<int>(std::lround(uv.width * tw))),
                       std::max(1, static_cast<int>(std::lround(uv.height * th)))};
    // The tint stays on the texture, which is shared between draws, so it is set anew before the
    // copy.
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    const bool upright = std::fabs(angle) < 1e-4;
    if (upright && !mirrored) SDL_RenderCopyF(r, t, &src, &dst);
    else SDL_RenderCopyExF(r, t, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Stays false when SDL cannot describe the renderer, which keeps the CPU's copies at drawn
    // size in use.
    gpuScales = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
                !(info.flags & SDL_RENDERER_SOFTWARE);
}

// The order matters: textures belong to the renderer and go before it, and the offscreen renderer
// draws into ownedSurface_, which therefore goes last. A renderer passed to the constructor is
// left to its caller unless ownsRenderer_ was set.
Renderer::~Renderer() {
    for (auto& [key, t] : textLines_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.pixels) SDL_FreeSurface(t.pixels);
    }
    textLines_.clear();
    textures_.Clear();
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (ownedSurface_) SDL_FreeSurface(ownedSurface_);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, std::string* error) {
    // IMG_Init returns the set of formats that are ready, not an error code, so the PNG bit is
    // tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        if (error) *error = std::string("PNG support unavailable: ") + IMG_GetError();
        return nullptr;
    }
    // The textures' format: no blit swaps channels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, TextureCache::Format());
    if (!surface) {
        if (error) *error = std::string("cannot create the frame: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto r = std::make_unique<Renderer>(sdl);
    // From here the destructor frees the surface and the SDL renderer; the failures above had to
    // clean up by hand.
    r->ownedSurface_ = surface;
    r->target_ = surface;
    r->ownsRenderer_ = true;
    // Own blending reads pictures and text lines from memory, so the pixels have to be kept
    // besides any texture.
    r->textures_.keepPixels = true;
    r->ClipToTarget();
    return r;
}

// The window is borrowed: its surface is asked for again at every Draw, and the destructor leaves
// it alone.
void Renderer::DrawIntoWindowSurface(SDL_Window* window) {
    window_ = window;
    textures_.keepPixels = true;
    FetchWindowTarget();
}

void Renderer::ClipToTarget() {
    if (target_) clip_ = {0, 0, target_->w, target_->h};
}

void Renderer::FetchWindowTarget() {
    // Offscreen there is no window, and target_ keeps pointing at ownedSurface_.
    if (!window_) return;
    // A new one after every resize; one laid out otherwise than the pictures is left to SDL.
    SDL_Surface* frame = SDL_GetWindowSurface(window_);
    // When SDL gives no surface, target_ ends up null and the frame goes through SDL's own calls.
    const Uint32 format = frame ? frame->format->format : 0;
    target_ = format == TextureCache::Format() || format == SDL_PIXELFORMAT_RGB888 ? frame : nullptr;
}

bool Renderer::SavePng(const std::string& path, std::string* error) {
    if (!ownedSurface_) {
        if (error) *error = "not an offscreen renderer";
        return false;
    }
    // Carries out the draws SDL still has queued; without it the file could miss the last of them.
    SDL_RenderPresent(renderer_);
    if (IMG_SavePNG(ownedSurface_, path.c_str()) != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

PixelImage Renderer::Capture() const {
    PixelImage img;
    // Without an offscreen surface the result is an image without pixels, not an error.
    if (!ownedSurface_) return img;
    SDL_RenderFlush(renderer_);  // queued draws reach the picture
    img.width = ownedSurface_->w;
    img.height = ownedSurface_->h;
    img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
    // Changes the channel order and drops row padding in one pass; the output rows are exactly
    // width * 4 bytes.
    SDL_ConvertPixels(img.width, img.height, ownedSurface_->format->format, ownedSurface_->pixels, ownedSurface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
    return img;
}

void Renderer::Build(Scene& scene, DrawList& out) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    DrawListBuilder::Build(scene.root(), {static_cast<float>(w), static_cast<float>(h)}, out);
}

void Renderer::RenderScene(Scene& scene) {
    // Built straight into list_, so a later RenderSceneIfChanged compares with this frame.
    // Draw(false) also empties cells_, which makes the next changed frame a whole one.
    Build(scene, list_);
    Draw(false);
}

bool Renderer::RenderSceneIfChanged(Scene& scene) {
    // Built into next_ so that list_ still describes what is on the target while the two are
    // compared.
    Build(scene, next_);
    // A stand-in drawn last frame is drawn again though nothing moved: it may be at rest now.
    if (drawn_ && next_ == list_ && provisional_.empty()) {
        // Nothing is drawn and damage_ still describes the previous draw, so false tells the
        // caller there is nothing new to present.
        ++framesUnchanged_;
        return false;
    }
    // Swapping keeps the storage of both lists for reuse in later frames.
    std::swap(list_, next_);
    Draw(true);
    return true;
}

void Renderer::Present() {
    // A whole frame goes through SDL_RenderPresent; only a partial one in a window's surface is
    // shown by rectangles.
    const bool whole = damage_.size() == 1 && target_ && damage_.front() == Box{0, 0, target_->w, target_->h};
    if (window_ && target_ && !whole) {
        SDL_RenderFlush(renderer_);
        // The lists can differ while no cell does, for example when something moved entirely
        // outside the target. Then the window already shows the right picture.
        if (damage_.empty()) return;
        std::vector<SDL_Rect> rects;
        rects.reserve(damage_.size());
        for (const Box& b : damage_) rects.push_back({b.x, b.y, b.w, b.h});
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        return;
    }
    SDL_RenderPresent(renderer_);
}

bool Renderer::CanDrawDamage() const {
    // A partial draw builds on the pixels of the last frame, so the hashes must describe this very
    // surface, at the same scale and with the same grid. Cells are counted rounding up: with cells
    // of 64 pixels, say, a width of 130 takes (130 + 63) / 64 = 3.
    return damageTracking && drawn_ && Own() && target_ == cellsOf_ && !cells_.empty() && cellsScale_ == list_.pixelScale &&
           cellsW_ == (target_->w + kDamageCell - 1) / kDamageCell && cellsH_ == (target_->h + kDamageCell - 1) / kDamageCell;
}

void Renderer::Draw(bool mayDrawDamage) {
    // The scale and the new frame are set before anything else because HashCells and Render both
    // look pictures up. The target is fetched before CanDrawDamage, which must see a surface
    // replaced by a resize.
    textures_.SetScale(list_.pixelScale);
    textures_.NextFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    FetchWindowTarget();
    ClipToTarget();
    redo_ = std::move(provisional_);
    provisional_.clear();
    if (mayDrawDamage && CanDrawDamage()) {
        // HashCells overwrites cells_, so the hashes of the last frame are moved out first for the
        // comparison.
        std::vector<std::uint64_t> before = std::move(cells_);
        HashCells(list_, cells_);
        DrawDamage(before);
    } else {
        if (!CoversTarget(list_)) {
            const SDL_Color c = ToSdl(clearColor);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            SDL_RenderClear(renderer_);
        }
        Render(list_);
        // One box of the full size is what Present recognises as a whole frame.
        damage_.clear();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        damage_.push_back({0, 0, w, h});
        // Ready for the next frame to draw only what it changes.
        if (mayDrawDamage && damageTracking && Own()) HashCells(list_, cells_);
        else cells_.clear();
    }
    drawn_ = true;
    // Counted only at the end, so the requests TextLine notes while hashing and while drawing
    // carry the same frame number.
    ++framesDrawn_;
}

Renderer::Box Renderer::QuadBounds(const DrawCommand& c) const { return AroundPoints(c.corners.data(), 4); }

bool Renderer::TextBounds(const DrawCommand& c, Box& out) {
    TextTexture* t = TextLine(c);
    if (!t) return false;
    // As DrawText places the line.
    const float k = static_cast<float>(c.fontSize) / static_cast<float>(t->pixelSize);
    const float w = static_cast<float>(t->w) * k, h = static_cast<float>(t->h) * k;
    const float x = c.origin.x + (c.width - w) * 0.5f;
    const float top = c.origin.y - (c.lineHeight - h) * 0.5f;
    if (CopiedOneToOne(c.local, k, t->pixelSize)) {
        const Vec2 tl = c.local.Apply({x, top});
        // The copy covers t->w by t->h whole pixels; the box has one more on each side.
        out = {static_cast<int>(std::round(tl.x)) - 1, static_cast<int>(std::round(tl.y)) - 1, t->w + 2, t->h + 2};
        return true;
    }
    const Vec2 corners[4] = {c.local.Apply({x, top - h}), c.local.Apply({x, top}), c.local.Apply({x + w, top}),
                             c.local.Apply({x + w, top - h})};
    out = AroundPoints(corners, 4);
    return true;
}

// Gives each cell a hash of what lies under it and of the draws that reach it, in order, and
// leaves every command's clipped box in bounds_ under the command's own index. RenderCommands
// relies on those boxes, so they must come from the list it is given.
void Renderer::HashCells(const DrawList& list, std::vector<std::uint64_t>& cells) {
    const Box all{0, 0, target_->w, target_->h};
    cellsW_ = (all.w + kDamageCell - 1) / kDamageCell;
    cellsH_ = (all.h + kDamageCell - 1) / kDamageCell;
    cellsOf_ = target_;
    cellsScale_ = list.pixelScale;
    // What is under every draw: the clear, or the first picture when it covers the target.
    DrawHash seed;
    // Part of the start value of all cells, so a new clear colour makes the whole target dirty.
    seed << CoversTarget(list) << clearColor.r << clearColor.g << clearColor.b;
    cells.assign(static_cast<std::size_t>(cellsW_) * static_cast<std::size_t>(cellsH_), seed.h);
    bounds_.assign(list.commands.size(), Box{});
    Box clip = all;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        Box b;
        switch (c.kind) {
            case DrawCommand::Kind::Clip:
                // Rounded outwards: x 10.5 with width 20 covers the pixels from 10 to 31.
                // RenderCommands has to round in the same way, or hashes and pixels would disagree
                // about the clip.
                if (c.clipEnabled) {
                    const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
                    const int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
                    const int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
                    clip = Intersect({x0, y0, x1 - x0, y1 - y0}, all);
                } else {
                    clip = all;
                }
                continue;
            case DrawCommand::Kind::Quad:
                b = QuadBounds(c);
                // The copy at its drawn size is looked up now, as drawing it would: whether one exists
                // decides how it is drawn, here and in a frame drawn whole.
                if (const std::array<Vec2, 4>& p = c.corners;
                    exactSizeCopies && textures_.Has(c.texture) && std::fabs(p[0].x - p[1].x) < 1e-3f &&
                    std::fabs(p[2].y - p[1].y) < 1e-3f && p[2].x > p[1].x && p[0].y > p[1].y) {
                    SDL_Surface* sized = nullptr;
                    textures_.Sized(c.texture, c.uv, static_cast<int>(std::lround(p[2].x - p[1].x)),
                                    static_cast<int>(std::lround(p[0].y - p[1].y)), &sized);
                }
                break;
            case DrawCommand::Kind::Text:
                // The box stays empty, so a partial draw skips this command.
                if (!TextBounds(c, b)) continue;
                break;
        }
        b = Intersect(b, clip);
        bounds_[i] = b;
        if (Empty(b)) continue;
        const std::uint64_t h = HashOf(c, clip);
        // The last pixel is b.x + b.w - 1, so a box ending on a cell border does not reach into
        // the next cell: with cells of 64, x = 60 and w = 4 end at 63, still cell 0. After the
        // intersections above, the indices stay inside the grid.
        const int cx0 = b.x / kDamageCell, cy0 = b.y / kDamageCell;
        const int cx1 = (b.x + b.w - 1) / kDamageCell, cy1 = (b.y + b.h - 1) / kDamageCell;
        for (int cy = cy0; cy <= cy1; ++cy) {
            std::uint64_t* row = cells.data() + static_cast<std::size_t>(cy) * static_cast<std::size_t>(cellsW_);
            for (int cx = cx0; cx <= cx1; ++cx) {
                // Mixed so that order counts: two overlapping draws that swap places blend
                // differently and must change the cell.
                std::uint64_t v = row[cx] ^ h;
                v *= 0x9E3779B97F4A7C15ull;
                row[cx] = v ^ (v >> 31);
            }
        }
    }
}

void Renderer::DrawDamage(const std::vector<std::uint64_t>& before) {
    const Box all{0, 0, target_->w, target_->h};
    std::vector<char> dirty(cells_.size(), 0);
    for (std::size_t i = 0; i < cells_.size(); ++i) dirty[i] = before.size() != cells_.size() || before[i] != cells_[i];
    for (const Box& r : redo_) {
        const Box b = Intersect(r, all);
        if (Empty(b)) continue;
        for (int cy = b.y / kDamageCell; cy <= (b.y + b.h - 1) / kDamageCell; ++cy)
            for (int cx = b.x / kDamageCell; cx <= (b.x + b.w - 1) / kDamageCell; ++cx)
                dirty[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cellsW_) + static_cast<std::size_t>(cx)] = 1;
    }
    // Runs of dirty cells along each row, a run joined to the one above it when they span the same columns.
    damage_.clear();
    std::vector<std::size_t> open;  // damage_ entries that end on the row above
    for (int cy = 0; cy < cellsH_; ++cy) {
        std::vector<std::size_t> next;
        // Finds each run of neighbouring dirty cells; cx jumps to the run's end, so no cell falls
        // into two runs.
        for (int cx = 0; cx < cellsW_;) {
            if (!dirty[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cellsW_) + static_cast<std::size_t>(cx)]) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < cellsW_ && dirty[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cellsW_) + static_cast<std::size_t>(end)])
                ++end;
            // The last column and row may stick out over the target and are cut back to it.
            const Box run = Intersect({cx * kDamageCell, cy * kDamageCell, (end - cx) * kDamageCell, kDamageCell}, all);
            bool joined = false;
            // If columns 2 to 4 are dirty in two rows running, one box two rows high results. If
            // the lower row has 2 to 5, it starts a box of its own.
            for (std::size_t k : open)
                if (damage_[k].x == run.x && damage_[k].w == run.w) {
                    // Taken from the run's bottom edge, because the last row may be lower than a
                    // full cell.
                    damage_[k].h = run.y + run.h - damage_[k].y;
                    next.push_back(k);
                    joined = true;
                    break;
                }
            if (!joined) {
                next.push_back(damage_.size());
                damage_.push_back(run);
            }
            cx = end;
        }
        open = std::move(next);
    }
    const bool covers = CoversTarget(list_);
    const SDL_Color clear = ToSdl(clearColor);
    for (const Box& b : damage_) {
        // Set before SetClip, which confines the clip commands replayed below to this rectangle as
        // well.
        drawing_ = b;
        SetClip(nullptr);
        SDL_RenderFlush(renderer_);
        // The old pixels are wiped first, since translucent draws would otherwise blend over last
        // frame's picture. A covering first picture does that by itself.
        if (!covers)
            soft::Fill({target_, {b.x, b.y, b.w, b.h}}, static_cast<float>(b.x), static_cast<float>(b.y),
                       static_cast<float>(b.w), static_cast<float>(b.h), {clear.r, clear.g, clear.b, 255});
        RenderCommands(list_, &b);
    }
    // Reset before the last SetClip, which would otherwise leave the clip at the final rectangle.
    drawing_.reset();
    SetClip(nullptr);
}

// Keeps SDL's clip and clip_ in step: SDL's own draws obey the first, own blending the second. The
// request is cut to the target, when there is one, and to the damage rectangle being drawn; null
// asks for the largest area those allow.
void Renderer::SetClip(const SDL_Rect* r) {
    Box want = target_ ? Box{0, 0, target_->w, target_->h} : Box{};
    if (r) want = target_ ? Intersect({r->x, r->y, r->w, r->h}, want) : Box{r->x, r->y, r->w, r->h};
    if (drawing_) want = Intersect(want, *drawing_);
    if (!r && !drawing_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        ClipToTarget();
        return;
    }
    const SDL_Rect sdl{want.x, want.y, std::max(want.w, 0), std::max(want.h, 0)};
    SDL_RenderSetClipRect(renderer_, &sdl);
    if (target_) clip_ = want;
}

// The first thing drawn is opaque and covers the whole target: clearing first would be overdrawn.
bool Renderer::CoversTarget(const DrawList& list) {
    if (list.commands.empty()) return false;
    const DrawCommand& c = list.commands.front();
    // Alpha is judged after rounding to a byte, as it will be drawn: 0.999 becomes 255 and counts
    // as opaque.
    if (c.kind != DrawCommand::Kind::Quad || ToSdl(c.color).a != 255) return false;
    if (!c.texture.empty() && !textures_.IsOpaque(c.texture)) return false;
    const Vec2 tl = c.corners[1], br = c.corners[3];
    const bool axisAligned = std::fabs(c.corners[0].x - tl.x) < 1e-3f && std::fabs(c.corners[2].y - tl.y) < 1e-3f;
    // Half a pixel of slack at the edges: on a screen 800 wide, a right edge at 799.6 still covers
    // it. A mirrored picture fails, because its corners lie the other way round.
    return axisAligned && tl.x <= 0.5f && tl.y <= 0.5f && br.x >= list.screenSize.x - 0.5f && br.y >= list.screenSize.y - 0.5f;
}

void Renderer::Preload(Scene& scene, const std::vector<std::string>& pictures) {
    // Uses next_ because list_ must go on describing the picture on the target for the next
    // comparison.
    Build(scene, next_);
    // Set before the pictures are loaded, so they are prepared for the scale the scene will be
    // drawn at.
    textures_.SetScale(next_.pixelScale);
    for (const std::string& path : pictures) textures_.Preload(path);
    for (const DrawCommand& c : next_.commands) {
        if (c.kind == DrawCommand::Kind::Quad) textures_.Preload(c.texture);
        else if (c.kind == DrawCommand::Kind::Text) TextLine(c);
    }
    for (const Ref<GameObject>& root : UiSystem::Of(scene).warmBeforeShowing())
        if (GameObject* g = root.get()) WarmTexts(*g, next_.pixelScale);
}

void Renderer::WarmTexts(GameObject& root, float pixelScale) {
    std::vector<Text*> texts;
    root.GetComponentsInChildren<Text>(texts, true);
    for (const Text* text : texts) {
        if (text->text.empty()) continue;
        const TextLayoutResult& l = text->layout();
        for (const engine::TextLine& line : l.lines) {
            if (line.text.empty()) continue;
            DrawCommand c;
            c.kind = DrawCommand::Kind::Text;
            c.text = line.text;
            c.font = l.font;
            c.fontSize = l.fontSize;
            c.bold = text->bold;
            // Worked out by DrawListBuilder's own function, because TextLine finds a line again
            // only at exactly the same pixel size. A scale of 1.5 and a font size of 20 ask it for
            // 30.
            c.pixelSize = DrawListBuilder::PixelSizeFor(pixelScale * static_cast<float>(l.fontSize));
            TextLine(c);
        }
    }
}

void Renderer::Render(const DrawList& list) { RenderCommands(list, nullptr); }

// `only`: draws reaching that rectangle (bounds_ says which), clipped to it.
void Renderer::RenderCommands(const DrawList& list, const Box* only) {
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        // Clip commands are followed even in a partial draw, since the draws after them depend on
        // them.
        if (c.kind == DrawCommand::Kind::Clip) {
            if (c.clipEnabled) {
                const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
                const int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
                const int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
                const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
                // Outside damage drawing, SDL gets the rectangle as asked and clip_ the part
                // inside the target. During it, SetClip also cuts both to the damage rectangle.
                if (target_ && !drawing_) {
                    SDL_RenderSetClipRect(renderer_, &r);
                    const SDL_Rect all{0, 0, target_->w, target_->h};
                    SDL_Rect in{0, 0, 0, 0};
                    if (!SDL_IntersectRect(&r, &all, &in)) in = {0, 0, 0, 0};
                    clip_ = {in.x, in.y, in.w, in.h};
                } else if (target_) {
                    SetClip(&r);
                } else {
                    SDL_RenderSetClipRect(renderer_, &r);
                }
            } else {
                SetClip(nullptr);
            }
            continue;
        }
        // A command without bounds, or whose box misses the rectangle, cannot change it and is
        // passed over.
        if (only && (i >= bounds_.size() || Empty(Intersect(bounds_[i], *only)))) continue;
        if (c.kind == DrawCommand::Kind::Quad) DrawQuad(c);
        else DrawText(c);
    }
    // A clip left on by the list must not reach into later draws.
    SetClip(nullptr);
}

void Renderer::OwnQuad(const DrawCommand& c, bool upright) {
    SDL_RenderFlush(renderer_);  // what SDL still holds (the clear) goes first
    const soft::Target target{target_, {clip_.x, clip_.y, clip_.w, clip_.h}};
    const SDL_Color color = ToSdl(c.color);
    const std::array<Vec2, 4>& p = c.corners;
    if (!textures_.Has(c.texture)) {  // missing: a plain rectangle in the colour
        if (upright) soft::Fill(target, p[1].x, p[1].y, p[2].x - p[1].x, p[0].y - p[1].y, color);
        else Geometry(renderer_, nullptr, p, c.uv, color);
        return;
    }
    if (upright && exactSizeCopies) {
        const int w = static_cast<int>(std::lround(p[2].x - p[1].x)), h = static_cast<int>(std::lround(p[0].y - p[1].y));
        SDL_Surface* sized = nullptr;
        textures_.Sized(c.texture, c.uv, w, h, &sized);
        if (sized) {
            // Both the tint and the picture must be solid; either one alone could still let the
            // background through.
            const bool opaque = color.a == 255 && textures_.IsOpaque(c.texture);
            soft::Copy(target, sized, {0, 0, w, h}, static_cast<int>(std::lround(p[1].x)), static_cast<int>(std::lround(p[1].y)),
                       color, opaque);
            return;
        }
        // No copy was made because the size is changing, so the area is noted and looked at again
        // next frame, when it may have settled.
        if (textures_.lastSizedAnimated()) MarkProvisional(QuadBounds(c));
    }
    // Scaled, rotated or mirrored: filtered from the kept picture straight into the target.
    const SDL_Surface* kept = textures_.Pixels(c.texture);
    if (!kept) return;
    const auto part = TextureCache::PartOf(kept->w, kept->h, c.uv);
    soft::Map(target, kept, {part.x, part.y, part.w, part.h}, p, color);
}

void Renderer::DrawQuad(const DrawCommand& c) {
    const SDL_Color color = ToSdl(c.color);
    const std::array<Vec2, 4>& p = c.corners;
    // Upright and not mirrored: bl is below tl, tr right of it.
    const bool upright = std::fabs(p[0].x - p[1].x) < 1e-3f && std::fabs(p[2].y - p[1].y) < 1e-3f && p[2].x > p[1].x &&
                         p[0].y > p[1].y;
    if (Own()) {
        OwnQuad(c, upright);
        return;
    }
    if (!textures_.Has(c.texture)) {  // missing: a plain rectangle in the colour
        if (upright) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            const SDL_FRect r{p[1].x, p[1].y, p[2].x - p[1].x, p[0].y - p[1].y};
            SDL_RenderFillRectF(renderer_, &r);
        } else {
            Geometry(renderer_, nullptr, p, c.uv, color);
        }
        return;
    }
    // A GPU filters as the copy at drawn size was made, at no cost to the frame: a large picture's
    // copy took tens of milliseconds on a slow phone's CPU. Placed on the same whole pixels.
    if (const float w = std::round(p[2].x - p[1].x), h = std::round(p[0].y - p[1].y);
        upright && gpuScales && w >= 1 && h >= 1) {
        // The position and the size are rounded apart: x 10.4 and width 99.7 give 10 and 100, the
        // same place the exact copy below would take.
        const float x = std::round(p[1].x), y = std::round(p[1].y);
        if (SDL_Texture* t = textures_.Get(c.texture))
            Textured(renderer_, t, {Vec2{x, y + h}, Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}}, c.uv, color);
        return;
    }
    if (upright && exactSizeCopies) {
        const int w = static_cast<int>(std::lround(p[2].x - p[1].x)), h = static_cast<int>(std::lround(p[0].y - p[1].y));
        if (SDL_Texture* sized = textures_.Sized(c.texture, c.uv, w, h)) {
            const bool opaque = color.a == 255 && textures_.IsOpaque(c.texture);
            // A solid picture can overwrite what is there. The mode is set both ways because the
            // same copy may be drawn translucent next time.
            SDL_SetTextureBlendMode(sized, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(sized, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(sized, color.a);
            const SDL_Rect dst{static_cast<int>(std::lround(p[1].x)), static_cast<int>(std::lround(p[1].y)), w, h};
            SDL_RenderCopy(renderer_, sized, nullptr, &dst);
            return;
        }
        if (textures_.lastSizedAnimated()) MarkProvisional(QuadBounds(c));
    }
    // Made only when first drawn this way: most pictures never are.
    if (SDL_Texture* t = textures_.Get(c.texture)) Textured(renderer_, t, p, c.uv, color);
}

// Returns a line made at the wanted size, a near one standing in during an animation, or a new
// one; null when the font or the rasteriser fails, and then nothing is cached. The cache owns the
// line, and a later miss may evict it, so the pointer is for immediate use.
Renderer::TextTexture* Renderer::TextLine(const DrawCommand& c) {
    // Font, weight and text form the base, parted by the byte 0x1f so that neighbouring fields do
    // not run together. The key adds the pixel size, so one base gathers all sizes of a line.
    std::string base = c.font;
    base += c.bold ? "\x1f" "b" "\x1f" : "\x1f" "r" "\x1f";
    base += c.text;
    std::string key = base;
    key += '\x1f';
    key += std::to_string(c.pixelSize);
    TextSizes& seen = textSizes_[base];
    // Noted before the cache is searched, so hits count too; otherwise the check for an animation
    // would miss sizes served from the cache.
    seen.asked.Note(framesDrawn_, c.pixelSize);
    auto use = [&](TextTexture& t) {
        // Moves the entry to the front as most recently used. Splicing keeps list iterators valid,
        // so t.lru stays right.
        lru_.splice(lru_.begin(), lru_, t.lru);
        return &t;
    };
    if (auto it = textLines_.find(key); it != textLines_.end()) return use(it->second);
    // Drawn last frame at other sizes only: a scale animation. A line already made at a size near this
    // one is drawn scaled instead of rasterising one that would serve a single frame.
    if (seen.asked.Animated(c.pixelSize)) {
        const int want = c.pixelSize;
        int above = 0, below = 0;  // the smallest made at least as large, the largest smaller
        for (int size : seen.sizes) {
            if (size >= want) {
                if (above == 0 || size < above) above = size;
            } else if (size > below) {
                below = size;
            }
        }
        // Shrunk by up to a third or enlarged by up to a quarter: filtered, it looks the same in motion.
        // A GPU shrinks a line by any amount for the frames it is in motion (a popup's texts growing
        // from nothing to their warmed size are no longer rasterised at every step).
        const bool shrink = above != 0 && (gpuScales || above * 2 <= want * 3);
        // For a wanted 30, a line made at up to 45 may be shrunk (45 * 2 = 90 = 30 * 3) and one
        // from 24 up enlarged (24 * 5 = 120 = 30 * 4). Shrinking wins when both exist; with
        // neither, a new line is made.
        const int near = shrink ? above : below * 5 >= want * 4 ? below : 0;
        if (near != 0) {
            std::string nearKey = base;
            nearKey += '\x1f';
            nearKey += std::to_string(near);
            if (auto it = textLines_.find(nearKey); it != textLines_.end()) return use(it->second);
        }
    }
    TTF_Font* font = FontCache::Instance().Get(c.font, c.pixelSize, c.bold);
    if (!font) return nullptr;
    // Rendered white; the vertex colour tints it.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, c.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    TextTexture entry;
    entry.w = s->w;
    entry.h = s->h;
    entry.pixelSize = c.pixelSize;
    entry.base = base;
    // Blended by the engine, a line needs only its pixels; SDL needs a texture.
    if (textures_.keepPixels && s->format->format == TextureCache::Format()) entry.pixels = s;
    // The entry keeps the surface if it took it as pixels; otherwise it is freed once the texture
    // holds a copy. Either way it has one owner.
    if (!Own() || !entry.pixels) {
        entry.texture = LineTexture(s);
        if (!entry.pixels) SDL_FreeSurface(s);
        if (!entry.texture) {
            if (entry.pixels) SDL_FreeSurface(entry.pixels);
            return nullptr;
        }
    }
    // Room is made before the new line goes in, from the back of lru_, where the longest unused
    // lies.
    while (textLines_.size() >= maxCachedTextLines && !lru_.empty()) {
        auto old = textLines_.find(lru_.back());
        if (old != textLines_.end()) {
            if (old->second.texture) SDL_DestroyTexture(old->second.texture);
            if (old->second.pixels) SDL_FreeSurface(old->second.pixels);
            // The size is struck off with its line, so the search for a near size offers only
            // lines that exist. The record of the base in hand stays even when empty, because it
            // holds the request just noted.
            if (auto sizes = textSizes_.find(old->second.base); sizes != textSizes_.end()) {
                std::erase(sizes->second.sizes, old->second.pixelSize);
                if (sizes->second.sizes.empty() && sizes->first != base) textSizes_.erase(sizes);
            }
            textLines_.erase(old);
        }
        lru_.pop_back();
    }
    // The size list, lru_ and the map change together. The iterator is stored in the entry before
    // it is copied into the map, since eviction and reuse work through it.
    textSizes_[base].sizes.push_back(c.pixelSize);
    lru_.push_front(key);
    entry.lru = lru_.begin();
    return &(textLines_[key] = entry);
}

// The surface stays with the caller. Linear filtering serves the lines that are drawn scaled.
SDL_Texture* Renderer::LineTexture(SDL_Surface* pixels) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void Renderer::DrawText(const DrawCommand& c) {
    TextTexture* t = TextLine(c);
    if (!t) return;
    if (t->pixelSize != c.pixelSize)  // a line made at another size stands in while it animates
        if (Box b; TextBounds(c, b)) MarkProvisional(b);
    const bool own = Own() && t->pixels;
    ++textDraws_;
    if (!own && !t->texture) {
        // An entry without a texture has its pixels, because TextLine skips the texture only when
        // it kept them.
        t->texture = LineTexture(t->pixels);  // made for own blending, which is now off
        if (!t->texture) return;
    }
    // Own-space units per texture pixel (of the size the line was made at).
    const float k = static_cast<float>(c.fontSize) / static_cast<float>(t->pixelSize);
    const float w = static_cast<float>(t->w) * k, h = static_cast<float>(t->h) * k;
    // Centred on the laid-out line box: rasterising at another size than measured moves no line.
    const float x = c.origin.x + (c.width - w) * 0.5f;
    // Local y runs up, so half the spare height is subtracted. A line box 30 high with a line of
    // 26 starts 2 below the origin, and its lower edge is at top - h.
    const float top = c.origin.y - (c.lineHeight - h) * 0.5f;
    const Affine2& m = c.local;
    // Must take the same branch as TextBounds, which hashed and bounded the line on that
    // assumption.
    if (CopiedOneToOne(m, k, t->pixelSize)) {
        // One texture pixel per screen pixel on whole pixels: as sharp as the rasteriser made it.
        const Vec2 tl = m.Apply({x, top});
        const float sx = std::round(tl.x), sy = std::round(tl.y);
        const float sw = static_cast<float>(t->w), sh = static_cast<float>(t->h);
        if (own) {
            // Own blending writes at once, so whatever SDL has queued has to land underneath
            // first.
            SDL_RenderFlush(renderer_);
            soft::Copy({target_, {clip_.x, clip_.y, clip_.w, clip_.h}}, t->pixels, {0, 0, t->w, t->h}, static_cast<int>(sx), static_cast<int>(sy),
                       ToSdl(c.color), false);
            return;
        }
        Textured(renderer_, t->texture, {Vec2{sx, sy + sh}, Vec2{sx, sy}, Vec2{sx + sw, sy}, Vec2{sx + sw, sy + sh}},
                 {0, 0, 1, 1}, ToSdl(c.color));
        return;
    }
    // In the order bl, tl, tr, br that Map and Textured are given for pictures too.
    const std::array<Vec2, 4> corners{m.Apply({x, top - h}), m.Apply({x, top}), m.Apply({x + w, top}), m.Apply({x + w, top - h})};
    ++textDrawsResampled_;
    if (own) {
        SDL_RenderFlush(renderer_);
        soft::Map({target_, {clip_.x, clip_.y, clip_.w, clip_.h}}, t->pixels, {0, 0, t->w, t->h}, corners, ToSdl(c.color));
        return;
    }
    Textured(renderer_, t->texture, corners, {0, 0, 1, 1}, ToSdl(c.color));
}

}  // namespace engine
