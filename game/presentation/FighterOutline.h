#pragma once

namespace game {

// Each body part's contrast rim: a child of this name, drawn under every part of the figure
// (the parts' orders start at 1). The fighter's builder adds the rims; a corpse's look
// hides them.
inline constexpr const char* kOutlineName = "Outline";
inline constexpr int kOutlineOrder = 0;

}  // namespace game
