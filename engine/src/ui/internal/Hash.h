#pragma once
#include <cstdint>
#include <cstring>

namespace engine::internal {

// A multiply-xorshift hash over the bytes of the values fed in; for change detection only.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    // Eight bytes a step: signatures hash every laid-out child at every layout check.
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, b + i, 8);
            Mix(w);
        }
        if (i < n) {
            std::uint64_t w = 0;
            std::memcpy(&w, b + i, n - i);
            Mix(w ^ (static_cast<std::uint64_t>(n - i) << 56));
        }
    }
    void Mix(std::uint64_t w) {
        h ^= w;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    template <class T>
    Hasher& operator<<(const T& v) {
        Bytes(&v, sizeof(T));
        return *this;
    }
};

}  // namespace engine::internal
