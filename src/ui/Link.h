#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "ui/TypeName.h"

class GameSession;

// Links to plain models hold a pointer; links to scene objects a weak handle that reads null once the
// object is destroyed. Decided by name, as the linked class may be only declared where the link is.
template <class T>
inline constexpr bool kPlainLink = std::is_same_v<T, GameSession>;

// A part another component talks to, handed over by whoever builds or spawns that component. A link
// never set (or whose target is gone) logs an error when read and gives null, so a missed wiring is
// loud in tests while the caller still skips the step as it would without the part.
template <class T>
class Link {
public:
    Link() = default;
    Link(T* target) : target_(target) {}
    Link(T& target) : target_(&target) {}

    T* get() const {
        T* t = Peek();
        if (!t) engine::Log::Error("[Link] Missing " + TypeNameOf<T>() + ": the scene set-up never handed it over.");
        return t;
    }
    T* operator->() const { return get(); }
    // Whether the link is set, without complaining; for parts that are truly optional.
    T* Peek() const {
        if constexpr (kPlainLink<T>) return target_;
        else return target_.get();
    }

private:
    std::conditional_t<kPlainLink<T>, T*, engine::Ref<T>> target_{};
};
