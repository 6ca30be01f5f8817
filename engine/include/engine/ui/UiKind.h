#pragma once
#include <cstdint>

namespace engine {

// The ui layer's component kinds (Component::kinds, GameObject::MayHave).
namespace UiKind {
inline constexpr std::uint32_t CanvasGroup = 1u << 0;
inline constexpr std::uint32_t LayoutGroup = 1u << 1;
inline constexpr std::uint32_t LayoutElement = 1u << 2;
inline constexpr std::uint32_t Text = 1u << 3;
inline constexpr std::uint32_t ContentSizeFitter = 1u << 4;
inline constexpr std::uint32_t Graphic = 1u << 5;
inline constexpr std::uint32_t Canvas = 1u << 6;
inline constexpr std::uint32_t RectMask2D = 1u << 7;
}  // namespace UiKind

}  // namespace engine
