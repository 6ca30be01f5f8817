#pragma once
#include <cstdint>
#include <cstring>

namespace engine::internal {

// FNV-1a over the bytes of the values fed in; for change detection only.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    Hasher& operator<<(const T& v) {
        Bytes(&v, sizeof(T));
        return *this;
    }
};

}  // namespace engine::internal
