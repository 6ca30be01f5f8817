/*
 * Turns a scene into a draw list and the list into pixels, by one of two paths: SDL's renderer, or
 * the soft:: routines that write straight into the surface in target_. Draw renews the target,
 * clears it unless the first quad hides it, and lets Render walk the commands in order, with SDL's
 * clip and clip_ kept in step. Quads take their pictures from textures_, and text takes its lines
 * from a cache that evicts the least recently used. SDL queues its work, so own blending flushes
 * that queue first; otherwise the two paths would land out of order.
 */
#include "engine/backend/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "SoftBlend.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/backend/FontCache.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
SDL_Color ToSdl(Color c) {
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
    // Two triangles sharing the bl-tr diagonal: bl, tl, tr and bl, tr, br.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

// Textured quads that are rectangles (any rotation, scale or mirror) go through RenderCopyEx: the
// software renderer's triangle path crashes on large textures stretched over large areas, and copies
// are its fast, filtered path anyway. Skewed quads fall back to geometry.
void Textured(SDL_Renderer* r, SDL_Texture* t, const std::array<Vec2, 4>& p, const Rect& uv, SDL_Color color) {
    const Vec2 e1 = p[2] - p[1];  // along the top edge
    const Vec2 e2 = p[0] - p[1];  // down the left edge
    const float w = e1.Length(), h = e2.Length();
    // An edge of no length would make the division below meaningless, and such a quad shows
    // nothing anyway.
    if (w < 1e-3f || h < 1e-3f) return;
    // The cosine of the angle between the two edges: 0 for a rectangle, whatever its rotation or
    // size.
    const float dot = (e1.x * e2.x + e1.y * e2.y) / (w * h);
    if (std::fabs(dot) > 1e-3f) {
        Geometry(r, t, p, uv, color);
        return;
    }
    // Screen y grows downwards, so an unmirrored picture has a positive cross product: e1 = (10,
    // 0) and e2 = (0, 5) give 50. Mirrored left to right, e1 = (-10, 0) gives -50; the axis is
    // then turned round so that the angle stays 0 and the flip alone does the mirroring. A picture
    // upside down, e2 = (0, -5), also gives -50, and comes out as a flip plus half a turn.
    const bool mirrored = e1.x * e2.y - e1.y * e2.x < 0;
    const Vec2 axis = mirrored ? Vec2{-e1.x, -e1.y} : e1;
    const double angle = std::atan2(axis.y, axis.x) * 180.0 / 3.14159265358979323846;
    // The midpoint of a diagonal is the rectangle's centre. A null centre makes SDL rotate about
    // the middle of dst, so the unrotated rectangle is laid around this point.
    const Vec2 c = (p[1] + p[3]) * 0.5f;
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // From uv fractions to texels. At least one texel is taken each way, since a very thin uv part
    // would otherwise round to an empty source.
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                       std::max(1, static_cast<int>(std::lround(uv.width * tw))),
                       std::max(1, static_cast<int>(std::lround(uv.height * th)))};
    // Colour and alpha modulation stay on the texture between draws, so both are set anew before
    // each copy.
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    const bool upright = std::fabs(angle) < 1e-4;
    if (upright && !mirrored) SDL_RenderCopyF(r, t, &src, &dst);
    else SDL_RenderCopyExF(r, t, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    // Fills that stand in for missing pictures may be translucent; SDL's default draw mode would
    // overwrite what lies below them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The order matters: textures go before the renderer that made them, and the renderer before the
// surface it draws on. A renderer passed in from outside is left alive, as ownsRenderer_ is set
// only by CreateOffscreen.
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

// Each failure frees what was made so far, writes a reason if the caller passed a string, and
// returns null. On success the surface and the SDL renderer belong to the returned object, whose
// destructor frees them.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, std::string* error) {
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
    r->ownedSurface_ = surface;
    r->target_ = surface;
    r->ownsRenderer_ = true;
    r->textures_.keepPixels = true;
    r->ClipToTarget();
    return r;
}

void Renderer::DrawIntoWindowSurface(SDL_Window* window) {
    window_ = window;
    // Own blending reads pixels in memory rather than SDL textures, so they have to be kept.
    textures_.keepPixels = true;
    FetchWindowTarget();
}

void Renderer::ClipToTarget() {
    // Without a target clip_ keeps its old value; only the soft:: calls read it, and those write
    // into target_.
    if (target_) clip_ = {0, 0, target_->w, target_->h};
}

void Renderer::FetchWindowTarget() {
    if (!window_) return;
    // A new one after every resize; one laid out otherwise than the pictures is left to SDL.
    SDL_Surface* frame = SDL_GetWindowSurface(window_);
    // 0 stands for no surface and matches neither format. RGB888 has red, green and blue in the
    // same bits as the soft:: routines write them, with the top byte unused, so it can serve as a
    // target too.
    const Uint32 format = frame ? frame->format->format : 0;
    target_ = format == TextureCache::Format() || format == SDL_PIXELFORMAT_RGB888 ? frame : nullptr;
}

bool Renderer::SavePng(const std::string& path, std::string* error) {
    if (!ownedSurface_) {
        if (error) *error = "not an offscreen renderer";
        return false;
    }
    // Runs the queued draw commands, so that the surface holds the finished frame before it is
    // written out.
    SDL_RenderPresent(renderer_);
    if (IMG_SavePNG(ownedSurface_, path.c_str()) != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

// Copies the offscreen frame as RGBA bytes without padding, whatever the surface's own channel
// order. A renderer that has no surface of its own gives an empty image.
PixelImage Renderer::Capture() const {
    PixelImage img;
    if (!ownedSurface_) return img;
    SDL_RenderFlush(renderer_);  // queued draws reach the picture
    img.width = ownedSurface_->w;
    img.height = ownedSurface_->h;
    img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
    SDL_ConvertPixels(img.width, img.height, ownedSurface_->format->format, ownedSurface_->pixels, ownedSurface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
    return img;
}

void Renderer::Build(Scene& scene, DrawList& out) {
    int w = 0, h = 0;
    // Asked for on each build, so the layout follows the current output size.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    DrawListBuilder::Build(scene.root(), {static_cast<float>(w), static_cast<float>(h)}, out);
}

void Renderer::RenderScene(Scene& scene) {
    Build(scene, list_);
    Draw();
}

// Builds into next_ and compares it with list_, which still holds what was last drawn. An equal
// list leaves the picture alone and returns false, so a caller can skip presenting. drawn_ forces
// the first frame, when list_ has not been drawn yet.
bool Renderer::RenderSceneIfChanged(Scene& scene) {
    Build(scene, next_);
    if (drawn_ && next_ == list_) {
        ++framesUnchanged_;
        return false;
    }
    // Swapping rather than copying lets both lists keep their storage for later builds.
    std::swap(list_, next_);
    Draw();
    return true;
}

void Renderer::Draw() {
    // Scale and frame count are set before the lookups that CoversTarget and Render make in the
    // texture cache.
    textures_.SetScale(list_.pixelScale);
    textures_.NextFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    FetchWindowTarget();
    // Must follow the fetch, since it takes its size from the new target_.
    ClipToTarget();
    if (!CoversTarget(list_)) {
        const SDL_Color c = ToSdl(clearColor);
        // The clear is always opaque; the alpha of clearColor is not used.
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
    }
    Render(list_);
    drawn_ = true;
    ++framesDrawn_;
}

// The first thing drawn is opaque and covers the whole target: clearing first would be overdrawn.
bool Renderer::CoversTarget(const DrawList& list) {
    // A wrong "no" only costs a needless clear, while a wrong "yes" would leave old pixels
    // showing, so anything doubtful answers false.
    if (list.commands.empty()) return false;
    const DrawCommand& c = list.commands.front();
    if (c.kind != DrawCommand::Kind::Quad || ToSdl(c.color).a != 255) return false;
    if (!c.texture.empty() && !textures_.IsOpaque(c.texture)) return false;
    const Vec2 tl = c.corners[1], br = c.corners[3];
    // bl straight below tl and tr level with it, so the quad is not turned. Half a pixel of slack
    // allows for rounding in the layout: on a target 800 wide, a right edge at 799.5 still counts
    // as covering. A quad mirrored left to right has its tl at the right edge and fails the test.
    const bool axisAligned = std::fabs(c.corners[0].x - tl.x) < 1e-3f && std::fabs(c.corners[2].y - tl.y) < 1e-3f;
    return axisAligned && tl.x <= 0.5f && tl.y <= 0.5f && br.x >= list.screenSize.x - 0.5f && br.y >= list.screenSize.y - 0.5f;
}

// Fills the caches before the first frame needs them. It builds into next_, not list_, so
// RenderSceneIfChanged still compares with what was really drawn. The scale is set first, as Draw
// does, so pictures are prepared under the scale of this layout.
void Renderer::Preload(Scene& scene, const std::vector<std::string>& pictures) {
    Build(scene, next_);
    textures_.SetScale(next_.pixelScale);
    for (const std::string& path : pictures) textures_.Preload(path);
    for (const DrawCommand& c : next_.commands) {
        if (c.kind == DrawCommand::Kind::Quad) textures_.Preload(c.texture);
        else if (c.kind == DrawCommand::Kind::Text) TextLine(c);
    }
}

void Renderer::Render(const DrawList& list) {
    for (const DrawCommand& c : list.commands) {
        switch (c.kind) {
            case DrawCommand::Kind::Clip:
                if (c.clipEnabled) {
                    // Rounded outwards, so pixels that are only partly inside stay visible: x 10.4
                    // with width 5.2 spans 10 to ceil(15.6) = 16, six pixels.
                    const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
                    const int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
                    const int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
                    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
                    SDL_RenderSetClipRect(renderer_, &r);
                    if (target_) {
                        const SDL_Rect all{0, 0, target_->w, target_->h};
                        // clip_ is cut to the target because the soft:: routines write to memory
                        // with no other bounds check. A clip wholly outside becomes empty, and
                        // then they draw nothing.
                        SDL_Rect in{0, 0, 0, 0};
                        if (!SDL_IntersectRect(&r, &all, &in)) in = {0, 0, 0, 0};
                        clip_ = {in.x, in.y, in.w, in.h};
                    }
                } else {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                    ClipToTarget();
                }
                break;
            case DrawCommand::Kind::Quad: DrawQuad(c); break;
            case DrawCommand::Kind::Text: DrawText(c); break;
        }
    }
    // The last clip of a list must not reach into whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    ClipToTarget();
}

// Draws a quad without SDL textures, taking the first way that fits: a plain fill for a missing
// picture, a pixel-for-pixel copy of a version made at the drawn size, or a filtered mapping of
// the kept picture.
void Renderer::OwnQuad(const DrawCommand& c, bool upright) {
    SDL_RenderFlush(renderer_);  // what SDL still holds (the clear) goes first
    const soft::Target target{target_, {clip_.x, clip_.y, clip_.w, clip_.h}};
    const SDL_Color color = ToSdl(c.color);
    const std::array<Vec2, 4>& p = c.corners;
    if (!textures_.Has(c.texture)) {  // missing: a plain rectangle in the colour
        // A turned or skewed one goes into SDL's queue instead; the flush before the next own draw
        // puts it down in the right order.
        if (upright) soft::Fill(target, p[1].x, p[1].y, p[2].x - p[1].x, p[0].y - p[1].y, color);
        else Geometry(renderer_, nullptr, p, c.uv, color);
        return;
    }
    if (upright && exactSizeCopies) {
        // Rounded to whole pixels, so a quad 99.7 wide asks for a picture 100 wide, and the copy
        // needs no scaling.
        const int w = static_cast<int>(std::lround(p[2].x - p[1].x)), h = static_cast<int>(std::lround(p[0].y - p[1].y));
        SDL_Surface* sized = nullptr;
        textures_.Sized(c.texture, c.uv, w, h, &sized);
        if (sized) {
            // Copy may skip blending only if neither the picture nor the tint lets anything
            // through.
            const bool opaque = color.a == 255 && textures_.IsOpaque(c.texture);
            soft::Copy(target, sized, {0, 0, w, h}, static_cast<int>(std::lround(p[1].x)), static_cast<int>(std::lround(p[1].y)),
                       color, opaque);
            return;
        }
    }
    // Scaled, rotated or mirrored: filtered from the kept picture straight into the target.
    const SDL_Surface* kept = textures_.Pixels(c.texture);
    if (!kept) return;
    // The uv part as a pixel rectangle of the kept picture, which is what Map samples from.
    const auto part = TextureCache::PartOf(kept->w, kept->h, c.uv);
    soft::Map(target, kept, {part.x, part.y, part.w, part.h}, p, color);
}

// Works out whether the quad is upright, then hands it to own blending or goes through the same
// three steps as OwnQuad with SDL calls.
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
    if (upright && exactSizeCopies) {
        const int w = static_cast<int>(std::lround(p[2].x - p[1].x)), h = static_cast<int>(std::lround(p[0].y - p[1].y));
        if (SDL_Texture* sized = textures_.Sized(c.texture, c.uv, w, h)) {
            const bool opaque = color.a == 255 && textures_.IsOpaque(c.texture);
            // With no blending SDL can copy the pixels without reading the target. The mode stays
            // on the cached texture, so it is set each time: the same picture may be drawn
            // translucent next.
            SDL_SetTextureBlendMode(sized, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(sized, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(sized, color.a);
            const SDL_Rect dst{static_cast<int>(std::lround(p[1].x)), static_cast<int>(std::lround(p[1].y)), w, h};
            SDL_RenderCopy(renderer_, sized, nullptr, &dst);
            return;
        }
    }
    // Made only when first drawn this way: most pictures never are.
    if (SDL_Texture* t = textures_.Get(c.texture)) Textured(renderer_, t, p, c.uv, color);
}

// Gives the cached line for a text command, or null if the font or the rasterising fails. It tries
// the exact size, then a nearby size during a scale animation, and only then rasterises, evicting
// old lines to make room. A later call may evict the returned line, so the pointer is for
// immediate use.
Renderer::TextTexture* Renderer::TextLine(const DrawCommand& c) {
    std::string base = c.font;
    // Font, weight and text are joined by a control character that keeps the fields apart. The
    // literals are split because a hex escape takes in every hex digit after it: "\x1fb" would be
    // read as one escape.
    base += c.bold ? "\x1f" "b" "\x1f" : "\x1f" "r" "\x1f";
    base += c.text;
    std::string key = base;
    key += '\x1f';
    key += std::to_string(c.pixelSize);
    // base leaves out the size, so all sizes of one line share a record of what was asked for and
    // what is cached.
    TextSizes& seen = textSizes_[base];
    // Noted before the cache lookup, so hits count as well; otherwise a size that keeps coming
    // from the cache would look as if nobody asked for it.
    seen.asked.Note(framesDrawn_, c.pixelSize);
    auto use = [&](TextTexture& t) {
        // Splicing moves the list node without copying it, so the iterator stored in the line
        // stays valid.
        lru_.splice(lru_.begin(), lru_, t.lru);
        return &t;
    };
    if (auto it = textLines_.find(key); it != textLines_.end()) return use(it->second);
    // Drawn last frame at other sizes only: a scale animation. A line already made at a size near this
    // one is drawn scaled instead of rasterising one that would serve a single frame.
    if (seen.asked.Animated(c.pixelSize)) {
        const int want = c.pixelSize;
        // The larger size is preferred, and the smaller one is a fallback. With 20 wanted, a line
        // made at 30 will do (60 <= 60) but one at 31 will not (62); then 16 is accepted (80 >=
        // 80) and 15 is not (75). With neither, the line is rasterised below.
        int above = 0, below = 0;  // the smallest made at least as large, the largest smaller
        for (int size : seen.sizes) {
            if (size >= want) {
                if (above == 0 || size < above) above = size;
            } else if (size > below) {
                below = size;
            }
        }
        // Shrunk by up to a third or enlarged by up to a quarter: filtered, it looks the same in motion.
        const int near = above != 0 && above * 2 <= want * 3 ? above : below * 5 >= want * 4 ? below : 0;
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
    // A texture is made now if SDL is to draw the line, or if the surface's format did not let its
    // pixels be kept. A kept surface belongs to the entry; one not kept is freed as soon as the
    // texture has been tried.
    if (!Own() || !entry.pixels) {
        entry.texture = LineTexture(s);
        if (!entry.pixels) SDL_FreeSurface(s);
        if (!entry.texture) {
            if (entry.pixels) SDL_FreeSurface(entry.pixels);
            return nullptr;
        }
    }
    // Makes room before the insertion, starting from the line unused for longest.
    while (textLines_.size() >= maxCachedTextLines && !lru_.empty()) {
        auto old = textLines_.find(lru_.back());
        if (old != textLines_.end()) {
            if (old->second.texture) SDL_DestroyTexture(old->second.texture);
            if (old->second.pixels) SDL_FreeSurface(old->second.pixels);
            if (auto sizes = textSizes_.find(old->second.base); sizes != textSizes_.end()) {
                // The size leaves the record together with its line, or the search for a nearby
                // size would pick one that is no longer cached.
                std::erase(sizes->second.sizes, old->second.pixelSize);
                // The record of the line being made is spared even when empty, since erasing it
                // would lose the sizes just noted as asked for.
                if (sizes->second.sizes.empty() && sizes->first != base) textSizes_.erase(sizes);
            }
            textLines_.erase(old);
        }
        lru_.pop_back();
    }
    // The exact key was not found above, so this size is not yet in the list.
    textSizes_[base].sizes.push_back(c.pixelSize);
    // The key goes into the list first, because the entry has to carry an iterator to its own
    // node. Storing the entry then hands its texture and pixels over to the cache.
    lru_.push_front(key);
    entry.lru = lru_.begin();
    return &(textLines_[key] = entry);
}

// Leaves the surface to the caller, who may keep it. Linear filtering is for lines drawn at
// another size than they were made at.
SDL_Texture* Renderer::LineTexture(SDL_Surface* pixels) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Draws a line either snapped to whole pixels at its natural size or mapped through its transform.
// Both ways exist for own blending and for SDL.
void Renderer::DrawText(const DrawCommand& c) {
    TextTexture* t = TextLine(c);
    if (!t) return;
    const bool own = Own() && t->pixels;
    if (!own && !t->texture) {
        t->texture = LineTexture(t->pixels);  // made for own blending, which is now off
        if (!t->texture) return;
    }
    // Own-space units per texture pixel (of the size the line was made at).
    const float k = static_cast<float>(c.fontSize) / static_cast<float>(t->pixelSize);
    const float w = static_cast<float>(t->w) * k, h = static_cast<float>(t->h) * k;
    // Centred on the laid-out line box: rasterising at another size than measured moves no line.
    const float x = c.origin.x + (c.width - w) * 0.5f;
    // Own space has y pointing up, so half the spare height is subtracted: a line height of 20 and
    // a bitmap 16 high put the top 2 units below the origin.
    const float top = c.origin.y - (c.lineHeight - h) * 0.5f;
    const Affine2& m = c.local;
    // No rotation or skew. As y points up here and down on the screen, an upright line has a
    // negative m.d.
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0;
    // m.a * k is screen pixels per bitmap pixel: a scale of 2 with k = 0.5 gives exactly 1. Within
    // three percent the line is drawn unscaled, since filtering for so small a difference would
    // only blur it.
    if (upright && std::fabs(m.a * k - 1) < 0.03f && std::fabs(-m.d * k - 1) < 0.03f) {
        // One texture pixel per screen pixel on whole pixels: as sharp as the rasteriser made it.
        const Vec2 tl = m.Apply({x, top});
        const float sx = std::round(tl.x), sy = std::round(tl.y);
        const float sw = static_cast<float>(t->w), sh = static_cast<float>(t->h);
        if (own) {
            SDL_RenderFlush(renderer_);
            // Never opaque, as the shapes of the letters are in the alpha channel.
            soft::Copy({target_, {clip_.x, clip_.y, clip_.w, clip_.h}}, t->pixels, {0, 0, t->w, t->h}, static_cast<int>(sx), static_cast<int>(sy),
                       ToSdl(c.color), false);
            return;
        }
        Textured(renderer_, t->texture, {Vec2{sx, sy + sh}, Vec2{sx, sy}, Vec2{sx + sw, sy}, Vec2{sx + sw, sy + sh}},
                 {0, 0, 1, 1}, ToSdl(c.color));
        return;
    }
    // In the order bl, tl, tr, br that Textured and soft::Map expect; the bottom edge is top - h
    // because y points up.
    const std::array<Vec2, 4> corners{m.Apply({x, top - h}), m.Apply({x, top}), m.Apply({x + w, top}), m.Apply({x + w, top - h})};
    if (own) {
        SDL_RenderFlush(renderer_);
        soft::Map({target_, {clip_.x, clip_.y, clip_.w, clip_.h}}, t->pixels, {0, 0, t->w, t->h}, corners, ToSdl(c.color));
        return;
    }
    Textured(renderer_, t->texture, corners, {0, 0, 1, 1}, ToSdl(c.color));
}

}  // namespace engine
