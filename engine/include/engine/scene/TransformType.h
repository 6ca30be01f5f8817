#pragma once

namespace engine {

// The type of every object's transform. The header that defines it specialises TransformType<> with
// `using type = ...;`, so GameObject::rect() and Component::rectTransform() hand back that type
// wherever it is seen, while the scene itself never names it.
template <class = void>
struct TransformType;

}  // namespace engine
