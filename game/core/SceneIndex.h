#pragma once

namespace game {

// The scenes' build indices, for the layers below the scenes' builders.
namespace sceneIndex {
inline constexpr int splash = 0;
inline constexpr int menu = 1;
inline constexpr int play = 2;
}  // namespace sceneIndex

}  // namespace game
