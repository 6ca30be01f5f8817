/*
 * Simulates bursts of short-lived particles and draws one quad for each. Play emits a burst;
 * Update advances the particles through Simulate, which emits again when looping and loopInterval
 * has passed; PopulateDraw only reads the result. Particles start at the local origin, and
 * disabling the component clears them.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/DrawSink.h"
#include "engine/core/Time.h"

namespace engine {

float ParticleBurst::Rand(float lo, float hi) {
    // xorshift64*: cheap, and independent of the game's generator.
    rng_ ^= rng_ >> 12;
    // The state must not be zero: these steps would keep it zero, and each draw would return lo.
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const std::uint64_t r = rng_ * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so u lies in [0, 1).
    const float u = static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
    return lo + (hi - lo) * u;
}

void ParticleBurst::Emit() {
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float angle = Rand(angleMin, angleMax) * kDeg2Rad;
        const float speed = Rand(speedMin, speedMax);
        p.position = {0, 0};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
        // The floor keeps life above zero, since PopulateDraw divides by it.
        p.life = std::max(0.01f, Rand(lifetimeMin, lifetimeMax));
        p.size = Rand(sizeMin, sizeMax);
        p.rotation = Rand(0, 360);
        p.spin = Rand(spinMin, spinMax);
        p.color = colors.empty() ? Color::White()
                                 : colors[std::min(colors.size() - 1, static_cast<std::size_t>(Rand(0, static_cast<float>(colors.size()))))];
        particles_.push_back(p);
    }
    sinceBurst_ = 0;
}

void ParticleBurst::Play() {
    emitting_ = true;
    Emit();
    if (!loop) emitting_ = false;
}

void ParticleBurst::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() { Stop(true); }

void ParticleBurst::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleBurst::Simulate(float dt) {
    if (dt <= 0) return;
    // Damping is the share of speed lost per second, whatever the frame rate: 0.75 over half a
    // second keeps 0.25^0.5 = 0.5.
    const float keep = std::pow(std::clamp(1 - damping, 0.0f, 1.0f), dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before the next draw, which keeps age / life below 1 there.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (emitting_ && loop) {
        sinceBurst_ += dt;
        // At most one burst per step: Emit sets the timer back to zero, so time beyond the
        // interval is dropped after a long frame.
        if (sinceBurst_ >= loopInterval) Emit();
    }
}

void ParticleBurst::PopulateDraw(DrawSink& builder) {
    static const std::string kNone;
    const std::string& texture = sprite ? sprite->path : kNone;
    const Color base = drawColor();
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        const float half = p.size * (1 + (endSizeFactor - 1) * t) * 0.5f;
        // Full strength for the first 70% of life, then a linear fade: at t = 0.85 it is 0.5.
        const float fade = t < 0.7f ? 1.0f : 1 - (t - 0.7f) / 0.3f;
        const float rad = p.rotation * kDeg2Rad;
        const Vec2 ax{std::cos(rad) * half, std::sin(rad) * half};
        const Vec2 ay{-ax.y, ax.x};
        const Vec2 c = p.position;
        Color col{p.color.r * base.r, p.color.g * base.g, p.color.b * base.b, p.color.a * base.a * fade};
        builder.AddQuad({c - ax - ay, c - ax + ay, c + ax + ay, c + ax - ay}, {0, 0, 1, 1}, texture, col);
    }
}

}  // namespace engine
