#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A burst of sprites thrown out from the element's pivot, falling under gravity, spinning, shrinking
// and fading: the win celebration. Drawn as UI geometry in tree order. It draws its own random
// numbers, so playing it leaves the game's seeded sequence alone.
class ParticleBurst : public Graphic {
public:
    ENGINE_COMPONENT(ParticleBurst)
    ParticleBurst() { raycastTarget = false; }

    SpriteRef sprite;  // none: small squares
    int count = 40;
    float lifetimeMin = 0.8f, lifetimeMax = 1.6f;  // seconds
    float speedMin = 400, speedMax = 1100;         // canvas pixels per second
    float angleMin = 20, angleMax = 160;           // degrees, 90 is straight up
    float gravity = -1400;                         // canvas pixels per second squared, along y
    float damping = 0.8f;                          // share of speed lost per second
    float sizeMin = 18, sizeMax = 42;
    float endSizeFactor = 0.4f;
    float spinMin = -540, spinMax = 540;  // degrees per second
    std::vector<Color> colors{Color::FromRgba8(255, 214, 92), Color::FromRgba8(255, 120, 120),
                              Color::FromRgba8(120, 210, 255), Color::FromRgba8(170, 255, 150),
                              Color::FromRgba8(255, 255, 255)};
    bool playOnEnable = false;
    bool loop = false;          // emit a new burst every `loopInterval` seconds while playing
    float loopInterval = 1.0f;
    bool useUnscaledTime = false;

    void Play();
    // Stops emitting; what is in the air finishes (or vanishes with clear).
    void Stop(bool clear = false);
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    std::size_t aliveCount() const { return particles_.size(); }
    void Seed(std::uint64_t seed) { rng_ = seed ? seed : 1; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void PopulateDraw(DrawSink& builder) override;
    // Advances the particles by dt seconds (the frame's Update does this).
    void Simulate(float dt);

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size, rotation, spin;
        Color color;
    };
    void Emit();
    float Rand(float lo, float hi);
    std::vector<Particle> particles_;
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    bool emitting_ = false;
    float sinceBurst_ = 0;
};

}  // namespace engine
